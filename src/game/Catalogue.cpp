/*
 * Holds the fixed item, decor and calendar data and copies the first two into the save records and
 * the game state. BuildCatalogue spreads each food row over its stock slots and gives equipment
 * and sundries one record per row, with the family number that later decides whether stock ages.
 * BuildTrendTables fills the state cells the day change reads. The two lookups use the constant
 * tables directly, so they need neither builder.
 */
#include "game/Catalogue.h"

namespace catalogue {

// item, counted slots, fresh slots, then basePrice, attrA, attrB, shownValue, salePoints.
const FoodKind kFoodKinds[kFoodKindCount] = {
    {182, 0, 2, 0, 4, {100, 4, 0, 5, 5}},
    {183, 6, 8, 6, 10, {150, 5, 0, 10, 5}},
    {184, 12, 14, 12, 18, {200, 9, 0, 10, 5}},
    {185, 20, 22, 20, 22, {300, 15, 0, 10, 10}},
    {186, 24, 26, 24, 26, {450, 25, 0, 15, 10}},
    {187, 28, 30, 28, 30, {600, 30, 0, 15, 5}},
    {188, 32, 34, 32, 34, {1000, 40, 0, 20, 15}},
    {189, 36, 38, 36, 38, {5000, 70, 0, 45, 50}},
    {190, 40, 42, 40, 46, {150, 0, 4, 5, 2}},
    {191, 48, 50, 48, 54, {200, 0, 6, 5, 3}},
    {192, 56, 58, 56, 62, {300, 0, 10, 10, 5}},
    {193, 64, 66, 64, 66, {400, 0, 20, 10, 5}},
    {194, 68, 70, 68, 70, {700, 0, 30, 15, 10}},
    {195, 72, 74, 72, 74, {3500, 0, 50, 25, 20}},
    {196, 76, 78, 76, 78, {4500, 0, 70, 35, 50}},
    {197, 80, 82, 80, 86, {10, 1, 0, 5, 5}},
    {198, 88, 90, 88, 94, {350, 15, 0, 10, 10}},
    {199, 96, 98, 96, 100, {550, 25, 0, 15, 10}},
    {200, 102, 104, 102, 106, {900, 32, 0, 20, 15}},
    {201, 108, 110, 108, 110, {2000, 32, 0, 25, 15}},
    {202, 112, 114, 112, 114, {2500, 32, 0, 25, 15}},
    {203, 116, 118, 116, 118, {3000, 32, 0, 30, 20}},
    {204, 120, 122, 120, 122, {6000, 32, 0, 55, 45}},
};

// The row position is the item number less 124: row 16, price 600, is item 140, the first armour.
const ItemValues kEquipment[kEquipmentCount] = {
    {600, 2, 0, 15, 30},     {1300, 4, 0, 15, 30},    {1600, 7, 0, 20, 40},    {2500, 12, 0, 30, 60},
    {4500, 20, 0, 45, 90},   {20000, 30, 0, 60, 150}, {700, 6, 0, 20, 40},     {1800, 10, 0, 25, 50},
    {3000, 18, 0, 35, 70},   {5200, 30, 0, 50, 100},  {24000, 40, 0, 70, 150}, {500, 2, 0, 10, 20},
    {1100, 4, 0, 15, 30},    {2200, 8, 0, 20, 40},    {4200, 18, 0, 30, 60},   {18000, 25, 0, 50, 150},
    {600, 6, 0, 20, 40},     {1300, 10, 0, 25, 50},   {2200, 18, 0, 30, 60},   {4400, 30, 0, 35, 70},
    {15000, 40, 0, 45, 120}, {400, 2, 0, 10, 20},     {1200, 4, 0, 15, 30},    {1800, 8, 0, 20, 40},
    {4000, 18, 0, 30, 60},   {13000, 25, 0, 40, 120},
};

const ItemValues kSundries[kSundryCount] = {
    {100, 0, 0, 5, 10},   {200, 0, 0, 5, 10},   {400, 0, 0, 10, 15},   {650, 0, 0, 15, 15},
    {500, 0, 0, 10, 10},  {700, 0, 0, 15, 30},  {900, 0, 0, 15, 25},   {1100, 0, 0, 20, 25},
    {850, 0, 0, 15, 25},  {1000, 0, 0, 15, 20}, {1800, 0, 0, 20, 30},  {2600, 0, 0, 30, 20},
    {2000, 0, 0, 25, 25}, {4500, 0, 0, 25, 40}, {10000, 0, 0, 40, 50}, {15000, 0, 0, 50, 100},
    {10, 0, 0, 1, 1},     {10, 0, 0, 1, 1},     {300, 0, 0, 5, 5},     {300, 0, 0, 10, 10},
    {350, 0, 0, 10, 10},  {400, 0, 0, 10, 15},  {650, 0, 0, 15, 20},   {1200, 0, 0, 20, 30},
    {2800, 0, 0, 15, 30}, {3500, 0, 0, 20, 30}, {7000, 0, 0, 30, 40},  {6500, 0, 0, 35, 40},
    {8000, 0, 0, 30, 50}, {4000, 0, 0, 15, 50}, {12000, 0, 0, 30, 50}, {16000, 0, 0, 50, 100},
};

// CDayChange::MoveTrends adds up one row per page: variant 1 on all four pages gives {2, 0, 0, 2}.
// It also falls back to variant 0 for a choice out of range, so those rows must stay zero.
const int8_t kTrendTable[4][4][4] = {
    {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 1}},     // walls and door
    {{0, 0, 0, 0}, {0, 0, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}},      // floor
    {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, -1, 0, 1}},     // shelves
    {{0, 0, 0, 0}, {0, 0, 0, 1}, {-1, -1, 0, 0}, {0, 0, -1, -1}},  // curtains
};

