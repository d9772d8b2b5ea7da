// The item catalogue: item numbering, the record of every item (price and attributes), the food kinds with
// the stock slots they own, the market events of the calendar and the decor effect tables.
//
// Item numbers 0-204: 0-122 food stock slots (each food kind owns a run of fresh slots followed by one slot
// for food that went off), 124-149 equipment (k = item - 124; 0-15 weapons, 16-25 armour), 150-181 sundries
// (k = item - 150), 182-204 the 23 purchasable food kinds (k = item - 182), whose stock lives in their slots.
#pragma once

#include <cstdint>

#include "save/SaveBlock.h"

namespace catalogue {

constexpr int kItemCount = 205;
constexpr int kFirstEquipment = 124;
constexpr int kFirstSundry = 150;
constexpr int kFirstFoodKind = 182;
constexpr int kLastItem = 204;
constexpr int kFoodKindCount = 23;
constexpr int kEquipmentCount = 26;
constexpr int kSundryCount = 32;

struct ItemValues {
  int32_t basePrice, attrA, attrB, shownValue, salePoints;
};

struct FoodKind {
  int32_t item;
  int32_t countedFirst, countedLast;  // the slots StockOf adds up
  int32_t freshFirst, freshLast;  // the slots that carry the kind's record; freshLast + 1 holds spoiled food
  ItemValues values;
};

extern const FoodKind kFoodKinds[kFoodKindCount];
extern const ItemValues kEquipment[kEquipmentCount];
extern const ItemValues kSundries[kSundryCount];

inline bool IsItem(int item) { return item >= 0 && item <= kLastItem; }
inline bool IsFoodKind(int item) { return item >= kFirstFoodKind && item <= kLastItem; }
// The food kind of an item number 182-204, or nullptr.
const FoodKind* FoodKindOf(int item);

// Fills all 205 records.
void BuildCatalogue(CatalogueEntry records[kItemCount]);

// Decor effects, TrendTable[page][variant][effect]: pages 0 walls and door, 1 floor, 2 shelves, 3 curtains;
// variant 0 the plain decor; effects 0 push Trend[0] up, 1 push it down, 2 push Trend[1] up, 3 push it down
// (a -1 only pulls the trend back toward zero).
extern const int8_t kTrendTable[4][4][4];
// Writes the decor effect tables into the game-state slots 583-646.
void BuildTrendTables(int32_t* state);

// Market event of a day (0 none, 1-8). On the easiest difficulty (-1) events 4 and 8 do not happen.
struct MarketEventDays {
  int32_t firstDay, lastDay, event;
};
extern const MarketEventDays kMarketEventDays[12];
int MarketEventOfDay(int day, int difficulty);

}  // namespace catalogue
