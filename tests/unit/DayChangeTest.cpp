// The day change against values worked out by hand from its rules, on crafted records.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "app/Random.h"
#include "game/DayChange.h"
#include "game/GameManager.h"
#include "save/SaveBlock.h"
#include "game/Catalogue.h"
#include "support/HeadlessApp.h"

using namespace slot;

namespace {

// A record with every slot 0 and the real catalogue, so the food families are those of the game.
struct Record {
  Record() {
    catalogue::BuildCatalogue(block.Catalogue);
    s = block.State;
  }
  SaveBlock block{};
  int32_t* s;
};

// Only the newest history column of each row is non-zero, so a row's sum is that value.
void SetSums(int32_t* s, const int32_t (&sums)[kShopCount]) {
  for (int r = 0; r < kShopCount; ++r) {
    for (int c = 0; c < kRankingDays; ++c) s[Ranking(r, c)] = 0;
    s[Ranking(r, 1)] = sums[r];
  }
}

}  // namespace

TEST(DayChangeRanking, ShiftMovesEveryRowOneDayOlderAndStartsThePlayersDayAtZero) {
  Record rec;
  for (int r = 0; r < kShopCount; ++r) {
    for (int c = 0; c < kRankingDays; ++c) rec.s[Ranking(r, c)] = 100 * r + c + 1;
  }
  CDayChange::ShiftRanking(rec.s);
  EXPECT_EQ(rec.s[Ranking(0, 0)], 0);
  EXPECT_EQ(rec.s[Ranking(0, 1)], 1);    // yesterday's takings of the player
  EXPECT_EQ(rec.s[Ranking(0, 9)], 9);    // the oldest column is lost
  EXPECT_EQ(rec.s[Ranking(7, 0)], 701);  // rivals keep column 0 until their new day is rolled
  EXPECT_EQ(rec.s[Ranking(7, 1)], 701);
  EXPECT_EQ(rec.s[Ranking(7, 5)], 705);
  EXPECT_EQ(rec.s[Ranking(14, 9)], 1409);
}

TEST(DayChangeRanking, ExchangeSortRanksBySumAndRoundsRowEight) {
  Record rec;
  // Row 8: 34500 counts as 34777, so it passes row 3 (34700).
  SetSums(rec.s, {5000, 10000, 20000, 34700, 40000, 50000, 60000, 70000, 34500, 90000, 100000, 110000, 120000,
                  130000, 140000});
  CDayChange::RankShops(rec.s);
  const int expected[kShopCount] = {90, 13, 12, 11, 9, 8, 7, 6, 10, 5, 4, 3, 2, 1, 0};
  // The player (position 14) sees a band rank: step = (40000 - 1000) / 89 = 438, and 5000 < 438 k + 1000
  // first holds for k = 10.
  for (int r = 0; r < kShopCount; ++r) EXPECT_EQ(rec.s[RankPosition + r], expected[r]) << "row " << r;

  // 34999 also counts as 34777, so now row 3 (34800) stays ahead.
  SetSums(rec.s, {5000, 10000, 20000, 34800, 40000, 50000, 60000, 70000, 34999, 90000, 100000, 110000, 120000,
                  130000, 140000});
  CDayChange::RankShops(rec.s);
  EXPECT_EQ(rec.s[RankPosition + 3], 10);
  EXPECT_EQ(rec.s[RankPosition + 8], 11);
}

TEST(DayChangeRanking, PlayersShownRank) {
  // The tenth shop sums 40000, so a band is (40000 - 1000) / 89 = 438 wide.
  struct Case {
    int32_t playerSum;
    int32_t shown;
  } cases[] = {
      {0, 100},                 // nothing sold in nine days
      {999, 100},               // below 1000
      {1000, 99},               // 1000 < 438 x 1 + 1000
      {1437, 99},  {1438, 98},  // 1438 < 438 x 2 + 1000
      {35000, 22},              // sorted 11th; 35000 < 438 x 78 + 1000 = 35164
      {39543, 12},              // 39543 < 438 x 88 + 1000 = 39544
      {39544, 11}, {39981, 11}, // only k = 89 holds: the last step of the band counts
      {39982, 10},              // no k up to 89 holds (438 x 89 + 1000 = 39982): the sorted position stays
      {39999, 10},
      {95000, 5},               // among the first ten
  };
  for (const Case& c : cases) {
    Record rec;
    SetSums(rec.s, {c.playerSum, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 34777, 90000, 100000,
                    110000, 120000, 130000, 140000});
    CDayChange::RankShops(rec.s);
    EXPECT_EQ(rec.s[RankPosition], c.shown) << "player sum " << c.playerSum;
  }
}

