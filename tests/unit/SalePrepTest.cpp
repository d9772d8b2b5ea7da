// Preparation on the sale day: walking on the grid (slides and stops), the item list, price and quantity
// menus down to the placement, the shop menu, close and leave, and the decor menu.
#include <gtest/gtest.h>

#include "save/SaveBlock.h"
#include "scenes/sale/Preparation.h"
#include "scenes/sale/SaleManager.h"
#include "unit/FrontEndFixture.h"

using namespace slot;
namespace prep = preparation;

namespace {

class SalePrepTest : public front_end_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    Start();
  }
  void Make(int shopSize = 3) {
    gm().Slot(Upgrade + 5) = shopSize;
    m_.Initialise(false, false);
  }
  // One frame with the given virtual buttons pressed (and held).
  prep::PrepInput Press(std::initializer_list<int> buttons) {
    prep::PrepInput in;
    for (int b : buttons) in.pressed[b] = in.down[b] = true;
    return in;
  }
  prep::PrepInput Hold(std::initializer_list<int> buttons) {
    prep::PrepInput in;
    for (int b : buttons) in.down[b] = true;
    return in;
  }
  void Frames(int n, const prep::PrepInput& in = {}) {
    for (int i = 0; i < n; ++i) {
      if (m_.s.cooldown > 0) m_.s.cooldown -= 1;
      prep::Update(m_, in);
    }
  }
  void At(int a, int b) {
    m_.s.cellA = m_.s.prevA = float(a);
    m_.s.cellB = m_.s.prevB = float(b);
    m_.s.keeperPose.position = {a / 2.0f - 6.5f, 0, 4.5f - b / 2.0f};
  }
  CSaleManager m_;
};

}  // namespace

TEST_F(SalePrepTest, StraightStepTakesFiveFramesAndEndsOnTheCell) {
  Make();
  prep::Update(m_, Hold({5}));  // right
  EXPECT_EQ(m_.s.cellA, 14);
  EXPECT_EQ(m_.s.facingA, 15);
  EXPECT_EQ(m_.s.moveMode, 1);
  EXPECT_FLOAT_EQ(m_.s.keeperPose.rotation.y, 270);
  Frames(3);
  EXPECT_EQ(m_.s.moveMode, 1);
  Frames(1);
  EXPECT_EQ(m_.s.moveMode, 0);
  EXPECT_EQ(m_.s.moveFrames, 0);
  EXPECT_FLOAT_EQ(m_.s.keeperPose.position.x, 0.5f);
  EXPECT_FLOAT_EQ(m_.s.keeperPose.position.z, 1.0f);
}

TEST_F(SalePrepTest, DiagonalIntoAShelfSlidesAlongTheFreeAxisOrStops) {
  Make();
  // Left and down from (16, 8): (15, 9) is the centre table, (15, 8) is free: a straight step left.
  At(16, 8);
  prep::Update(m_, Hold({4, 3}));
  EXPECT_EQ(m_.s.cellA, 15);
  EXPECT_EQ(m_.s.cellB, 8);
  EXPECT_EQ(m_.s.moveMode, 1);
  EXPECT_FLOAT_EQ(m_.s.keeperPose.rotation.y, 90);
  EXPECT_EQ(m_.s.facingA, 14);
  EXPECT_EQ(m_.s.facingB, 8);
  // Into the corner (2, 2) up and left: every neighbour is blocked, she stays facing the corner cell.
  Frames(5);
  At(2, 4);
  m_.s.moveFrames = 0;
  prep::Update(m_, Hold({4, 2}));  // (1, 3) blocked; (1, 4) blocked; (2, 3) is the left wall shelf
  EXPECT_EQ(m_.s.cellA, 2);
  EXPECT_EQ(m_.s.cellB, 4);
  EXPECT_EQ(m_.s.moveMode, 0);
  EXPECT_EQ(m_.s.facingA, 1);
  EXPECT_EQ(m_.s.facingB, 3);
  // Straight into the table: undone, facing the shelf cell, which is place 10.
  At(13, 8);
  prep::Update(m_, Hold({3}));
  EXPECT_EQ(m_.s.cellB, 8);
  int a = 0, b = 0;
  m_.FacingCell(a, b);
  EXPECT_EQ(a, 13);
  EXPECT_EQ(b, 9);
}

