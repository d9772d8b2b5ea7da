// The interior and prop textures of the shop (walls, floors, shelves, curtains in four decor variants, the
// fixed props) and the textures of our own models, painted procedurally and written as PNG. Night files are
// the day pictures in lamplight: darker and bluer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modelkit {

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Image(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 255) {}
  void Set(int x, int y, uint32_t argb);
  uint32_t Get(int x, int y) const;
};

struct TextureFile {
  std::string name;  // file name under DATA/XFile/
  Image image;
};

// Every texture the kit writes, in a fixed order.
std::vector<TextureFile> AllTextures();
bool WritePng(const std::string& path, const Image& image);

}  // namespace modelkit
