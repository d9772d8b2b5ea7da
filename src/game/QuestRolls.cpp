/*
 * Looks up a quest rank's row and turns a departure roll into an outcome by comparing it with two
 * thresholds, where lower rolls are better.
 */
#include "game/QuestRolls.h"

#include <algorithm>

namespace quest {
namespace {

constexpr QuestRankRow kRanks[kRankCount] = {
    {300, 20, 1, 10, 100, 50, 100},  {500, 30, 3, 7, 200, 100, 200},   {1000, 30, 5, 5, 300, 200, 300},
    {2000, 40, 8, 3, 500, 300, 500}, {3000, 80, 11, 1, 800, 500, 800}, {5000, 100, 15, 0, 1200, 800, 1200},
};

}  // namespace

const QuestRankRow& Rank(int rank) { return kRanks[std::clamp(rank, 0, kRankCount - 1)]; }

// The great success test comes first because its range lies at the low end of the success range.
// Level 5, rank 2, q 10: below 5 + 5 + 0 + 20 = 30 gives 2, 30 to 59 gives 1, 60 and up gives 0.
// Each level above the requirement adds 2 to the first limit and 5 to the second.
int DepartureResult(int level, int rank, int roll, int q) {
  const QuestRankRow& r = Rank(rank);
  const int e = r.requiredLevel, d = r.bonus;
  if (level < e) return 0;
  if (roll < d + q / 2 + (level - e) * 2 + 20) return 2;
  if (roll < (level - e) * 5 + q + 50) return 1;
  return 0;
}

}  // namespace quest
