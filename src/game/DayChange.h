// The day change: turns night into the next morning. In one fixed order it moves the calendar, the contest
// countdown and the weather queue, rolls the rivals' sales and ranks the fifteen shops, picks the market
// event, raises the payment flag, brings the adventurers one day further, moves the two trends and ages the
// food.
//
// The random draws happen in a fixed order (rival rows 1 to 14, then the weather queue); the generator's
// sequence is the same in every run, so that order is part of what a player meets.
#pragma once

#include <cstdint>

#include "save/SaveBlock.h"

class CGameManager;

class CDayChange {
 public:
  // The whole day change on the game manager's record (CGameManager::AdvanceDay forwards here).
  static void AdvanceDay(CGameManager& gm);

  // Its steps, public for tests.
  // Moves every shop's sales history one day older (column 9 is lost); the player's new day starts at 0.
  static void ShiftRanking(int32_t* state);
  // Column 0 of the rival rows 1 to 14 for the new day, scaled by the difficulty.
  static void RollRivalSales(int32_t* state);
  // RankPosition of all fifteen shops from the last nine days, and the player's shown rank.
  static void RankShops(int32_t* state);
  // The ranking's parts, shared with the guild's listing:
  // each shop's total over the last nine days (columns 1 to 9; rival 8's rounded down to thousands + 777);
  static void NineDayTotals(const int32_t* state, int32_t total[15]);
  // the exchange sort on "less than" of totals with their shops (equal totals keep their order);
  static void SortShops(int32_t total[15], int32_t shop[15]);
  // the rank number 100 - k shown for a player outside the first ten, or -1 when no step lies above.
  static int32_t RankBeyondTen(int32_t playerTotal, int32_t tenthTotal);
  // Food moves one slot on; the slot after the last fresh one is thrown away; equipment and sundries stay.
  static void AgeStock(SaveBlock& block);
  // The decor's trend entries of this day applied through AddTrend.
  static void MoveTrends(CGameManager& gm);

  // A rival's value under a difficulty: single-precision factors, product truncated.
  static int32_t ScaleForDifficulty(int32_t value, int32_t difficulty);
  // True for the days on which the periodic payment falls due (3, 13, 23, ...).
  static bool IsPaymentDay(int day) { return (day + 7) % 10 == 0; }
};
