// The front end driven through the headless runner from a fresh DATA/SAVE: the settings file the title
// creates, a new game up to the prologue, the load screen without saves, a save from the town map loaded
// again, the final result's drum roll, and what the two endings leave in the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"
#include "support/SettingsText.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {



// Runs tembrow headless in the game directory; the trace goes to dir/t, the dump to dir/d.
void RunGame(const fs::path& dir, const fs::path& game, const std::string& options, int frames) {
  const RunResult r =
      RunTembrow("--headless --game-dir " + Quoted(game) + " " + options + " --frames " + std::to_string(frames) +
                     " --trace " + Quoted(dir / "t") + " --dump-state " + Quoted(dir / "d"),
                 dir);
  ASSERT_EQ(r.status, 0) << r.err;
}

// "[key]" followed by "=value" in a settings, slot or dump file.
int Value(const fs::path& file, const std::string& key) {
  const std::vector<std::string> lines = Lines(ReadFile(file));
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == "[" + key + "]") return std::stoi(lines[i + 1].substr(1));
  }
  return -999999;
}


// Input that takes the title to its menu: the logo drop and the slide-in skipped.
const std::string kToTitleMenu = "90 press Z\n100 press Z\n";

}  // namespace

TEST(FrontEndScenario, TitleCreatesTheSettingsFileWithDefaultsAndTheTitleMusicHeard) {
  const fs::path dir = ScratchDir("front_settings");
  const fs::path game = PrivateGameDir(dir);
  RunGame(dir, game, "", 5);
  int32_t expected[37] = {3, 3};
  expected[18] = 1;  // the title's music is heard
  EXPECT_EQ(ReadFile(game / "DATA" / "SAVE" / "Setting.sav"), SettingsText(expected));
  EXPECT_FALSE(FramesOf(dir / "t", "write DATA/SAVE/Setting.sav").empty());
}

TEST(FrontEndScenario, NewGameReachesTheProloguePastTheSkipQuestionOnlyAfterAnEnding) {
  struct Case {
    int clearLevel;
    bool skipQuestion;
  } cases[] = {{0, false}, {1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clearLevel);
    const fs::path dir = ScratchDir("front_new_game_" + std::to_string(c.clearLevel));
    const fs::path game = PrivateGameDir(dir);
    WriteFile(game / "DATA" / "SAVE" / "Setting.sav", "[da]\r\n=" + std::to_string(c.clearLevel) + "\r\n");
    // Title: new game. Difficulty: the first arrow selects option 0, two more reach option 2 (Difficulty 1),
    // then yes. Prologue skip: no (play it).
    WriteFile(dir / "in",
              kToTitleMenu +
                  "110 press Down\n130 press Z\n300 press Down 2\n320 press Down\n340 press Down\n"
                  "360 press Z\n380 press Z\n560 press Right\n580 press Z\n");
    RunGame(dir, game, "--input " + Quoted(dir / "in"), 720);
    const fs::path t = dir / "t";
    ASSERT_EQ(FramesOf(t, "scene 12 0x00000000").size(), 1u);
    EXPECT_EQ(FramesOf(t, "scene 14 0x00000000").size(), c.skipQuestion ? 1u : 0u);
    const std::vector<int> story = FramesOf(t, "scene 8 0x00000000");
    ASSERT_EQ(story.size(), 1u);
    if (c.skipQuestion) {
      EXPECT_GT(story[0], FramesOf(t, "scene 14 0x00000000")[0]);
    }
    EXPECT_EQ(DumpSlot(dir / "d", kDifficulty), 1);
    EXPECT_EQ(DumpSlot(dir / "d", kMoney), 10000);
    EXPECT_EQ(Value(dir / "d", "scene"), 8);
  }
}