TEST_F(SalePrepTest, DefaultQuantityAndFreeUnits) {
  EXPECT_EQ(prep::DefaultQuantity(9, 15, 20), 1);
  EXPECT_EQ(prep::DefaultQuantity(9, 3, 20), 6);
  EXPECT_EQ(prep::DefaultQuantity(4, 3, 20), 4);
  EXPECT_EQ(prep::DefaultQuantity(200, 1, 500), 99);
  EXPECT_EQ(prep::DefaultQuantity(0, 1, 20), 1);
  struct Case {
    int category, event, percent;
  } cases[] = {{0, 1, 150}, {0, 2, 200}, {0, 3, 75},  {0, 4, 40},  {0, 5, 100}, {1, 5, 120}, {1, 6, 150},
               {1, 7, 70},  {1, 8, 50},  {1, 2, 100}, {2, 6, 100}, {2, 1, 100}, {0, 0, 100}};
  for (const Case& c : cases) EXPECT_EQ(prep::EventPricePercent(c.category, c.event), c.percent);

  gm().SetStockSlot(133, 9);
  Make();
  gm().Slot(ShelfItem + 2) = 133;
  gm().Slot(ShelfCount + 2) = 5;
  EXPECT_EQ(prep::FreeUnits(m_.s, 133), 4);  // the second place offers what the first does not show
  m_.s.selectedPlace = 2;
  EXPECT_EQ(prep::FreeUnits(m_.s, 133), 9);  // the selected place's own units count as free
}

TEST_F(SalePrepTest, ListPriceQuantityPlacesTheGoods) {
  gm().SetStockSlot(135, 9);   // equipment, category 1, size 10
  gm().Slot(MarketEvent) = 5;  // equipment at 120 %
  Make();
  At(13, 8);
  m_.s.facingA = 13;
  m_.s.facingB = 9;
  m_.s.selectedPlace = 10;
  prep::Update(m_, Press({0}));
  ASSERT_EQ(m_.s.menuState, sale::kMenuItemList);
  EXPECT_EQ(m_.s.panelSlide, 800);
  Frames(26);  // the panel slides in (800 by 30) and fades in; no input meanwhile
  EXPECT_EQ(m_.s.menuState, sale::kMenuItemList);
  Frames(1);
  prep::Update(m_, Press({5}));  // to equipment
  EXPECT_EQ(m_.s.listCategory, 1);
  m_.s.cooldown = 0;
  prep::Update(m_, Hold({0}));
  ASSERT_EQ(m_.s.menuState, sale::kMenuPrice);
  EXPECT_EQ(m_.s.chosenItem, 135);
  EXPECT_EQ(m_.s.pricePercent, 120);
  EXPECT_EQ(m_.s.cooldown, 30);
  // Up + 1, right + 10 up to 250, left - 10 down to 10.
  prep::Update(m_, Press({2}));
  EXPECT_EQ(m_.s.pricePercent, 121);
  for (int i = 0; i < 20; ++i) prep::Update(m_, Press({5}));
  EXPECT_EQ(m_.s.pricePercent, 250);
  for (int i = 0; i < 30; ++i) prep::Update(m_, Press({4}));
  EXPECT_EQ(m_.s.pricePercent, 10);
  for (int i = 0; i < 5; ++i) prep::Update(m_, Press({5}));
  EXPECT_EQ(m_.s.pricePercent, 60);
  m_.s.cooldown = 0;
  prep::Update(m_, Press({0}));
  ASSERT_EQ(m_.s.menuState, sale::kMenuQuantity);
  const int unit = gm().GetShownValue(135);
  EXPECT_EQ(m_.s.unitSize, unit);
  EXPECT_EQ(unit, 10);
  EXPECT_EQ(m_.s.quantity, 2);  // two of size 10 fill the capacity of 20
  prep::Update(m_, Press({4}));
  EXPECT_EQ(m_.s.quantity, 1);
  m_.s.cooldown = 0;
  prep::Update(m_, Press({0}));
  EXPECT_EQ(m_.s.menuState, sale::kMenuWalking);
  EXPECT_EQ(Count("mci seek ItemOn to start"), 1);
  const sale::PendingPlacement p = m_.TakePlacement();
  EXPECT_TRUE(p.pending);
  EXPECT_EQ(p.item, 135);
  EXPECT_EQ(p.quantity, 1);
  EXPECT_EQ(p.pricePercent, 60);
  EXPECT_EQ(p.category, 1);
  EXPECT_FALSE(m_.TakePlacement().pending);  // taken once
  EXPECT_EQ(m_.s.rememberedPrice[135 - 124], 60);
  EXPECT_EQ(gm().StockOf(135), 9);  // nothing leaves the stock by placing
}

