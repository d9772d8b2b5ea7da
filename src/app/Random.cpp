/*
 * Produces 32-bit numbers from one shared 624-word state, which is renewed in place once every
 * word has been handed out. The position also records whether a seed was set.
 */
#include "app/Random.h"

namespace {
constexpr int kWords = 624;
constexpr int kShift = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;

struct Generator {
  uint32_t word[kWords] = {};
  int position = kWords + 1;  // 625: not yet seeded
};

Generator& State() {
  static Generator generator;
  return generator;
}

void Twist(Generator& g) {
  for (int i = 0; i < kWords; ++i) {
    uint32_t y = (g.word[i] & kUpper) | (g.word[(i + 1) % kWords] & kLower);
    // Words already renewed feed later ones: at i = 227 the index (227 + 397) % 624 is 0.
    g.word[i] = g.word[(i + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
  }
  g.position = 0;
}
}  // namespace

void SeedRandom(uint32_t seed) {
  Generator& g = State();
  g.word[0] = seed;
  for (int i = 1; i < kWords; ++i) {
    g.word[i] = 1812433253u * (g.word[i - 1] ^ (g.word[i - 1] >> 30)) + static_cast<uint32_t>(i);
  }
  g.position = kWords;
}

uint32_t Random() {
  Generator& g = State();
  if (g.position >= kWords) {
    // Position 624 means seeded but used up, so an earlier explicit seed survives.
    if (g.position == kWords + 1) SeedRandom(5489u);
    Twist(g);
  }
  uint32_t y = g.word[g.position++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

void ResetRandom() { State().position = kWords + 1; }
