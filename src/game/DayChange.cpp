#include "game/DayChange.h"

#include <utility>

#include "app/Random.h"
#include "game/Catalogue.h"
#include "game/Forecast.h"
#include "game/GameManager.h"
#include "save/SaveBlock.h"

namespace {

using namespace slot;

int32_t R(uint32_t m) { return static_cast<int32_t>(Random() % m); }

// Each food kind's run of stock slots, from the catalogue: the slot right after its fresh slots holds food
// gone off, whose units are thrown away; units leaving its last counted slot raise the flag.
bool IsSpoiledSlot(int i) {
  for (const catalogue::FoodKind& k : catalogue::kFoodKinds) {
    if (k.freshLast + 1 == i) return true;
  }
  return false;
}

bool IsLastCountedSlot(int i) {
  for (const catalogue::FoodKind& k : catalogue::kFoodKinds) {
    if (k.countedLast == i) return true;
  }
  return false;
}

// Row 7 to row 13: (range, base) by the tens of the day number, the last entry holding for every later day.
struct Band {
  int32_t range, base;
};
constexpr Band kRow7[] = {{15000, 20000}, {20000, 20000}, {15000, 25000}, {15000, 30000}, {10000, 35000},
                          {10000, 40000}, {10000, 10000}, {5000, 15000},  {10000, 50000}, {10000, 55000}};
constexpr Band kRow9[] = {{10000, 10000}, {10000, 15000}, {10000, 25000}, {10000, 30000}, {10000, 40000},
                          {15000, 45000}, {20000, 50000}, {20000, 55000}, {20000, 60000}, {20000, 65000}};
constexpr Band kRow10[] = {{10000, 40000}, {5000, 40000},  {10000, 35000}, {5000, 35000}, {5000, 30000},
                           {10000, 20000}, {10000, 10000}, {7000, 8000},   {10000, 5000}, {9000, 1000}};

int Tens(int n) {
  int t = n / 10;
  if (t < 0) t = 0;
  if (t > 9) t = 9;
  return t;
}

int32_t FromBand(const Band* bands, int n) {
  const Band& b = bands[Tens(n)];
  return R(static_cast<uint32_t>(b.range)) + b.base;
}

int32_t Row11(int n) {
  const int32_t c = R(100);  // drawn first, whatever the day
  if (n <= 19) return c > 84 ? R(10000) + 15000 : R(15000) + 50000;
  if (n <= 39) return c > 9 ? R(15000) + 10000 : R(20000) + 60000;
  if (n <= 59) return c > 84 ? R(10000) + 15000 : R(15000) + 50000;
  if (n <= 79) return c > 4 ? R(15000) + 10000 : R(10000) + 80000;
  return c > 89 ? R(15000) + 20000 : R(10000) + 60000;
}

int32_t Row12(int n) {
  if (n <= 39) return R(15000) + 60000;
  if (n <= 59) return R(5000) + 5000;
  if (n <= 69) return R(10000) + 10000;
  if (n <= 79) return R(15000) + 10000;
  if (n <= 89) return R(15000) + 20000;
  return R(25000) + 25000;
}

int32_t Row13(int n) {
  if (n <= 59) return R(15000) + 65000;
  if (n <= 69) return R(10000) + 30000;
  if (n <= 79) return R(10000) + 10000;
  return R(55000) + 10000;
}

}  // namespace

void CGameManager::AdvanceDay() { CDayChange::AdvanceDay(*this); }