TEST(FrontEndScenario, LoadWithoutSavesShowsSixEmptySlotsThatAllRefuse) {
  const fs::path dir = ScratchDir("front_load_empty");
  const fs::path game = PrivateGameDir(dir);
  // Title: the second item (load). Then every row and the autosave slot in turn, each confirmed.
  std::string in = kToTitleMenu + "110 press Down\n125 press Down\n140 press Z\n";
  for (int row = 0; row < 5; ++row) {
    in += std::to_string(280 + 40 * row) + " press Down\n" + std::to_string(300 + 40 * row) + " press Z\n";
  }
  in += "480 press Left\n500 press Z\n";
  WriteFile(dir / "in", in);
  RunGame(dir, game, "--input " + Quoted(dir / "in"), 540);
  ASSERT_EQ(FramesOf(dir / "t", "scene 7 0x00000000").size(), 1u);
  EXPECT_EQ(FramesOf(dir / "t", "mci play Beep from 0 notify").size(), 6u);
  for (const char* file : {"save1", "save2", "save3", "save4", "save5", "autosave"}) {
    const fs::path slot = game / "DATA" / "SAVE" / (std::string(file) + ".sav");
    EXPECT_EQ(ReadFile(slot),
              "[Ver]\r\n=1\r\n[aa]\r\n=-1\r\n[ac]\r\n=0\r\n[ca0]\r\n=0\r\n[ca1]\r\n=0\r\n[cf]\r\n=0\r\n")
        << file;
  }
  EXPECT_EQ(Value(dir / "d", "scene"), 7);  // nothing could be loaded
}

TEST(FrontEndScenario, SaveIntoSlotTwoFromTheTownMapThenLoadItAgain) {
  const fs::path dir = ScratchDir("front_save_load");
  const fs::path game = PrivateGameDir(dir);
  // Day 12, afternoon, 4321 in money, the guild already introduced.
  WriteFile(dir / "s1",
            "[state410]\r\n=4321\r\n[state411]\r\n=12\r\n[state412]\r\n=1\r\n[state885]\r\n=1\r\n");
  // Town map: X opens the save screen. Row 2, yes; back to the map.
  WriteFile(dir / "in1",
            "150 press X\n270 press Down\n290 press Down\n310 press Z\n330 press Z\n350 press X\n");
  RunGame(dir, game, "--state " + Quoted(dir / "s1") + " --scene 3 --input " + Quoted(dir / "in1"), 460);
  ASSERT_EQ(FramesOf(dir / "t", "scene 7 0x00000101").size(), 1u);
  EXPECT_EQ(FramesOf(dir / "t", "write DATA/SAVE/save2.sav").size(), 2u);  // the summary pass, the save
  EXPECT_EQ(FramesOf(dir / "t", "scene 3 0x00000000").size(), 2u);         // back on the map
  const fs::path save2 = game / "DATA" / "SAVE" / "save2.sav";
  EXPECT_EQ(Value(save2, "aa"), 12);
  EXPECT_EQ(Value(save2, "ac"), 1);
  EXPECT_EQ(Value(save2, "ab"), 4321);

  // Another game on day 3; C opens the load screen from the map: row 2, yes.
  WriteFile(dir / "s2", "[state410]\r\n=1\r\n[state411]\r\n=3\r\n[state412]\r\n=0\r\n[state885]\r\n=1\r\n");
  WriteFile(dir / "in2", "150 press C\n270 press Down\n290 press Down\n310 press Z\n330 press Z\n");
  RunGame(dir, game, "--state " + Quoted(dir / "s2") + " --scene 3 --input " + Quoted(dir / "in2"), 460);
  ASSERT_EQ(FramesOf(dir / "t", "scene 7 0x00000100").size(), 1u);
  EXPECT_EQ(FramesOf(dir / "t", "scene 3 0x00000000").size(), 2u);
  EXPECT_EQ(DumpSlot(dir / "d", kMoney), 4321);
  EXPECT_EQ(DumpSlot(dir / "d", kDayCount), 12);
  EXPECT_EQ(DumpSlot(dir / "d", kTimeOfDay), 1);
  EXPECT_EQ(Value(dir / "d", "scene"), 3);
}

