/*
 * Halves one texture level on the CPU; the byte steps are worked out once per call, so one loop
 * serves sides of one as well.
 */
#include "platform/sdl/MipChain.h"

#include <cstddef>

namespace platform::sdl {
namespace {
inline unsigned Average(unsigned a, unsigned b) { return (a + b + 1) >> 1; }
}  // namespace

bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// src must not point into out, which is resized before src is read.
void HalveLevel(const uint8_t* src, int w, int h, std::vector<uint8_t>& out) {
  const int nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
  // A step of 0 pairs a texel with itself, and Average(a, a) is a.
  const int dx = w > 1 ? 4 : 0;                        // bytes to the right-hand texel of a pair
  const size_t dy = h > 1 ? size_t(w) * 4 : 0;         // bytes to the lower row of a pair
  const size_t rowStep = h > 1 ? 2 * size_t(w) * 4 : size_t(w) * 4;
  out.resize(size_t(nw) * nh * 4);
  uint8_t* o = out.data();
  for (int y = 0; y < nh; ++y) {
    const uint8_t* top = src + size_t(y) * rowStep;
    const uint8_t* bottom = top + dy;
    for (int x = 0; x < nw; ++x) {
      const int at = x * (w > 1 ? 8 : 4);
      for (int c = 0; c < 4; ++c) {
        // Rounding at both stages matters: 0, 1 over 0, 0 gives 1 and 0, then 1, where one rounded
        // mean of the four gives 0.
        const unsigned upper = Average(top[at + c], top[at + dx + c]);
        const unsigned lower = Average(bottom[at + c], bottom[at + dx + c]);
        *o++ = uint8_t(Average(upper, lower));
      }
    }
  }
}

}  // namespace platform::sdl