void CDayChange::AdvanceDay(CGameManager& gm) {
  int32_t* s = gm.Block().State;
  // 1-3: calendar, contest countdown, yesterday's weather.
  s[TimeOfDay] = 0;
  s[DayCount] += 1;
  gm.SetNewDay(1);
  const int n = s[DayCount];
  if (s[ContestDaysLeft] > 0) s[ContestDaysLeft] -= 1;
  s[WeatherYesterday] = s[WeatherToday];
  // 4-8: the guild's sales history and ranking.
  ShiftRanking(s);
  RollRivalSales(s);
  gm.SetMarketEvent(0);
  gm.SetMarketEvent(catalogue::MarketEventOfDay(n, s[Difficulty]));
  for (int r = 0; r < kShopCount; ++r) s[RankPositionBefore + r] = s[RankPosition + r];
  RankShops(s);
  // 9-10: per-day flags and the payment.
  for (int f = kFlagNamedCustomerFirst; f <= kFlagNamedCustomerLast; ++f) gm.SetFlag(f, 0);
  if (IsPaymentDay(n)) gm.SetFlag(kFlagPaymentDue, 1);
  // 11: the weather queue (one draw) and the forecast countdown.
  forecast::AdvanceForecast(s);
  // 12-13: flag 218 lasts one day; adventurers away come one day nearer.
  if (s[Flag(218)] == 1) gm.SetFlag(218, 0);
  for (int k = 0; k < 3; ++k) {
    int32_t& q = s[QuestProgress + k];
    if (q >= 1 && q <= 3) q += 1;
  }
  // 14-15: trends and food freshness.
  MoveTrends(gm);
  AgeStock(gm.Block());
}

void CDayChange::ShiftRanking(int32_t* s) {
  for (int r = 0; r < kShopCount; ++r) {
    for (int c = kRankingDays - 2; c >= 0; --c) s[Ranking(r, c + 1)] = s[Ranking(r, c)];
  }
  s[Ranking(0, 0)] = 0;
}

void CDayChange::RollRivalSales(int32_t* s) {
  const int n = s[DayCount];
  auto flag = [&](int f) { return s[Flag(f)] != 0; };
  int32_t v[kShopCount] = {};
  // The rows are filled in this order; each R() is one draw where it stands.
  v[1] = flag(28) ? R(45000) + 30000 : 0;
  v[2] = R(20000) + 65000;
  v[3] = flag(21) ? R(30000) + 40000 : 0;
  if (n >= 55 && n <= 67) {
    v[4] = R(2000) + 40000 + 1200 * n - 66000;
  } else if (n < 55) {
    v[4] = 0;
  } else {
    v[4] = flag(28) ? 0 : R(25000) + 60000;
  }
  v[5] = R(100) > 19 ? R(15000) + 10000 : R(20000) + 50000;
  {
    const bool quiet = R(100) > 4;  // always drawn, before the history is looked at
    if (quiet || s[Ranking(6, 1)] > 49999 || s[Ranking(6, 2)] > 49999) {
      v[6] = R(5000) + 15000;
    } else {
      v[6] = R(30000) + 60000;
    }
  }
  v[7] = FromBand(kRow7, n);
  v[8] = R(5000) + 30000;
  v[9] = FromBand(kRow9, n);
  v[10] = FromBand(kRow10, n);
  v[11] = Row11(n);
  v[12] = Row12(n);
  v[13] = Row13(n);
  v[14] = R(5000) + 55 * n + 70000;
  for (int r = 1; r < kShopCount; ++r) s[Ranking(r, 0)] = ScaleForDifficulty(v[r], s[Difficulty]);
}

int32_t CDayChange::ScaleForDifficulty(int32_t value, int32_t difficulty) {
  // The factors are single-precision constants; the product is formed in double and truncated, so 1.3 times
  // 60000 gives 77999, not 78000.
  float factor;
  if (difficulty == 1) {
    factor = 1.1f;
  } else if (difficulty == 2) {
    factor = 1.3f;
  } else if (difficulty < 0) {
    factor = 0.7f;
  } else {
    return value;
  }
  return static_cast<int32_t>(static_cast<double>(value) * static_cast<double>(factor));
}

