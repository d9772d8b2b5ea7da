/*
 * Paints each texture pixel by pixel: a painter lambda maps (x, y) to a packed ARGB value, Paint
 * runs it over the whole image and Set splits the value into bytes. Colours stay float Rgb on a
 * 0..255 scale until Pack clamps and rounds them. All variation comes from an integer hash of
 * coordinates and a seed, so the same calls give the same pictures. AllTextures collects the day
 * pictures first, then lists them, their Night copies and last the textures that have no night
 * copy. Nothing reaches the disk until WritePng is called for an image.
 */
#include "Textures.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace modelkit {

// Pixels outside the image are dropped. The bytes are stored in R, G, B, A order, the layout the
// PNG writer expects: 0xFF8C2A2A becomes 8C 2A 2A FF.
void Image::Set(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  p[0] = (argb >> 16) & 0xFF;
  p[1] = (argb >> 8) & 0xFF;
  p[2] = argb & 0xFF;
  p[3] = argb >> 24;
}

// Reverses the byte order of Set but has no bounds test, so x and y must lie inside the image.
uint32_t Image::Get(int x, int y) const {
  const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

bool WritePng(const std::string& path, const Image& image) {
  // Rows unfiltered, as the data kit writes its pictures: they decode in half the time.
  stbi_write_force_png_filter = 0;
  // The stride is width * 4 because rows are stored without padding. The library returns 0 on
  // failure.
  return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

namespace {

// Deterministic value noise.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  // Unsigned arithmetic wraps, so large or negative coordinates (cast by Rand) are well defined.
  // Changing a constant here changes every picture that uses noise.
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Uses the low 16 bits, so the result covers 0..1 with both ends possible; code that scales it to
// an index must allow for exactly 1.
float Rand(int x, int y, uint32_t seed) { return float(Hash(uint32_t(x), uint32_t(y), seed) & 0xFFFF) / 65535.0f; }
// Blends the hashed values of the four surrounding lattice points, so the result stays in 0..1.
// The factor a caller puts on x sets the feature size: x * 0.05 reaches a new lattice point every
// 20 pixels. floor, unlike a plain cast, keeps fx and fy in 0..1 for negative input too.
float Noise(float x, float y, uint32_t seed) {
  const int xi = int(std::floor(x)), yi = int(std::floor(y));
  const float fx = x - xi, fy = y - yi;
  // The smoothstep curve has zero slope at both ends, which hides the lattice lines; fx = 0.25
  // gives 0.0625 * 2.5 = 0.156.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = Rand(xi, yi, seed), b = Rand(xi + 1, yi, seed), c = Rand(xi, yi + 1, seed), d = Rand(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

struct Rgb {
  float r, g, b;
};
Rgb Hex(uint32_t c) { return {float((c >> 16) & 0xFF), float((c >> 8) & 0xFF), float(c & 0xFF)}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float s) { return {a.r * s, a.g * s, a.b * s}; }
uint32_t Pack(Rgb c, float alpha = 255) {
  auto q = [](float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
  return q(alpha) << 24 | q(c.r) << 16 | q(c.g) << 8 | q(c.b);
}

// f must return packed ARGB. It is called once for every pixel, row by row, so the white fill from
// the Image constructor is fully overwritten.
template <class F>
Image Paint(int w, int h, F f) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.Set(x, y, f(x, y));
  }
  return img;
}

// Wood planks running along x (boards `rows` high), with grain and seams.
Image Planks(int size, Rgb base, Rgb dark, int rows, uint32_t seed) {
  return Paint(size, size, [&](int x, int y) {
    // Kept as a float so that row counts which do not divide the size still fill it: 128 / 6 gives
    // rows of 21.33 pixels.
    const float rowH = float(size) / rows;
    const int row = int(y / rowH);
    const float inRow = std::fmod(float(y), rowH);
    // Each row is shifted by its own random amount, so the end joints of neighbouring rows do not
    // line up.
    const float offset = Rand(row, 0, seed) * size;
    const float boardLen = size * 0.5f;
    const float along = std::fmod(x + offset, boardLen);
    // One brightness per board, 0.85..1.15, looked up by row and board number. The separate seed
    // keeps it independent of the row offset.
    const float shade = 0.85f + 0.3f * Rand(row, int((x + offset) / boardLen), seed + 1);
    // Low frequency along x and high across y stretches the noise into streaks along the board.
    // The weights add up to 0.5, so the colour never goes more than halfway to dark.
    const float grain = Noise(x * 0.05f, y * 0.6f, seed + 2) * 0.35f + Noise(x * 0.2f, y * 1.5f, seed + 3) * 0.15f;
    Rgb c = Scale(Mix(base, dark, grain), shade);
    // Replaces the grain colour on seams. With rows of 32 pixels, the first two lines of each row
    // are dark.
    if (inRow < 1.5f || along < 1.5f) c = Scale(dark, 0.6f);
    return Pack(c);
  });
}

// Plaster with a soft mottle and, for the variants, a pattern.
Image Plaster(int size, Rgb base, Rgb accent, int pattern, uint32_t seed) {
  return Paint(size, size, [&](int x, int y) {
    const float n = Noise(x * 0.04f, y * 0.04f, seed) * 0.6f + Noise(x * 0.15f, y * 0.15f, seed + 1) * 0.4f;
    // n is within 0..1, so brightness varies between 0.9 and 1.05.
    Rgb c = Scale(base, 0.9f + 0.15f * n);
    switch (pattern) {
      case 1:  // vertical stripes
        // At size 256 the stripes are 32 pixels wide and the even ones are tinted.
        if ((x / (size / 8)) % 2 == 0) c = Mix(c, accent, 0.35f);
        break;
      case 2: {  // diamonds
        const int s = size / 4;
        const int dx = std::abs((x % s) - s / 2), dy = std::abs((y % s) - s / 2);
        // A Manhattan distance gives the diamond shape: at size 256, cells are 64 pixels and a
        // diamond reaches less than 16 pixels from the cell centre.
        if (dx + dy < s / 4) c = Mix(c, accent, 0.5f);
        break;
      }
      case 3:  // stone blocks
        // At size 256, courses are 64 high and blocks 128 wide. Odd courses shift by 64, half a
        // block, which gives the brick bond. The joints are two pixels wide.
        if (y % (size / 4) < 2 || (x + ((y / (size / 4)) % 2) * size / 4) % (size / 2) < 2) c = Scale(accent, 0.7f);
        else c = Mix(c, accent, 0.2f * Rand(x / 16, y / 16, seed));
        break;
      default:
        break;
    }
    return Pack(c);
  });
}

// Wainscot: vertical boards with a rail.
Image Wainscot(int size, Rgb base, Rgb dark, uint32_t seed) {
  return Paint(size, size, [&](int x, int y) {
    // The frequencies are swapped compared with Planks, so the grain runs vertically.
    const float grain = Noise(x * 0.6f, y * 0.05f, seed) * 0.4f;
    Rgb c = Mix(base, dark, grain);
    if (x % (size / 6) < 2) c = Scale(dark, 0.6f);
    // Drawn after the board seams so that the rails run across them unbroken. At size 128 these
    // are rows 0..11 and 121..127.
    if (y < size / 10 || y > size - size / 16) c = Scale(dark, 0.8f);
    return Pack(c);
  });
}

Image Tiles(int size, Rgb a, Rgb b, int count, uint32_t seed) {
  return Paint(size, size, [&](int x, int y) {
    const int s = size / count;
    // The parity of column plus row gives the checkerboard.
    const bool odd = ((x / s) + (y / s)) % 2;
    Rgb c = odd ? a : b;
    c = Scale(c, 0.9f + 0.15f * Noise(x * 0.1f, y * 0.1f, seed));
    // The joint occupies the first two columns and rows of each tile, in a darkened blend of both
    // tile colours.
    if (x % s < 2 || y % s < 2) c = Scale(Mix(a, b, 0.5f), 0.55f);
    return Pack(c);
  });
}

Image Carpet(int size, Rgb base, Rgb border, Rgb motif, uint32_t seed) {
  return Paint(size, size, [&](int x, int y) {
    const int edge = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
    Rgb c = base;
    if (edge < size / 10) c = border;
    else if (edge < size / 10 + 3) c = motif;
    else {
      const int cx = x - size / 2, cy = y - size / 2;
      if (std::abs(cx) + std::abs(cy) < size / 5) c = motif;
    }
    // Applied last so that border, motif and field share one weave.
    c = Scale(c, 0.9f + 0.15f * Noise(x * 0.5f, y * 0.5f, seed));
    return Pack(c);
  });
}

Image Curtain(int size, Rgb base, Rgb trim, uint32_t seed) {
  return Paint(size, size, [&](int x, int y) {
    // The angle runs through 10 pi across the width, giving five whole folds, so the left and
    // right edges meet in the same phase. Brightness swings between 0.5 and 1.
    const float fold = 0.75f + 0.25f * std::sin(float(x) / size * 3.14159f * 10.0f);
    Rgb c = Scale(base, fold * (0.95f + 0.1f * Noise(x * 0.3f, y * 0.05f, seed)));
    if (y > size - size / 8) c = trim;
    return Pack(c);
  });
}

// A picture inside a frame on a background: used for the small props.
Image Framed(int size, Rgb back, Rgb frame, uint32_t seed, int kind) {
  return Paint(size, size, [&](int x, int y) {
    Rgb c = Scale(back, 0.9f + 0.15f * Noise(x * 0.2f, y * 0.2f, seed));
    const int b = size / 12;
    if (x < b || y < b || x >= size - b || y >= size - b) c = frame;
    const int cx = x - size / 2, cy = y - size / 2;
    switch (kind) {
      case 1:  // clock face with hands at ten past ten
        if (cx * cx + cy * cy < (size / 3) * (size / 3)) c = Hex(0xF4EEDC);
        // Compares squared distances, so the ring needs no square root. At size 64 it spans radii
        // of about 19.4 to 22.5 pixels.
        if (std::abs(cx * cx + cy * cy - (size / 3) * (size / 3)) < size) c = frame;
        // Rows count downwards, so negative cy is above the centre and this hand points straight
        // up.
        if (std::abs(cx) < 2 && cy < 0 && cy > -size / 4) c = Hex(0x202020);
        if (std::abs(cy + cx / 2) < 2 && cx > 0 && cx < size / 5) c = Hex(0x202020);
        // Twelve marks 30 degrees apart, each a 3 x 3 dot just inside the ring.
        for (int h = 0; h < 12; ++h) {
          const float a = h * 3.14159f / 6;
          const int hx = int(std::cos(a) * size * 0.28f), hy = int(std::sin(a) * size * 0.28f);
          if (std::abs(cx - hx) < 2 && std::abs(cy - hy) < 2) c = Hex(0x303030);
        }
        break;
      case 2:  // gold bands (chest)
        if (std::abs(cx) < size / 14 || std::abs(cy) < size / 14) c = Hex(0xD8B040);
        if (cx * cx + cy * cy < (size / 10) * (size / 10)) c = Hex(0x8A6A10);
        break;
      case 3:  // keys of the register
        // The odd cells of a grid in the lower half become keys; at size 64 a cell is 10 x 8
        // pixels.
        if (y > size / 2 && (x / (size / 6)) % 2 == 1 && (y / (size / 8)) % 2 == 1) c = Hex(0xEDE3C8);
        break;
      default:
        break;
    }
    return Pack(c);
  });
}

// Book spines in colours.
Image Books(int size, uint32_t seed, Rgb tint) {
  const uint32_t palette[] = {0x8C2A2A, 0x2A4C8C, 0x2E7A3A, 0x7A5A2A, 0x5A2A7A, 0xA87A2A, 0x2A6A6A};
  return Paint(size, size, [&](int x, int y) {
    int edge = 0, k = 0;
    // The walk restarts at the left for every pixel and depends only on x and the seed, so a
    // column gets the same spine in each row.
    while (edge + 8 <= x) {
      edge += 8 + int(Rand(k, 0, seed) * 10);
      ++k;
    }
    // The modulus must equal the number of palette entries.
    Rgb c = Mix(Hex(palette[Hash(k, 1, seed) % 7]), tint, 0.15f);
    if (x - edge < 1) c = Scale(c, 0.5f);
    if (std::abs(y - size / 4) < 2 || std::abs(y - size * 3 / 4) < 2) c = Hex(0xD8C070);
    return Pack(Scale(c, 0.9f + 0.1f * Noise(x * 0.5f, y * 0.5f, seed)));
  });
}

Image Staves(int size, Rgb wood, Rgb band, uint32_t seed) {
  return Paint(size, size, [&](int x, int y) {
    // x / (size / 8) is the stave number, so the random part is constant within a stave while the
    // noise adds fine vertical grain.
    Rgb c = Scale(wood, 0.85f + 0.25f * Rand(x / (size / 8), 0, seed) + 0.1f * Noise(x * 0.3f, y * 0.05f, seed));
    if (x % (size / 8) < 2) c = Scale(wood, 0.55f);
    if (std::abs(y - size / 5) < size / 20 || std::abs(y - size * 4 / 5) < size / 20) c = band;
    return Pack(c);
  });
}

// Works on a copy and leaves alpha alone. Blue is reduced least and lifted by 10: white becomes
// (127, 140, 214) and black (0, 0, 10).
Image Night(const Image& day) {
  Image out = day;
  for (size_t i = 0; i < out.rgba.size(); i += 4) {
    out.rgba[i] = uint8_t(out.rgba[i] * 0.50f);
    out.rgba[i + 1] = uint8_t(out.rgba[i + 1] * 0.55f);
    out.rgba[i + 2] = uint8_t(std::min(255.0f, out.rgba[i + 2] * 0.80f + 10));
  }
  return out;
}

// Variant 0 keeps the base name and v = 1 gives "_02". The fixed "0" suits a single digit, so v
// must stay below 9.
std::string Variant(const std::string& base, int v) { return v == 0 ? base : base + "_0" + std::to_string(v + 1); }

}  // namespace

std::vector<TextureFile> AllTextures() {
  std::vector<TextureFile> day;
  // Decor pages: walls and door (0), floor (1), shelves (2), curtains (3), each in four variants.
  const uint32_t wall[4] = {0xE8DCC0, 0xD8E4D0, 0xE8D0D8, 0xCFC6B8};
  const uint32_t wallAccent[4] = {0xC8B890, 0xA8C8A0, 0xC89AA8, 0x8E8676};
  const uint32_t wood[4] = {0xA87848, 0x8A5A34, 0xC09868, 0x6A4A3A};
  for (int v = 0; v < 4; ++v) {
    // v also selects the plaster pattern: 0 plain, 1 stripes, 2 diamonds, 3 stone blocks.
    day.push_back({Variant("heya_kabe_01", v), Plaster(256, Hex(wall[v]), Hex(wallAccent[v]), v, 11 + v)});
  }
  for (int v = 0; v < 4; ++v) {
    day.push_back({Variant("heya_kabe_02", v), Wainscot(128, Hex(wood[v]), Scale(Hex(wood[v]), 0.6f), 21 + v)});
  }
  for (int v = 0; v < 4; ++v) {
    // Taking the next wood gives the door a different colour from the wainscot of the same
    // variant; variant 3 wraps round to wood[0].
    day.push_back({Variant("heya_tobira_01", v), Planks(128, Hex(wood[(v + 1) % 4]), Scale(Hex(wood[(v + 1) % 4]), 0.55f), 6, 31 + v)});
  }
  const uint32_t floorA[4] = {0xB08860, 0xA0A0A8, 0x9A6A48, 0xC8B898};
  for (int v = 0; v < 4; ++v) {
    if (v == 1) {
      day.push_back({Variant("heya_yuka_01", v), Tiles(256, Hex(0xB8B8C0), Hex(0x8C8C98), 4, 41)});
    } else if (v == 3) {
      day.push_back({Variant("heya_yuka_01", v), Tiles(256, Hex(0xE8DCC4), Hex(0x7A5A3A), 8, 43)});
    } else {
      day.push_back({Variant("heya_yuka_01", v), Planks(256, Hex(floorA[v]), Scale(Hex(floorA[v]), 0.6f), 8, 41 + v)});
    }
  }
  const uint32_t rug[4] = {0x8C2A2A, 0x2A4C7A, 0x3A6A3A, 0x6A3A7A};
  for (int v = 0; v < 4; ++v) {
    day.push_back({Variant("heya_yuka_02", v), Carpet(128, Hex(rug[v]), Hex(0xD8B860), Scale(Hex(rug[v]), 1.5f), 51 + v)});
  }
  for (int v = 0; v < 4; ++v) {
    day.push_back({Variant("item_tana_01", v), Planks(128, Hex(wood[(v + 2) % 4]), Scale(Hex(wood[(v + 2) % 4]), 0.6f), 4, 61 + v)});
  }
  const uint32_t cloth[4] = {0xB03A3A, 0x3A7AB0, 0xD8C8A0, 0x5A8A4A};
  for (int v = 0; v < 4; ++v) {
    // Numbered from v + 1 directly, so the first variant is katen_01.
    day.push_back({"katen_0" + std::to_string(v + 1), Curtain(128, Hex(cloth[v]), Hex(0xE0C060), 71 + v)});
  }
  // Fixed props.
  day.push_back({"heya_komono_01", Framed(64, Hex(0x6A8AB0), Hex(0x4A3A2A), 81, 0)});
  day.push_back({"heya_taru", Staves(128, Hex(0x9A6A3A), Hex(0x5A5A60), 82)});
  day.push_back({"hon_01", Books(128, 83, Hex(0x804040))});
  day.push_back({"hon_02", Books(128, 84, Hex(0x404080))});
  day.push_back({"hon_03", Books(128, 85, Hex(0x408040))});
  day.push_back({"rezi_02", Planks(64, Hex(0x7A4A2A), Hex(0x4A2A1A), 4, 86)});
  day.push_back({"rezi_01", Framed(64, Hex(0x8A8A90), Hex(0x4A4A50), 87, 3)});
  day.push_back({"tana_01", Planks(128, Hex(0x8A5A34), Hex(0x4A2E1A), 5, 88)});
  day.push_back({"kobako_01", Planks(64, Hex(0xC09A60), Hex(0x7A5A30), 3, 89)});
  day.push_back({"takarabako_01", Framed(64, Hex(0x8A3A2A), Hex(0x5A2A1A), 90, 2)});
  day.push_back({"tokei_01", Framed(64, Hex(0x6A4A2A), Hex(0x4A2A1A), 91, 1)});
  day.push_back({"heya_mado_01", Paint(64, 64, [](int x, int y) {
                   const bool bar = x % 32 < 3 || y % 32 < 3;
                   const float sky = 0.6f + 0.4f * float(y) / 64;
                   return bar ? Pack(Hex(0x5A3A22)) : Pack(Mix(Hex(0xD0E8F8), Hex(0x9AC0E0), sky));
                 })});
  day.push_back({"kabin_01", Staves(64, Hex(0x4A7AB0), Hex(0xE0E0F0), 92)});
  day.push_back({"kami_01", Framed(64, Hex(0xF0ECE0), Hex(0xC8C0A8), 93, 0)});

  // The extension is added here, after the night suffix: heya_taru gives heya_taru.bxa and
  // heya_taru_ni.bxa. WritePng stores PNG data whatever the extension.
  std::vector<TextureFile> out;
  for (const TextureFile& t : day) out.push_back({t.name + ".bxa", t.image});
  for (const TextureFile& t : day) out.push_back({t.name + "_ni.bxa", Night(t.image)});

  // Textures of our own models (not interior slots).
  out.push_back({"cr_kage_01_tex.bxa", Paint(64, 64, [](int x, int y) {
                   // 31.5 is the middle of pixels 0..63, which keeps the spot symmetric.
                   const float dx = (x - 31.5f) / 32, dy = (y - 31.5f) / 32;
                   const float d = std::sqrt(dx * dx + dy * dy);
                   // Alpha falls from 150 at the centre to 0 at the rim; d = 0.5 gives 112.5,
                   // stored as 113. The corners, with d >= 1, are fully transparent.
                   const float a = d >= 1 ? 0 : 150 * (1 - d * d);
                   return Pack(Hex(0x141020), a);
                 })});
  out.push_back({"heya_bk_tex.bxa", Paint(256, 128, [](int x, int y) {
                   // Sky over a row of houses.
                   Rgb c = Mix(Hex(0x8EC8F0), Hex(0xD8ECF8), float(y) / 128);
                   const int house = x / 32;
                   // Looked up by house number, so all 32 columns of a house share a roof height
                   // between 40 and 70.
                   const int roof = 40 + int(Rand(house, 0, 95) * 30);
                   const int mid = x % 32;
                   // The offset is 0 at mid = 16 and 8 at mid = 0, which forms the gable.
                   if (y > roof + std::abs(mid - 16) / 2) {
                     // Takes 0 to 3 steps of 16 from each channel. The smallest channel, 0xA8,
                     // stays at 0x78 or more, so no borrow spills into its neighbour.
                     c = Hex(0xD8C8A8 - (Hash(house, 1, 96) % 4) * 0x101010);
                     if (y < roof + 12) c = Hex(0xA04A3A);
                     if (y > roof + 24 && (mid % 10 > 3 && mid % 10 < 8) && (y % 20 > 6 && y % 20 < 14)) c = Hex(0x4A6A8A);
                   }
                   return Pack(c);
                 })});
  out.push_back({"heya_gaibu_tex.bxa", Tiles(128, Hex(0xA8A098), Hex(0x908880), 8, 97)});
  return out;
}

}  // namespace modelkit
