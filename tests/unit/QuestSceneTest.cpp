// The quest office: departure outcome, levels, reward draws, and the scene's pages driven by keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/Random.h"
#include "save/SaveBlock.h"
#include "scenes/QuestScene.h"
#include "unit/FrontEndFixture.h"

using namespace slot;
namespace key = platform::key;

TEST(QuestRules, DepartureOutcomeFromLevelRollAndEquipment) {
  struct Case {
    int level, rank, roll, bonus, result;
  } cases[] = {
      // Adventurer 0 at level 1 with its starting equipment (3 + 3) on a rank-0 quest.
      {1, 0, 0, 6, 2},
      {1, 0, 32, 6, 2},
      {1, 0, 33, 6, 1},
      {1, 0, 55, 6, 1},
      {1, 0, 56, 6, 0},
      {1, 0, 99, 6, 0},
      // Below the required level nothing helps.
      {7, 3, 0, 30, 0},
      {14, 5, 0, 30, 0},
      // Rank 3 at level 10 with 25 bonus: great below 3 + 12 + 4 + 20 = 39, success below 10 + 25 + 50 = 85.
      {10, 3, 38, 25, 2},
      {10, 3, 39, 25, 1},
      {10, 3, 84, 25, 1},
      {10, 3, 85, 25, 0},
      // An odd bonus is halved downward for the great success.
      {15, 5, 20, 5, 2},
      {15, 5, 22, 5, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quest::DepartureResult(c.level, c.rank, c.roll, c.bonus), c.result)
        << c.level << " " << c.rank << " " << c.roll << " " << c.bonus;
  }
}

TEST(QuestRules, StartQuestSetsProgressRankAndOutcome) {
  testing_support::HeadlessApp app;
  ASSERT_TRUE(app.ok);
  CGameManager& gm = app.gm();
  gm.Slot(AdventurerLevel + 2) = 11;
  gm.StartQuest(2, 4, 10, 12);  // great below 1 + 6 + 0 + 20 = 27
  EXPECT_EQ(gm.Slot(QuestProgress + 2), 1);
  EXPECT_EQ(gm.Slot(QuestRank + 2), 4);
  EXPECT_EQ(gm.Slot(QuestResult + 2), 2);
  gm.StartQuest(3, 0, 0, 0);  // no such adventurer
  gm.StartQuest(0, 6, 0, 0);  // no such rank
  EXPECT_EQ(gm.Slot(QuestProgress + 0), 0);
}

TEST(QuestRules, LevelTableNeverLowersAndEndsAt21) {
  struct Case {
    int exp, level;
  } cases[] = {{0, 1},    {49, 1},    {50, 2},     {149, 2},    {150, 3},
               {1200, 7}, {3500, 11}, {41419, 20}, {41420, 21}, {1000000, 21}};
  for (const Case& c : cases) EXPECT_EQ(CQuestScene::LevelForExperience(c.exp), c.level) << c.exp;
}

TEST(QuestRules, FeesAndShownRate) {
  EXPECT_EQ(CQuestScene::Fee(1, 0), 320);
  EXPECT_EQ(CQuestScene::Fee(8, 3), 2320);
  EXPECT_EQ(CQuestScene::Fee(20, 5), 7000);
  EXPECT_EQ(CQuestScene::ShownRate(1, 0, 6), 56);
  EXPECT_EQ(CQuestScene::ShownRate(4, 2, 30), 0);
  EXPECT_EQ(CQuestScene::ShownRate(21, 0, 30), 99);  // capped
}

TEST(QuestRules, EquipmentBonusesAndRanges) {
  struct Case {
    int item, bonus;
  } cases[] = {{123, 0},  {124, 2}, {127, 8},  {128, 10}, {129, 15}, {130, 3},
               {134, 15}, {137, 7}, {143, 10}, {147, 7},  {149, 15}, {150, 0}};
  for (const Case& c : cases) EXPECT_EQ(CQuestScene::ItemBonus(c.item), c.bonus) << c.item;
  int first = 0, last = 0;
  CQuestScene::EquipRange(1, 0, first, last);
  EXPECT_EQ(first, 124);
  EXPECT_EQ(last, 129);
  CQuestScene::EquipRange(2, 1, first, last);
  EXPECT_EQ(first, 145);
  EXPECT_EQ(last, 149);
}