TEST_F(SalePrepTest, QuantityOverCapacityBeeps) {
  gm().SetStockSlot(133, 9);
  Make();
  m_.s.menuState = sale::kMenuQuantity;
  m_.s.chosenItem = 133;
  m_.s.unitSize = 15;
  m_.s.freeUnits = 9;
  m_.s.quantity = 2;  // 30 > capacity 20
  m_.s.capacity = 20;
  m_.s.cooldown = 0;
  prep::PrepInput confirm;
  confirm.pressed[0] = true;
  prep::Quantity(m_, confirm);
  EXPECT_EQ(m_.s.menuState, sale::kMenuQuantity);
  EXPECT_EQ(Count("mci play Beep from 0 notify"), 1);
  EXPECT_FALSE(m_.TakePlacement().pending);
  // Up adds one while the space used is below the capacity, so 1 x 15 still goes up to 2, which is refused.
  m_.s.quantity = 1;
  prep::Quantity(m_, Press({2}));
  EXPECT_EQ(m_.s.quantity, 2);
  prep::Quantity(m_, Press({2}));
  EXPECT_EQ(m_.s.quantity, 2);
  prep::Quantity(m_, Press({4}));
  EXPECT_EQ(m_.s.quantity, 1);
  prep::Quantity(m_, confirm);
  EXPECT_EQ(m_.s.menuState, sale::kMenuWalking);  // one of size 15 fits
}

TEST_F(SalePrepTest, ShopMenuOpensOnlyWithGoodsOnAPlace) {
  Make();
  prep::OpenMenu(m_.s, sale::kMenuShop);
  Frames(13 + 32);  // panel fades in, four entries slide in one after another (600 by 80)
  EXPECT_EQ(m_.s.entryOffset[0], 0);
  prep::Update(m_, Press({2}));  // up from nothing: entry 2
  EXPECT_EQ(m_.s.highlight, 2);
  prep::Update(m_, Press({3}));
  prep::Update(m_, Press({3}));
  EXPECT_EQ(m_.s.highlight, 0);
  m_.s.cooldown = 0;
  prep::Update(m_, Hold({0}));
  EXPECT_EQ(Count("mci play Beep from 0 notify"), 1);
  EXPECT_EQ(m_.ExitRequest(), -1);
  EXPECT_EQ(m_.s.menuState, sale::kMenuShop);
  gm().Slot(ShelfItem + 20) = 190;
  m_.s.cooldown = 0;
  prep::Update(m_, Hold({0}));
  EXPECT_EQ(m_.ExitRequest(), 1);
  EXPECT_EQ(m_.ExitRequest(), -1);  // read once
}

TEST_F(SalePrepTest, CloseAndLeaveAndCancelBackToWalking) {
  Make();
  prep::Update(m_, Press({8}));
  ASSERT_EQ(m_.s.menuState, sale::kMenuCloseLeave);
  Frames(13 + 16);
  prep::Update(m_, Press({3}));
  EXPECT_EQ(m_.s.highlight, 0);
  prep::Update(m_, Press({3}));
  EXPECT_EQ(m_.s.highlight, 1);
  m_.s.cooldown = 0;
  prep::Update(m_, Hold({0}));  // "no"
  EXPECT_EQ(m_.s.menuState, sale::kMenuWalking);
  EXPECT_EQ(m_.ExitRequest(), -1);
  prep::OpenMenu(m_.s, sale::kMenuCloseLeave);
  Frames(13 + 16);
  prep::Update(m_, Press({2}));
  m_.s.cooldown = 0;
  prep::Update(m_, Hold({0}));
  EXPECT_EQ(m_.ExitRequest(), 2);
  EXPECT_EQ(Count("mci seek StoreClose to start"), 1);
}

