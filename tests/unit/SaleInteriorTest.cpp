// The shop interior: the places of the grid cells, the refill at the start of a sale scene, the shelf
// display's placements and the interior texture names.
#include <gtest/gtest.h>

#include <set>

#include "save/SaveBlock.h"
#include "scenes/sale/ShopInterior.h"
#include "unit/FrontEndFixture.h"

using namespace slot;
namespace si = shop_interior;

namespace {

// Starts a game before each test that touches shelf or stock slots, so gm() has a state to read
// and write. The base SetUp runs first because Start works on what it prepared. The plain TEST
// cases only call lookups that take their whole input as arguments, so they need no game.
class SaleInteriorTest : public front_end_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    Start();
  }
  // Puts an item in place i with the fields these tests ignore held fixed: position 0,0, price 100
  // percent, class 1. The final -1 passes no explicit remaining count.
  void Place(int i, int item, int placed) { si::WritePlace(gm(), i, item, 0, 0, placed, 100, 1, -1); }
  int CountAt(int i) { return gm().Slot(ShelfCount + i); }
};

}  // namespace

// Each row gives a cell and the place and position expected for it. Neighbouring cells can share a
// place, as (3, 7) and (2, 8) both give 13. A cell that faces nothing gives place 0 at 0,0.
TEST(SaleInterior, PlaceOfCellFollowsTheRowsInOrder) {
  struct Case {
    int a, b, place;
    float x, z;
  } cases[] = {
      {2, 1, 1, -5.5f, 3.5f},     {9, 3, 4, -2.5f, 3.5f},
      {17, 2, 5, 2.5f, 3.5f},     {24, 3, 8, 5.5f, 3.5f},
      {11, 9, 9, -0.5f, -0.5f},   {15, 10, 10, 0.5f, -0.5f},
      {12, 13, 11, -0.5f, -1.5f}, {13, 11, 12, 0.5f, -1.5f},
      {3, 7, 13, -5.5f, 0.5f},    {2, 8, 13, -5.5f, 0.5f},
      {2, 9, 14, -5.5f, -0.5f},   {3, 15, 16, -5.5f, -2.5f},
      {9, 17, 17, -1.5f, -4.5f},  {17, 18, 20, 1.5f, -4.5f},
      {2, 3, 1, -5.5f, 3.5f},  // b <= 3 wins over the side shelf's column
      {10, 2, 0, 0, 0},           {16, 2, 0, 0, 0},
      {16, 10, 0, 0, 0},          {2, 6, 0, 0, 0},
      {2, 16, 0, 0, 0},           {18, 17, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const si::PlaceAt p = si::PlaceOfCell(c.a, c.b);
    EXPECT_EQ(p.place, c.place) << c.a << "," << c.b;
    EXPECT_FLOAT_EQ(p.x, c.x) << c.a << "," << c.b;
    EXPECT_FLOAT_EQ(p.z, c.z) << c.a << "," << c.b;
  }
}

// The two-digit suffix is the variant plus one, so variant 2 gives _03, and night adds _ni after
// it. Variant 0 differs by base name: the wall texture has no number, while katen takes _01.
TEST(SaleInterior, TextureNamesByVariantAndNight) {
  EXPECT_EQ(si::TextureFile("heya_kabe_01", 0, false), "DATA/XFile/heya_kabe_01.bxa");
  EXPECT_EQ(si::TextureFile("heya_kabe_01", 2, true), "DATA/XFile/heya_kabe_01_03_ni.bxa");
  EXPECT_EQ(si::TextureFile("katen", 0, false), "DATA/XFile/katen_01.bxa");
  EXPECT_EQ(si::TextureFile("katen", 3, true), "DATA/XFile/katen_04_ni.bxa");
  int n = 0;
  const std::string* list = si::PreloadList(n);
  EXPECT_EQ(n, 84);
  // A set drops repeats, so a size equal to n proves that no file is listed twice.
  std::set<std::string> unique(list, list + n);
  EXPECT_EQ(unique.size(), 84u);
  EXPECT_TRUE(unique.count("DATA/XFile/kami_01_ni.bxa"));
  EXPECT_TRUE(unique.count("DATA/XFile/item_tana_01_04.bxa"));
}

TEST(SaleInterior, ShelvesBySize) {
  // Rows are shop sizes 0 to 3. Columns are shelves 1 to 5, hence the shelf - 1 in the lookup.
  const bool expected[4][5] = {
      {true, false, true, false, false},
      {true, true, true, false, false},
      {true, true, true, true, false},
      {true, true, true, true, true},
  };
  for (int size = 0; size < 4; ++size) {
    for (int shelf = 1; shelf <= 5; ++shelf)
      EXPECT_EQ(si::ShelfDrawn(shelf, size), expected[size][shelf - 1]);
  }
  EXPECT_STREQ(si::RoomFile(0, 0), "DATA/XFile/heya_01_02.xsy");
  EXPECT_STREQ(si::RoomFile(0, 2), "DATA/XFile/heya_01_03.xsy");
  EXPECT_STREQ(si::RoomFile(9, 1), "DATA/XFile/heya_bk_02.xsy");
}

// Cells are 256 square, four to a column, and k counts from the first item of a sheet. For k = 7
// the column is 7 / 4 = 1 and the row 7 % 4 = 3, which gives x 256, y 768.
TEST(SaleInterior, ItemCellsFillEachSheetTopToBottom) {
  // The start values differ from every expected result, so a call that leaves its outputs
  // unwritten fails the checks.
  int sheet = -1;
  float x = -1, y = -1;
  ASSERT_TRUE(si::ItemCell(124, sheet, x, y));
  EXPECT_EQ(sheet, 0);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 0);
  ASSERT_TRUE(si::ItemCell(129, sheet, x, y));  // k = 5: column 1, row 1
  EXPECT_FLOAT_EQ(x, 256);
  EXPECT_FLOAT_EQ(y, 256);
  ASSERT_TRUE(si::ItemCell(204, sheet, x, y));  // Food2, k = 7
  EXPECT_EQ(sheet, 5);
  EXPECT_FLOAT_EQ(x, 256);
  EXPECT_FLOAT_EQ(y, 768);
  // Ids 124 and 204 are the ends of the valid range, and one step outside either end returns
  // false.
  EXPECT_FALSE(si::ItemCell(123, sheet, x, y));
  EXPECT_FALSE(si::ItemCell(205, sheet, x, y));
}