TEST(QuestRules, RewardSlotIsTheFirstRunningSumReachingTheRoll) {
  struct Case {
    int roll, rank, result, slot;
  } cases[] = {
      {0, 0, 0, 0},  {30, 0, 0, 0},  {31, 0, 0, 1},  {60, 0, 0, 1},
      {61, 0, 0, 2}, {99, 0, 0, 6},  {100, 0, 0, 6},  // rank 0 failure totals 100 at slot 6; the zeros after
                                                      // it never win
      {0, 0, 2, 2},  {4, 0, 2, 2},   {5, 0, 2, 3},   {99, 0, 2, 9},
      {0, 5, 1, 0},  {100, 5, 0, 4}, {150, 3, 1, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CQuestScene::RewardSlot(c.roll, c.rank, c.result), c.slot)
        << c.roll << " " << c.rank << " " << c.result;
  }
  // A great success never yields slots 0 or 1; a failure mostly brings the two cheap sundries.
  for (int rank = 0; rank < 6; ++rank) {
    int cheap = 0;
    for (int roll = 0; roll < 100; ++roll) {
      EXPECT_GE(CQuestScene::RewardSlot(roll, rank, 2), 2) << rank << " " << roll;
      cheap += CQuestScene::RewardSlot(roll, rank, 0) <= 1;
    }
    EXPECT_GE(cheap, 60) << rank;
  }
}

namespace {

class QuestSceneTest : public front_end_test::FrontEndTest {
 protected:
  const QuestSceneState& S() { return SceneAs<CQuestScene>()->State(); }
  // Opens the office on a new game with the given money and waits until it has faded in.
  void Open(int money, int timeOfDay = 0) {
    Start(9, 0);
    gm().Slot(Money) = money;
    gm().Slot(TimeOfDay) = timeOfDay;
    gm().Slot(DayCount) = 20;
    Run(1);
    ASSERT_NE(SceneAs<CQuestScene>(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return S().questState == 2; }, 100));
  }
  // A key pressed for one poll; the scene has acted on it after three frames.
  void Key(int scancode) {
    Press(scancode);
    Run(3);
  }
  int Mci(const std::string& alias) { return Count("mci play " + alias + " from 0 notify"); }
};

}  // namespace

TEST_F(QuestSceneTest, LoadingMarksTheFirstVisitAndUnlocksTheTownTrack) {
  Open(0);
  EXPECT_EQ(gm().Slot(Flag(216)), 1);
  EXPECT_EQ(gm().Settings()[setting::MusicHeard + 1], 1);
  EXPECT_EQ(FileValue("DATA/SAVE/Setting.sav", "ca1"), 1);
  EXPECT_EQ(S().adventurerCount, 1);
  EXPECT_EQ(S().page, 0);
  EXPECT_EQ(S().adventurer, 0);
}

TEST_F(QuestSceneTest, SendingTakesTheFeeOnceAndStartsTheQuestAtFrame121) {
  Open(1000);
  Key(key::Z);  // adventurer 0 at home: the adventurer menu with rank 0
  ASSERT_EQ(S().page, 1);
  EXPECT_EQ(S().rank, 0);
  Key(key::Z);  // rank 0 is open: the confirmation
  ASSERT_EQ(S().page, 3);
  Key(key::Z);  // send: fee 1 x 20 + 300
  ASSERT_EQ(S().sending, 1);
  EXPECT_EQ(gm().Slot(Money), 680);
  SeedRandom(4242);
  // Confirm and cancel wait while the adventurer sets out.
  Key(key::Z);
  Key(key::X);
  EXPECT_EQ(gm().Slot(Money), 680);
  EXPECT_EQ(S().page, 3);
  ASSERT_TRUE(RunUntil([&] { return S().sending == 0; }, 200));
  std::mt19937 ref(4242);
  const int roll = static_cast<int>(ref() % 100);
  EXPECT_EQ(gm().Slot(QuestProgress + 0), 1);
  EXPECT_EQ(gm().Slot(QuestRank + 0), 0);
  EXPECT_EQ(gm().Slot(QuestResult + 0), quest::DepartureResult(1, 0, roll, 6));
  EXPECT_EQ(S().sendFrames, 0);
  EXPECT_EQ(S().page, 0);
  EXPECT_EQ(S().adventurer, -1);
  EXPECT_EQ(S().rank, -1);
  EXPECT_EQ(gm().Slot(Money), 680);
  // The adventurer is away now: choosing it again only beeps.
  Key(key::Right);
  EXPECT_EQ(S().adventurer, 0);
  const int beeps = Mci("Beep");
  Key(key::Z);
  EXPECT_EQ(Mci("Beep"), beeps + 1);
  EXPECT_EQ(S().page, 0);
}