TEST(DayChangeRanking, EqualSumsKeepTheirRowOrder) {
  Record rec;
  SetSums(rec.s, {0, 0, 0, 10000, 0, 10000, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  CDayChange::RankShops(rec.s);
  EXPECT_EQ(rec.s[RankPosition + 3], 0);
  EXPECT_EQ(rec.s[RankPosition + 5], 1);
  EXPECT_EQ(rec.s[RankPosition + 8], 2);  // 0 counts as 777 for row 8
  // The player, at 0 among the first ten, is shown its sorted place. (The sort is not stable in general:
  // row 1 is exchanged out to position 5 on the way, behind row 4.)
  EXPECT_EQ(rec.s[RankPosition + 0], 3);
  EXPECT_EQ(rec.s[RankPosition + 4], 4);
  EXPECT_EQ(rec.s[RankPosition + 1], 5);
}

TEST(DayChangeRivals, DrawsComeInTableOrder) {
  // Day 60 with flags 21 and 28 set: every row draws. The reference generator is the standard library's
  // MT19937 with the same default seed, so d() is the same sequence the game draws from.
  Record rec;
  rec.s[DayCount] = 60;
  rec.s[Flag(21)] = 1;
  rec.s[Flag(28)] = 1;
  ResetRandom();
  CDayChange::RollRivalSales(rec.s);

  std::mt19937 ref;  // seed 5489
  auto d = [&](uint32_t m) { return static_cast<int32_t>(ref() % m); };
  int32_t e[kShopCount] = {};
  e[1] = d(45000) + 30000;
  e[2] = d(20000) + 65000;
  e[3] = d(30000) + 40000;
  e[4] = d(2000) + 40000 + 1200 * 60 - 66000;
  e[5] = d(100) > 19 ? d(15000) + 10000 : d(20000) + 50000;
  {
    const bool quiet = d(100) > 4;  // history of row 6 is all 0
    e[6] = quiet ? d(5000) + 15000 : d(30000) + 60000;
  }
  e[7] = d(10000) + 10000;  // days 60-69
  e[8] = d(5000) + 30000;
  e[9] = d(20000) + 50000;
  e[10] = d(10000) + 10000;
  {
    const int32_t c = d(100);
    e[11] = c > 4 ? d(15000) + 10000 : d(10000) + 80000;
  }
  e[12] = d(10000) + 10000;
  e[13] = d(10000) + 30000;
  e[14] = d(5000) + 55 * 60 + 70000;
  for (int r = 1; r < kShopCount; ++r) EXPECT_EQ(rec.s[Ranking(r, 0)], e[r]) << "row " << r;
  EXPECT_EQ(Random(), ref()) << "no extra draw";
}

TEST(DayChangeRivals, RowsWithoutTheirConditionDrawNothing) {
  // Day 30, flags clear: rows 1, 3 and 4 are 0 without a draw, so row 2 takes the first draw.
  Record rec;
  rec.s[DayCount] = 30;
  ResetRandom();
  CDayChange::RollRivalSales(rec.s);
  std::mt19937 ref;
  EXPECT_EQ(rec.s[Ranking(1, 0)], 0);
  EXPECT_EQ(rec.s[Ranking(2, 0)], static_cast<int32_t>(ref() % 20000) + 65000);
  EXPECT_EQ(rec.s[Ranking(3, 0)], 0);
  EXPECT_EQ(rec.s[Ranking(4, 0)], 0);
  // Day 68 on with flag 28: row 4 stays 0, row 1 draws.
  rec.s[DayCount] = 68;
  rec.s[Flag(28)] = 1;
  CDayChange::RollRivalSales(rec.s);
  EXPECT_EQ(rec.s[Ranking(4, 0)], 0);
  EXPECT_GE(rec.s[Ranking(1, 0)], 30000);
}

TEST(DayChangeRivals, EachRowStaysInItsBandForTheDay) {
  // Bands chosen where neighbouring days give ranges that do not overlap, so a wrong day boundary shows.
  struct Band {
    int row, day;
    int32_t lo, hi;  // lo <= value < hi
  } bands[] = {
      {4, 54, 0, 1},          {4, 55, 40000, 42000},  {4, 67, 54400, 56400},  {4, 68, 60000, 85000},
      {7, 59, 40000, 50000},  {7, 60, 10000, 20000},  {7, 79, 15000, 20000},  {7, 80, 50000, 60000},
      {9, 9, 10000, 20000},   {9, 20, 25000, 35000},  {9, 39, 30000, 40000},  {9, 40, 40000, 50000},
      {10, 49, 30000, 35000}, {10, 50, 20000, 30000}, {10, 79, 8000, 15000},  {10, 90, 1000, 10000},
      {12, 39, 60000, 75000}, {12, 40, 5000, 10000},  {12, 90, 25000, 50000}, {13, 59, 65000, 80000},
      {13, 60, 30000, 40000}, {13, 79, 10000, 20000}, {14, 1, 70055, 75055},  {14, 100, 75500, 80500},
      {2, 1, 65000, 85000},   {8, 1, 30000, 35000},
  };
  ResetRandom();
  for (const Band& b : bands) {
    for (int repeat = 0; repeat < 20; ++repeat) {
      Record rec;
      rec.s[DayCount] = b.day;
      CDayChange::RollRivalSales(rec.s);
      const int32_t v = rec.s[Ranking(b.row, 0)];
      EXPECT_TRUE(v >= b.lo && v < b.hi) << "row " << b.row << " day " << b.day << " value " << v;
    }
  }
}

TEST(DayChangeRivals, RowElevenAndFiveTakeBothBranches) {
  // Over many days both branches of the percentage rows turn up, each within its own range.
  ResetRandom();
  bool low5 = false, high5 = false, low11 = false, high11 = false;
  for (int repeat = 0; repeat < 400; ++repeat) {
    Record rec;
    rec.s[DayCount] = 25;  // row 11: c > 9 gives 10000-24999, else 60000-79999
    CDayChange::RollRivalSales(rec.s);
    const int32_t v5 = rec.s[Ranking(5, 0)], v11 = rec.s[Ranking(11, 0)];
    ASSERT_TRUE((v5 >= 10000 && v5 < 25000) || (v5 >= 50000 && v5 < 70000)) << v5;
    ASSERT_TRUE((v11 >= 10000 && v11 < 25000) || (v11 >= 60000 && v11 < 80000)) << v11;
    (v5 < 25000 ? low5 : high5) = true;
    (v11 < 25000 ? low11 : high11) = true;
  }
  EXPECT_TRUE(low5 && high5 && low11 && high11);
}

TEST(DayChangeRivals, RowElevenBranchesAtEachThresholdOfItsDay) {
  // For each band of days, the draw c on both sides of its threshold: c above it takes the first range.
  // Before row 11 come nine draws (rows 2, 5 twice, 6 twice, 7, 8, 9, 10) below day 55 and ten from day 55
  // on, where row 4 draws too. The generator is advanced by `skip` draws until c is the wanted value.
  struct Case {
    int day, threshold;
    int32_t aboveRange, aboveBase, elseRange, elseBase;
  } cases[] = {
      {19, 84, 10000, 15000, 15000, 50000}, {20, 9, 15000, 10000, 20000, 60000},
      {59, 84, 10000, 15000, 15000, 50000}, {60, 4, 15000, 10000, 10000, 80000},
      {80, 89, 15000, 20000, 10000, 60000},
  };
  std::vector<uint32_t> sequence(5000);
  std::mt19937 ref;
  for (uint32_t& v : sequence) v = ref();
  for (const Case& k : cases) {
    const int before = k.day < 55 ? 9 : 10;
    for (int32_t wanted : {k.threshold, k.threshold + 1}) {
      int skip = -1;
      uint32_t branchDraw = 0;
      for (int candidate = 0; candidate + before + 1 < int(sequence.size()) && skip < 0; ++candidate) {
        if (static_cast<int32_t>(sequence[candidate + before] % 100) == wanted) {
          skip = candidate;
          branchDraw = sequence[candidate + before + 1];
        }
      }
      ASSERT_GE(skip, 0) << "no draw " << wanted;
      const int32_t expected = wanted > k.threshold
                                   ? static_cast<int32_t>(branchDraw % uint32_t(k.aboveRange)) + k.aboveBase
                                   : static_cast<int32_t>(branchDraw % uint32_t(k.elseRange)) + k.elseBase;
      Record rec;
      rec.s[DayCount] = k.day;
      ResetRandom();
      for (int i = 0; i < skip; ++i) Random();
      CDayChange::RollRivalSales(rec.s);
      EXPECT_EQ(rec.s[Ranking(11, 0)], expected) << "day " << k.day << " c " << wanted;
    }
  }
}

TEST(DayChangeRivals, RowSixIsQuietAfterADayAbove49999) {
  // Row 6's first draw is the fourth of the day (after row 2 and row 5's two, flags clear, day 30). Skip
  // ahead to a draw of 4 or less, which would give the big range unless one of the last two days sold more
  // than 49999.
  std::vector<uint32_t> sequence(2000);
  std::mt19937 ref;
  for (uint32_t& v : sequence) v = ref();
  int skip = -1;
  for (int i = 0; i + 4 < int(sequence.size()) && skip < 0; ++i) {
    if (sequence[i + 3] % 100 <= 4) skip = i;
  }
  ASSERT_GE(skip, 0);
  const uint32_t branchDraw = sequence[skip + 4];
  struct Case {
    int32_t yesterday, dayBefore;
    bool quiet;
  } cases[] = {{50000, 0, true}, {49999, 0, false}, {0, 50000, true}, {0, 49999, false}, {0, 0, false}};
  for (const Case& c : cases) {
    Record rec;
    rec.s[DayCount] = 30;
    rec.s[Ranking(6, 1)] = c.yesterday;
    rec.s[Ranking(6, 2)] = c.dayBefore;
    ResetRandom();
    for (int i = 0; i < skip; ++i) Random();
    CDayChange::RollRivalSales(rec.s);
    const int32_t expected = c.quiet ? static_cast<int32_t>(branchDraw % 5000) + 15000
                                     : static_cast<int32_t>(branchDraw % 30000) + 60000;
    EXPECT_EQ(rec.s[Ranking(6, 0)], expected) << c.yesterday << " " << c.dayBefore;
  }
}

TEST(DayChangeRivals, DifficultyFactorsAreSinglePrecisionAndTruncated) {
  EXPECT_EQ(CDayChange::ScaleForDifficulty(60000, 2), 77999);   // 60000 x 1.29999995
  EXPECT_EQ(CDayChange::ScaleForDifficulty(60000, 1), 66000);   // 60000 x 1.10000002
  EXPECT_EQ(CDayChange::ScaleForDifficulty(60000, -1), 41999);  // 60000 x 0.699999988
  EXPECT_EQ(CDayChange::ScaleForDifficulty(60000, 0), 60000);
  EXPECT_EQ(CDayChange::ScaleForDifficulty(10, 2), 12);  // 12.9999995
  // Applied to every rolled row: row 8 at difficulty 2.
  Record rec;
  rec.s[DayCount] = 1;
  rec.s[Difficulty] = 2;
  ResetRandom();
  CDayChange::RollRivalSales(rec.s);
  std::mt19937 ref;
  int32_t raw[kShopCount] = {};
  raw[2] = ref() % 20000 + 65000;
  raw[5] = ref() % 100 > 19 ? ref() % 15000 + 10000 : ref() % 20000 + 50000;
  EXPECT_EQ(rec.s[Ranking(2, 0)], static_cast<int32_t>(raw[2] * static_cast<double>(1.3f)));
  EXPECT_EQ(rec.s[Ranking(5, 0)], static_cast<int32_t>(raw[5] * static_cast<double>(1.3f)));
  EXPECT_EQ(rec.s[Ranking(1, 0)], 0);
}

TEST(DayChangeStock, FoodMovesOneSlotAndTheSpoiledSlotIsEmptied) {
  Record rec;
  rec.s[Stock + 0] = 3;    // food kind 0, first fresh slot
  rec.s[Stock + 3] = 6;    // past its last counted slot (2), still waiting
  rec.s[Stock + 5] = 7;    // the spoiled slot: thrown away
  rec.s[Stock + 122] = 1;  // last counted slot of food kind 22 -> spoiled slot 123
  rec.s[Stock + 123] = 4;  // thrown away
  rec.s[Stock + 130] = 9;  // equipment stays
  rec.s[Stock + 181] = 5;  // sundry stays
  CDayChange::AgeStock(rec.block);
  EXPECT_EQ(rec.s[Stock + 0], 0);
  EXPECT_EQ(rec.s[Stock + 1], 3);
  EXPECT_EQ(rec.s[Stock + 4], 6);
  EXPECT_EQ(rec.s[Stock + 5], 0);
  EXPECT_EQ(rec.s[Stock + 6], 0);  // the spoiled units do not reach the next food
  EXPECT_EQ(rec.s[Stock + 123], 1);
  EXPECT_EQ(rec.s[Stock + 124], 0);
  EXPECT_EQ(rec.s[Stock + 130], 9);
  EXPECT_EQ(rec.s[Stock + 181], 5);
  EXPECT_EQ(rec.s[StockBeforeAgeing + 5], 7);
  EXPECT_EQ(rec.s[StockBeforeAgeing + 130], 9);
  EXPECT_EQ(rec.s[Flag(kFlagFoodSpoiled)], 1);  // slot 122 held units
}

TEST(DayChangeStock, LastStageFlagOnlyWhenALastCountedSlotHeldUnits) {
  Record rec;
  rec.s[Stock + 1] = 2;    // moves to 2, the last counted slot, but does not leave it yet
  rec.s[Stock + 3] = 2;    // already past it
  rec.s[Stock + 204] = 3;  // a kind item holds nothing of its own; dropped
  CDayChange::AgeStock(rec.block);
  EXPECT_EQ(rec.s[Stock + 2], 2);
  EXPECT_EQ(rec.s[Stock + 4], 2);
  EXPECT_EQ(rec.s[Stock + 204], 0);
  EXPECT_EQ(rec.s[Flag(kFlagFoodSpoiled)], 0);
}

TEST(DayChangeStock, EveryFoodSlotMovesOnIsThrownAwayOrRaisesTheFlag) {
  // The food stock slots 0-123 one at a time, one unit each, against the lists of spoiled slots and last
  // counted slots of the food kinds.
  const std::set<int> spoiled = {5,  11, 19, 23, 27, 31, 35,  39,  47,  55,  63, 67,
                                 71, 75, 79, 87, 95, 101, 107, 111, 115, 119, 123};
  const std::set<int> lastCounted = {2,  8,  14, 22, 26, 30, 34,  38,  42,  50,  58, 66,
                                     70, 74, 78, 82, 90, 98, 104, 110, 114, 118, 122};
  for (int i = 0; i <= 123; ++i) {
    Record rec;
    rec.s[Stock + i] = 1;
    CDayChange::AgeStock(rec.block);
    int held = 0;
    for (int j = 0; j < kItemCount; ++j) held += rec.s[Stock + j];
    if (spoiled.count(i)) {
      EXPECT_EQ(held, 0) << "slot " << i << " is thrown away";
    } else {
      EXPECT_EQ(rec.s[Stock + i + 1], 1) << "slot " << i << " moves on";
      EXPECT_EQ(held, 1) << "slot " << i;
    }
    EXPECT_EQ(rec.s[Flag(kFlagFoodSpoiled)], lastCounted.count(i) ? 1 : 0) << "slot " << i;
  }
}

// ---- the whole day change on the game manager ----------------------------------------------------------

class DayChangeTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(app_.ok); }
  CGameManager& gm() { return app_.gm(); }
  int32_t& S(int i) { return gm().Slot(i); }
  float TrendValue(int i) { return SlotFloat(gm().Block().State, Trend + i); }
  void SetTrend(int i, float v) { SetSlotFloat(gm().Block().State, Trend + i, v); }
  // One decor page's variant with the given effect entries.
  void SetDecor(int page, int variant, int e0, int e1, int e2, int e3) {
    S(DecorChoice + page) = variant;
    const int e[4] = {e0, e1, e2, e3};
    for (int h = 0; h < 4; ++h) S(TrendCell(page, variant, h)) = e[h];
  }
  testing_support::HeadlessApp app_;
};

