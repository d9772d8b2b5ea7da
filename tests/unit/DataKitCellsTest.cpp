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
  int x, y, w, h;  // the first cell
  int n, dx, dy;   // how many cells and their step
  double minInk;   // least share of opaque pixels a cell must have
};

// Captions and icons on transparent ground need only a little ink; panels and pictures are mostly opaque.
const Cells kCells[] = {
    {"DATA/Sprite/TitleParts.pxa", 0, 0, 420, 256, 1, 0, 0, 0.5},       // logo
    {"DATA/Sprite/TitleParts.pxa", 420, 96, 280, 96, 4, 0, 96, 0.5},    // highlighted plates
    {"DATA/Sprite/TitleParts.pxa", 700, 96, 280, 96, 4, 0, 96, 0.5},    // plates
    {"DATA/Sprite/TitleParts.pxa", 0, 320, 210, 64, 4, 0, 64, 0.08},    // highlighted labels
    {"DATA/Sprite/TitleParts.pxa", 210, 320, 210, 64, 4, 0, 64, 0.08},  // labels
    {"DATA/Sprite/TitleParts.pxa", 0, 576, 384, 192, 1, 0, 0, 0.8},     // quit panel
    {"DATA/Sprite/TitleParts.pxa", 420, 480, 124, 48, 2, 0, 48, 0.6},   // yes
    {"DATA/Sprite/TitleParts.pxa", 548, 480, 124, 48, 2, 0, 48, 0.6},   // no
    {"DATA/Sprite/Calendar.pxa", 0, 0, 160, 48, 8, 0, 48, 0.8},         // month strips
    {"DATA/Sprite/Calendar.pxa", 160, 64, 40, 40, 3, 40, 0, 0.5},       // weather
    {"DATA/Sprite/clock.pxa", 512, 0, 256, 28, 10, 0, 28, 0.9},         // guild gauge rows
    {"DATA/Sprite/clock.pxa", 512, 280, 22, 28, 10, 22, 0, 0.1},        // guild level digits
    {"DATA/Sprite/clock.pxa", 0, 352, 216, 54, 1, 0, 0, 0.8},           // payment panel
    {"DATA/Sprite/clock.pxa", 196, 264, 58, 20, 1, 0, 0, 0.6},          // guild level caption
    {"DATA/Sprite/name_pr.pxa", 0, 0, 192, 40, 4, 192, 0, 0.7},         // plates, first row
    {"DATA/Sprite/name_pr.pxa", 0, 280, 192, 40, 4, 192, 0, 0.7},       // plates, last row
    {"DATA/Sprite/k_icon.pxa", 0, 0, 32, 32, 4, 32, 0, 0.1},
    {"DATA/Sprite/Emotion.pxa", 0, 0, 192, 192, 12, 192, 0, 0.005},     // emotion 1, cells 0-11
    {"DATA/Sprite/Emotion.pxa", 0, 384, 192, 192, 9, 192, 0, 0.005},    // emotion 3, cells 0-8
    {"DATA/Sprite/Emotion.pxa", 0, 576, 192, 192, 10, 192, 0, 0.005},   // emotion 4, cells 0-9
    {"DATA/Sprite/Emotion.pxa", 0, 1152, 192, 192, 12, 192, 0, 0.005},  // emotion 7, cells 0-11
    {"DATA/Sprite/Face1.pxa", 0, 0, 512, 272, 4, 512, 0, 0.15},
    {"DATA/Sprite/Face1.pxa", 0, 816, 512, 272, 4, 512, 0, 0.15},
    {"DATA/Sprite/Face13.pxa", 0, 0, 512, 272, 3, 0, 272, 0.15},  // characters 6, 13, 14
    {"DATA/Sprite/Face13.pxa", 1536, 0, 512, 272, 3, 0, 272, 0.15},
    {"DATA/Sprite/Face.pxa", 0, 0, 512, 272, 6, 0, 272, 0.15},  // 3 characters x 2 rows
    {"DATA/Sprite/Face.pxa", 3584, 0, 512, 272, 6, 0, 272, 0.15},
    {"DATA/Sprite/SaveParts.pxa", 672, 864, 300, 64, 2, 0, 64, 0.7},  // save and load headings
    {"DATA/Sprite/SkipPrologue.pxa", 0, 0, 384, 194, 1, 0, 0, 0.8},
    {"DATA/Sprite/SkipPrologue.pxa", 0, 194, 148, 40, 2, 148, 0, 0.7},
    {"DATA/Sprite/DifficultyParts.pxa", 0, 120, 200, 48, 4, 0, 48, 0.08},
    {"DATA/Sprite/ChapterParts.pxa", 0, 0, 680, 512, 1, 0, 0, 0.8},
    {"DATA/Sprite/ChapterParts.pxa", 680, 0, 560, 80, 7, 0, 80, 0.05},
    {"DATA/Sprite/ChapterParts.pxa", 1240, 0, 118, 40, 7, 0, 40, 0.6},
    {"DATA/Sprite/ChapterChara.pxa", 0, 0, 400, 600, 6, 400, 0, 0.4},
    {"DATA/Sprite/ChapterChara.pxa", 0, 600, 400, 600, 1, 0, 0, 0.4},
    {"DATA/Sprite/GalleryCG.pxa", 0, 0, 192, 144, 4, 0, 144, 0.95},        // thumbnails, first column
    {"DATA/Sprite/GalleryCG.pxa", 576, 0, 192, 144, 4, 0, 144, 0.95},      // last column
    {"DATA/Sprite/GalleryCG.pxa", 768, 0, 192, 144, 1, 0, 0, 0.8},         // locked cover
    {"DATA/Sprite/Weatherparts.pxa", 0, 144, 560, 80, 9, 0, 80, 0.8},      // news strips
    {"DATA/Sprite/WeatherCard1.pxa", 51, 140, 140, 250, 5, 300, 0, 0.05},  // flip frames
    {"DATA/Sprite/WeatherCard1.pxa", 51, 640, 140, 250, 4, 300, 0, 0.2},   // weather 0 faces
    {"DATA/Sprite/WeatherCard2.pxa", 0, 1190, 140, 230, 4, 224, 0, 0.2},
    {"DATA/Sprite/WeatherCard3.pxa", 10, 750, 140, 230, 4, 150, 0, 0.2},
    {"DATA/Sprite/Gameover.pxa", 0, 768, 800, 128, 1, 0, 0, 0.1},
    {"DATA/Sprite/Gameover.pxa", 0, 896, 264, 24, 1, 0, 0, 0.1},
    {"DATA/Sprite/FinalResult.pxa", 621, 0, 280, 32, 5, 0, 32, 0.08},  // ending-kind labels
    {"DATA/Sprite/Help.pxa", 0, 0, 384, 40, 8, 0, 40, 0.05},           // sale preparation ticker
    {"DATA/Sprite/Help.pxa", 768, 0, 384, 40, 5, 0, 40, 0.05},         // sale ticker
    {"DATA/Sprite/DayStart.pxa", 0, 240, 72, 96, 10, 72, 0, 0.1},      // day digits
    {"DATA/Sprite/DayStart.pxa", 0, 336, 224, 160, 3, 224, 0, 0.6},    // weather pictures
    {"DATA/Sprite/MapParts3.pxa", 0, 200, 64, 64, 8, 64, 0, 0.6},      // character icons 0-7
    {"DATA/Sprite/MapParts3.pxa", 0, 264, 64, 64, 4, 64, 0, 0.6},      // icons 8-11
    {"DATA/Sprite/MapParts3.pxa", 0, 760, 120, 74, 3, 0, 74, 0.8},     // tomorrow's weather
    {"DATA/Sprite/MapParts3.pxa", 120, 760, 154, 64, 4, 154, 0, 0.8},  // market events 1-4
    {"DATA/Sprite/MapParts3.pxa", 120, 824, 154, 64, 4, 154, 0, 0.8},  // market events 5-8
    // Goods, name strips and descriptions of the wholesaler, the quest office and the sale day.
    {"DATA/Sprite/Food1.pxa", 0, 0, 256, 256, 4, 0, 256, 0.1},
    {"DATA/Sprite/Food1.pxa", 768, 0, 256, 256, 3, 0, 256, 0.1},  // items 194-196
    {"DATA/Sprite/Food2.pxa", 256, 0, 256, 256, 4, 0, 256, 0.1},  // items 201-204
    {"DATA/Sprite/Weapon.pxa", 768, 0, 256, 256, 4, 0, 256, 0.05},
    {"DATA/Sprite/Armor.pxa", 512, 0, 256, 256, 2, 0, 256, 0.1},  // items 148, 149
    {"DATA/Sprite/Zakka2.pxa", 768, 0, 256, 256, 4, 0, 256, 0.05},
    {"DATA/Sprite/Food2m.pxa", 256, 0, 256, 256, 4, 0, 256, 0.05},
    {"DATA/Sprite/Weaponm.pxa", 768, 0, 256, 256, 4, 0, 256, 0.05},
    {"DATA/Sprite/Zakka2m.pxa", 768, 0, 256, 256, 4, 0, 256, 0.05},
    {"DATA/Sprite/SaleParts2.pxa", 0, 0, 224, 32, 23, 0, 32, 0.05},    // food kinds
    {"DATA/Sprite/SaleParts2.pxa", 224, 0, 224, 32, 26, 0, 32, 0.05},  // equipment
    {"DATA/Sprite/SaleParts2.pxa", 448, 0, 224, 32, 32, 0, 32, 0.05},  // sundries
    {"DATA/Sprite/SaleParts2.pxa", 0, 768, 224, 32, 1, 0, 0, 0.05},    // strip of a good not found yet
    {"DATA/Sprite/ShopFont.pxa", 0, 0, 336, 64, 23, 0, 64, 0.05},
    {"DATA/Sprite/ShopFont.pxa", 336, 0, 336, 64, 26, 0, 64, 0.05},
    {"DATA/Sprite/ShopFont.pxa", 672, 0, 336, 64, 16, 0, 64, 0.05},
    {"DATA/Sprite/ShopFont.pxa", 1008, 0, 336, 64, 16, 0, 64, 0.05},
    // Wholesaler, quest office, guild and contest result.
    {"DATA/Sprite/ShopParts.pxa", 0, 0, 256, 32, 3, 0, 32, 0.5},      // tab strips
    {"DATA/Sprite/ShopParts.pxa", 0, 96, 220, 32, 1, 0, 0, 0.15},     // row highlight (see-through)
    {"DATA/Sprite/ShopParts.pxa", 0, 128, 400, 220, 1, 0, 0, 0.9},    // quantity box
    {"DATA/Sprite/ShopParts.pxa", 400, 128, 48, 20, 2, 0, 20, 0.8},   // lit plus, minus
    {"DATA/Sprite/ShopParts.pxa", 400, 168, 100, 24, 1, 0, 0, 0.8},   // lit buy
    {"DATA/Sprite/ShopParts.pxa", 0, 703, 184, 72, 4, 0, 72, 0.7},    // market events 1-4
    {"DATA/Sprite/ShopParts.pxa", 184, 703, 184, 72, 4, 0, 72, 0.7},  // market events 5-8
    {"DATA/Sprite/ReturnTown.pxa", 0, 0, 384, 154, 1, 0, 0, 0.9},
    {"DATA/Sprite/ReturnTown.pxa", 0, 154, 148, 40, 2, 148, 0, 0.8},
    {"DATA/Sprite/louis_s_01.pxa", 0, 0, 256, 512, 1, 0, 0, 0.3},
    {"DATA/Sprite/QuestParts.pxa", 0, 128, 112, 100, 3, 112, 0, 0.7},  // adventurer tiles
    {"DATA/Sprite/QuestParts.pxa", 0, 560, 100, 70, 6, 0, 70, 0.7},    // rank boxes
    {"DATA/Sprite/QuestParts.pxa", 0, 1000, 498, 36, 2, 0, 36, 0.8},   // send
    {"DATA/Sprite/QuestParts.pxa", 1040, 0, 312, 352, 1, 0, 0, 0.9},   // equipment page panel
    {"DATA/Sprite/QuestParts.pxa", 1360, 0, 220, 208, 1, 0, 0, 0.9},   // what is worn
    {"DATA/Sprite/QuestParts.pxa", 1600, 0, 14, 22, 11, 14, 0, 0.05},  // bonus digits and plus
    {"DATA/Sprite/QuestChara.pxa", 0, 0, 640, 700, 3, 640, 0, 0.2},
    {"DATA/Sprite/AllParts.pxa", 0, 48, 150, 100, 2, 150, 0, 0.6},     // stamps
    {"DATA/Sprite/SyosenBase.pxa", 410, 100, 300, 50, 5, 0, 50, 0.7},  // name plates
    {"DATA/Sprite/SyosenBase.pxa", 0, 100, 410, 436, 1, 0, 0, 0.9},    // side panel (the cell is 560 high)
    {"DATA/Sprite/SyosenChara.pxa", 0, 0, 300, 256, 5, 300, 0, 0.2},
    {"DATA/Sprite/SyosenChara.pxa", 0, 768, 300, 256, 5, 300, 0, 0.2},
    {"DATA/Sprite/SelectIcon.pxa", 0, 0, 192, 192, 3, 192, 0, 0.8},
    {"DATA/Sprite/SelectIcon.pxa", 0, 384, 60, 64, 6, 60, 0, 0.7},    // tabs and lit tabs
    {"DATA/Sprite/RankingMain.pxa", 0, 0, 606, 40, 15, 0, 40, 0.02},  // shop names
    {"DATA/Sprite/RankingMain.pxa", 0, 640, 606, 40, 1, 0, 0, 0.02},
    {"DATA/Sprite/RankingMain.pxa", 606, 80, 40, 40, 3, 40, 0, 0.1},  // trend arrows
    {"DATA/Sprite/RankingMob.pxa", 0, 0, 400, 500, 5, 400, 0, 0.8},
    {"DATA/Sprite/RankingMob.pxa", 400, 1500, 400, 500, 1, 0, 0, 0.8},  // not met yet
    {"DATA/Sprite/Rival01.pxa", 0, 0, 432, 384, 4, 432, 0, 0.8},
    {"DATA/Sprite/Rival01.pxa", 1296, 1152, 432, 384, 1, 0, 0, 0.8},
    {"DATA/Sprite/weeklyBase.pxa", 0, 768, 256, 96, 4, 256, 0, 0.7},
    {"DATA/Sprite/CustomizeParts.pxa", 0, 0, 136, 136, 4, 136, 0, 0.8},
    {"DATA/Sprite/CustomizeParts.pxa", 0, 136, 300, 136, 3, 0, 136, 0.8},
    {"DATA/Sprite/CustomizeParts.pxa", 0, 600, 560, 200, 1, 0, 0, 0.9},
    {"DATA/Sprite/CustomizeParts.pxa", 160, 544, 24, 24, 1, 0, 0, 0.05},  // "pt" after a price
    {"DATA/Sprite/RankingMain.pxa", 1300, 100, 666, 476, 1, 0, 0, 0.01},  // the ranking list's frame
    // Sale day.
    {"DATA/Sprite/SaleParts.pxa", 0, 984, 1024, 40, 1, 0, 0, 0.9},      // status bar
    {"DATA/Sprite/SaleParts.pxa", 0, 1024, 128, 40, 2, 128, 0, 0.7},    // close button
    {"DATA/Sprite/SaleParts.pxa", 768, 832, 256, 116, 1, 0, 0, 0.8},    // place panel
    {"DATA/Sprite/SaleParts.pxa", 0, 0, 512, 256, 1, 0, 0, 0.6},        // opening sign
    {"DATA/Sprite/SaleParts3.pxa", 400, 0, 448, 448, 1, 0, 0, 0.5},     // rush emblem
    {"DATA/Sprite/SaleParts3.pxa", 400, 448, 192, 56, 3, 0, 56, 0.7},   // rush labels
    {"DATA/Sprite/SaleParts3.pxa", 592, 480, 172, 32, 1, 0, 0, 0.8},    // rush gauge fill
    {"DATA/Sprite/SaleParts3.pxa", 400, 704, 154, 50, 4, 154, 0, 0.7},  // decor labels, choice 0
    {"DATA/Sprite/SaleParts3.pxa", 0, 0, 380, 172, 2, 0, 172, 0.9},     // price and quantity boxes
    {"DATA/Sprite/SaleParts3.pxa", 768, 512, 64, 28, 1, 0, 0, 0.08},    // the list's free-units caption
    {"DATA/Sprite/SaleParts3.pxa", 850, 0, 154, 120, 1, 0, 0, 0.9},     // decor effects' captions
    {"DATA/Sprite/SaleParts3.pxa", 0, 900, 20, 48, 2, 20, 0, 0.8},      // decor page arrows
    {"DATA/Sprite/SaleParts4.pxa", 0, 0, 768, 768, 5, 768, 0, 0.01},
    {"DATA/Sprite/SaleParts5.pxa", 672, 694, 194, 34, 3, 0, 88, 0.6},  // speed display, below the clock
    {"DATA/Sprite/SaleParts5.pxa", 867, 645, 128, 40, 3, 0, 40, 0.7},  // speed button
    {"DATA/Sprite/SaleParts5.pxa", 0, 0, 640, 640, 1, 0, 0, 0.9},
    {"DATA/Sprite/SeleResult.pxa", 0, 0, 1024, 600, 1, 0, 0, 0.8},
    {"DATA/Sprite/ItemPictorial.pxa", 441, 711, 128, 32, 2, 0, 32, 0.6},
    {"DATA/Sprite/ItemPictorial.pxa", 330, 90, 22, 22, 2, 0, 22, 0.8},  // scroll arrows
    {"DATA/Sprite/ItemPictorial.pxa", 0, 300, 60, 32, 1, 0, 0, 0.05},  // 人気, drawn with a value
    {"DATA/Sprite/ItemPictorialBack.pxa", 0, 0, 970, 680, 1, 0, 0, 0.9},
    {"DATA/Sprite/SaleTutorial.pxa", 0, 0, 384, 280, 2, 384, 0, 0.8},
    {"DATA/Sprite/SaleTutorial.pxa", 0, 280, 384, 280, 2, 384, 0, 0.8},
    {"DATA/Sprite/clock_closed.pxa", 0, 0, 384, 576, 8, 384, 0, 0.2},     // day, frames 0-7
    {"DATA/Sprite/clock_closed.pxa", 0, 2880, 384, 576, 8, 384, 0, 0.2},  // night, frames 8-15
    {"DATA/Sprite/check.pxa", 0, 0, 64, 64, 6, 64, 0, 0.03},
    {"DATA/Sprite/VisitorEmotion.pxa", 0, 0, 64, 64, 7, 64, 0, 0.03},     // code 0 with its held cell
    {"DATA/Sprite/VisitorEmotion.pxa", 320, 192, 64, 64, 3, 64, 0, 0.1},  // code 5
    {"DATA/Sprite/VisitorEmotion.pxa", 256, 256, 80, 64, 2, 80, 0, 0.1},  // code 7
    {"DATA/Sprite/VisitorEmotion.pxa", 0, 512, 64, 64, 8, 64, 0, 0.03},   // code 11
    {"DATA/Sprite/VisitorEmotion.pxa", 0, 576, 64, 64, 2, 64, 0, 0.1},    // code 6
};

