// Mip levels of an RGBA8 texture worked out on the CPU, texel for texel as the driver's glGenerateMipmap
// makes them on Mesa llvmpipe (a linear blit of each level to half its size: the two texels of a row
// averaged rounding up, then the two rows' results the same way), so that building a chain costs no blit
// shader and no wait for the rasteriser per level. Only for sides that are powers of two: every texel of a
// level then comes from exactly two by two texels of the one above (a side of one stays one).
#pragma once

#include <cstdint>
#include <vector>

namespace platform::sdl {

bool PowerOfTwo(int n);
// The level below `src` (w x h RGBA8, rows packed): max(w / 2, 1) x max(h / 2, 1) texels into `out`.
void HalveLevel(const uint8_t* src, int w, int h, std::vector<uint8_t>& out);

}  // namespace platform::sdl
