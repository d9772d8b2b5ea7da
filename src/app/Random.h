// The one random source of the game: MT19937 as published, seeded with 5489 on first use and never from
// the clock, so every run meets the same sequence. Callers reduce with `Random() % n`.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
uint32_t Random();
// Back to the state at program load (not seeded); for tests and for a fresh run in the same process.
void ResetRandom();
