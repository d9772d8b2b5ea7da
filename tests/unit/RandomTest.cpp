/*
 * Checks that the game's generator yields the standard MT19937 sequence, draw for draw, so tests
 * can predict its draws with std::mt19937.
 */
#include <gtest/gtest.h>

#include <random>

#include "app/Random.h"
#include "support/HeadlessApp.h"

TEST(RandomTest, UnseededGeneratorUsesTheDefaultSeed) {
  ResetRandom();
  EXPECT_EQ(Random(), 3499211612u);
  EXPECT_EQ(Random(), 581869302u);
  EXPECT_EQ(Random(), 3890346734u);
}

TEST(RandomTest, MatchesTheReferenceTwisterOverSeveralRegenerations) {
  for (uint32_t seed : {1u, 5489u, 0xDEADBEEFu}) {
    SeedRandom(seed);
    std::mt19937 reference(seed);
    // 2000 draws outrun the 624-word state three times, after draws 624, 1248 and 1872.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(Random(), reference()) << "seed " << seed << " draw " << i;
  }
}

TEST(RandomTest, StartUpDiscardsOneDraw) {
  testing_support::HeadlessApp app;
  ASSERT_TRUE(app.ok);
  EXPECT_EQ(Random(), 581869302u);  // the second output of the default sequence
}
