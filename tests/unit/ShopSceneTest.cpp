// The wholesaler: prices, assortment, the quantity box and its limits, purchases, refusals and leaving.
#include <gtest/gtest.h>

#include "save/SaveBlock.h"
#include "scenes/ShopScene.h"
#include "unit/FrontEndFixture.h"

using front_end_test::FrontEndTest;
namespace key = platform::key;
using namespace slot;

namespace {

constexpr const char* kSale = "mci play Sale from 0 notify";

TEST(ShopPrices, WholesalePriceFollowsTheMarketEventOfItsFamily) {
  struct Case {
    int base, tab, event, price;
  } cases[] = {
      {350, 0, 2, 560},     {350, 0, 0, 280},   {100, 0, 1, 120},   {150, 0, 3, 90},  {100, 0, 4, 40},
      {150, 0, 5, 120},     {600, 1, 5, 576},   {600, 1, 6, 720},   {600, 1, 7, 384}, {600, 1, 8, 288},
      {1300, 1, 8, 624},    {1300, 1, 2, 1040}, {10, 0, 4, 4},      {650, 2, 2, 520}, {650, 2, 8, 520},
      {16000, 2, 0, 12800}, {4500, 0, 3, 2700}, {2200, 1, 7, 1408},
      {7, 0, 2, 11},        {11, 1, 6, 13},  // 11.2 and 13.2: truncated once, after the market factor
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CShopScene::WholesalePrice(c.base, c.tab, c.event), c.price)
        << c.base << " tab " << c.tab << " event " << c.event;
  }
}

TEST(ShopAssortment, SeasonsLevelsAndTheEmptyTopLevel) {
  struct Season {
    int day, season;
  } seasons[] = {{1, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {59, 2}, {60, 3}, {79, 3}, {80, 0}, {100, 0}};
  for (const Season& c : seasons) EXPECT_EQ(CShopScene::SeasonOfDay(c.day), c.season) << c.day;

  int32_t offer[12];
  ASSERT_EQ(CShopScene::Assortment(1, 3, 3, offer), 12);
  const int32_t full[12] = {0, 1, 2, 3, 4, 11, 12, 14, 16, 18, 22, 24};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(offer[i], full[i]) << i;
  ASSERT_EQ(CShopScene::Assortment(2, 2, 2, offer), 8);
  EXPECT_EQ(offer[7], 9);
  EXPECT_EQ(offer[8], -1);
  ASSERT_EQ(CShopScene::Assortment(0, 3, 1, offer), 8);
  EXPECT_EQ(offer[4], 6);
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_EQ(CShopScene::Assortment(tab, 4, 0, offer), 0);
    EXPECT_EQ(offer[0], -1);
    EXPECT_EQ(CShopScene::Assortment(tab, -1, 0, offer), 0);
  }
}

class ShopSceneTest : public FrontEndTest {
 protected:
  ShopState& S() { return SceneAs<CShopScene>()->State(); }
  // Opens the wholesaler on a state; returns once it has faded in.
  void Open(std::initializer_list<std::pair<int, int>> slots) {
    if (app_) {
      gm().RequestScene(4, 0);
    } else {
      Start(4, 0);
    }
    for (const auto& [slotIndex, value] : slots) gm().Slot(slotIndex) = value;
    ASSERT_TRUE(RunUntil([&] { return SceneAs<CShopScene>() && S().shopState == 2; }, 80));
  }
  // One key for one poll, then frames enough for the scene to act on it and for the input lock to end.
  void Key(int scancode, int frames = 3) {
    Press(scancode);
    Run(frames);
  }
  void OpenBoxOnRow(int row) {
    for (int i = 0; i <= row; ++i) Key(key::Down);
    ASSERT_EQ(S().row, row);
    Key(key::Return, 24);
    ASSERT_TRUE(S().quantityOpen);
    ASSERT_EQ(S().inputLock, 0);
  }
};

