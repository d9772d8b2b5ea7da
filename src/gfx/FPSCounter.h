// Frame-rate meter: the mean rate over the last ten frame intervals, read from the window system's clock.
#pragma once

#include <cstdint>

class CFPSCounter {
 public:
  CFPSCounter();
  virtual ~CFPSCounter() = default;
  // Frames per second over the last ten intervals; 0 when no time has passed since the previous sample.
  float Sample();

 private:
  static constexpr int kCount = 10;
  uint32_t last_ = 0;
  double intervals_[kCount] = {};
  double sum_ = 0.0;  // every listed interval except the oldest
};
