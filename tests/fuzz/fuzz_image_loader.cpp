// Feeds arbitrary bytes to the image loader the textures are made with: the size read from the header, and
// the decode into a texture of a fixed size and of the image's own size, which must give exactly
// width x height RGBA pixels.
#include <cstdint>
#include <vector>

#include "gfx/TextureLoader.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  std::vector<uint8_t> rgba;
  if (gfx::DecodeTextureImage(bytes, 64, 32, 0xFF00FF00u, rgba)) Check(rgba.size() == 64u * 32u * 4u);
  int width = 0, height = 0;
  if (gfx::ReadImageSize(bytes, width, height)) {
    Check(width > 0 && height > 0);
    rgba.clear();
    if (gfx::DecodeTextureImage(bytes, width, height, 0, rgba))
      Check(rgba.size() == size_t(width) * height * 4);
  }
  return 0;
}