TEST_F(QuestSceneTest, NotEnoughMoneyOrAClosedRankBeeps) {
  Open(319);
  Key(key::Z);
  Key(key::Up);  // rank 1, not open yet
  EXPECT_EQ(S().rank, 1);
  Key(key::Z);
  EXPECT_EQ(S().page, 1);
  EXPECT_EQ(Mci("Beep"), 1);
  Key(key::Down);
  Key(key::Down);  // wraps from 0 to 5
  EXPECT_EQ(S().rank, 5);
  Key(key::Up);
  Key(key::Z);
  ASSERT_EQ(S().page, 3);
  Key(key::Z);  // 319 is one short of the fee
  EXPECT_EQ(Mci("Beep"), 2);
  EXPECT_EQ(S().sending, 0);
  EXPECT_EQ(gm().Slot(Money), 319);
  Key(key::X);
  EXPECT_EQ(S().page, 1);
  Key(key::X);
  EXPECT_EQ(S().page, 0);
}

TEST_F(QuestSceneTest, ReportAddsExperienceOpensARankAndBringsTheGoodsHome) {
  Start(9, 0);
  gm().Slot(QuestProgress + 0) = 4;
  gm().Slot(QuestRank + 0) = 0;
  gm().Slot(QuestResult + 0) = 2;
  Run(1);
  ASSERT_TRUE(RunUntil([&] { return S().questState == 2; }, 100));
  int32_t before[kItemCount];
  for (int i = 0; i < kItemCount; ++i) before[i] = gm().StockOf(i);
  Key(key::Z);
  ASSERT_EQ(S().reportShown, 1);
  EXPECT_EQ(gm().Slot(AdventurerExp + 0), 200);  // 100 + 100 for the great success
  EXPECT_EQ(gm().Slot(AdventurerLevel + 0), 3);
  EXPECT_EQ(gm().Slot(RanksOpen), 2);
  const int32_t* r = S().rewardSlots;
  EXPECT_NE(r[0], 99);
  EXPECT_TRUE(std::is_sorted(r, r + 3));
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(r[k] == 99 || r[k] >= 2) << r[k];  // a great success never brings slots 0 or 1
    if (k > 0 && r[k] != 99) {
      EXPECT_NE(r[k], r[k - 1]);
    }
  }
  // The report stays for 30 frames before it can be closed.
  Key(key::Z);
  EXPECT_EQ(S().reportShown, 1);
  EXPECT_EQ(gm().Slot(QuestProgress + 0), 4);
  ASSERT_TRUE(RunUntil([&] { return S().reportFrames > 31; }, 60));
  Key(key::Z);
  EXPECT_EQ(S().reportShown, 0);
  EXPECT_EQ(gm().Slot(QuestProgress + 0), 0);
  int32_t expected[kItemCount];
  std::copy(before, before + kItemCount, expected);
  for (int k = 0; k < 3; ++k) {
    if (r[k] != 99) expected[CQuestScene::RewardItem(0, r[k])] += 1;
  }
  for (int i = 0; i < kItemCount; ++i) EXPECT_EQ(gm().StockOf(i), expected[i]) << "item " << i;
  // The same adventurer is at home again: the menu opens.
  Key(key::Z);
  EXPECT_EQ(S().page, 1);
}

TEST_F(QuestSceneTest, FailureGivesOnlyTheBaseExperienceAndKeepsTheStartingLevel) {
  Start(9, 0);
  gm().SetFlag(203, 1);
  gm().Slot(QuestProgress + 1) = 4;
  gm().Slot(QuestRank + 1) = 0;
  gm().Slot(QuestResult + 1) = 0;
  Run(1);
  ASSERT_TRUE(RunUntil([&] { return S().questState == 2; }, 100));
  EXPECT_EQ(S().adventurerCount, 2);
  Key(key::Right);
  EXPECT_EQ(S().adventurer, 1);
  Key(key::Z);
  ASSERT_EQ(S().reportShown, 1);
  // 1300 experience reads as level 7 in the table, but the adventurer came with level 8.
  EXPECT_EQ(gm().Slot(AdventurerExp + 1), 1300);
  EXPECT_EQ(gm().Slot(AdventurerLevel + 1), 8);
  EXPECT_EQ(gm().Slot(RanksOpen), 1);  // a failure opens nothing
}

