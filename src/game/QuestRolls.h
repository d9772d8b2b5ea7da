// The quest ranks and the roll made when an adventurer sets out: its fee, level and bonus table, and the
// outcome the departure draw decides (failure, success, great success).
#pragma once

#include <cstdint>

struct QuestRankRow {
  int32_t feeBase, feePerLevel, requiredLevel, bonus;
  int32_t expBase, expSuccess, expGreat;
};

namespace quest {

constexpr int kRankCount = 6;

const QuestRankRow& Rank(int rank);  // rank clamped to 0-5
// The outcome decided at departure: 0 failure, 1 success, 2 great success.
int DepartureResult(int level, int rank, int roll, int equipmentBonus);

}  // namespace quest