// Calls check(cell, ink share, where) for every cell of a table, after checking that the picture holds it.
template <size_t N, typename Check>
void ForEachCell(const Cells (&table)[N], Check check) {
  for (const Cells& c : table) {
    const Picture& p = Load(c.file);
    ASSERT_FALSE(p.rgba.empty()) << c.file << " missing or not decodable";
    for (int i = 0; i < c.n; ++i) {
      int x = c.x + i * c.dx, y = c.y + i * c.dy;
      ASSERT_LE(x + c.w, p.w) << c.file;
      ASSERT_LE(y + c.h, p.h) << c.file;
      check(c, Ink(p, x, y, c.w, c.h), std::string(c.file) + " at (" + std::to_string(x) + "," +
                                           std::to_string(y) + ")");
    }
  }
}

TEST(DataKitCells, EveryCellTheGameCutsHoldsAPicture) {
  ForEachCell(kCells, [](const Cells& c, double ink, const std::string& where) {
    EXPECT_GE(ink, c.minInk) << "cell " << where;
  });
}

// Parts of cells that the game draws where something else must show through: a picture painted there would
// hide what lies under it on the screen.
const Cells kClear[] = {
    // The closing sign waits at y -504 until time-up, so its lowest 72 rows lie over the day display.
    {"DATA/Sprite/clock_closed.pxa", 0, 504, 384, 72, 8, 384, 0, 0.0},
    {"DATA/Sprite/clock_closed.pxa", 0, 1080, 384, 72, 8, 384, 0, 0.0},
    {"DATA/Sprite/clock_closed.pxa", 0, 1656, 384, 72, 8, 384, 0, 0.0},
    {"DATA/Sprite/clock_closed.pxa", 0, 2232, 384, 72, 8, 384, 0, 0.0},
    {"DATA/Sprite/clock_closed.pxa", 0, 2808, 384, 72, 8, 384, 0, 0.0},
    {"DATA/Sprite/clock_closed.pxa", 0, 3384, 384, 72, 8, 384, 0, 0.0},
    // The weather cards' cells overlap on screen (tomorrow's at x 317-617 over the day after's at 220-444 and
    // three days ahead's at 506-656): each card keeps to its own strip, so all three forecasts show.
    {"DATA/Sprite/WeatherCard1.pxa", 0, 0, 51, 2000, 5, 300, 0, 0.0},
    {"DATA/Sprite/WeatherCard1.pxa", 191, 0, 109, 2000, 5, 300, 0, 0.0},
    {"DATA/Sprite/WeatherCard2.pxa", 140, 0, 84, 1504, 5, 224, 0, 0.0},
    {"DATA/Sprite/WeatherCard3.pxa", 0, 0, 10, 1000, 5, 150, 0, 0.0},
    // The chapter card's picture cell is drawn at (624, 156), under the banner's right end (up to x 725).
    {"DATA/Sprite/ChapterChara.pxa", 0, 0, 112, 1200, 6, 400, 0, 0.0},
    // ... and its right end stays inside the page's inner border (screen x 997).
    {"DATA/Sprite/ChapterChara.pxa", 368, 0, 32, 1200, 6, 400, 0, 0.0},
    // The speed display is drawn at (0, 115) before the clock face, which covers screen rows up to 168.
    {"DATA/Sprite/SaleParts5.pxa", 672, 640, 194, 53, 3, 0, 88, 0.0},
    // The place panel at (768, 625) lies under the item list's scroll-down arrow (screen (835, 615), 22x22).
    {"DATA/Sprite/SaleParts.pxa", 835, 832, 22, 12, 1, 0, 0, 0.0},
};

TEST(DataKitCells, CellsStayClearWhereTheScreenShowsThrough) {
  ForEachCell(kClear, [](const Cells& c, double ink, const std::string& where) {
    EXPECT_LE(ink, c.minInk) << "region " << where;
  });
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
