#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "story/ScriptReader.h"
#include "story/StoryTables.h"
#include "support/HeadlessApp.h"
#include "support/Files.h"

using namespace testing_support;

namespace {

class ScriptReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = ScratchDir("script_reader"); }
  std::string Write(const std::string& name, const std::string& text) {
    WriteFile(dir_ / name, text);
    return (dir_ / name).string();
  }
  std::filesystem::path dir_;
};

const char* kTwoPages =
    "010203041\n01000300\n051012399\n\x82\xa0\x82\xa2\n\x82\xa4\n"  // two lines of full-width text
    "next\n"
    "990100022\n00010002\n990001000\nline\n"
    "end\n";

}  // namespace

TEST_F(ScriptReaderTest, DecodesEveryHeaderFieldAndTheText) {
  std::string path = Write("two.sna", kTwoPages);
  ScriptPage p;
  ASSERT_TRUE(story::ReadPage(path, p));
  EXPECT_EQ(p.leftCharacter, 1);
  EXPECT_EQ(p.rightCharacter, 2);
  EXPECT_EQ(p.leftExpression, 3);
  EXPECT_EQ(p.rightExpression, 4);
  EXPECT_EQ(p.speaker, 1);
  EXPECT_EQ(p.leftEntrance, 1);
  EXPECT_EQ(p.rightEntrance, 0);
  EXPECT_EQ(p.leftEmotion, 3);
  EXPECT_EQ(p.rightEmotion, 0);
  EXPECT_EQ(p.namePlate, 5);
  EXPECT_EQ(p.pageMode, 1);
  EXPECT_EQ(p.soundEffect, 1);
  EXPECT_EQ(p.background, 23);
  EXPECT_EQ(p.music, 99);
  EXPECT_STREQ(p.pageText, "\x82\xa0\x82\xa2 \n\x82\xa4 \n");
  EXPECT_EQ(p.textLength, 60);
  EXPECT_EQ(p.lastPage, -1);  // the end is met only when the last page is read

  p.currentPage = 1;
  ASSERT_TRUE(story::ReadPage(path, p));
  EXPECT_EQ(p.leftCharacter, 99);
  EXPECT_EQ(p.speaker, 2);
  EXPECT_STREQ(p.pageText, "line \n");
  EXPECT_EQ(p.lastPage, 1);
}

TEST_F(ScriptReaderTest, TutorialReaderIgnoresModeBackgroundAndMusic) {
  std::string path = Write("tut.sna", kTwoPages);
  ScriptPage p;
  p.background = 7;
  ASSERT_TRUE(story::ReadPage(path, p, story::ReaderKind::Tutorial));
  EXPECT_EQ(p.namePlate, 5);
  EXPECT_EQ(p.soundEffect, 1);
  EXPECT_EQ(p.pageMode, 0);
  EXPECT_EQ(p.background, 7);
  EXPECT_EQ(p.music, 0);
}

TEST_F(ScriptReaderTest, EmptyPagesSpacesAndNextThenEnd) {
  std::string path = Write("edge.sna",
                           "010000001 00000000 990000000\nnext\n"   // page 0: header only
                           "020000001\n00000000\n990000000\nhello world\nnext\n"  // a space splits a line
                           "end\n");
  ScriptPage p;
  ASSERT_TRUE(story::ReadPage(path, p));
  EXPECT_EQ(p.textLength, 0);
  EXPECT_STREQ(p.pageText, "");
  p.currentPage = 1;
  story::ReadPage(path, p);
  EXPECT_STREQ(p.pageText, "hello \nworld \n");
  EXPECT_EQ(p.textLength, 60);
  EXPECT_EQ(p.lastPage, -1);
  // "next" straight before "end": an empty last page that keeps the previous header.
  p.currentPage = 2;
  story::ReadPage(path, p);
  EXPECT_EQ(p.lastPage, 2);
  EXPECT_EQ(p.leftCharacter, 2);
  EXPECT_EQ(p.textLength, 0);
}

