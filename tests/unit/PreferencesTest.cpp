// The desktop preferences file: defaults, reading with fallbacks, writing back, where it lives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SaveTestSupport.h"
#include "save/Preferences.h"

namespace {

// LoadText takes its text from memory, so a test needs no file to check parsing. Only one stderr
// capture can run at a time in gtest, so a test must not call LoadCapturing while its own capture
// is open.
class PreferencesTest : public save_test::InScratchDir {
 protected:
  // Loads text and returns what went to stderr.
  std::string LoadCapturing(CPreferences& p, const std::string& text) {
    ::testing::internal::CaptureStderr();
    // The name reads nothing here; it is the prefix the messages are expected to carry.
    p.LoadText(text, "tembrow.ini");
    return ::testing::internal::GetCapturedStderr();
  }
};

// Counts newline characters, so a message without its final line break would not count: "a\nb"
// gives 1.
int CountLines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

}  // namespace

// A position of 0 is a valid setting, so unset is -1, while an unset width is 0. A failed Load
// must leave the object equal to a fresh one.
TEST_F(PreferencesTest, DefaultsChangeNothing) {
  CPreferences p;
  EXPECT_EQ(p.windowWidth, 0);
  EXPECT_EQ(p.windowX, -1);
  EXPECT_FALSE(p.fullscreen);
  EXPECT_EQ(p.scaling, CPreferences::kScaleLinear);
  EXPECT_TRUE(p.pauseUnfocused);
  EXPECT_TRUE(p.gamepad);
  EXPECT_FALSE(p.Load("missing/tembrow.ini"));
  EXPECT_EQ(p, CPreferences());
}

// Every value in the text differs from its default, so a key that was skipped would show up. Even
// y=0 does, as the default is -1. The first section also ends its lines with a carriage return,
// which must not stick to 1280.
TEST_F(PreferencesTest, ReadsEveryKindOfKeyWithoutRegardToCaseOrBlanks) {
  CPreferences p;
  const std::string err =
      LoadCapturing(p,
                    "; comment\n# another\n\n[Window]\r\n Width = 1280 \r\nheight=960\nx=10\n"
                    "y=0\nfullscreen=YES\nscaling=Integer\npause_unfocused=off\n[input]\ngamepad=0\n");
  EXPECT_EQ(err, "");
  EXPECT_EQ(p.windowWidth, 1280);
  EXPECT_EQ(p.windowHeight, 960);
  EXPECT_EQ(p.windowX, 10);
  EXPECT_EQ(p.windowY, 0);
  EXPECT_TRUE(p.fullscreen);
  EXPECT_EQ(p.scaling, CPreferences::kScaleInteger);
  EXPECT_FALSE(p.pauseUnfocused);
  EXPECT_FALSE(p.gamepad);
}

TEST_F(PreferencesTest, BadValuesKeepTheirDefaultWithOneLineEach) {
  struct Case {
    const char* text;
    const char* message;  // part of the one line expected
  };
  // The numbers cover both ends of the range, trailing letters (12px is refused whole, not read as
  // 12), an empty value and one too large for 64 bits.
  const Case cases[] = {
      {"[window]\nwidth=wide\n", "[window] width=wide is not a whole number from 0 to 16384; using 0"},
      {"[window]\nwidth=20000\n", "width=20000 is not a whole number"},
      {"[window]\nwidth=-5\n", "width=-5 is not"},
      {"[window]\nwidth=12px\n", "width=12px is not"},
      {"[window]\nwidth=\n", "width= is not"},
      {"[window]\nwidth=99999999999999999999\n", "is not a whole number"},
      {"[window]\nx=-2\n", "x=-2 is not a whole number from -1 to 65535; using -1"},
      {"[window]\nfullscreen=maybe\n", "fullscreen=maybe is not true or false; using false"},
      {"[window]\nscaling=blurry\n", "scaling=blurry is not one of linear/integer; using linear"},
      {"[window]\ncolour=blue\n", "unknown key 'colour' in [window]; ignored"},
      {"[sound]\nloud=1\n", "unknown section [sound]; ignored"},
      {"[window\n", "is not a section header"},
      {"[window]\njust words\n", "'just words' is not key=value"},
  };
  // A fresh object for each case keeps one bad value from hiding behind another.
  for (const Case& c : cases) {
    CPreferences p;
    const std::string err = LoadCapturing(p, c.text);
    EXPECT_EQ(p, CPreferences()) << c.text;
    EXPECT_EQ(CountLines(err), 1) << c.text << " -> " << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.text << " -> " << err;
    // rfind with position 0 can only match at the start, so this checks the prefix.
    EXPECT_EQ(err.rfind("tembrow: tembrow.ini:", 0), 0u) << err;
  }
}

