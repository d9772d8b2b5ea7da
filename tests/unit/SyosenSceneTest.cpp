// The sales-contest result: which contest is judged, the rival's total, the rolling reveal and the story
// that follows.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/Random.h"
#include "game/ContestRules.h"
#include "save/SaveBlock.h"
#include "scenes/SyosenScene.h"
#include "unit/FrontEndFixture.h"

using namespace slot;
namespace key = platform::key;

// A contest counts while its opening flag is set and its closing flags are not: flag 1 opens
// contest 1 and flag 4 closes it, flag 21 opens contest 3 and 23 or 24 closes it. With several
// open, contest 1 comes before the rest and 3 before 4.
TEST(SyosenRules, TheFirstMatchingRowNamesTheContest) {
  struct Case {
    std::vector<int> flags;
    int kind, base;
  } cases[] = {
      {{1}, 1, 19500},
      {{1, 4}, 0, 0},
      {{1, 4, 21}, 3, 87500},
      {{21, 23}, 0, 0},
      {{21, 24}, 0, 0},
      {{26}, 4, 209500},
      {{26, 28}, 0, 0},
      {{26, 28, 30}, 2, 349500},
      {{1, 21, 26, 30}, 1, 19500},
      {{4, 21, 26}, 3, 87500},
      {{}, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t s[kArrayCount] = {};
    for (int f : c.flags) s[Flag(f)] = 1;
    // Starts at -1 so that a call without a match is seen to write 0 into base.
    int32_t base = -1;
    EXPECT_EQ(CSyosenScene::ContestKind(s, base), c.kind) << c.flags.size();
    EXPECT_EQ(base, c.base);
  }
}

TEST(SyosenRules, OutcomeStories) {
  int32_t s[kArrayCount] = {};
  EXPECT_EQ(CSyosenScene::OutcomeStory(1, false, s), 4);
  EXPECT_EQ(CSyosenScene::OutcomeStory(1, true, s), 5);
  // Only a loss in contest 1 looks at this flag; a win there still gives story 4.
  s[Flag(5)] = 1;  // the first loss story has been told: the second loss ends the game
  EXPECT_EQ(CSyosenScene::OutcomeStory(1, true, s), 34);
  EXPECT_EQ(CSyosenScene::OutcomeStory(1, false, s), 4);
  EXPECT_EQ(CSyosenScene::OutcomeStory(3, false, s), 23);
  EXPECT_EQ(CSyosenScene::OutcomeStory(3, true, s), 24);
  EXPECT_EQ(CSyosenScene::OutcomeStory(4, false, s), 28);
  EXPECT_EQ(CSyosenScene::OutcomeStory(4, true, s), 29);
  EXPECT_EQ(CSyosenScene::OutcomeStory(2, false, s), 35);
  EXPECT_EQ(CSyosenScene::OutcomeStory(2, true, s), 36);
  EXPECT_EQ(CSyosenScene::OutcomeStory(0, false, s), 0);
}

TEST(SyosenRules, DifficultyFactorsAreSinglePrecisionAndTruncated) {
  // The product has to be kept wider than a float. It is about 13999.9998, which truncates to
  // 13999, but rounded back to single precision it would become 14000.
  EXPECT_EQ(contest::ScaleForDifficulty(20000, -1), 13999);  // 0.699999988 x 20000
  EXPECT_EQ(contest::ScaleForDifficulty(20000, 0), 20000);
  EXPECT_EQ(contest::ScaleForDifficulty(20000, 1), 22000);
  EXPECT_EQ(contest::ScaleForDifficulty(19990, 1), 21989);  // 21989.0004
  EXPECT_EQ(contest::ScaleForDifficulty(350490, 2), 525735);
}

// While rolling, a random multiple of the scale is added to the real value, so the digits below
// the scale are already right. At frame 310 a draw of 5 gives 5 x 1000 + 1234567 = 1239567, which
// ends in the true 567.
TEST(SyosenRules, DigitsSettleFromTheLowestOneEvery30Frames) {
  struct Case {
    int frame;
    uint32_t modulus, scale;  // 0: v itself, no draw
  } cases[] = {{120, 10000000, 0}, {220, 10000000, 0}, {222, 1000000, 10}, {250, 1000000, 10},
               {252, 100000, 100}, {310, 10000, 1000}, {340, 1000, 10000}, {370, 100, 100000},
               {372, 10, 1000000}, {400, 10, 1000000}, {402, 0, 0},        {700, 0, 0}};
  const int32_t v = 1234567;
  for (const Case& c : cases) {
    // Both generators start from the same seed, so ref() predicts the draw RollingValue makes.
    SeedRandom(99);
    std::mt19937 ref(99);
    const int32_t shown = CSyosenScene::RollingValue(c.frame, v);
    if (c.modulus == 0) {
      EXPECT_EQ(shown, v) << c.frame;
      // If RollingValue drew nothing, the next number is still the first one of the seed.
      EXPECT_EQ(Random(), ref()) << "no draw at " << c.frame;
    } else if (c.scale == 0) {
      EXPECT_EQ(shown, static_cast<int32_t>(ref() % c.modulus)) << c.frame;
    } else {
      EXPECT_EQ(shown, static_cast<int32_t>((ref() % c.modulus) * c.scale + v)) << c.frame;
    }
  }
}

namespace {

class SyosenSceneTest : public front_end_test::FrontEndTest {
 protected:
  const SyosenSceneState& S() { return SceneAs<CSyosenScene>()->State(); }
  // Requests the scene with the flags set; the rival's draw is the first of generator seed 77.
  void Open(std::vector<int> flags, int difficulty, int sales) {
    Start(10, 0);
    for (int f : flags) gm().SetFlag(f, 1);
    gm().Slot(Difficulty) = difficulty;
    gm().Slot(ContestSales) = sales;
    SeedRandom(77);
    Run(1);
    ASSERT_NE(SceneAs<CSyosenScene>(), nullptr);
  }
  // Repeats the scene's draw, 0 to 99. The rival's total is the base plus ten times this, so it
  // lies 0 to 990 above the base, before the difficulty factor.
  static int32_t FirstDraw() {
    std::mt19937 ref(77);
    return static_cast<int32_t>(ref() % 100);
  }
  // Counts how often a sound was started since logging began, so a new start shows as a difference
  // between two counts.
  int Mci(const std::string& alias) { return Count("mci play " + alias + " from 0 notify"); }
};

}  // namespace

TEST_F(SyosenSceneTest, ATieIsAWinShownAHundredAhead) {
  // Difficulty 0 leaves the total unscaled, so sales of this amount equal the rival's exactly. The
  // tie goes to the player and the rival's total is lowered by 100.
  const int32_t rival = 87500 + 10 * FirstDraw();
  Open({21}, 0, rival);
  EXPECT_EQ(S().contestKind, 3);
  EXPECT_EQ(S().playerLost, 0);
  EXPECT_EQ(S().rivalTotal, rival - 100);
  EXPECT_EQ(S().stampScale, 10.0f);
  // The drum roll is opened on "BGM" and kept still until frame 120.
  EXPECT_EQ(Count("mci open DATA/Sound/SE/TotalSE.mp3 alias BGM type mpegvideo "), 1);
  EXPECT_EQ(Count("mci stop BGM"), 1);
  EXPECT_EQ(Mci("BGM"), 0);
}

TEST_F(SyosenSceneTest, TheRevealRunsFrameForFrameAndInputWaitsForFrame700) {
  // At difficulty 1 the rival has at least 19500 x 1.1 = 21450, so sales of 12345 lose whatever
  // the draw.
  const int32_t rival = contest::ScaleForDifficulty(19500 + 10 * FirstDraw(), 1);
  Open({1}, 1, 12345);
  EXPECT_EQ(S().contestKind, 1);
  EXPECT_EQ(S().rivalTotal, rival);
  EXPECT_EQ(S().playerLost, 1);
  ASSERT_TRUE(RunUntil([&] { return S().resultState == 2; }, 100));
  // frameCount names the frame about to run: at 120 nothing has been revealed yet, and the next
  // Run(1) carries out frame 120. Likewise, waiting for 301 or 411 means frames 300 and 410 are
  // done.
  ASSERT_TRUE(RunUntil([&] { return S().frameCount == 120; }, 200));
  EXPECT_EQ(S().shownTotals[0], 0);
  EXPECT_EQ(S().revealPhase, 0);
  const int drums = Mci("BGM");
  Run(1);  // frame 120: the drum roll starts and the digits roll
  EXPECT_EQ(Mci("BGM"), drums + 1);
  EXPECT_EQ(S().revealPhase, 1);
  const int32_t rolled = S().shownTotals[0];
  Run(1);  // odd frames keep the numbers
  EXPECT_EQ(S().shownTotals[0], rolled);
  ASSERT_TRUE(RunUntil([&] { return S().frameCount == 301; },
                       300));  // frame 300: the lowest three digits have settled
  EXPECT_EQ(S().shownTotals[0] % 1000, 345);
  EXPECT_EQ(S().shownTotals[1] % 1000, rival % 1000);
  EXPECT_EQ(Mci("Sale"), 3);  // 230, 260, 290
  ASSERT_TRUE(RunUntil([&] { return S().frameCount == 411; }, 200));
  // The sound repeats every 30 frames, so 320, 350, 380 and 410 add four to the earlier three.
  EXPECT_EQ(Mci("Sale"), 7);
  EXPECT_EQ(Count("mci stop BGM"), 2);  // at load and at 410
  EXPECT_EQ(S().revealPhase, 2);
  EXPECT_EQ(S().shownTotals[0], 12345);
  EXPECT_EQ(S().shownTotals[1], rival);
  // One step of the stamp: alpha rises from 0 to 5 and the scale drops from 10 to 9.85.
  EXPECT_EQ(S().stampAlpha, 5);
  EXPECT_FLOAT_EQ(S().stampScale, 9.85f);
  ASSERT_TRUE(RunUntil([&] { return S().revealPhase == 3; }, 100));
  // The comparison is exact, so the scale must end on 1 itself and not on the near value that
  // repeated float steps can leave.
  EXPECT_EQ(S().stampScale, 1.0f);
  EXPECT_EQ(Mci("TotalEnd1"), 1);
  // The closing sound belongs to the change into phase 3 and must not start again while that phase
  // lasts.
  Run(30);
  EXPECT_EQ(Mci("TotalEnd1"), 1);
  EXPECT_EQ(S().stampAlpha, 255);
  // Input before frame 700 is ignored.
  ASSERT_TRUE(RunUntil([&] { return S().frameCount == 690; }, 400));
  Press(key::Z);
  Run(5);
  EXPECT_EQ(S().resultState, 2);
  ASSERT_TRUE(RunUntil([&] { return S().frameCount == 705; }, 100));
  Press(key::Z);
  Run(3);
  EXPECT_EQ(S().resultState, 0);
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 8; }, 100));
  // Scene 8 receives the story number from OutcomeStory as its argument; flag 5 was not set, so a
  // loss gives 5.
  EXPECT_EQ(Count("scene 8 0x00000005"), 1);  // contest 1 lost the first time
}

