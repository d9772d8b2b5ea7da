/*
 * Runs the item catalogue, the stock counters and the market calendar against a real CGameManager
 * that is started headless for each test. The tests mostly write the manager's numbered state
 * slots directly, call one operation and read the slots back, so they depend on how items map to
 * slots. Items 0 to 123 are the dated food slots, and the obtained flags start at item 124. The
 * last test swaps in probe scenes to show which tables a scene switch resets.
 */
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "game/Catalogue.h"
#include "support/HeadlessApp.h"
#include "support/ProbeScene.h"

namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<testing_support::HeadlessApp>();
    ASSERT_TRUE(app_->ok);
  }
  CGameManager& gm() { return app_->gm(); }
  int32_t& Stock(int i) { return gm().Slot(slot::StockSlot(i)); }
  // k counts from item 124, so item 130 has flag 6 and item 182 has flag 58.
  int32_t& Obtained(int k) { return gm().Slot(slot::Obtained + k); }
  std::unique_ptr<testing_support::HeadlessApp> app_;
};

}  // namespace

TEST_F(CatalogueTest, RecordsOfEveryFamily) {
  struct Case {
    // The rows sit on the edges of the ranges: 46 is the last sellable slot of its food and 47 its
    // spoiled slot, which is worth nothing. Items -1 and 205 lie just outside the catalogue and
    // must read as zeros.
    int item, family, price, shown, points;
  } cases[] = {
      {182, 0, 100, 5, 5},      {0, 0, 100, 5, 5},      {4, 0, 100, 5, 5},     {5, 0, 0, 0, 0},
      {40, 0, 150, 5, 2},       {46, 0, 150, 5, 2},     {47, 0, 0, 0, 0},      {123, 0, 0, 0, 0},
      {204, 0, 6000, 55, 45},   {122, 0, 6000, 55, 45}, {124, 1, 600, 15, 30}, {129, 1, 20000, 60, 150},
      {149, 1, 13000, 40, 120}, {150, 1, 100, 5, 10},   {166, 1, 10, 1, 1},    {181, 1, 16000, 50, 100},
      {197, 0, 10, 5, 5},       {86, 0, 10, 5, 5},      {-1, 0, 0, 0, 0},      {205, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gm().GetFamily(c.item), c.family) << c.item;
    EXPECT_EQ(gm().GetBasePrice(c.item), c.price) << c.item;
    EXPECT_EQ(gm().GetShownValue(c.item), c.shown) << c.item;
    EXPECT_EQ(gm().GetSalePoints(c.item), c.points) << c.item;
  }
  // attrA for most food, attrB for the other foods, none for sundries.
  EXPECT_EQ(gm().Block().Catalogue[189].field[catalogue_field::AttrA], 70);
  EXPECT_EQ(gm().Block().Catalogue[196].field[catalogue_field::AttrB], 70);
  EXPECT_EQ(gm().Block().Catalogue[139].field[catalogue_field::AttrA], 25);
  EXPECT_EQ(gm().Block().Catalogue[170].field[catalogue_field::AttrA], 0);
}

TEST_F(CatalogueTest, FoodKindsOwnConsecutiveRunsEndingInASpoiledSlot) {
  // Each kind must start where the one before it ended. With freshLast 4 the spoiled slot is 5 and
  // the next kind starts at 6. The last kind must leave next at 124, the first item that is not a
  // dated food slot.
  int next = 0;
  for (const catalogue::FoodKind& k : catalogue::kFoodKinds) {
    EXPECT_EQ(k.freshFirst, next) << k.item;
    EXPECT_EQ(k.countedFirst, k.freshFirst) << k.item;
    // The counted run may stop before the fresh run does, but must not pass it.
    EXPECT_GE(k.freshLast, k.countedLast) << k.item;
    next = k.freshLast + 2;  // one slot for food gone off
  }
  EXPECT_EQ(next, 124);
}

TEST_F(CatalogueTest, AddStockCapsAt99AndMarksObtainedAbove123) {
  Stock(100) = 50;
  // 50 + 60 would be 110; the surplus above 99 is dropped. Item 100 is a dated food slot, so none
  // of the 81 obtained flags (items 124 to 204) may change.
  gm().AddStock(100, 60);
  EXPECT_EQ(Stock(100), 99);
  for (int k = 0; k < 81; ++k) EXPECT_EQ(Obtained(k), 0);

  Stock(128) = 70;
  gm().AddStock(128, 50);
  EXPECT_EQ(Stock(128), 99);
  gm().AddStock(130, 1);
  EXPECT_EQ(Stock(130), 1);
  EXPECT_EQ(Obtained(6), 1);
  EXPECT_EQ(Obtained(4), 1);
  // 98 + 1 lands exactly on the cap, which must be reached and not stopped one short.
  Stock(131) = 98;
  gm().AddStock(131, 1);
  EXPECT_EQ(Stock(131), 99);
  gm().AddStock(131, -5);  // taking units out is an addition too
  EXPECT_EQ(Stock(131), 94);

  // Items outside 0 to 204 are ignored: they read back as no stock, and the StockBeforeAgeing slot
  // must still be zero afterwards.
  gm().AddStock(205, 1);
  gm().AddStock(-1, 1);
  EXPECT_EQ(gm().StockOf(205), 0);
  EXPECT_EQ(gm().StockOf(-1), 0);
  EXPECT_EQ(gm().Slot(slot::StockBeforeAgeing), 0);
}

