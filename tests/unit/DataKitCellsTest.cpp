// Cells the game cuts from the generated sheets must hold a picture: a cell left empty (a layout typo, a
// caption painted elsewhere) would show nothing in the game. The rectangles are the game's own, as listed in
// data/manifest.tsv and in the sheets' layout tables.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
};

const Picture& Load(const std::string& path) {
  static std::map<std::string, Picture> cache;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  Picture p;
  int n = 0;
  std::string file = std::string(TEMBROW_BUILD_DIR) + "/" + path;
  unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 4);
  if (data) {
    p.rgba.assign(data, data + size_t(p.w) * p.h * 4);
    stbi_image_free(data);
  }
  return cache[path] = p;
}

// Share of the cell's pixels that are at least half opaque.
double Ink(const Picture& p, int x, int y, int w, int h) {
  int ink = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) ink += p.rgba[(size_t(yy) * p.w + xx) * 4 + 3] >= 128;
  return double(ink) / (w * h);
}

struct Cells {
  const char* file;
  int x, y, w, h;   // the first cell
  int n, dx, dy;    // how many cells and their step
  double minInk;    // least share of opaque pixels a cell must have
};

// Captions and icons on transparent ground need only a little ink; panels and pictures are mostly opaque.
const Cells kCells[] = {
    {"DATA/Sprite/TitleParts.pxa", 0, 0, 420, 256, 1, 0, 0, 0.5},        // logo
    {"DATA/Sprite/TitleParts.pxa", 420, 96, 280, 96, 4, 0, 96, 0.5},     // highlighted plates
    {"DATA/Sprite/TitleParts.pxa", 700, 96, 280, 96, 4, 0, 96, 0.5},     // plates
    {"DATA/Sprite/TitleParts.pxa", 0, 320, 210, 64, 4, 0, 64, 0.08},     // highlighted labels
    {"DATA/Sprite/TitleParts.pxa", 210, 320, 210, 64, 4, 0, 64, 0.08},   // labels
    {"DATA/Sprite/TitleParts.pxa", 0, 576, 384, 192, 1, 0, 0, 0.8},      // quit panel
    {"DATA/Sprite/TitleParts.pxa", 420, 480, 124, 48, 2, 0, 48, 0.6},    // yes
    {"DATA/Sprite/TitleParts.pxa", 548, 480, 124, 48, 2, 0, 48, 0.6},    // no
    {"DATA/Sprite/Calendar.pxa", 0, 0, 160, 48, 8, 0, 48, 0.8},          // month strips
    {"DATA/Sprite/Calendar.pxa", 160, 64, 40, 40, 3, 40, 0, 0.5},        // weather
    {"DATA/Sprite/clock.pxa", 512, 0, 256, 28, 10, 0, 28, 0.9},          // guild gauge rows
    {"DATA/Sprite/clock.pxa", 512, 280, 22, 28, 10, 22, 0, 0.1},         // guild level digits
    {"DATA/Sprite/clock.pxa", 0, 352, 216, 54, 1, 0, 0, 0.8},            // payment panel
    {"DATA/Sprite/name_pr.pxa", 0, 0, 192, 40, 4, 192, 0, 0.7},          // plates, first row
    {"DATA/Sprite/name_pr.pxa", 0, 280, 192, 40, 4, 192, 0, 0.7},        // plates, last row
    {"DATA/Sprite/k_icon.pxa", 0, 0, 32, 32, 4, 32, 0, 0.1},
    {"DATA/Sprite/Emotion.pxa", 0, 0, 192, 192, 12, 192, 0, 0.005},       // emotion 1, cells 0-11
    {"DATA/Sprite/Emotion.pxa", 0, 384, 192, 192, 9, 192, 0, 0.005},      // emotion 3, cells 0-8
    {"DATA/Sprite/Emotion.pxa", 0, 576, 192, 192, 10, 192, 0, 0.005},     // emotion 4, cells 0-9
    {"DATA/Sprite/Emotion.pxa", 0, 1152, 192, 192, 12, 192, 0, 0.005},    // emotion 7, cells 0-11
    {"DATA/Sprite/Face1.pxa", 0, 0, 512, 272, 4, 512, 0, 0.15},
    {"DATA/Sprite/Face1.pxa", 0, 816, 512, 272, 4, 512, 0, 0.15},
    {"DATA/Sprite/Face13.pxa", 0, 0, 512, 272, 3, 0, 272, 0.15},          // characters 6, 13, 14
    {"DATA/Sprite/Face13.pxa", 1536, 0, 512, 272, 3, 0, 272, 0.15},
    {"DATA/Sprite/Face.pxa", 0, 0, 512, 272, 6, 0, 272, 0.15},            // 3 characters x 2 rows
    {"DATA/Sprite/Face.pxa", 3584, 0, 512, 272, 6, 0, 272, 0.15},
    {"DATA/Sprite/SkipPrologue.pxa", 0, 0, 384, 194, 1, 0, 0, 0.8},
    {"DATA/Sprite/SkipPrologue.pxa", 0, 194, 148, 40, 2, 148, 0, 0.7},
    {"DATA/Sprite/DifficultyParts.pxa", 0, 120, 200, 48, 4, 0, 48, 0.08},
    {"DATA/Sprite/ChapterParts.pxa", 0, 0, 680, 512, 1, 0, 0, 0.8},
    {"DATA/Sprite/ChapterParts.pxa", 680, 0, 560, 80, 7, 0, 80, 0.05},
    {"DATA/Sprite/ChapterParts.pxa", 1240, 0, 118, 40, 7, 0, 40, 0.6},
    {"DATA/Sprite/ChapterChara.pxa", 0, 0, 400, 600, 6, 400, 0, 0.4},
    {"DATA/Sprite/ChapterChara.pxa", 0, 600, 400, 600, 1, 0, 0, 0.4},
    {"DATA/Sprite/GalleryCG.pxa", 0, 0, 192, 144, 4, 0, 144, 0.95},      // thumbnails, first column
    {"DATA/Sprite/GalleryCG.pxa", 576, 0, 192, 144, 4, 0, 144, 0.95},    // last column
    {"DATA/Sprite/GalleryCG.pxa", 768, 0, 192, 144, 1, 0, 0, 0.8},       // locked cover
    {"DATA/Sprite/Weatherparts.pxa", 0, 144, 560, 80, 9, 0, 80, 0.8},    // news strips
    {"DATA/Sprite/WeatherCard1.pxa", 0, 0, 300, 500, 5, 300, 0, 0.05},   // flip frames
    {"DATA/Sprite/WeatherCard1.pxa", 0, 500, 300, 500, 4, 300, 0, 0.2},  // weather 0 faces
    {"DATA/Sprite/WeatherCard2.pxa", 0, 1128, 224, 376, 4, 224, 0, 0.2},
    {"DATA/Sprite/WeatherCard3.pxa", 0, 750, 150, 250, 4, 150, 0, 0.2},
    {"DATA/Sprite/Gameover.pxa", 0, 768, 800, 128, 1, 0, 0, 0.1},
    {"DATA/Sprite/Gameover.pxa", 0, 896, 264, 24, 1, 0, 0, 0.1},
    {"DATA/Sprite/FinalResult.pxa", 621, 0, 280, 32, 5, 0, 32, 0.08},    // ending-kind labels
    {"DATA/Sprite/Help.pxa", 0, 0, 384, 40, 8, 0, 40, 0.05},             // sale preparation ticker
    {"DATA/Sprite/Help.pxa", 768, 0, 384, 40, 5, 0, 40, 0.05},           // sale ticker
    {"DATA/Sprite/DayStart.pxa", 0, 240, 72, 96, 10, 72, 0, 0.1},        // day digits
    {"DATA/Sprite/DayStart.pxa", 0, 336, 224, 160, 3, 224, 0, 0.6},      // weather pictures
    {"DATA/Sprite/MapParts3.pxa", 0, 200, 64, 64, 8, 64, 0, 0.6},        // character icons 0-7
    {"DATA/Sprite/MapParts3.pxa", 0, 264, 64, 64, 4, 64, 0, 0.6},        // icons 8-11
    {"DATA/Sprite/MapParts3.pxa", 0, 760, 120, 74, 3, 0, 74, 0.8},       // tomorrow's weather
    {"DATA/Sprite/MapParts3.pxa", 120, 760, 154, 64, 4, 154, 0, 0.8},    // market events 1-4
    {"DATA/Sprite/MapParts3.pxa", 120, 824, 154, 64, 4, 154, 0, 0.8},    // market events 5-8
};

