/*
 * Averages the last ten frame intervals, with sum_ carrying nine of them from one sample to the
 * next.
 */
#include "gfx/FPSCounter.h"

#include "app/Services.h"

namespace {
uint32_t Now() {
  platform::IWindowSystem* window = services::Get().window;
  return window ? window->Milliseconds() : 0;
}
}  // namespace

CFPSCounter::CFPSCounter() { last_ = Now(); }

float CFPSCounter::Sample() {
  uint32_t now = Now();
  double interval = static_cast<double>(now - last_);
  last_ = now;
  if (interval == 0.0) return 0.0f;
  for (int i = 0; i + 1 < kCount; ++i) intervals_[i] = intervals_[i + 1];
  intervals_[kCount - 1] = interval;
  double average = (sum_ + interval) / kCount;
  float result = average == 0.0 ? 0.0f : static_cast<float>(1000.0 / average);
  // With steady intervals of 20 ms, 180 + 20 = 200 gives a mean of 20 and a rate of 50; dropping
  // the oldest leaves 180 again.
  sum_ = sum_ + interval - intervals_[0];
  return result;
}