// Both places want 5 of the same item but only 7 exist. The lower index is served first and takes
// 5, leaving 2 for place 6.
TEST_F(SaleInteriorTest, RefillSharesStockBetweenPlacesInOrder) {
  gm().SetStockSlot(130, 7);
  Place(3, 130, 5);
  Place(6, 130, 5);
  si::RefillAllPlaces(gm());
  EXPECT_EQ(CountAt(3), 5);
  EXPECT_EQ(CountAt(6), 2);
}

TEST_F(SaleInteriorTest, RefillTopsUpFromStorage) {
  gm().SetStockSlot(140, 7);  // 5 still shown, 2 in storage
  Place(2, 140, 10);
  gm().Slot(ShelfCount + 2) = 5;
  // The stock figure includes units already on show, so only 7 - 5 = 2 can be added although the
  // place has room for 5. The return value is the number added, hence 0 on the second call.
  EXPECT_EQ(si::RefillPlace(gm(), 2), 2);
  EXPECT_EQ(CountAt(2), 7);
  EXPECT_EQ(si::RefillPlace(gm(), 2), 0);
}

TEST_F(SaleInteriorTest, WritePlaceWithRemainingAndOutOfRangeIndices) {
  // With a remaining count of 3 the place keeps 9 as its placed quantity but shows only 3.
  si::WritePlace(gm(), 4, 150, 1.5f, -2.5f, 9, 120, 2, 3);
  EXPECT_EQ(gm().Slot(ShelfItem + 4), 150);
  EXPECT_EQ(gm().Slot(ShelfPlaced + 4), 9);
  EXPECT_EQ(gm().Slot(ShelfCount + 4), 3);
  EXPECT_EQ(gm().Slot(ShelfPricePercent + 4), 120);
  EXPECT_EQ(gm().Slot(ShelfClass + 4), 2);
  EXPECT_FLOAT_EQ(SlotFloat(gm().Block().State, ShelfX(4)), 1.5f);
  EXPECT_FLOAT_EQ(SlotFloat(gm().Block().State, ShelfY(4)), -2.5f);
  // Index 21 is one past the last place. The slot found there belongs to other data, so its value
  // is saved to show that the rejected write leaves it alone.
  const int32_t before = gm().Slot(ShelfItem + 20 + 1);
  si::WritePlace(gm(), 21, 150, 0, 0, 9, 100, 0, -1);
  si::WritePlace(gm(), -1, 150, 0, 0, 9, 100, 0, -1);
  EXPECT_EQ(gm().Slot(ShelfItem + 21), before);
  EXPECT_EQ(si::RefillPlace(gm(), 21), 0);
}