TEST_F(ScriptReaderTest, LongTokensAndExtraLinesNeverOverflowThePage) {
  std::string longToken(300, 'a');
  std::string jis;
  for (int i = 0; i < 150; ++i) jis += "\x82\xa0";  // 300 bytes of two-byte characters
  std::string path = Write("long.sna", "000000000\n00000000\n990000000\n" + longToken + "\nnext\n" +
                                           "000000000\n00000000\n990000000\n" + jis + "\nnext\n" +
                                           "000000000\n00000000\n990000000\n1\n2\n3\n4\n5\n6\nend\n");
  ScriptPage p;
  story::ReadPage(path, p);
  // A 254-byte token plus its separator would leave no room in the 255-byte page: the line is dropped.
  EXPECT_LE(std::strlen(p.pageText), 254u);
  p.currentPage = 1;
  story::ReadPage(path, p);
  EXPECT_LE(std::strlen(p.pageText), 254u);
  p.currentPage = 2;
  story::ReadPage(path, p);
  EXPECT_STREQ(p.pageText, "1 \n2 \n3 \n4 \n");  // lines after the fourth are dropped
  EXPECT_EQ(p.textLength, 120);
  EXPECT_EQ(p.lastPage, 2);
}

TEST_F(ScriptReaderTest, ATokenOf254BytesIsKeptWholeAndLeftOffThePage) {
  // 252 bytes and one two-byte character make a 254-byte token: kept whole, it is too long for a page line
  // with its two separators, so the line is left off. 250 bytes and the character (252) fit exactly.
  const std::string character = "\x82\xa0";
  const std::string header = "000000000\n00000000\n990000000\n";
  const std::string fits = std::string(250, 'a') + character, tooLong = std::string(252, 'a') + character;
  const std::string path = Write("limit.sna", header + tooLong + "\nnext\n" + header + fits + "\nend\n");
  ScriptPage p;
  story::ReadPage(path, p);
  EXPECT_STREQ(p.pageText, "");
  p.currentPage = 1;
  story::ReadPage(path, p);
  EXPECT_EQ(std::string(p.pageText), fits + " \n");
}

TEST_F(ScriptReaderTest, ALeadByteWithoutItsTrailIsDroppedOtherBytesAreKept) {
  // Shift-JIS lead bytes are 0x81-0x9F and 0xE0-0xFC; one that ends a line has lost its second byte.
  struct Case {
    unsigned char last;
    bool lead;
  } cases[] = {{0x80, false}, {0x81, true}, {0x9F, true}, {0xA0, false}, {0xDF, false},
               {0xE0, true},  {0xEF, true}, {0xF0, true}, {0xFC, true},  {0xFD, false}};
  for (const Case& c : cases) {
    const std::string line = std::string("ab") + static_cast<char>(c.last);
    const std::string path = Write("lead.sna", "000000000\n00000000\n990000000\n" + line + "\nend\n");
    ScriptPage p;
    story::ReadPage(path, p);
    EXPECT_EQ(std::string(p.pageText), (c.lead ? std::string("ab") : line) + " \n") << int(c.last);
  }
}

TEST_F(ScriptReaderTest, FileWithoutEndStopsAtItsEnd) {
  std::string path = Write("noend.sna", "010000001\n00000000\n990000000\ntext\nnext\n020000001\n00000000\n990000000\n");
  ScriptPage p;
  p.currentPage = 5;  // beyond the file
  story::ReadPage(path, p);
  EXPECT_EQ(p.lastPage, 1);
  p.currentPage = 1;
  p.lastPage = -1;
  story::ReadPage(path, p);
  EXPECT_EQ(p.lastPage, 1);
  EXPECT_EQ(p.leftCharacter, 2);
}

TEST_F(ScriptReaderTest, MissingFileShowsTheMessageAndPlaysAsOneEmptyLastPage) {
  HeadlessApp app;
  ScriptPage p;
  p.currentPage = 3;
  EXPECT_FALSE(story::ReadPage((dir_ / "absent.sna").string(), p));
  EXPECT_TRUE(app.trace.Contains("message エラー|ﾃｷｽﾄﾃﾞｰﾀのｵｰﾌﾟﾝ失敗"));
  EXPECT_EQ(p.lastPage, 3);
  EXPECT_EQ(p.textLength, 0);
  EXPECT_EQ(p.leftCharacter, 99);
  EXPECT_EQ(p.rightCharacter, 99);
}