TEST_F(ShopSceneTest, TenMoreIsLimitedByMoneyAndTheBuyTakesMoneyAndAddsStock) {
  Open({{Money, 1000}, {DayCount, 5}});
  ASSERT_EQ(S().offerCount, 4);  // food 0 1 2 8
  OpenBoxOnRow(1);               // food 1, 150 x 0.8 = 120
  ASSERT_EQ(S().priceTable[0][1], 120);
  Key(key::Right);
  EXPECT_EQ(S().quantity, 8);
  Key(key::Left);
  EXPECT_EQ(S().quantity, 1);  // clamped to 1
  Key(key::Right);
  Key(key::Up);
  EXPECT_EQ(S().quantity, 8);  // 9 x 120 would pass the money
  Key(key::Down);
  EXPECT_EQ(S().quantity, 7);
  Key(key::Return);
  EXPECT_FALSE(S().quantityOpen);
  EXPECT_EQ(gm().Slot(Money), 1000 - 7 * 120);
  EXPECT_EQ(gm().StockOf(183), 7);
  EXPECT_EQ(gm().Slot(StockSlot(6)), 7);  // the kind's first slot
  EXPECT_EQ(gm().Slot(ObtainedSlot(183)), 1);
  EXPECT_EQ(S().stockTable[0][1], 7);
  EXPECT_EQ(Count(kSale), 1);
  EXPECT_EQ(Count(kBeep), 0);
}

TEST_F(ShopSceneTest, AFoodKindNearNinetyNineTakesAtMostTheRest) {
  Open({{Money, 100000}, {DayCount, 5}, {StockSlot(0), 50}, {StockSlot(1), 40}, {StockSlot(2), 5}});
  OpenBoxOnRow(0);
  ASSERT_EQ(S().stockTable[0][0], 95);
  for (int i = 0; i < 6; ++i) Key(key::Up);
  EXPECT_EQ(S().quantity, 4);
  Key(key::Right);
  EXPECT_EQ(S().quantity, 4);  // one more is not allowed, so ten more is not either
  Key(key::Return);
  EXPECT_EQ(gm().StockOf(182), 99);
  EXPECT_EQ(gm().Slot(StockSlot(0)), 54);
  EXPECT_EQ(gm().Slot(Money), 100000 - 4 * 80);
  // At 99 even one more is refused with a beep and nothing changes.
  Run(20);
  Key(key::Return, 24);
  ASSERT_TRUE(S().quantityOpen);
  Key(key::Return);
  EXPECT_EQ(Count(kBeep), 1);
  EXPECT_TRUE(S().quantityOpen);
  EXPECT_EQ(gm().StockOf(182), 99);
  EXPECT_EQ(gm().Slot(Money), 100000 - 4 * 80);
}

TEST_F(ShopSceneTest, NotEnoughMoneyBeepsAndKeepsTheBoxOpen) {
  Open({{Money, 79}, {DayCount, 5}});
  OpenBoxOnRow(0);  // food 0 at 80
  Key(key::Return);
  EXPECT_EQ(Count(kBeep), 1);
  EXPECT_TRUE(S().quantityOpen);
  EXPECT_EQ(gm().Slot(Money), 79);
  EXPECT_EQ(gm().StockOf(182), 0);
  // Cancel closes the box; the catalogue stays.
  Key(key::X);
  EXPECT_FALSE(S().quantityOpen);
  EXPECT_FALSE(S().leaveAsk);
}

TEST_F(ShopSceneTest, EquipmentOnAnEventDayAndTabsWrap) {
  Open({{Money, 1000}, {DayCount, 25}, {MarketEvent, 5}, {Upgrade + 6, 1}});
  Key(key::Left);  // back from food wraps to sundries
  EXPECT_EQ(S().tab, 2);
  EXPECT_EQ(S().offerCount, 5);  // season 1, level 1: 1 2 3 4 5
  Key(key::Right);
  Key(key::Right);
  ASSERT_EQ(S().tab, 1);
  EXPECT_EQ(S().row, 0);
  ASSERT_EQ(S().offerCount, 6);  // 0 1 2 11 16 22
  EXPECT_EQ(S().priceTable[1][0], 576);
  EXPECT_EQ(S().priceTable[0][0], 80);  // food does not follow equipment events
  Key(key::Return, 24);
  Key(key::Return);
  EXPECT_EQ(gm().Slot(Money), 1000 - 576);
  EXPECT_EQ(gm().Slot(StockSlot(124)), 1);
  EXPECT_EQ(gm().Slot(ObtainedSlot(124)), 1);
}

