#include "gfx/TextureLoader.h"

#include <stb_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "gfx/Render.h"

namespace gfx {

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool ReadImageSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
  int channels = 0;
  if (bytes.empty()) return false;
  return stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels) != 0;
}

bool DecodeTextureImage(const std::vector<uint8_t>& bytes, int width, int height, uint32_t colourKey,
                        std::vector<uint8_t>& rgba) {
  if (bytes.empty() || width <= 0 || height <= 0) return false;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
  if (!pixels) return false;
  rgba.assign(size_t(width) * height * 4, 0);
  const int copyW = w < width ? w : width, copyH = h < height ? h : height;
  for (int y = 0; y < copyH; ++y) {
    std::memcpy(&rgba[size_t(y) * width * 4], &pixels[size_t(y) * w * 4], size_t(copyW) * 4);
  }
  stbi_image_free(pixels);
  if (colourKey != 0) {
    const uint8_t kr = (colourKey >> 16) & 0xFF, kg = (colourKey >> 8) & 0xFF, kb = colourKey & 0xFF,
                  ka = colourKey >> 24;
    for (size_t i = 0; i < rgba.size(); i += 4) {
      if (rgba[i] == kr && rgba[i + 1] == kg && rgba[i + 2] == kb && rgba[i + 3] == ka) {
        std::memset(&rgba[i], 0, 4);
      }
    }
  }
  return true;
}

bool CreateTextureFromFile(const std::string& file, int width, int height, uint32_t colourKey,
                           TextureRecord& out) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) return false;
  return CreateTextureFromBytes(bytes, width, height, colourKey, out);
}

bool CreateTextureFromBytes(const std::vector<uint8_t>& bytes, int width, int height, uint32_t colourKey,
                            TextureRecord& out) {
  CRender* render = CRender::Instance();
  platform::IRenderDevice* device = render ? render->Device() : nullptr;
  if (!device) return false;
  std::vector<uint8_t> rgba;
  if ((width <= 0 || height <= 0) && !ReadImageSize(bytes, width, height)) return false;
  if (!DecodeTextureImage(bytes, width, height, colourKey, rgba)) return false;
  platform::TextureHandle handle = device->CreateTexture(width, height, rgba.data());
  if (!handle) return false;
  out.texture = handle;
  out.width = float(width);
  out.height = float(height);
  return true;
}

}  // namespace gfx