TEST_F(QuestSceneTest, EquipmentSwapsWithTheStock) {
  Start(9, 0);
  gm().Slot(StockSlot(131)) = 1;
  gm().Slot(StockSlot(133)) = 2;
  gm().Slot(StockSlot(124)) = 5;  // not for adventurer 0
  Run(1);
  ASSERT_TRUE(RunUntil([&] { return S().questState == 2; }, 100));
  Key(key::Z);
  Key(key::Right);  // the equipment button
  EXPECT_EQ(S().selection, 1);
  Key(key::Z);
  ASSERT_EQ(S().page, 2);
  EXPECT_EQ(S().equipCount[0], 2);
  EXPECT_EQ(S().equipList[0][0], 131);
  EXPECT_EQ(S().equipList[0][1], 133);
  EXPECT_EQ(S().equipBonus[0][1], 10);
  EXPECT_EQ(S().equipCount[1], 0);
  Key(key::Down);  // from the tabs to the first row
  EXPECT_EQ(S().selection, 0);
  const int enters = Mci("CursorEnter");
  Key(key::Z);
  EXPECT_EQ(gm().Slot(EquipmentSlot(0, 0)), 131);
  EXPECT_EQ(gm().Slot(StockSlot(131)), 0);
  EXPECT_EQ(gm().Slot(StockSlot(130)), 1);
  EXPECT_EQ(Mci("CursorEnter"), enters + 1);
  EXPECT_EQ(S().equipList[0][0], 130);  // the lists are rebuilt
  EXPECT_EQ(S().equipList[0][1], 133);
  Key(key::Down);
  Key(key::Z);
  EXPECT_EQ(gm().Slot(EquipmentSlot(0, 0)), 133);
  EXPECT_EQ(gm().Slot(StockSlot(131)), 1);
  EXPECT_EQ(gm().Slot(StockSlot(133)), 1);
  Key(key::X);
  EXPECT_EQ(S().page, 1);
}

TEST_F(QuestSceneTest, TheEquipmentPageShowsWhatIsWornAndEveryBonus) {
  // Worn pieces are out of stock, so the lists never hold them: the page names them apart, with their
  // bonuses and the sum, and each owned piece in the list shows the bonus it would give.
  struct Case {
    int weapon, armour, owned, ownedBonus;
  } cases[] = {{130, 140, 131, 5}, {134, 144, 133, 10}};
  for (const Case& c : cases) {
    Start(9, 0);
    gm().Slot(EquipmentSlot(0, 0)) = c.weapon;
    gm().Slot(EquipmentSlot(0, 1)) = c.armour;
    gm().Slot(StockSlot(c.owned)) = 1;
    Run(1);
    ASSERT_TRUE(RunUntil([&] { return S().questState == 2; }, 100));
    Key(key::Z);
    Key(key::Right);
    Key(key::Z);
    ASSERT_EQ(S().page, 2);
    Run(1);
    std::vector<int> strips, bonusDigits;  // equipment rows of the name strips; bonus glyph columns
    for (const platform::SpriteDraw& d : app_->hp.render.LastPresented().sprites) {
      if (d.textureWidth == 1024 && d.srcLeft == 224 && d.srcRight == 448) strips.push_back(d.srcTop / 32);
      if (d.textureWidth == 2048 && d.srcTop == 0 && d.srcBottom == 22)
        bonusDigits.push_back((d.srcLeft - 1600) / 14);
    }
    auto has = [](const std::vector<int>& v, int x) { return std::count(v.begin(), v.end(), x) > 0; };
    EXPECT_TRUE(has(strips, c.weapon - 124)) << c.weapon;
    EXPECT_TRUE(has(strips, c.armour - 124)) << c.armour;
    EXPECT_TRUE(has(strips, c.owned - 124)) << c.owned;
    const int worn = CQuestScene::ItemBonus(c.weapon) + CQuestScene::ItemBonus(c.armour);
    for (int bonus : {CQuestScene::ItemBonus(c.weapon), CQuestScene::ItemBonus(c.armour), worn, c.ownedBonus})
      EXPECT_TRUE(has(bonusDigits, bonus % 10)) << "bonus " << bonus;
    EXPECT_EQ(std::count(bonusDigits.begin(), bonusDigits.end(), 10), 4) << "a plus before each bonus";
    app_.reset();
  }
}