// The sheets a script shows, read page by page as the story scene reads them. kTwoPages: Alice (1) and Sofi
// (2) with an emotion, then the crowd figure 99 (nobody) and Alice again.
TEST_F(ScriptReaderTest, TheSheetsAScriptShowsAreThoseOfEveryPagesCast) {
  struct Case {
    const char* what;
    std::string script;
    bool known;
    std::vector<int> bodies, speakers, faces;  // cast indexes and sheet numbers shown
    bool emotion;
  } cases[] = {
      {"two pages", kTwoPages, true, {1, 2}, {1, 2}, {2, 3}, true},
      // Rori (6) and the three who share sheet 13 (6, 13, 14); the crowd (90-92) has no speaker or face.
      {"shared sheet and crowd", "061300000\n00000000\n990000000\na\nnext\n149000000\n00000000\n990000000\nb\nend\n",
       true, {6, 13, 14, 15}, {6, 13, 14}, {13}, false},
      // Without "end" the end of the file ends the script; values outside the cast show nothing.
      {"no end, nobody", "995000000\n00000000\n990000000\na\n", true, {}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const story::ScriptSheets shown = story::SheetsOfScript(Write("s.sna", c.script));
    EXPECT_EQ(shown.known, c.known);
    for (int i = 0; i < story::kCastCount; ++i) {
      EXPECT_EQ(shown.body[i], std::count(c.bodies.begin(), c.bodies.end(), i) > 0) << "body " << i;
      EXPECT_EQ(shown.speaker[i], std::count(c.speakers.begin(), c.speakers.end(), i) > 0) << "speaker " << i;
    }
    for (int sheet = 1; sheet <= story::kFaceSheetCount; ++sheet) {
      EXPECT_EQ(shown.face[sheet], std::count(c.faces.begin(), c.faces.end(), sheet) > 0) << "face " << sheet;
    }
    EXPECT_EQ(shown.emotion, c.emotion);
  }
}

TEST_F(ScriptReaderTest, AScriptThatCannotBeReadShowsAnySheetAndNoMessage) {
  HeadlessApp app;
  const story::ScriptSheets shown = story::SheetsOfScript((dir_ / "absent.sna").string());
  EXPECT_FALSE(shown.known);
  EXPECT_FALSE(app.trace.Contains("message エラー|ﾃｷｽﾄﾃﾞｰﾀのｵｰﾌﾟﾝ失敗"));
}

TEST(StoryFiles, NumbersMapToTheirFiles) {
  struct Case {
    int story;
    const char* file;
  } cases[] = {
      {0, "DATA/Story/Story00.sna"},   {41, "DATA/Story/Story41.sna"},  {42, ""},
      {51, "DATA/Story/StoryS01.sna"}, {72, "DATA/Story/StoryS22.sna"}, {99, "DATA/Story/Story9.sna"},
      {100, "DATA/Story/StoryA01.sna"}, {101, "DATA/Story/StoryA05.sna"}, {104, "DATA/Story/StoryA08.sna"},
      {105, "DATA/Story/StoryA02.sna"}, {107, "DATA/Story/StoryA04.sna"}, {108, "DATA/Story/StoryA09.sna"},
      {120, "DATA/Story/StoryA21.sna"}, {121, ""},                        {151, "DATA/Story/StoryB01.sna"},
      {161, "DATA/Story/StoryB11.sna"}, {164, "DATA/Story/StoryB14.sna"}, {181, "DATA/Story/StoryC01.sna"},
      {184, "DATA/Story/StoryC04.sna"}, {198, "DATA/Story/StoryB99.sna"}, {199, "DATA/Story/StoryA99.sna"},
      {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(story::StoryFileForNumber(c.story), c.file) << c.story;
  EXPECT_EQ(story::TutorialFileForStep(0), "DATA/Story/Tut01.sna");
  EXPECT_EQ(story::TutorialFileForStep(14), "DATA/Story/Tut08.sna");
  EXPECT_EQ(story::TutorialFileForStep(3), "");
}