TEST_F(DayChangeTest, PaymentFlagOnDaysThreeThirteenTwentyThreeOnly) {
  for (int before : {2, 9, 12, 22, 11}) {
    S(DayCount) = before;
    gm().SetFlag(kFlagPaymentDue, 0);
    gm().AdvanceDay();
    const bool due = before + 1 == 3 || before + 1 == 13 || before + 1 == 23;
    EXPECT_EQ(S(Flag(kFlagPaymentDue)), due ? 1 : 0) << "new day " << before + 1;
  }
}

TEST_F(DayChangeTest, CalendarCountersQuestsAndPerDayFlags) {
  S(DayCount) = 41;
  S(TimeOfDay) = 2;
  S(ContestDaysLeft) = 1;
  S(ForecastDaysLeft) = 0;
  S(WeatherToday) = 2;
  S(WeatherAhead + 0) = 1;
  S(WeatherAhead + 1) = 0;
  S(WeatherAhead + 2) = 2;
  S(QuestProgress + 0) = 1;
  S(QuestProgress + 1) = 3;
  S(QuestProgress + 2) = 4;
  for (int f = 221; f <= 230; ++f) S(Flag(f)) = 1;
  S(Flag(218)) = 1;
  S(Flag(220)) = 1;
  S(Difficulty) = 0;
  for (int r = 0; r < kShopCount; ++r) S(RankPosition + r) = 14 - r;
  gm().AdvanceDay();
  EXPECT_EQ(S(DayCount), 42);
  EXPECT_EQ(S(TimeOfDay), 0);
  EXPECT_EQ(S(NewDay) & 0xFF, 1);
  EXPECT_EQ(S(ContestDaysLeft), 0);
  EXPECT_EQ(S(ForecastDaysLeft), 0);
  EXPECT_EQ(S(WeatherYesterday), 2);
  EXPECT_EQ(S(WeatherToday), 1);
  EXPECT_EQ(S(WeatherAhead + 0), 0);
  EXPECT_EQ(S(WeatherAhead + 1), 2);
  EXPECT_EQ(S(QuestProgress + 0), 2);
  EXPECT_EQ(S(QuestProgress + 1), 4);
  EXPECT_EQ(S(QuestProgress + 2), 4);  // back and waiting: unchanged
  for (int f = 221; f <= 230; ++f) EXPECT_EQ(S(Flag(f)), 0) << f;
  EXPECT_EQ(S(Flag(218)), 0);
  EXPECT_EQ(S(Flag(220)), 1);
  for (int r = 0; r < kShopCount; ++r) EXPECT_EQ(S(RankPositionBefore + r), 14 - r);
  EXPECT_EQ(S(MarketEvent), 4);
  EXPECT_EQ(S(Flag(kFlagMarketEventStarted)), 1);
  EXPECT_EQ(S(Ranking(0, 0)), 0);
}