TEST_F(QuestSceneTest, LeavingAtNightRunsTheDayChangeAndTheAdventurerComesNearer) {
  Open(0, 2);
  gm().Slot(QuestProgress + 0) = 3;
  Key(key::X);  // the leave question, with No chosen
  ASSERT_EQ(S().leaveAsk, 1);
  EXPECT_EQ(S().leaveChoice, 1);
  Key(key::Z);  // No: the question closes
  EXPECT_EQ(S().leaveAsk, 0);
  EXPECT_EQ(S().questState, 2);
  Key(key::X);
  Key(key::Left);
  EXPECT_EQ(S().leaveChoice, 0);
  Key(key::Z);
  EXPECT_EQ(S().questState, 0);
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 3; }, 100));
  EXPECT_EQ(gm().Slot(TimeOfDay), 0);
  EXPECT_EQ(gm().Slot(DayCount), 21);
  EXPECT_EQ(gm().Slot(QuestProgress + 0), 4);
  EXPECT_EQ(Count("scene 3 0x00000001"), 1);
}

TEST_F(QuestSceneTest, LeavingByDayAdvancesThePartOfTheDay) {
  Open(0, 0);
  Key(key::X);
  Key(key::Left);
  Key(key::Z);
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 3; }, 100));
  EXPECT_EQ(gm().Slot(TimeOfDay), 1);
  EXPECT_EQ(gm().Slot(DayCount), 20);
  EXPECT_EQ(Count("scene 3 0x00000000"), 1);
}

TEST_F(QuestSceneTest, MouseClicksChooseAndConfirmWhereTheyLand) {
  Start(9, 0);
  gm().SetFlag(203, 1);
  gm().Slot(Money) = 1000;
  Run(1);
  ASSERT_TRUE(RunUntil([&] { return S().questState == 2; }, 100));
  Pointer(10 + 114 + 50, 150);  // adventurer 1's tile
  Click(0);
  Run(4);
  ASSERT_EQ(S().page, 1);
  EXPECT_EQ(S().adventurer, 1);
  Pointer(178, 622 - 70 * 2 + 30);  // rank 2: not open
  Click(0);
  Run(4);
  EXPECT_EQ(S().rank, 2);
  EXPECT_EQ(S().page, 1);
  EXPECT_EQ(Mci("Beep"), 1);
  Pointer(178, 622 + 30);  // rank 0
  Click(0);
  Run(4);
  ASSERT_EQ(S().page, 3);
  Pointer(20, 20);  // a click beside the send button does nothing
  Click(0);
  Run(4);
  EXPECT_EQ(S().sending, 0);
  Pointer(512, 510);
  Click(0);
  Run(4);
  EXPECT_EQ(S().sending, 1);
  EXPECT_EQ(gm().Slot(Money), 1000 - (8 * 20 + 300));
  ASSERT_TRUE(RunUntil([&] { return S().page == 0; }, 200));
  EXPECT_EQ(gm().Slot(QuestProgress + 1), 1);
  // The right button opens the leave question with nothing chosen.
  Click(1);
  Run(4);
  EXPECT_EQ(S().leaveAsk, 1);
  EXPECT_EQ(S().leaveChoice, -1);
}

TEST_F(QuestSceneTest, AReportAddsExperienceWithoutOverflowing) {
  // Experience set in memory right below the 32-bit limit (a loaded file brings at most kMaxExperience):
  // rank 5's great success adds 2400, and the sum is made in 64 bits and kept at the limit.
  Start(9, 0);
  gm().Slot(QuestProgress + 0) = 4;
  gm().Slot(QuestRank + 0) = 5;
  gm().Slot(QuestResult + 0) = 2;
  gm().Slot(AdventurerExp + 0) = INT32_MAX - 50;
  Run(1);
  ASSERT_TRUE(RunUntil([&] { return S().questState == 2; }, 100));
  Key(key::Z);
  ASSERT_EQ(S().reportShown, 1);
  EXPECT_EQ(gm().Slot(AdventurerExp + 0), INT32_MAX);
  EXPECT_EQ(S().expGained, 50);
  EXPECT_EQ(gm().Slot(AdventurerLevel + 0), 21);
}
