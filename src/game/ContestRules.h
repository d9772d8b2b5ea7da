// The sales contest's difficulty rule, shared by the guild's contest board (the quota) and the contest
// result (the rival's total): one rule, so the quota the board promises is the total the result judges by.
#pragma once

#include <cstdint>

namespace contest {

// A total under the difficulty: below 0 it takes the single-precision factor 0.7 (0.699999988), at 1 the
// factor 1.1 (1.10000002), at 2 the factor 1.5; at 0 it stays. The product is taken exactly and truncated,
// so 20000 on the easiest difficulty is 13999, not 14000.
int32_t ScaleForDifficulty(int32_t total, int32_t difficulty);

}  // namespace contest