TEST(DataKitCells, EveryCellTheGameCutsHoldsAPicture) {
  for (const Cells& c : kCells) {
    const Picture& p = Load(c.file);
    ASSERT_FALSE(p.rgba.empty()) << c.file << " missing or not decodable";
    for (int i = 0; i < c.n; ++i) {
      int x = c.x + i * c.dx, y = c.y + i * c.dy;
      ASSERT_LE(x + c.w, p.w) << c.file;
      ASSERT_LE(y + c.h, p.h) << c.file;
      EXPECT_GE(Ink(p, x, y, c.w, c.h), c.minInk) << c.file << " cell at (" << x << "," << y << ")";
    }
  }
}

TEST(DataKitCells, FaceWindowsLetTheExpressionThrough) {
  // The story scene draws the expression cell first and the body over it; the body must be clear there.
  const std::pair<const char*, int> kBodies[] = {{"Rui", 113},  {"Alice", 160}, {"Sofi", 222}, {"Seri", 113},
                                                 {"Buri", 179}, {"gasu", 0},    {"Rori", 207}, {"hina", 197},
                                                 {"tuba", 124}, {"seru", 43},   {"roze", 170}, {"eri", 58},
                                                 {"kuro", 97},  {"syuhu", 124}, {"zizi", 105}};
  for (const auto& [name, faceTop] : kBodies) {
    for (const char* suffix : {"", "_sl"}) {
      const Picture& p = Load(std::string("DATA/Sprite/") + name + suffix + ".pxa");
      ASSERT_EQ(p.w, 512) << name << suffix;
      // The middle of the face band is mostly see-through (glasses and fringe may cross it), the shoulders
      // below it are not.
      EXPECT_LT(Ink(p, 206, faceTop + 125, 100, 35), 0.25) << name << suffix;
      EXPECT_GT(Ink(p, 156, 560, 200, 100), 0.9) << name << suffix;
    }
  }
}

}  // namespace