TEST_F(DayChangeTest, EasiestDifficultyHasNoEventFourAndAnEventEndsOnItsDay) {
  S(DayCount) = 41;
  S(Difficulty) = -1;
  gm().SetFlag(kFlagMarketEventStarted, 0);
  gm().AdvanceDay();
  EXPECT_EQ(S(MarketEvent), 0);
  EXPECT_EQ(S(Flag(kFlagMarketEventStarted)), 0);
  S(Difficulty) = 0;
  S(DayCount) = 15;
  S(MarketEvent) = 1;
  gm().AdvanceDay();  // day 16: the event of days 13-15 is over
  EXPECT_EQ(S(MarketEvent), 0);
}

TEST_F(DayChangeTest, TrendsArePushedAwayByPositiveEntriesAndOnlyPulledBackByNegativeOnes) {
  struct Case {
    float before0, before1;
    int t[4];  // summed entries t(0)..t(3), put on decor page 0 variant 1
    float after0, after1;
  } cases[] = {
      {-3, 0, {-2, 0, 0, 0}, -3, 0},  // a negative entry does not push a trend already below zero
      {5, 0, {-2, 0, 0, 0}, 3, 0},    // ...but pulls a positive one back
      {19, 0, {2, 0, 0, 0}, 20, 0},   // kept within -20 to 20
      {-3, 0, {0, -1, 0, 0}, -2, 0},  // t(1) < 0 with Trend[0] < 0: AddTrend(0, +1)
      {3, 0, {0, -1, 0, 0}, 3, 0},    {0, 0, {0, 2, 0, 0}, -2, 0},  // t(1) > 0 pushes Trend[0] down
      {0, 4, {0, 0, -1, 0}, 0, 3},    {0, -4, {0, 0, -1, 0}, 0, -4},
      {0, -4, {0, 0, 0, -1}, 0, -3},  {0, 0, {0, 0, 1, 1}, 0, 0},  // up and down on the same day cancel
      {-20, 0, {0, 3, 0, 0}, -20, 0},
  };
  for (const Case& c : cases) {
    S(DayCount) = 30;
    for (int p = 0; p < 4; ++p) SetDecor(p, 0, 0, 0, 0, 0);
    SetDecor(0, 1, c.t[0], c.t[1], c.t[2], c.t[3]);
    SetTrend(0, c.before0);
    SetTrend(1, c.before1);
    gm().AdvanceDay();
    EXPECT_EQ(TrendValue(0), c.after0) << c.before0 << " " << c.t[0] << c.t[1];
    EXPECT_EQ(TrendValue(1), c.after1) << c.before1 << " " << c.t[2] << c.t[3];
  }
}

TEST_F(DayChangeTest, TrendsSumTheFourDecorPagesOfTheChosenVariants) {
  // The game's own table: walls variant 1 (+1 on effect 0) and shelves variant 1 (+1 on effect 0).
  gm().RebuildTrendTables();
  S(DecorChoice + 0) = 1;
  S(DecorChoice + 2) = 1;
  SetTrend(0, 0);
  gm().AdvanceDay();
  EXPECT_EQ(TrendValue(0), 2.0f);
}

TEST_F(DayChangeTest, RivalsAreRolledAfterTheShiftAndRankedWithoutTheNewDay) {
  // Every rival's newest day is rolled, but the ranking only reads columns 1-9: with the history of a new
  // game the rivals' order stays that of their starting rows whatever today's draws were.
  gm().StartNewGame();
  gm().AdvanceDay();
  EXPECT_EQ(S(RankPosition + 14), 0);  // 75318 per day
  EXPECT_EQ(S(RankPosition + 2), 1);   // 73210
  EXPECT_EQ(S(RankPosition + 0), 100);
  EXPECT_EQ(S(RankPositionBefore + 0), 100);
  EXPECT_EQ(S(Ranking(14, 1)), 75318);
  EXPECT_GE(S(Ranking(14, 0)), 70055);
}