TEST_F(SyosenSceneTest, LosingTheFirstContestAgainLeadsToTheGameOverStory) {
  // Flag 5 marks the earlier loss but does not close contest 1, so it is judged again. Even at the
  // lowest factor the rival has over 13000, and sales of 0 lose.
  Open({1, 5}, -1, 0);
  EXPECT_EQ(S().playerLost, 1);
  EXPECT_EQ(S().rivalTotal, contest::ScaleForDifficulty(19500 + 10 * FirstDraw(), -1));
  ASSERT_TRUE(RunUntil([&] { return S().frameCount == 702; }, 900));
  // A mouse click ends the result just as the Z key does.
  Click(0);
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 8; }, 100));
  // 0x22 is 34, the story for a second loss in contest 1.
  EXPECT_EQ(Count("scene 8 0x00000022"), 1);
}

TEST_F(SyosenSceneTest, WithoutAContestTheTownMapOpens) {
  // With no flags the rival's total is 0, so sales of 500 are no loss. The scene still runs its
  // full count before input, then opens scene 3 with argument 0 instead of a story.
  Open({}, 0, 500);
  EXPECT_EQ(S().contestKind, 0);
  EXPECT_EQ(S().rivalTotal, 0);
  EXPECT_EQ(S().playerLost, 0);
  ASSERT_TRUE(RunUntil([&] { return S().frameCount == 702; }, 900));
  Press(key::Z);
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 3; }, 100));
  EXPECT_EQ(Count("scene 3 0x00000000"), 1);
}