TEST_F(PreferencesTest, ABadValueSparesTheOthersAndTheFirstEntryWins) {
  CPreferences p;
  const std::string err =
      LoadCapturing(p, "[window]\nwidth=800\nheight=tall\nwidth=640\n[sound]\nx=5\n[window]\nx=7\n");
  EXPECT_EQ(p.windowWidth, 800);
  EXPECT_EQ(p.windowHeight, 0);
  EXPECT_EQ(p.windowX, 7);  // [sound] x= belongs to an unknown section
  EXPECT_EQ(CountLines(err), 2) << err;
  EXPECT_NE(err.find(":3: [window] height=tall"), std::string::npos) << err;
}

TEST_F(PreferencesTest, SaveWritesEveryKeyAndReadsBackTheSame) {
  CPreferences p;
  p.windowWidth = 1440;
  p.windowHeight = 1080;
  p.fullscreen = true;
  p.scaling = CPreferences::kScaleInteger;
  p.gamepad = false;
  p.storyTextSpeed = CPreferences::kTextInstant;
  p.storySkip = CPreferences::kSkipRead;
  ASSERT_TRUE(p.Save("cfg/tembrow/tembrow.ini"));  // the folders are created
  const std::string text = save_test::ReadFile("cfg/tembrow/tembrow.ini");
  // The whole text is compared, so section order, key order and unset values such as x=-1 are
  // fixed too. A new key has to be added here.
  EXPECT_EQ(text,
            "[window]\nwidth=1440\nheight=1080\nx=-1\ny=-1\nfullscreen=true\nscaling=integer\n"
            "pause_unfocused=true\n[input]\ngamepad=false\n"
            "[story]\ntext_speed=instant\nauto_advance=false\nskip=read\n");
  CPreferences back;
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(back.Load("cfg/tembrow/tembrow.ini"));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(back, p);
}

TEST_F(PreferencesTest, SaveKeepsThePlayersCommentsAndUnknownLines) {
  save_test::WriteFile("tembrow.ini", "# mine\n[window]\nscaling=integer\ncolour=blue\n[extra]\na=b\n");
  CPreferences p;
  ::testing::internal::CaptureStderr();
  // The unknown key and section are reported on loading; the capture only keeps that out of the
  // test output.
  p.Load("tembrow.ini");
  ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(p.Save("tembrow.ini"));
  const std::string text = save_test::ReadFile("tembrow.ini");
  // The existing scaling line stays where it is, and missing keys go in after the last line of
  // their section, so width=0 follows colour=blue. The absent [input] section is added whole.
  EXPECT_EQ(text.rfind("# mine\n[window]\nscaling=integer\ncolour=blue\nwidth=0\n", 0), 0u) << text;
  EXPECT_NE(text.find("[extra]\na=b\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[input]\ngamepad=true\n"), std::string::npos) << text;
}

TEST_F(PreferencesTest, ThePathFollowsXdgConfigHomeElseHome) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv and unsetenv may invalidate the pointer getenv returned. Afterwards the
  // old pointer serves only to tell whether the variable was set.
  const std::string savedConfig = oldConfig ? oldConfig : "";
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";

  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(CPreferences::DefaultPath(), "/tmp/cfg/tembrow/tembrow.ini");
  setenv("XDG_CONFIG_HOME", "relative/dir", 1);  // relative paths are to be ignored
  EXPECT_EQ(CPreferences::DefaultPath(), "/home/player/.config/tembrow/tembrow.ini");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(CPreferences::DefaultPath(), "/home/player/.config/tembrow/tembrow.ini");
  unsetenv("HOME");
  EXPECT_EQ(CPreferences::DefaultPath(), "");

  // The environment belongs to the whole process, so later tests would see the changes. Both
  // variables are unset by now, so one that was missing at the start needs nothing. The checks
  // above are EXPECT, not ASSERT, so a failure still reaches this point.
  if (oldConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}
