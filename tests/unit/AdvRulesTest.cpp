/*
 * Checks how the story module picks a story, what reading a story does to the flags, where it
 * exits to, and its picture, face and sound tables, all as plain calls on a flag array and a day
 * number. Pools that draw at random are compared with a default-constructed std::mt19937 run
 * beside them. That works only while ResetRandom puts the shared generator back to the same
 * starting state, so a test calls it before a selection whose draw it predicts.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/Random.h"
#include "story/StoryRules.h"
#include "story/StoryTables.h"

using story::ExitExtra;

namespace {

// A zeroed set of story flags. On and Range return the object itself, so a whole set can be built
// in one expression; Range includes both ends. Indexes are used as given and must lie in 0-255.
struct Flags {
  int32_t f[256] = {};
  Flags& On(std::initializer_list<int> ns) {
    for (int n : ns) f[n] = 1;
    return *this;
  }
  Flags& Range(int from, int to) {
    for (int n = from; n <= to; ++n) f[n] = 1;
    return *this;
  }
};

// The pool selector is the second byte of the scene argument. The low byte, 0 here, holds the
// story number when no pool is named, as in 0x1D for story 29.
constexpr int32_t kPoolA = 0x100, kPoolC = 0x200, kPoolB = 0x300;

}  // namespace

TEST(AdvSelection, StoryNumberWithoutPoolIsPlayedAsGiven) {
  Flags f;
  EXPECT_EQ(story::SelectStory(0x0000001D, f.f, 1), 29);
  EXPECT_EQ(story::SelectStory(0x00000000, f.f, 1), 0);
  // Bytes above the pool selector do not matter.
  EXPECT_EQ(story::SelectStory(0x12000005, f.f, 1), 5);
}

TEST(AdvSelection, PoolAFixedRulesInOrder) {
  struct Case {
    Flags flags;
    int expected;
  };
  // With 100 played, flag 6 decides between 101 and 102. The fourth and fifth cases reach 103 and
  // 104 with 102 still unplayed, so 102 is not a step that every route passes through.
  Case cases[] = {
      {Flags{}, 100},
      {Flags{}.On({100, 6}), 101},
      {Flags{}.On({100}), 102},
      {Flags{}.On({100, 6, 101, 2}), 103},
      {Flags{}.On({100, 6, 101, 2, 216, 1}), 104},  // flag 216 closes 103
      {Flags{}.On({100, 102, 1}), 104},
  };
  for (const Case& c : cases) {
    // Each case starts from the same generator state, so its result cannot depend on the cases
    // before it.
    ResetRandom();
    EXPECT_EQ(story::SelectStory(kPoolA, c.flags.f, 10), c.expected);
  }
}

TEST(AdvSelection, PoolAWithItsFirstFiveStoriesPlayedYields199WithoutDrawing) {
  // 100-104 are out of the way; 105-109 played; 110-120 all open and eligible.
  Flags f = Flags{}.Range(100, 109).On({2, 4, 208, 210, 211, 213, 214});
  ResetRandom();
  EXPECT_EQ(story::SelectStory(kPoolA, f.f, 75), 199);
  // No random number was used.
  std::mt19937 reference;
  // Both generators must give their first output here. A single draw inside SelectStory would have
  // moved Random() on to its second.
  EXPECT_EQ(Random(), reference());
}

TEST(AdvSelection, PoolARandomDrawReplacesTheFirstEligibleStory) {
  Flags f = Flags{}.Range(100, 104).On({6});
  ResetRandom();
  const int got = story::SelectStory(kPoolA, f.f, 1);
  // Day 1, no flags: eligible are 105-109, 113 and 114. The in-order pick is 105; up to 20 draws of
  // 105 + r % 16 then replace it with the first eligible one.
  const std::set<int> eligible = {105, 106, 107, 108, 109, 113, 114};
  // The reference outputs modulo 16 begin 12, 6, 14, 9, which makes the candidates 117, 111, 119
  // and 114. The first three are not eligible, so story 114 is expected after four draws.
  std::mt19937 reference;
  int expected = 105;
  int draws = 0;
  for (int i = 0; i < 20; ++i) {
    ++draws;
    int c = 105 + static_cast<int>(reference() % 16);
    if (eligible.count(c)) {
      expected = c;
      break;
    }
  }
  EXPECT_EQ(got, expected);
  // A second fresh generator is moved on by the counted draws; its next output then equals
  // Random() only if the pool drew exactly that often.
  std::mt19937 after;
  for (int i = 0; i < draws; ++i) after();
  EXPECT_EQ(Random(), after()) << "the pool draws exactly until its first eligible candidate";
}

// The A pool's random part as the rules state it, on an independent MT19937 (seed 5489).
int ExpectedA(int inOrder, const std::set<int>& eligible) {
  std::mt19937 reference;
  for (int i = 0; i < 20; ++i) {
    int c = 105 + static_cast<int>(reference() % 16);
    if (eligible.count(c)) return c;
  }
  // Twenty candidates without an eligible one leave the in-order pick standing.
  return inOrder;
}

TEST(AdvSelection, PoolAConditionsOfTheLaterStories) {
  // 105-108 played; of 109-120 the table says who may come on which day under which flags.
  struct Case {
    std::initializer_list<int> flags;
    int day;
    std::set<int> eligible;
  };
  // The first three rows differ only in the day and show that 111 comes on day 30 but not on 19 or
  // 61. The last two share their flags: 116, 117, 118 and 120 are open on day 70 and closed on day
  // 39. The drawn candidates begin 117, 111, 119, 114, so day 30 gives 111, day 61 gives 114 and
  // day 70 gives 117.
  const Case cases[] = {
      {{}, 30, {109, 111, 113, 114}},
      {{}, 61, {109, 113, 114}},
      {{}, 19, {109, 113, 114}},
      {{4, 2}, 10, {109, 110, 112, 113, 114, 115}},
      {{210, 213, 211, 208, 214}, 70, {109, 113, 114, 116, 117, 118, 119, 120}},
      {{210, 213, 211, 208, 214}, 39, {109, 111, 113, 114, 119}},
  };
  for (const Case& c : cases) {
    Flags f = Flags{}.Range(100, 108).On(c.flags);
    ResetRandom();
    EXPECT_EQ(story::SelectStory(kPoolA, f.f, c.day), ExpectedA(109, c.eligible)) << c.day;
  }
}

TEST(AdvSelection, PoolCTwiceOnOneDayYields184) {
  Flags f;
  ResetRandom();
  int first = story::SelectStory(kPoolC, f.f, 5);
  EXPECT_EQ(first, 181);
  // Marking sets two flags: 181 records the story as played, and 218 closes the pool for the day.
  // That is why the next selection gives 184 although 182 is still unplayed.
  story::MarkSelection(kPoolC, first, f.f);
  EXPECT_EQ(f.f[218], 1);
  EXPECT_EQ(f.f[181], 1);
  EXPECT_EQ(story::SelectStory(kPoolC, f.f, 5), 184);

  f.f[218] = 0;  // the next day
  EXPECT_EQ(story::SelectStory(kPoolC, f.f, 6), 182);
  f.f[182] = 1;
  EXPECT_EQ(story::SelectStory(kPoolC, f.f, 7), 183);
}

TEST(AdvSelection, PoolBBranches) {
  ResetRandom();
  // Without flag 219 the pool gives 163, then 164 once 163 is played. With 219 it gives 151, or
  // 162 if 163 is played. Flag 220 opens 152-161, and 198 comes when all ten are used up. Each
  // temporary Flags lives until its statement ends, so its array stays valid during the call.
  EXPECT_EQ(story::SelectStory(kPoolB, Flags{}.f, 1), 163);
  EXPECT_EQ(story::SelectStory(kPoolB, Flags{}.On({163}).f, 1), 164);
  EXPECT_EQ(story::SelectStory(kPoolB, Flags{}.On({219}).f, 1), 151);
  EXPECT_EQ(story::SelectStory(kPoolB, Flags{}.On({219, 163}).f, 1), 162);
  EXPECT_EQ(story::SelectStory(kPoolB, Flags{}.On({220}).Range(152, 161).f, 1), 198);

  // The guild branch opens the B series.
  Flags g = Flags{}.On({219});
  story::MarkSelection(kPoolB, 151, g.f);
  EXPECT_EQ(g.f[220], 1);
  EXPECT_EQ(g.f[151], 1);
  // Not when the series is already open or the guild is not introduced.
  Flags h;
  story::MarkSelection(kPoolB, 163, h.f);
  EXPECT_EQ(h.f[220], 0);
}

TEST(AdvSelection, PoolBRandomDrawTakesTheFirstUnplayed) {
  Flags f = Flags{}.On({220, 152, 153});
  ResetRandom();
  int got = story::SelectStory(kPoolB, f.f, 1);
  // The first reference output is 3499211612; modulo 10 that is 2, so the first candidate is 152 +
  // 2 = 154, which is unplayed and ends the draw.
  std::mt19937 reference;
  int expected = 154;
  for (int i = 0; i < 10; ++i) {
    int c = 152 + static_cast<int>(reference() % 10);
    if (c != 152 && c != 153) {
      expected = c;
      break;
    }
  }
  EXPECT_EQ(got, expected);
}

TEST(AdvSelection, MarkSelectionMarksThePlayedStory) {
  Flags f;
  // A story named directly sets only its own flag; 218 belongs to pool C and must stay clear.
  story::MarkSelection(29, 29, f.f);
  EXPECT_EQ(f.f[29], 1);
  EXPECT_EQ(f.f[218], 0);
}

TEST(AdvRules, PageEffectsOfTheNumberedStories) {
  struct Case {
    int story;
    // -1 stands for no flag. set1 is -1 in every row, so each of these stories sets at most one
    // flag; 38 and 39 also clear one.
    int set0, set1, clear;
    bool contest;
  };
  const Case cases[] = {
      {1, -1, -1, -1, true},     {5, -1, -1, -1, true},     {21, -1, -1, -1, true},
      {30, -1, -1, -1, true},    {6, 219, -1, -1, false},   {41, 219, -1, -1, false},
      {10, 205, -1, -1, false},  {23, 204, -1, -1, false},  {26, 231, -1, -1, true},
      {32, 203, -1, -1, false},  {38, 217, -1, 200, false}, {39, 217, -1, 200, false},
      {152, 206, -1, -1, false}, {161, 215, -1, -1, false}, {151, -1, -1, -1, false},
      {162, -1, -1, -1, false},  {0, -1, -1, -1, false},    {29, -1, -1, -1, false},
  };
  for (const Case& c : cases) {
    story::PageEffects e = story::EffectsOfStory(c.story);
    EXPECT_EQ(e.setFlags[0], c.set0) << c.story;
    EXPECT_EQ(e.setFlags[1], c.set1) << c.story;
    EXPECT_EQ(e.clearFlag, c.clear) << c.story;
    EXPECT_EQ(e.contestStart, c.contest) << c.story;
  }
}

TEST(AdvRules, ExitTable) {
  struct Case {
    int story, scene;
    int32_t argument;
    ExitExtra extra;
  };
  // Several rows stand at the edges of number ranges: 50 exits plainly, 51 and 67 also move to the
  // next time slot, and 68 goes to scene 6. Likewise 182 and 183 go to scene 13, between 181 and
  // 184, which do not.
  const Case cases[] = {
      {0, 5, 1, ExitExtra::None},
      {1, 11, 1, ExitExtra::None},
      {2, 3, 3, ExitExtra::None},
      {3, 10, 0, ExitExtra::None},
      {33, 10, 0, ExitExtra::None},
      {7, 6, 0, ExitExtra::None},
      {70, 6, 0, ExitExtra::None},
      {8, 11, 0, ExitExtra::None},
      {9, 11, 2, ExitExtra::None},
      {28, 11, 6, ExitExtra::None},
      {29, 16, 2, ExitExtra::RaiseClearLevel},
      {34, 16, 1, ExitExtra::RaiseClearLevel},
      {36, 16, 3, ExitExtra::RaiseClearLevel},
      {35, 15, 0, ExitExtra::None},
      {40, 15, 1, ExitExtra::None},
      {182, 13, 0, ExitExtra::None},
      {183, 13, 0, ExitExtra::None},
      {22, 10, 0, ExitExtra::None},
      {27, 10, 0, ExitExtra::None},
      {31, 10, 0, ExitExtra::None},
      {6, 6, 0, ExitExtra::None},
      {68, 6, 0, ExitExtra::None},
      {69, 6, 0, ExitExtra::None},
      {13, 11, 3, ExitExtra::None},
      {20, 11, 4, ExitExtra::None},
      {25, 11, 5, ExitExtra::None},
      {5, 3, 0, ExitExtra::None},
      {4, 3, 0, ExitExtra::None},
      {41, 3, 0, ExitExtra::None},
      {50, 3, 0, ExitExtra::None},
      {51, 3, 0, ExitExtra::NextTimeSlot},
      {67, 3, 0, ExitExtra::NextTimeSlot},
      {181, 3, 0, ExitExtra::NextTimeSlot},
      {184, 3, 0, ExitExtra::NextTimeSlot},
      {199, 3, 0, ExitExtra::NextTimeSlot},
  };
  for (const Case& c : cases) {
    story::StoryExit e = story::ExitForStory(c.story);
    EXPECT_EQ(e.scene, c.scene) << c.story;
    EXPECT_EQ(e.argument, c.argument) << c.story;
    EXPECT_EQ(e.extra, c.extra) << c.story;
  }
}

TEST(AdvTables, BackgroundsByTimeAndSeason) {
  struct Case {
    int value, timeOfDay, day;
    std::vector<std::string> files;
    int picture;
  };
  // Later files are layers added to the first. For value 6, day 59 against day 60 marks the change
  // of season, and time 2 adds a night layer of its own in each. The gallery picture has to be
  // looked up, since it does not follow the value: 57 gives 7 but 58 gives 10.
  const Case cases[] = {
      {2, 0, 5, {"DATA/Sprite/tb_map_02.pxa"}, -1},
      {2, 2, 5, {"DATA/Sprite/tb_map_02.pxa", "DATA/Sprite/tb_map_02_2.pxa"}, -1},
      {5, 2, 5, {"DATA/Sprite/tb_map_05.pxa", "DATA/Sprite/tb_map_05_2.pxa"}, -1},
      {6, 1, 5, {"DATA/Sprite/tb_map_06.pxa"}, -1},
      {6, 2, 59, {"DATA/Sprite/tb_map_06.pxa", "DATA/Sprite/tb_map_06_2.pxa"}, -1},
      {6, 0, 60, {"DATA/Sprite/tb_map_06.pxa", "DATA/Sprite/tb_map_06_3.pxa"}, -1},
      {6,
       2,
       79,
       {"DATA/Sprite/tb_map_06.pxa", "DATA/Sprite/tb_map_06_3.pxa", "DATA/Sprite/tb_map_06_4.pxa"},
       -1},
      {11, 2, 5, {"DATA/Sprite/tb_map_05_3.pxa"}, -1},
      {1, 0, 5, {"DATA/Sprite/fead.bxa"}, -1},
      {51, 0, 5, {"DATA/Sprite/CG01.bxa"}, 0},
      {57, 0, 5, {"DATA/Sprite/CG07.bxa"}, 7},
      {58, 0, 5, {"DATA/Sprite/CG08.bxa"}, 10},
      {61, 0, 5, {"DATA/Sprite/CG11.bxa"}, 9},
      {7, 0, 5, {}, -1},
      {62, 0, 5, {}, -1},
  };
  for (const Case& c : cases) {
    story::BackgroundChoice b = story::BackgroundFor(c.value, c.timeOfDay, c.day);
    // Copied into strings so that the comparison is by text and not by pointer.
    std::vector<std::string> got(b.files, b.files + b.fileCount);
    EXPECT_EQ(got, c.files) << c.value;
    EXPECT_EQ(b.galleryPicture, c.picture) << c.value;
    EXPECT_EQ(b.target,
              c.files.empty() ? story::BackgroundTarget::None : story::BackgroundTarget::Background);
  }
  story::BackgroundChoice t = story::BackgroundFor(93, 0, 5);
  EXPECT_EQ(t.target, story::BackgroundTarget::Tutorial);
  EXPECT_STREQ(t.files[0], "DATA/Sprite/tutorial3.bxa");
}

TEST(AdvTables, FaceCellsAndTheSharedSheet) {
  // A sheet has four columns, so expression 6 is column 6 % 4 = 2 of row 6 / 4 = 1.
  int column = -1, row = -1;
  ASSERT_TRUE(story::FaceCell(0, 6, column, row));
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 1);
  ASSERT_TRUE(story::FaceCell(13, 6, column, row));  // Face13 row 1, column 6 wraps to 2
  EXPECT_EQ(column, 2);
  EXPECT_EQ(row, 1);
  ASSERT_TRUE(story::FaceCell(14, 1, column, row));
  EXPECT_EQ(row, 2);
  EXPECT_FALSE(story::FaceCell(0, 16, column, row)) << "beyond the four rows of the sheet";
  EXPECT_FALSE(story::FaceCell(90, 0, column, row)) << "crowd figures have no face";
  EXPECT_FALSE(story::FaceCell(99, 0, column, row));
  EXPECT_EQ(story::CastFor(6)->sheet, 13);
  EXPECT_EQ(story::CastFor(5)->faceTop, 0);
  // Indexes run on without a gap: 0-14 are the characters of those numbers and 90-92 follow as
  // 15-17, while number 15 itself has no entry.
  EXPECT_EQ(story::CastIndex(92), 17);
  EXPECT_EQ(story::CastIndex(15), -1);
  EXPECT_EQ(story::MusicFor(12)->musicRoomTrack, 9);
  EXPECT_EQ(story::MusicFor(13), nullptr);
  EXPECT_EQ(story::ScriptSoundFile(18), "DATA/Sound/SE/advse18.mp3");
  EXPECT_EQ(story::ScriptSoundFile(19), "");
}