TEST_F(SalePrepTest, DecorChoiceAboveTheBoughtLevelBeeps) {
  Make();
  gm().Slot(Upgrade + 1) = 1;
  m_.s.menuState = sale::kMenuDecor;
  m_.s.panelAlpha = 255;
  prep::Update(m_, Press({5}));  // page 1, the floor
  EXPECT_EQ(m_.s.decorPage, 1);
  m_.s.cooldown = 0;
  prep::Update(m_, Press({0}));
  ASSERT_EQ(m_.s.decorMode, 1);
  prep::Update(m_, Press({5}));
  prep::Update(m_, Press({5}));  // choice 2 > Upgrade[1] = 1
  m_.s.cooldown = 0;
  prep::Update(m_, Press({0}));
  EXPECT_EQ(Count("mci play Beep from 0 notify"), 1);
  EXPECT_EQ(m_.TakeDecorChoice(), -1);
  prep::Update(m_, Press({4}));
  m_.s.cooldown = 0;
  prep::Update(m_, Press({0}));
  EXPECT_EQ(m_.TakeDecorChoice(), 11);
  EXPECT_EQ(m_.TakeDecorChoice(), -1);
}

TEST_F(SalePrepTest, TutorialStepsEndOnTheirEventsAndTheMenusRefuseTheRest) {
  gm().Slot(Upgrade + 5) = 3;
  m_.Initialise(true, false);  // two units of food kind 182
  auto step = [&] { return m_.s.tutorial.tutorialStep; };
  m_.s.tutorial.tutorialStep = 1;
  prep::Update(m_, Press({8}));  // no close-and-leave in the tutorial
  EXPECT_EQ(m_.s.menuState, sale::kMenuWalking);
  At(13, 8);
  m_.s.facingA = 13;
  m_.s.facingB = 9;
  prep::Update(m_, Press({0}));
  ASSERT_EQ(m_.s.menuState, sale::kMenuItemList);
  Frames(27);
  EXPECT_EQ(step(), 2);  // the list has faded in
  EXPECT_EQ(m_.s.tutorial.boxDelay, 2);
  m_.s.tutorial.tutorialStep = 3;
  prep::Update(m_, Press({5}));  // no other category
  EXPECT_EQ(m_.s.listCategory, 0);
  m_.s.cooldown = 0;
  prep::Update(m_, Hold({0}));
  ASSERT_EQ(m_.s.menuState, sale::kMenuPrice);
  EXPECT_EQ(m_.s.chosenItem, 182);
  EXPECT_EQ(step(), 4);
  m_.s.tutorial.tutorialStep = 5;
  prep::Update(m_, Press({5}));  // the price cannot be changed
  EXPECT_EQ(m_.s.pricePercent, 100);
  m_.s.cooldown = 0;
  prep::Update(m_, Press({0}));
  ASSERT_EQ(m_.s.menuState, sale::kMenuQuantity);
  EXPECT_EQ(m_.s.quantity, 1);
  EXPECT_EQ(step(), 6);
  m_.s.tutorial.tutorialStep = 7;
  m_.s.cooldown = 0;
  prep::Update(m_, Press({0}));
  EXPECT_TRUE(m_.TakePlacement().pending);
  EXPECT_EQ(step(), 8);
  // The shop opens only at step 9; the other entries beep.
  gm().Slot(ShelfItem + 10) = 182;
  prep::OpenMenu(m_.s, sale::kMenuShop);
  Frames(13 + 32);
  m_.s.highlight = 2;
  m_.s.cooldown = 0;
  prep::Update(m_, Hold({0}));
  EXPECT_EQ(m_.s.menuState, sale::kMenuShop);
  m_.s.highlight = 0;
  m_.s.cooldown = 0;
  prep::Update(m_, Hold({0}));
  EXPECT_EQ(m_.ExitRequest(), -1);
  m_.s.tutorial.tutorialStep = 9;
  m_.s.cooldown = 0;
  prep::Update(m_, Hold({0}));
  EXPECT_EQ(m_.ExitRequest(), 1);
  EXPECT_EQ(Count("mci play Beep from 0 notify"), 2);
}
