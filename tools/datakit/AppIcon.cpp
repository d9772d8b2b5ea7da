// Painting the program's icon.
#include "AppIcon.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "Generator.h"

namespace datakit {

const std::vector<int>& AppIconSizes() {
  static const std::vector<int> sizes = {16, 24, 32, 48, 64, 128, 256};
  return sizes;
}

Canvas PaintAppIcon(int size) {
  Canvas c(size, size);
  const float k = size / 256.0f;  // drawn on a 256-unit grid
  auto u = [k](float v) { return v * k; };
  // The tile: dusk sky over a cobbled square, as the title's street.
  Canvas tile(size, size);
  tile.VerticalGradient(Rect{0, 0, size, size}, Rgba::Hex(0x5b4d9c), Rgba::Hex(0xf0a060));
  tile.FillRect(Rect{0, int(u(196)), size, size - int(u(196))}, Rgba::Hex(0xcfae7e));
  Canvas mask(size, size);
  mask.FillRoundRect(u(8), u(8), u(240), u(240), u(44), Rgba::Hex(0xffffff));
  tile.MaskBy(mask);
  c.Draw(tile, 0, 0);
  // The shop: cream wall, dark door, red roof, blue and white awning.
  c.FillRect(Rect{int(u(50)), int(u(112)), int(u(156)), int(u(92))}, Rgba::Hex(0xf6ead2));
  c.FillRect(Rect{int(u(114)), int(u(150)), int(u(30)), int(u(54))}, Rgba::Hex(0x5a3a24));
  c.FillPolygon({u(28), u(116), u(128), u(40), u(228), u(116)}, Rgba::Hex(0xd0482e));
  for (int i = 0; i < 6; ++i) {
    const Rgba stripe = i % 2 ? Rgba::Hex(0xffffff) : Rgba::Hex(0x3a78c0);
    c.FillRect(
        Rect{int(u(50 + i * 26)), int(u(116)), int(u(50 + (i + 1) * 26)) - int(u(50 + i * 26)), int(u(24))},
        stripe);
  }
  // The coin, bottom right.
  c.FillCircle(u(196), u(194), u(40), Rgba::Hex(0x8a5a10));
  c.FillCircle(u(196), u(194), u(34), Rgba::Hex(0xf2c040));
  c.StrokeEllipse(u(196), u(194), u(22), u(22), std::max(1.0f, u(6)), Rgba::Hex(0xc88a18));
  // An outline so the tile reads on light and dark panels alike.
  c.StrokeRoundRect(u(8), u(8), u(240), u(240), u(44), std::max(1.0f, u(4)), Rgba::Hex(0x2a2040, 160));
  return c;
}

void WriteAppIcons(const std::string& dir) {
  std::filesystem::create_directories(dir);
  for (int size : AppIconSizes()) {
    const std::vector<uint8_t> png = EncodePng(PaintAppIcon(size));
    const std::string path = dir + "/tembrow-" + std::to_string(size) + ".png";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(png.data(), 1, png.size(), f) != png.size()) {
      if (f) std::fclose(f);
      throw std::runtime_error("cannot write " + path);
    }
    std::fclose(f);
  }
}

}  // namespace datakit
