// The sale manager's own rules: creation (meter cap, start stock, tutorial stock, walk grid), the rush, the
// results (sold list and grade) and the results screen's stages.
#include <gtest/gtest.h>

#include "save/SaveBlock.h"
#include "game/Catalogue.h"
#include "scenes/sale/SaleManager.h"
#include "scenes/sale/VisitorBalloonManager.h"
#include "unit/FrontEndFixture.h"

using namespace slot;

namespace {

class SaleManagerTest : public front_end_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    Start();
  }
  float Meter() { return SlotFloat(gm().Block().State, SaleMeter); }
  void SetMeter(float v) { SetSlotFloat(gm().Block().State, SaleMeter, v); }
};

}  // namespace

TEST_F(SaleManagerTest, CreationCapsTheMeterAndRecordsStartValues) {
  SetMeter(100.0f);
  gm().Slot(Money) = 1234;
  gm().Slot(Stock + 130) = 7;
  gm().Slot(Upgrade + 4) = 2;
  CSaleManager m;
  m.Initialise(false, false);
  EXPECT_FLOAT_EQ(Meter(), 99.9f);
  EXPECT_EQ(m.s.startMoney, 1234);
  EXPECT_EQ(m.s.startStock[130 - 124], 7);
  EXPECT_EQ(m.s.capacity, 40);
  EXPECT_EQ(m.s.cellA, 13);
  EXPECT_EQ(m.s.cellB, 7);
  EXPECT_EQ(m.ExitRequest(), -1);
  EXPECT_EQ(gm().Slot(Stock + 0), 0);  // no tutorial stock on an ordinary day
}

TEST_F(SaleManagerTest, TutorialDayGivesTwoUnitsOfTheFirstFoodKind) {
  CSaleManager m;
  m.Initialise(true, false);
  EXPECT_EQ(gm().Slot(Stock + 0), 2);
  EXPECT_EQ(gm().StockOf(182), 2);
  EXPECT_TRUE(m.TutorialRunning());
  EXPECT_EQ(m.s.tutorial.tutorialStep, 0);
}

TEST_F(SaleManagerTest, WalkGridBySize) {
  int32_t g[sale::kGridSize][sale::kGridSize];
  struct Case {
    int size, a, b, value;
  } cases[] = {
      {0, 1, 10, 1},  {0, 25, 10, 1}, {0, 12, 1, 1},  {0, 12, 19, 1},  // the outer ring
      {0, 13, 11, 2}, {0, 20, 2, 2},                                   // centre table, right wall shelf
      {0, 20, 12, 1}, {0, 24, 15, 1},                                  // the counter
      {0, 5, 2, 1},   {0, 9, 10, 1},  {0, 10, 10, 0},                  // small shop: left part blocked
      {1, 5, 2, 2},   {1, 3, 10, 0},                                   // left wall shelf from size 1
      {2, 3, 10, 2},  {2, 12, 17, 0},                                  // side shelf from size 2
      {3, 12, 17, 2}, {3, 12, 18, 2},                                  // front shelf at size 3
      {0, 24, 10, 3}, {3, 24, 11, 1}, {0, 13, 7, 0},                   // the open-shop spot; the start cell
  };
  for (const Case& c : cases) {
    CSaleManager::BuildGrid(g, c.size);
    EXPECT_EQ(g[c.a][c.b], c.value) << "size " << c.size << " cell " << c.a << "," << c.b;
  }
}

TEST_F(SaleManagerTest, ResultGradeFromRevenueAndUnits) {
  struct Case {
    int revenue, units, grade;
  } cases[] = {
      {5000, 5, 0},   {5001, 6, 0},  {15000, 15, 0}, {15001, 15, 1}, {30001, 16, 3},
      {60001, 61, 3}, {60001, 0, 2}, {0, 31, 1},     {30000, 30, 2}, {100, 60, 1},
  };
  for (const Case& c : cases) {
    for (int i = 124; i <= 204; ++i) gm().SetStockSlot(i, 0);
    gm().Slot(Money) = 1000;
    gm().Slot(Stock + 130) = 99;  // an equipment item; up to 99 units
    gm().Slot(Stock + 160) = 99;
    CSaleManager m;
    m.Initialise(false, false);
    gm().Slot(Money) = 1000 + c.revenue;
    const int a = c.units < 99 ? c.units : 99;
    gm().Slot(Stock + 130) = 99 - a;
    gm().Slot(Stock + 160) = 99 - (c.units - a);
    m.ComputeResults();
    EXPECT_EQ(m.s.resultGrade, c.grade) << c.revenue << " " << c.units;
    EXPECT_TRUE(m.s.resultsReady);
  }
}

