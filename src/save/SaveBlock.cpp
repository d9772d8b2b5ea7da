/*
 * Gives access to the float slots of the integer state array and forces a loaded state into its
 * allowed ranges. ValidateLoadedState works in place, slot group by slot group, with Clamp for
 * integers and ClampFloat for bit patterns; slots it does not name, such as the event flags, keep
 * any value.
 */
#include "save/SaveBlock.h"

#include <cmath>
#include <cstdint>
#include <cstring>

float SlotFloat(const int32_t* state, int i) {
  float f;
  // Copies the bits without converting: 1.0f is held as the integer 1065353216. Using Clamp on
  // such a slot would compare that integer and ruin the value.
  std::memcpy(&f, &state[i], sizeof f);
  return f;
}

void SetSlotFloat(int32_t* state, int i, float value) { std::memcpy(&state[i], &value, sizeof value); }

namespace {

void Clamp(int32_t* state, int first, int count, int32_t low, int32_t high) {
  for (int i = first; i < first + count; ++i) {
    if (state[i] < low) state[i] = low;
    if (state[i] > high) state[i] = high;
  }
}

void ClampFloat(int32_t* state, int i, float low, float high) {
  const float f = SlotFloat(state, i);
  // NaN compares false with both ends and would slip through, so it is caught first. It and the
  // infinities become 0, which lies inside every range passed below.
  if (!std::isfinite(f)) {
    SetSlotFloat(state, i, 0.0f);
  } else if (f < low) {
    SetSlotFloat(state, i, low);
  } else if (f > high) {
    SetSlotFloat(state, i, high);
  }
}

}  // namespace

void ValidateLoadedState(int32_t* s) {
  using namespace slot;
  Clamp(s, Stock, kItemCount, 0, 99);
  Clamp(s, StockBeforeAgeing, kItemCount, 0, 99);
  // Money, the guild points and the contest sales never go below 0 in play (spending is refused when short;
  // the contest sales are only ever cleared and raised), and over 9999 days no smaller top than 32 bits
  // holds.
  Clamp(s, Money, 1, 0, INT32_MAX);
  // Must come before the clamp, which would let 0 through: 0 becomes -1 here, while 12000 becomes
  // 9999 below.
  if (s[DayCount] < 1) s[DayCount] = -1;
  Clamp(s, DayCount, 1, -1, 9999);
  Clamp(s, TimeOfDay, 1, 0, 2);
  for (int i = 0; i < kPlaceCount; ++i) {
    int32_t& item = s[ShelfItem + i];
    // An unknown id empties the place instead of moving to the nearest item: 123 becomes 0, not
    // 124.
    if (item != 0 && (item < 124 || item > 204)) item = 0;
    ClampFloat(s, ShelfX(i), -10000.0f, 10000.0f);
    ClampFloat(s, ShelfY(i), -10000.0f, 10000.0f);
  }
  Clamp(s, ShelfCount, kPlaceCount, 0, 99);
  Clamp(s, ShelfPlaced, kPlaceCount, 0, 99);
  Clamp(s, ShelfPricePercent, kPlaceCount, 0, 250);
  Clamp(s, ShelfClass, kPlaceCount, 0, 2);
  Clamp(s, DecorChoice, 4, 0, 3);
  ClampFloat(s, SaleMeter, 0.0f, 100.0f);
  Clamp(s, WeatherToday, 1, 0, 2);
  Clamp(s, WeatherAhead, 3, 0, 2);
  Clamp(s, WeatherYesterday, 1, 0, 2);
  Clamp(s, Upgrade, 4, 0, 3);
  // The fifth upgrade has its own top of 5, so the seven slots are clamped as 4, 1 and 2.
  Clamp(s, Upgrade + 4, 1, 0, 5);
  Clamp(s, Upgrade + 5, 2, 0, 3);
  Clamp(s, GuildPoints, 1, 0, INT32_MAX);
  ClampFloat(s, Trend, -20.0f, 20.0f);
  ClampFloat(s, Trend + 1, -20.0f, 20.0f);
  Clamp(s, MarketEvent, 1, 0, 8);
  Clamp(s, SaleSpeed, 1, 0, 2);
  Clamp(s, RanksOpen, 1, 0, 6);
  Clamp(s, QuestProgress, 3, 0, 4);
  Clamp(s, AdventurerLevel, 3, 0, 21);
  Clamp(s, AdventurerExp, 3, 0, kMaxExperience);
  Clamp(s, QuestRank, 3, 0, 5);
  Clamp(s, QuestResult, 3, 0, 2);
  Clamp(s, ContestSales, 1, 0, INT32_MAX);
  Clamp(s, PlayHours, 1, 0, 999999);
  // Covers all 150 cells in one run; ten days at the top add up to 2000000000, still below
  // INT32_MAX.
  Clamp(s, RankingSales, kShopCount * kRankingDays, 0, kMaxDaySales);
  Clamp(s, PlayMinutes, 1, 0, 59);
  Clamp(s, PlaySeconds, 1, 0, 59);
  Clamp(s, PlayFrames, 1, 0, 59);
  Clamp(s, RankPosition, 1, 0, 100);
  Clamp(s, RankPosition + 1, kShopCount - 1, 0, kShopCount - 1);
  Clamp(s, RankPositionBefore, 1, 0, 100);
  Clamp(s, RankPositionBefore + 1, kShopCount - 1, 0, kShopCount - 1);
  Clamp(s, Difficulty, 1, -1, 2);
  for (int k = 0; k < 3; ++k) {
    // Zero is outside both ranges, so an empty slot loads as item 124 or 140.
    Clamp(s, EquipmentSlot(k, 0), 1, 124, 139);
    Clamp(s, EquipmentSlot(k, 1), 1, 140, 149);
  }
  Clamp(s, Obtained, kObtainedCount, 0, 1);
  Clamp(s, ContestDaysLeft, 1, 0, 5);
  Clamp(s, ForecastDaysLeft, 1, 0, 3);
}
