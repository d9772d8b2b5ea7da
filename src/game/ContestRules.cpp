#include "game/ContestRules.h"

namespace contest {

int32_t ScaleForDifficulty(int32_t total, int32_t difficulty) {
  float factor;
  if (difficulty < 0) {
    factor = 0.7f;
  } else if (difficulty == 1) {
    factor = 1.1f;
  } else if (difficulty == 2) {
    factor = 1.5f;
  } else {
    return total;
  }
  // A double holds the product of an int32 and a float exactly; rounding it to a float first would turn
  // 13999.9998 into 14000.
  return static_cast<int32_t>(static_cast<double>(total) * static_cast<double>(factor));
}

}  // namespace contest