TEST_F(SaleInteriorTest, ShelfDisplayPutsAndClearsTheFacingPlace) {
  gm().SetStockSlot(133, 9);
  CShelfDisplay d;
  d.Initialise(false);
  // Facing cell (20, 2): place 6 on the right wall.
  d.SetFacingCell(20, 2);
  sale::PendingPlacement p;
  p.pending = 1;
  p.item = 133;
  p.quantity = 4;
  p.pricePercent = 130;
  p.category = 1;
  d.SetPlacement(p);
  // SetPlacement only hands over the request. Update resolves the facing cell to a place and
  // carries the request out there.
  d.Update();
  EXPECT_EQ(d.CurrentPlace(), 6);
  EXPECT_EQ(d.DisplayItem(6), 133);
  EXPECT_EQ(gm().Slot(ShelfItem + 6), 133);
  EXPECT_EQ(gm().Slot(ShelfCount + 6), 4);
  EXPECT_EQ(gm().Slot(ShelfPlaced + 6), 4);
  EXPECT_FLOAT_EQ(SlotFloat(gm().Block().State, ShelfX(6)), 3.5f);
  EXPECT_EQ(gm().StockOf(133), 9);  // placing takes no stock
  EXPECT_EQ(Count("mci seek ItemOff to start"), 0);
  // Clearing an empty place is silent; clearing goods plays "ItemOff".
  sale::PendingPlacement clear;
  clear.pending = 1;
  clear.item = -1;
  d.SetFacingCell(12, 10);  // place 9, empty
  d.SetPlacement(clear);
  d.Update();
  // Counted after the empty place was cleared, so the later comparison sees only the sound of
  // clearing place 6.
  const int silent = Count("mci play ItemOff notify");
  // This is a different cell from the one used for placing, yet it also faces place 6: goods
  // belong to the place, not to the cell.
  d.SetFacingCell(19, 3);
  d.SetPlacement(clear);
  d.Update();
  EXPECT_EQ(Count("mci play ItemOff notify"), silent + 1);
  EXPECT_EQ(d.DisplayItem(6), 0);
  EXPECT_EQ(gm().Slot(ShelfItem + 6), 0);
  EXPECT_EQ(gm().Slot(ShelfCount + 6), 0);
  // No facing cell: no place.
  d.SetFacingCell(0, 0);
  d.Update();
  EXPECT_EQ(d.CurrentPlace(), 0);
}

// Item 0 marks an empty place, so the leftover count and price in place 3 are wiped. Place 7 has
// goods and keeps both its remaining 2 and its placed 6.
TEST_F(SaleInteriorTest, InitialiseZeroesEmptyPlacesAndKeepsGoods) {
  gm().Slot(ShelfItem + 3) = 0;
  gm().Slot(ShelfCount + 3) = 5;
  gm().Slot(ShelfPricePercent + 3) = 90;
  si::WritePlace(gm(), 7, 190, 4.5f, 3.5f, 6, 80, 0, 2);
  CShelfDisplay d;
  d.Initialise(false);
  EXPECT_EQ(gm().Slot(ShelfCount + 3), 0);
  EXPECT_EQ(gm().Slot(ShelfPricePercent + 3), 0);
  EXPECT_EQ(d.DisplayItem(7), 190);
  EXPECT_EQ(gm().Slot(ShelfCount + 7), 2);
  EXPECT_EQ(gm().Slot(ShelfPlaced + 7), 6);
}