TEST_F(SaleManagerTest, SoldListPutsFoodFirstThenIdOrderAndEndsWithMinusOne) {
  gm().SetStockSlot(124, 5);
  gm().SetStockSlot(150, 5);
  const int food = catalogue::FoodKindOf(190)->countedFirst;
  gm().Slot(Stock + food) = 5;
  gm().SetStockSlot(181, 5);
  CSaleManager m;
  m.Initialise(false, false);
  gm().SetStockSlot(124, 4);
  gm().SetStockSlot(181, 2);
  gm().SetStockSlot(150, 5);  // unchanged: not listed
  gm().Slot(Stock + food) = 4;
  m.ComputeResults();
  EXPECT_EQ(m.s.soldList[0], 190);
  EXPECT_EQ(m.s.soldList[1], 124);
  EXPECT_EQ(m.s.soldList[2], 181);
  EXPECT_EQ(m.s.soldList[3], -1);
  EXPECT_EQ(m.s.soldList[19], -1);
}

TEST_F(SaleManagerTest, MoreThanTwentyChangedItemsKeepTheFirstTwenty) {
  for (int id = 124; id < 150; ++id) gm().SetStockSlot(id, 3);
  CSaleManager m;
  m.Initialise(false, false);
  for (int id = 124; id < 150; ++id) gm().SetStockSlot(id, 1);
  m.ComputeResults();
  for (int k = 0; k < 20; ++k) EXPECT_EQ(m.s.soldList[k], 124 + k);
}

TEST_F(SaleManagerTest, RushStartsAtAFullMeterPlaysItsBannerThenDrains) {
  CSaleManager m;
  m.Initialise(false, false);
  SetMeter(100.0f);
  m.RushTick(false);
  EXPECT_TRUE(m.s.rush);
  EXPECT_TRUE(m.s.rushIntro);
  EXPECT_TRUE(m.s.rushMusic);
  EXPECT_EQ(m.s.rushPictureAlpha, 255);
  EXPECT_EQ(Count("mci play CursorMove notify"), 1);
  // Banner: builds up to intro tick 29, then falls by 5 a tick from 290 (capped 255) until below 1.
  int ticks = 0;
  while (m.s.rushIntro && ticks < 200) {
    m.RushTick(false);
    ++ticks;
    if (m.s.rushIntroCounter == 29) {
      EXPECT_EQ(m.s.rushBannerFrame, 4);
      EXPECT_EQ(m.s.rushBannerAlpha, 255);
    }
  }
  EXPECT_EQ(ticks, 29 + 51);
  EXPECT_EQ(m.s.rushBannerAlpha, 0);
  EXPECT_EQ(m.s.rushPictureAlpha, 0);
  EXPECT_FLOAT_EQ(Meter(), 100.0f);  // no drain during the banner
  m.RushTick(false);
  EXPECT_NEAR(Meter(), 99.92f, 1e-4);
  // After time-up the meter holds.
  m.RushTick(true);
  EXPECT_NEAR(Meter(), 99.92f, 1e-4);
  SetMeter(1.05f);
  m.RushTick(false);
  EXPECT_FALSE(m.s.rush);
  EXPECT_TRUE(m.s.restoreMusic);
}

TEST_F(SaleManagerTest, ResultsScreenRunsItsStagesAndWaitsNinetyFrames) {
  CSaleManager m;
  m.Initialise(false, false);
  gm().Slot(Money) += 170;
  m.ComputeResults();
  int frames = 0;
  while (m.s.resultsWait < 90 && frames < 1000) {
    m.UpdateResults();
    ++frames;
  }
  // 103 slide + 51 panel + 11 roll-up (17 a frame past 170) + 51 second panel + 51 stamp + 90 wait.
  EXPECT_EQ(frames, 103 + 51 + 11 + 51 + 51 + 90);
  EXPECT_FLOAT_EQ(m.s.stampZoom, 1.0f);
  EXPECT_EQ(m.s.resultsStampAlpha, 255);
  EXPECT_TRUE(m.s.rollUpDone);
}

TEST_F(SaleManagerTest, TheAssistantsPendingEmotionBecomesOneBalloonOverHer) {
  CSaleManager m;
  CEmotionManager emotions;
  m.s.assistantEmotion = 5;
  m.EmitAssistantEmotion();  // no manager yet: dropped
  EXPECT_EQ(m.s.assistantEmotion, -1);
  m.SetEmotionManager(&emotions);
  m.s.assistantEmotion = 7;
  m.EmitAssistantEmotion();
  EXPECT_EQ(emotions.Count(), 1);
  EXPECT_EQ(m.s.assistantEmotion, -1);
  m.EmitAssistantEmotion();  // nothing pending: nothing more
  EXPECT_EQ(emotions.Count(), 1);
}
