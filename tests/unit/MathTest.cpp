// The matrix product in the game's row-vector convention: the order of the factors, and every element bit
// for bit as GLM's own product gives it (the poses and the headless trace depend on the exact numbers).
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "gfx/Math.h"

namespace {

TEST(Math, MultiplyAppliesTheFirstFactorFirst) {
  // Scale by 2, then move by (1, 2, 3): the point (1, 1, 1) lands on (3, 4, 5).
  const platform::Mat4 m = gfx::Multiply(gfx::Scaling(2, 2, 2), gfx::Translation(1, 2, 3));
  const glm::vec3 p = gfx::TransformPoint({1, 1, 1}, m);
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 4);
  EXPECT_FLOAT_EQ(p.z, 5);
  const glm::vec3 q = gfx::TransformPoint({1, 1, 1}, gfx::Multiply(gfx::Translation(1, 2, 3), gfx::Scaling(2, 2, 2)));
  EXPECT_FLOAT_EQ(q.x, 4);
  EXPECT_FLOAT_EQ(q.z, 8);
}

TEST(Math, MultiplyGivesGlmsProductBitForBit) {
  std::mt19937 random(7);
  // Both signs and mixed magnitudes, so rounding differs between summation orders.
  std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
  std::uniform_int_distribution<int> exponent(-4, 4);
  int differingOrder = 0;
  for (int n = 0; n < 2000; ++n) {
    platform::Mat4 a, b;
    for (int i = 0; i < 16; ++i) {
      a.m[i] = std::ldexp(mantissa(random), exponent(random));
      b.m[i] = std::ldexp(mantissa(random), exponent(random));
    }
    const platform::Mat4 got = gfx::Multiply(a, b);
    const platform::Mat4 want = gfx::FromGlm(gfx::ToGlm(b) * gfx::ToGlm(a));
    ASSERT_EQ(std::memcmp(got.m, want.m, sizeof got.m), 0) << "case " << n;
    // The same sum added the other way round differs somewhere: the test can tell the order apart.
    for (int j = 0; j < 4; ++j) {
      for (int r = 0; r < 4; ++r) {
        const float* c = a.m + 4 * j;
        const float reversed = ((b.m[12 + r] * c[3] + b.m[8 + r] * c[2]) + b.m[4 + r] * c[1]) + b.m[r] * c[0];
        differingOrder += reversed != want.m[4 * j + r];
      }
    }
  }
  EXPECT_GT(differingOrder, 0);
}

}  // namespace