// Both ends are inclusive. The rows are not in day order but must not overlap, since the first
// match decides.
const MarketEventDays kMarketEventDays[12] = {
    {13, 15, 1}, {70, 72, 1}, {60, 62, 2}, {20, 22, 3}, {50, 52, 3}, {41, 43, 4},
    {24, 26, 5}, {79, 81, 5}, {45, 47, 6}, {31, 33, 7}, {92, 94, 7}, {66, 68, 8},
};

const FoodKind* FoodKindOf(int item) {
  // Indexing works because the rows run from 182 to 204 without a gap: item 190 is row 8.
  return IsFoodKind(item) ? &kFoodKinds[item - kFirstFoodKind] : nullptr;
}

namespace {
void Fill(CatalogueEntry& r, int family, const ItemValues& v) {
  r.field[catalogue_field::Family] = family;
  r.field[catalogue_field::BasePrice] = v.basePrice;
  r.field[catalogue_field::AttrA] = v.attrA;
  r.field[catalogue_field::AttrB] = v.attrB;
  r.field[catalogue_field::ShownValue] = v.shownValue;
  r.field[catalogue_field::SalePoints] = v.salePoints;
}
}  // namespace

void BuildCatalogue(CatalogueEntry records[kItemCount]) {
  // Only the spoiled slots, such as 5 and 123, keep this zero record; later loops overwrite the
  // others.
  for (int i = 0; i < kItemCount; ++i) Fill(records[i], 0, ItemValues{0, 0, 0, 0, 0});
  for (const FoodKind& kind : kFoodKinds) {
    // Fresh slots share one record, so food keeps its price while it moves from slot 0 to slot 4.
    for (int i = kind.freshFirst; i <= kind.freshLast; ++i) Fill(records[i], 0, kind.values);
    Fill(records[kind.item], 0, kind.values);
  }
  // Family 1 makes CDayChange::AgeStock leave the units in place; with 0 they would move on a slot
  // each day.
  for (int k = 0; k < kEquipmentCount; ++k) Fill(records[kFirstEquipment + k], 1, kEquipment[k]);
  for (int k = 0; k < kSundryCount; ++k) Fill(records[kFirstSundry + k], 1, kSundries[k]);
}

void BuildTrendTables(int32_t* state) {
  for (int page = 0; page < 4; ++page) {
    for (int variant = 0; variant < 4; ++variant) {
      for (int effect = 0; effect < 4; ++effect) {
        // The day change reads these cells and not the constant table, so they must be filled
        // before it runs.
        state[slot::TrendCell(page, variant, effect)] = kTrendTable[page][variant][effect];
      }
    }
  }
}

int MarketEventOfDay(int day, int difficulty) {
  for (const MarketEventDays& e : kMarketEventDays) {
    if (day < e.firstDay || day > e.lastDay) continue;
    // Returning at once is enough, as no other row covers the day: day 42 gives 0 at difficulty -1
    // and 4 otherwise.
    if (difficulty == -1 && (e.event == 4 || e.event == 8)) return 0;
    return e.event;
  }
  return 0;
}

}  // namespace catalogue
