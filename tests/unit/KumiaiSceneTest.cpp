// The guild: the ranking as listed, the contest board, the customisation prices and purchases, and leaving.
#include <gtest/gtest.h>

#include <vector>

#include "game/ContestRules.h"
#include "save/SaveBlock.h"
#include "scenes/KumiaiScene.h"
#include "unit/FrontEndFixture.h"

using front_end_test::FrontEndTest;
namespace key = platform::key;
using namespace slot;

namespace {

// A state whose shops sold `daily[shop]` on each of the last nine days (and 999999 today, which never
// counts).
std::vector<int32_t> History(const int32_t (&daily)[15]) {
  std::vector<int32_t> s(kArrayCount, 0);
  for (int r = 0; r < kShopCount; ++r) {
    s[Ranking(r, 0)] = 999999;
    for (int c = 1; c < kRankingDays; ++c) s[Ranking(r, c)] = daily[r];
  }
  s[DayCount] = 30;
  return s;
}

TEST(GuildRanking, EqualTotalsKeepShopOrderAndRowEightIsRounded) {
  //                   0  1     2     3     4     5     6     7     8     9  10 11 12 13 14
  const int32_t daily[15] = {0, 100, 5000, 3000, 3000, 7000, 3000, 2000, 3840, 0, 0, 0, 0, 0, 6000};
  std::vector<int32_t> s = History(daily);
  const GuildRanking g = CKumiaiScene::RankForDisplay(s.data());
  EXPECT_EQ(g.total[8], 34777);  // 34560 rounded down to thousands, plus 777
  EXPECT_EQ(g.total[2], 45000);
  // The exchange sort as the day change runs it: equal totals keep their order only where no exchange
  // passes over them (3, 4, 6 come out as 6, 4, 3 here, as they do at the day change).
  const int order[10] = {5, 14, 2, 8, 6, 4, 3, 7, 1, 9};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(g.order[i], order[i]) << "place " << i;
  EXPECT_EQ(g.playerRank, 100);  // not listed, total below 1000

  const int32_t tied[15] = {0, 0, 0, 5000, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  s = History(tied);
  const GuildRanking t = CKumiaiScene::RankForDisplay(s.data());
  EXPECT_EQ(t.order[0], 3);
  EXPECT_EQ(t.order[1], 5);
  EXPECT_EQ(t.order[2], 8);
  EXPECT_EQ(t.order[3], 0);
  EXPECT_EQ(t.playerRank, 4);  // listed: place + 1
}

TEST(GuildRanking, DayTwentyKeepsTheSecondRivalAheadOfTheFourteenth) {
  const int32_t daily[15] = {0, 0, 7000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8000};
  std::vector<int32_t> s = History(daily);
  s[DayCount] = 20;
  GuildRanking g = CKumiaiScene::RankForDisplay(s.data());
  EXPECT_EQ(g.total[2], 72000 + 3217);
  EXPECT_EQ(g.order[0], 2);
  EXPECT_EQ(g.order[1], 14);
  s[DayCount] = 21;
  g = CKumiaiScene::RankForDisplay(s.data());
  EXPECT_EQ(g.total[2], 63000);
  EXPECT_EQ(g.order[0], 14);
}

TEST(GuildRanking, ShownRankOfAPlayerOutsideTheFirstTen) {
  // Fourteen rivals well ahead: the tenth shop's total decides the step of the rank numbers.
  struct Case {
    int32_t playerTotal, rivalDaily, rank;
  } cases[] = {
      {0, 5000, 100},
      {999, 5000, 100},
      {1000, 5000, 99},
      // step = (45000 - 1000) / 89 = 494: 1000 + 494 k > 10000 first for k 19.
      {10000, 5000, 81},
      {1494, 5000, 98},
      {1493, 5000, 99},
      // The tenth shop at 1050 gives step 0: no rank number fits, the shop is shown as 11th.
      {1000, 0, 11},
  };
  for (const Case& c : cases) {
    int32_t daily[15];
    for (int r = 1; r < 15; ++r) daily[r] = c.rivalDaily;
    daily[0] = 0;
    std::vector<int32_t> s = History(daily);
    s[Ranking(0, 1)] = c.playerTotal;
    if (c.rank == 11) {
      for (int r = 1; r < 15; ++r) s[Ranking(r, 1)] = 1050;  // the tenth shop at 1050: step 0
    }
    const GuildRanking g = CKumiaiScene::RankForDisplay(s.data());
    EXPECT_EQ(g.playerRank, c.rank) << c.playerTotal << " " << c.rivalDaily;
  }
}

TEST(GuildRules, CustomisationPricesByItemAndLevel) {
  struct Case {
    int item, level, price;
  } cases[] = {{0, 0, 300},  {3, 1, 800}, {2, 2, 1500}, {1, 3, 0}, {4, 0, 500},  {4, 3, 4000},
               {4, 4, 6000}, {4, 5, 0},   {5, 2, 8000}, {5, 3, 0}, {6, 0, 1500}, {6, 2, 6000},
               {6, 3, 0},    {7, 0, 0},   {-1, 0, 0},   {6, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CKumiaiScene::PriceOf(c.item, c.level), c.price) << c.item << " " << c.level;
}

TEST(GuildRules, ContestBoardLaterMatchesReplaceEarlierAndQuotaFollowsDifficulty) {
  struct Case {
    std::vector<int> flags;
    int difficulty, board, quota, grade;
  } cases[] = {
      {{}, 0, -1, 0, 0},
      {{1}, 0, 0, 20000, 2},
      {{1, 4}, 0, -1, 0, 0},
      {{1}, -1, 0, 13999, 2},  // as the contest result takes it: 0.699999988 x 20000, truncated
      {{1, 21}, -1, 1, 61599, 2},
      {{26}, -1, 2, 146999, 3},
      {{30}, -1, 3, 244999, 4},
      {{1, 21}, 1, 1, 96800, 2},
      {{21, 22}, 0, -1, 0, 0},
      {{1, 4, 21, 26}, 2, 2, 315000, 3},
      {{30, 26, 27}, 0, 3, 350000, 4},
      {{30, 31}, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> s(kArrayCount, 0);
    for (int f : c.flags) s[Flag(f)] = 1;
    s[Difficulty] = c.difficulty;
    const ContestBoard b = CKumiaiScene::BoardOf(s.data());
    EXPECT_EQ(b.board, c.board);
    if (c.board < 0) continue;
    EXPECT_EQ(b.quota, c.quota) << c.board;
    EXPECT_EQ(b.grade, c.grade) << c.board;
  }
}

TEST(GuildRules, AcquaintanceTrendAndItemMoves) {
  std::vector<int32_t> s(kArrayCount, 0);
  for (int shop : {0, 1, 3}) EXPECT_TRUE(CKumiaiScene::Known(s.data(), shop)) << shop;
  for (int shop : {2, 4, 5, 9, 14}) EXPECT_FALSE(CKumiaiScene::Known(s.data(), shop)) << shop;
  s[Flag(205)] = 1;
  s[Flag(231)] = 1;
  s[Flag(210)] = 1;
  for (int shop : {2, 4, 9}) EXPECT_TRUE(CKumiaiScene::Known(s.data(), shop)) << shop;
  EXPECT_FALSE(CKumiaiScene::Known(s.data(), 5));

  s[RankPosition + 3] = 2;
  s[RankPositionBefore + 3] = 5;
  s[RankPosition + 4] = 6;
  s[RankPositionBefore + 4] = 1;
  s[RankPosition + 0] = 100;
  s[RankPositionBefore + 0] = 100;
  EXPECT_EQ(CKumiaiScene::Trend(s.data(), 3), 0);
  EXPECT_EQ(CKumiaiScene::Trend(s.data(), 4), 1);
  EXPECT_EQ(CKumiaiScene::Trend(s.data(), 0), 2);

  struct Move {
    int from, button, to;
  } moves[] = {{0, 5, 1}, {2, 5, 3}, {4, 5, 6}, {5, 5, 6}, {1, 4, 0}, {6, 4, 4}, {4, 2, 0}, {5, 2, 4},
               {6, 2, 2}, {0, 3, 4}, {1, 3, 4}, {2, 3, 6}, {3, 3, 6}, {4, 3, 5}, {6, 3, 5}, {0, 4, 0}};
  for (const Move& m : moves)
    EXPECT_EQ(CKumiaiScene::MoveItem(m.from, m.button), m.to) << m.from << " " << m.button;
}

class KumiaiSceneTest : public FrontEndTest {
 protected:
  KumiaiState& S() { return SceneAs<CKumiaiScene>()->State(); }
  CKumiaiScene& Scene() { return *SceneAs<CKumiaiScene>(); }
  // A new game's record with the given slots; with clearRanking the sales history starts empty.
  void Open(std::initializer_list<std::pair<int, int>> slots, bool clearRanking = false) {
    Start(6, 0);
    if (clearRanking) {
      for (int i = 0; i < kShopCount * kRankingDays; ++i) gm().Slot(RankingSales + i) = 0;
    }
    for (const auto& [slotIndex, value] : slots) gm().Slot(slotIndex) = value;
    ASSERT_TRUE(RunUntil([&] { return SceneAs<CKumiaiScene>() && S().guildState == 2; }, 80));
  }
  void Key(int scancode, int frames = 3) {
    Press(scancode);
    Run(frames);
  }
  void OpenCustomisation() {
    Key(key::Left);  // from the ranking icon back to customisation
    ASSERT_EQ(S().hover, 2);
    Key(key::Return);
    ASSERT_EQ(S().guildPage, 3);
  }
};

TEST_F(KumiaiSceneTest, BuyingACustomisationTakesGuildPointsAndRaisesTheLevel) {
  Open({{GuildPoints, 1800}});
  EXPECT_EQ(gm().Settings()[setting::MusicHeard + 1], 1);  // the guild's track is unlocked
  OpenCustomisation();
  Key(key::Down);  // nothing selected: item 0
  EXPECT_EQ(S().hover, 0);
  Key(key::Down);
  Key(key::Right);
  ASSERT_EQ(S().hover, 6);
  EXPECT_EQ(S().price, 1500);
  Key(key::Return);
  ASSERT_TRUE(S().buyAsk);
  Key(key::X);  // cancel keeps everything
  EXPECT_FALSE(S().buyAsk);
  EXPECT_EQ(gm().Slot(GuildPoints), 1800);
  Key(key::Return);
  Key(key::Return);
  EXPECT_FALSE(S().buyAsk);
  EXPECT_EQ(gm().Slot(GuildPoints), 300);
  EXPECT_EQ(gm().Slot(Upgrade + 6), 1);
  EXPECT_EQ(S().price, 3000);
  // Not enough points for the next level: a beep, no question.
  Key(key::Return);
  EXPECT_FALSE(S().buyAsk);
  EXPECT_EQ(Count(kBeep), 1);
  EXPECT_EQ(gm().Slot(Upgrade + 6), 1);
}

TEST_F(KumiaiSceneTest, TwoHundredNinetyNinePointsAndTopLevelsBuyNothing) {
  Open({{GuildPoints, 299}, {Upgrade + 6, 3}});
  OpenCustomisation();
  Key(key::Down);
  Key(key::Return);
  EXPECT_EQ(Count(kBeep), 1);
  EXPECT_FALSE(S().buyAsk);
  Key(key::Down);
  Key(key::Right);
  ASSERT_EQ(S().hover, 6);
  EXPECT_EQ(S().price, 0);
  Key(key::Return);  // at the top level: no price, nothing happens
  EXPECT_EQ(Count(kBeep), 1);
  EXPECT_FALSE(S().buyAsk);
  EXPECT_EQ(gm().Slot(GuildPoints), 299);
  EXPECT_EQ(gm().Slot(Upgrade + 0), 0);
}

TEST_F(KumiaiSceneTest, PointsEqualToThePriceBuy) {
  Open({{GuildPoints, 300}});
  OpenCustomisation();
  Key(key::Down);  // item 0 at level 0: 300 points
  ASSERT_EQ(S().price, 300);
  Key(key::Return);
  ASSERT_TRUE(S().buyAsk);
  Key(key::Return);
  EXPECT_EQ(gm().Slot(GuildPoints), 0);
  EXPECT_EQ(gm().Slot(Upgrade + 0), 1);
  EXPECT_EQ(Count(kBeep), 0);
}

TEST_F(KumiaiSceneTest, TheBoardNeedsAContest) {
  Open({});
  Key(key::Right);
  ASSERT_EQ(S().hover, 1);
  Key(key::Return);
  EXPECT_EQ(S().guildPage, 0);
  EXPECT_EQ(Count(kBeep), 1);
}

TEST_F(KumiaiSceneTest, BoardOpensDuringAContestAndCancelReturnsToTheMenu) {
  Open({{Flag(1), 1}, {ContestSales, 1234}, {ContestDaysLeft, 3}});
  EXPECT_EQ(Scene().Board().board, 0);
  Key(key::Right);
  Key(key::Return);
  EXPECT_EQ(S().guildPage, 2);
  Key(key::X);
  EXPECT_EQ(S().guildPage, 0);
  EXPECT_GT(S().menuDelay, 5);
  EXPECT_FALSE(Scene().Leave().open);
  Key(key::Return);  // within the menu delay
  EXPECT_EQ(S().guildPage, 0);
}

TEST_F(KumiaiSceneTest, RankingDetailShowsUnknownRivalsAnonymously) {
  // Rival 14 first, rival 3 second.
  Open({{DayCount, 30}, {Ranking(14, 1), 90000}, {Ranking(3, 1), 80000}}, true);
  Key(key::Return);
  ASSERT_EQ(S().guildPage, 1);
  ASSERT_EQ(Scene().Listing().order[0], 14);
  Key(key::Up);  // nothing selected: row 0
  EXPECT_EQ(S().hover, 0);
  Key(key::Return);
  EXPECT_EQ(S().detailShop, 16);
  Key(key::Return);
  EXPECT_EQ(S().detailShop, -1);
  Key(key::Down);
  EXPECT_EQ(Scene().Listing().order[1], 3);
  Key(key::Return);
  EXPECT_EQ(S().detailShop, 3);
  Key(key::X);
  EXPECT_EQ(S().detailShop, -1);
  EXPECT_EQ(S().guildPage, 1);
  gm().Slot(Flag(215)) = 1;
  Key(key::Up);
  Key(key::Return);
  EXPECT_EQ(S().detailShop, 14);
}

TEST_F(KumiaiSceneTest, TabBarJumpsBetweenPagesByTheMouse) {
  Open({{DayCount, 30}}, true);
  Pointer(500, 250);  // the contest board icon
  Run(2);
  EXPECT_EQ(S().hover, 1);
  Pointer(200, 250);  // the ranking icon
  Run(2);
  Click(0);
  Run(4);
  ASSERT_EQ(S().guildPage, 1);
  EXPECT_EQ(Scene().Listing().order[0], 8);  // only row 8's 777
  // The board tab without a contest beeps and stays; the customisation tab opens its page.
  gm().Slot(Ranking(5, 1)) = 5000;
  Pointer(90, 30);
  Run(2);
  Click(0);
  Run(4);
  EXPECT_EQ(S().guildPage, 1);
  EXPECT_EQ(Count(kBeep), 1);
  Pointer(150, 30);
  Run(2);
  Click(0);
  Run(4);
  EXPECT_EQ(S().guildPage, 3);
  // Back to the ranking by its tab: computed again on the way in.
  Pointer(20, 30);
  Run(2);
  Click(0);
  Run(4);
  EXPECT_EQ(S().guildPage, 1);
  EXPECT_EQ(Scene().Listing().order[0], 5);
  // The right button goes back to the menu; there, after the delay, it opens the leave question.
  Click(1);
  Run(4);
  EXPECT_EQ(S().guildPage, 0);
  EXPECT_FALSE(Scene().Leave().open);
  Click(1);
  Run(4);
  EXPECT_TRUE(Scene().Leave().open);
  EXPECT_EQ(Scene().Leave().choice, -1);
}

TEST_F(KumiaiSceneTest, LeavingAdvancesThePartOfTheDay) {
  Open({{DayCount, 8}, {TimeOfDay, 1}});
  Key(key::X);
  ASSERT_TRUE(Scene().Leave().open);
  EXPECT_EQ(Scene().Leave().choice, 1);
  Key(key::Left);
  Key(key::Return);
  EXPECT_EQ(S().guildState, 0);
  ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 60));
  EXPECT_EQ(gm().RequestedId(), 3);
  EXPECT_EQ(gm().RequestedArgument(), 0);
  EXPECT_EQ(gm().Slot(TimeOfDay), 2);
  EXPECT_EQ(gm().Slot(DayCount), 8);
}

}  // namespace

TEST(GuildRules, TheBoardsQuotaIsTheTotalTheContestResultJudgesBy) {
  // Every board on every difficulty: the quota shown is the base total under the contest's own rule.
  const int base[4] = {20000, 88000, 210000, 350000};
  const std::vector<int> flags[4] = {{1}, {21}, {26}, {30}};
  for (int board = 0; board < 4; ++board) {
    for (int difficulty = -1; difficulty <= 2; ++difficulty) {
      std::vector<int32_t> s(kArrayCount, 0);
      for (int f : flags[board]) s[Flag(f)] = 1;
      s[Difficulty] = difficulty;
      EXPECT_EQ(CKumiaiScene::BoardOf(s.data()).quota, contest::ScaleForDifficulty(base[board], difficulty))
          << "board " << board << " difficulty " << difficulty;
    }
  }
}