TEST_F(ShopSceneTest, TheTopShopLevelOffersNothingAndConfirmDoesNothing) {
  Open({{Money, 1000}, {DayCount, 5}, {Upgrade + 6, 4}});
  for (int tab = 0; tab < 3; ++tab) {
    EXPECT_EQ(S().offerCount, 0);
    Key(key::Down);
    Key(key::Return);
    EXPECT_EQ(S().row, -1);
    EXPECT_FALSE(S().quantityOpen);
    Key(key::Right);
  }
}

TEST_F(ShopSceneTest, LeavingUsesOnePartOfTheDay) {
  struct Case {
    int time, nextTime, day, argument;
  } cases[] = {{0, 1, 5, 0}, {2, 0, 6, 1}};
  for (const Case& c : cases) {
    Open({{Money, 1000}, {DayCount, 5}, {TimeOfDay, c.time}});
    Key(key::X);
    ASSERT_TRUE(S().leaveAsk);
    EXPECT_EQ(S().leaveChoice, 1);  // the key opens it on No
    Key(key::Return);               // No stays
    EXPECT_FALSE(S().leaveAsk);
    EXPECT_EQ(S().shopState, 2);
    Run(20);
    Key(key::X);
    Key(key::Left);
    EXPECT_EQ(S().leaveChoice, 0);
    Key(key::Return);
    EXPECT_EQ(S().shopState, 0);
    ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 60));
    EXPECT_EQ(gm().RequestedId(), 3);
    EXPECT_EQ(gm().RequestedArgument(), c.argument);
    EXPECT_EQ(gm().Slot(TimeOfDay), c.nextTime);
    EXPECT_EQ(gm().Slot(DayCount), c.day);
  }
}

TEST_F(ShopSceneTest, MouseSelectsARowClicksPlusHoldsItAndBuys) {
  Open({{Money, 100000}, {DayCount, 5}});
  Pointer(180, 235 + 35 * 2 + 10);  // the third row: food 2 at 160
  Run(2);
  ASSERT_EQ(S().row, 2);
  Click(0);
  Run(4);
  ASSERT_TRUE(S().quantityOpen);
  Run(20);
  Pointer(470, 372);  // plus
  Run(2);
  EXPECT_EQ(S().quantityButton, 0);
  Click(0);
  Run(4);
  EXPECT_EQ(S().quantity, 2);
  // Held on plus: the press counts once, then nothing until 30 frames have passed, then one more every frame.
  buttons_.push_back({0, Frame() + 1, Frame() + 41});
  Run(29);
  EXPECT_EQ(S().quantity, 3);
  Run(14);
  EXPECT_GE(S().quantity, 11);
  EXPECT_LE(S().quantity, 14);
  const int q = S().quantity;
  Pointer(600, 430);  // buy
  Run(2);
  Click(0);
  Run(4);
  EXPECT_FALSE(S().quantityOpen);
  EXPECT_EQ(gm().StockOf(184), q);
  EXPECT_EQ(gm().Slot(Money), 100000 - 160 * q);
  // The right button opens the leave question with nothing chosen; Yes by the pointer leaves.
  Run(20);
  Click(1);
  Run(4);
  ASSERT_TRUE(S().leaveAsk);
  EXPECT_EQ(S().leaveChoice, -1);
  Pointer(400, 430);
  Run(2);
  EXPECT_EQ(S().leaveChoice, 0);
  Click(0);
  ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 70));
  EXPECT_EQ(gm().RequestedId(), 3);
}

}  // namespace

TEST_F(ShopSceneTest, TheDayDisplayShowsThePaymentPanelAsOnTheTownMap) {
  Open({{Money, 1000}, {DayCount, 13}});
  Run(1);
  // The clock sheet (780 x 580): the payment panel (0, 352) 216 x 54, and the days until payment, 10 on
  // day 13: the digits 1 and 0 of the row at y 296 (12 x 24 cells from x 256).
  bool panel = false, one = false, zero = false;
  for (const platform::SpriteDraw& d : app_->hp.render.LastPresented().sprites) {
    if (d.textureWidth != 780 || d.textureHeight != 580) continue;
    panel |= d.srcLeft == 0 && d.srcTop == 352 && d.srcRight == 216 && d.srcBottom == 406;
    one |= d.srcLeft == 256 + 12 && d.srcTop == 296;
    zero |= d.srcLeft == 256 && d.srcTop == 296;
  }
  EXPECT_TRUE(panel);
  EXPECT_TRUE(one);
  EXPECT_TRUE(zero);
}