void CDayChange::NineDayTotals(const int32_t* s, int32_t total[15]) {
  for (int r = 0; r < kShopCount; ++r) {
    // Sums wrap as 32-bit integers do, so a history read from a file cannot make the addition undefined.
    uint32_t wrapped = 0;
    for (int c = 1; c < kRankingDays; ++c) wrapped += static_cast<uint32_t>(s[Ranking(r, c)]);
    total[r] = static_cast<int32_t>(wrapped);
    if (r == 8) total[r] = static_cast<int32_t>(static_cast<uint32_t>(total[r] / 1000 * 1000) + 777u);
  }
}

void CDayChange::SortShops(int32_t total[15], int32_t shop[15]) {
  // Exchange sort on "less than": pairs only move when a later sum is strictly greater.
  for (int p = 0; p < kShopCount; ++p) {
    for (int q = p + 1; q < kShopCount; ++q) {
      if (total[p] < total[q]) {
        std::swap(total[p], total[q]);
        std::swap(shop[p], shop[q]);
      }
    }
  }
}

int32_t CDayChange::RankBeyondTen(int32_t playerTotal, int32_t tenthTotal) {
  if (playerTotal < 1000) return 100;
  const int64_t step = (int64_t{tenthTotal} - 1000) / 89;
  for (int k = 0; k <= 89; ++k) {
    if (playerTotal < step * k + 1000) return 100 - k;
  }
  return -1;
}

void CDayChange::RankShops(int32_t* s) {
  int32_t sum[kShopCount];
  int32_t row[kShopCount];
  NineDayTotals(s, sum);
  for (int r = 0; r < kShopCount; ++r) row[r] = r;
  SortShops(sum, row);
  int32_t playerSum = 0;
  for (int p = 0; p < kShopCount; ++p) {
    s[RankPosition + row[p]] = p;
    if (row[p] == 0) playerSum = sum[p];
  }
  // Outside the first ten the player sees a rank number between 11 and 100 from the tenth shop's sum.
  if (s[RankPosition] > 9) {
    const int32_t shown = RankBeyondTen(playerSum, sum[9]);
    if (shown >= 0) s[RankPosition] = shown;
  }
}

void CDayChange::MoveTrends(CGameManager& gm) {
  const int32_t* s = gm.Block().State;
  int32_t t[4] = {};
  for (int h = 0; h < 4; ++h) {
    for (int i = 0; i < 4; ++i) {
      int variant = s[DecorChoice + i];
      if (variant < 0 || variant > 3) variant = 0;
      t[h] += s[TrendCell(i, variant, h)];
    }
  }
  auto trend = [&](int i) { return SlotFloat(gm.Block().State, Trend + i); };
  // Positive entries push a trend away from zero; negative entries only pull it back toward zero.
  if (t[0] > 0 || (t[0] < 0 && trend(0) > 0)) gm.AddTrend(0, t[0]);
  if (t[1] > 0 || (t[1] < 0 && trend(0) < 0)) gm.AddTrend(0, -t[1]);
  if (t[2] > 0 || (t[2] < 0 && trend(1) > 0)) gm.AddTrend(1, t[2]);
  if (t[3] > 0 || (t[3] < 0 && trend(1) < 0)) gm.AddTrend(1, -t[3]);
}

void CDayChange::AgeStock(SaveBlock& b) {
  int32_t* s = b.State;
  for (int i = 0; i < kItemCount; ++i) {
    s[StockBeforeAgeing + i] = s[Stock + i];
    s[Stock + i] = 0;
  }
  for (int i = 0; i < kItemCount; ++i) {
    const int32_t units = s[StockBeforeAgeing + i];
    if (b.Catalogue[i].field[catalogue_field::Family] != 0) {
      s[Stock + i] = units;
    } else if (IsSpoiledSlot(i)) {
      // thrown away
    } else if (i + 1 < kItemCount) {
      s[Stock + i + 1] = units;
      if (IsLastCountedSlot(i) && units != 0) s[Flag(kFlagFoodSpoiled)] = 1;
    }
  }
}