TEST_F(CatalogueTest, AddStockOfKindFillsOnlyTheFirstSlot) {
  Stock(0) = 95;
  Stock(1) = 40;
  Stock(2) = 30;
  // Kind 182 owns the slots from 0 on. 95 + 10 stops at 99 and the 6 units left over do not spill
  // into slot 1. The flag is set for the kind's own number, while slot 182 itself stays empty
  // because StockOf adds up slots 0 to 2 instead.
  gm().AddStockOfKind(182, 10);
  EXPECT_EQ(Stock(0), 99);
  EXPECT_EQ(Stock(1), 40);
  EXPECT_EQ(Obtained(182 - 124), 1);
  EXPECT_EQ(Stock(182), 0);
  EXPECT_EQ(gm().StockOf(182), 99 + 40 + 30);
  // The fresh slots after the counted ones and the spoiled slot do not count.
  Stock(3) = 5;
  Stock(5) = 7;
  EXPECT_EQ(gm().StockOf(182), 169);

  gm().AddStockOfKind(204, 3);
  EXPECT_EQ(Stock(120), 3);
  EXPECT_EQ(gm().StockOf(204), 3);
  // Any other item number is an ordinary addition.
  gm().AddStockOfKind(150, 4);
  EXPECT_EQ(Stock(150), 4);
  EXPECT_EQ(Obtained(26), 1);
  // A dated slot number is not a kind number, so the units go straight into slot 7.
  gm().AddStockOfKind(7, 4);
  EXPECT_EQ(Stock(7), 4);
}

TEST_F(CatalogueTest, MarketEventsByDayAndDifficulty) {
  // Difficulty -1 removes events 4 and 8 only; events 1 and 7 keep their days at every difficulty.
  for (int difficulty : {-1, 0, 1, 2}) {
    EXPECT_EQ(catalogue::MarketEventOfDay(42, difficulty), difficulty == -1 ? 0 : 4) << difficulty;
    EXPECT_EQ(catalogue::MarketEventOfDay(67, difficulty), difficulty == -1 ? 0 : 8) << difficulty;
    EXPECT_EQ(catalogue::MarketEventOfDay(13, difficulty), 1);
    EXPECT_EQ(catalogue::MarketEventOfDay(94, difficulty), 7);
  }
  // Days not marked below stay 0, meaning no event. Each event window lasts three days, so the
  // loop over days 0 to 100 also checks the day before and after each one.
  int expected[101] = {};
  auto mark = [&](int a, int b, int e) {
    for (int d = a; d <= b; ++d) expected[d] = e;
  };
  mark(13, 15, 1), mark(70, 72, 1), mark(60, 62, 2), mark(20, 22, 3), mark(50, 52, 3), mark(41, 43, 4);
  mark(24, 26, 5), mark(79, 81, 5), mark(45, 47, 6), mark(31, 33, 7), mark(92, 94, 7), mark(66, 68, 8);
  for (int d = 0; d <= 100; ++d) EXPECT_EQ(catalogue::MarketEventOfDay(d, 1), expected[d]) << d;
}

TEST_F(CatalogueTest, CatalogueAndDecorTablesAreRebuiltAtEverySceneSwitch) {
  CGameManager::SetSceneTable(testing_support::ProbeTable());
  app_->Run(1);
  // Both values are ones a rebuild would not produce, so they show whether the tables were written
  // again: they must survive a plain frame and be gone after the scene request.
  gm().Block().Catalogue[150].field[catalogue_field::BasePrice] = 1;
  gm().Slot(slot::TrendCell(3, 2, 0)) = 55;
  app_->Run(1);  // no switch: nothing is rebuilt
  EXPECT_EQ(gm().GetBasePrice(150), 1);
  gm().RequestScene(4, 0);
  app_->Run(1);
  EXPECT_EQ(gm().GetBasePrice(150), 100);
  EXPECT_EQ(gm().Slot(slot::TrendCell(3, 2, 0)), -1);
  EXPECT_EQ(gm().Slot(slot::TrendCell(0, 3, 3)), 1);
  EXPECT_EQ(gm().Slot(slot::TrendCell(2, 3, 1)), -1);
  int sum = 0;
  for (int e = 0; e < 4; ++e) {
    for (int p = 0; p < 4; ++p) sum += gm().Slot(slot::TrendCell(p, 0, e)) != 0;
  }
  EXPECT_EQ(sum, 0);  // the plain decor moves nothing
  // The scene table is set through a static call and not through this app, so it is cleared for
  // the tests that follow.
  CGameManager::SetSceneTable(nullptr);
}