TEST(FrontEndScenario, FinalResultCannotBeLeftBeforeTwoHundredTwentyDrumRollFrames) {
  const fs::path dir = ScratchDir("front_result");
  const fs::path game = PrivateGameDir(dir);
  // A confirm pressed on every second frame from the start.
  std::string in;
  for (int f = 1; f < 900; f += 2) in += std::to_string(f) + " press Z\n";
  WriteFile(dir / "in", in);
  WriteFile(dir / "s", "[state927]\r\n=1000\r\n[state935]\r\n=234\r\n");
  RunGame(dir, game, "--scene 16,4 --state " + Quoted(dir / "s") + " --input " + Quoted(dir / "in"), 900);
  const std::vector<int> roll = FramesOf(dir / "t", "mci play BGM notify");
  const std::vector<int> stop = FramesOf(dir / "t", "mci stop BGM");
  const std::vector<int> title = FramesOf(dir / "t", "scene 1 0x00000000");
  ASSERT_EQ(title.size(), 1u);
  // The drum roll plays once; the title starts its own music after it.
  ASSERT_EQ(roll.size(), 2u);
  EXPECT_GE(roll[1], title[0]);
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_EQ(stop[0] - roll[0], 179);  // the total shows on the 180th frame of the roll
  // Accepted on roll frame 221 or 222, then 86 frames of fade-out.
  EXPECT_GE(title[0] - roll[0], 220 + 86);
  EXPECT_LE(title[0] - roll[0], 222 + 87);
  EXPECT_EQ(FramesOf(dir / "t", "mci play TotalEnd1 notify").size(), 4u);
}

TEST(FrontEndScenario, FullEndingWritesSixPicturesAndClearLevelTwoBeforeTheResult) {
  const fs::path dir = ScratchDir("front_full_ending");
  const fs::path game = PrivateGameDir(dir);
  std::string in;
  for (int f = 1; f < 1200; f += 2) in += std::to_string(f) + " click left\n";
  WriteFile(dir / "in", in);
  RunGame(dir, game, "--scene 15,0 --input " + Quoted(dir / "in"), 1200);
  const std::vector<int> result = FramesOf(dir / "t", "scene 16 0x00000004");
  const std::vector<int> writes = FramesOf(dir / "t", "write DATA/SAVE/Setting.sav");
  ASSERT_EQ(result.size(), 1u);
  ASSERT_GE(writes.size(), 2u);
  EXPECT_LT(writes[1], result[0]);  // the ending's own write, before the result is built
  EXPECT_GT(writes[1], 128 + 720);
  const fs::path settings = game / "DATA" / "SAVE" / "Setting.sav";
  for (int k = 0; k < 16; ++k) EXPECT_EQ(Value(settings, "ba" + std::to_string(k)), k >= 10 ? 1 : 0) << k;
  EXPECT_EQ(Value(settings, "da"), 2);
}

TEST(FrontEndScenario, GameOverLeavesClearLevelAtOne) {
  const fs::path dir = ScratchDir("front_game_over");
  const fs::path game = PrivateGameDir(dir);
  std::string in;
  for (int f = 1; f < 700; f += 2) in += std::to_string(f) + " click left\n";
  WriteFile(dir / "in", in);
  RunGame(dir, game, "--scene 15,1 --input " + Quoted(dir / "in"), 700);
  ASSERT_EQ(FramesOf(dir / "t", "scene 16 0x00000000").size(), 1u);
  const fs::path settings = game / "DATA" / "SAVE" / "Setting.sav";
  EXPECT_EQ(Value(settings, "da"), 1);
  for (int k = 10; k < 16; ++k) EXPECT_EQ(Value(settings, "ba" + std::to_string(k)), 0) << k;
}
