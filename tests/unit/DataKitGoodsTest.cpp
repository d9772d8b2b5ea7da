// The goods table and the sheets painted from it: every item the game sells or rewards has a row, each name
// strip and each picture is its own (a wrong "first=" or a repeated row would show one good's name for
// another), and the digit rows the town and sale scenes cut hold ten different digits.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <set>
#include <string>
#include <vector>

#include "GoodsPainter.h"
#include "Kit.h"
#include "SheetPainter.h"

namespace {

using datakit::Canvas;
using datakit::GoodsPainter;
using datakit::Kit;
using datakit::Rect;

const Kit& GoodsKit() {
  static Kit kit(std::string(TEMBROW_SOURCE_DIR) + "/data");
  return kit;
}

struct GoodsPicture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
};

GoodsPicture LoadGoodsPicture(const std::string& path) {
  GoodsPicture p;
  int n = 0;
  std::string file = std::string(TEMBROW_BUILD_DIR) + "/" + path;
  unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &n, 4);
  if (data) {
    p.rgba.assign(data, data + size_t(p.w) * p.h * 4);
    stbi_image_free(data);
  }
  return p;
}

// Pixels that look different between two same-sized cells of two pictures: one shows and the other not, or
// both show in clearly different colours (letters in ink over their light outline differ only in colour).
int Different(const GoodsPicture& p, int ax, int ay, const GoodsPicture& q, int bx, int by, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* a = &p.rgba[(size_t(ay + y) * p.w + ax + x) * 4];
      const unsigned char* b = &q.rgba[(size_t(by + y) * q.w + bx + x) * 4];
      bool showA = a[3] >= 128, showB = b[3] >= 128;
      if (showA != showB)
        ++n;
      else if (showA && std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 96)
        ++n;
    }
  return n;
}

int Different(const GoodsPicture& p, int ax, int ay, int bx, int by, int w, int h) {
  return Different(p, ax, ay, p, bx, by, w, h);
}

TEST(DataKitGoods, EveryItemHasANameAShapeAndADescription) {
  std::set<std::string> names;
  for (int item = 124; item <= 204; ++item) {
    SCOPED_TRACE(item);
    datakit::Good g = GoodsPainter::Find(GoodsKit(), item);  // throws on a missing row or an unknown shape
    EXPECT_FALSE(g.name.empty());
    EXPECT_TRUE(names.insert(g.name).second) << "name used twice: " << g.name;
    // Two lines for the 336x64 description cell.
    EXPECT_NE(g.description.find('\n'), std::string::npos);
  }
  EXPECT_THROW(GoodsPainter::Find(GoodsKit(), 123), std::runtime_error);
}

TEST(DataKitGoods, NameStripsAndPicturesAreEachTheirOwn) {
  GoodsPicture strips = LoadGoodsPicture("DATA/Sprite/SaleParts2.pxa");
  ASSERT_EQ(strips.w, 1024);
  const int kColumns[3][2] = {{0, 23}, {224, 26}, {448, 32}};  // x and count: food, equipment, sundries
  for (const auto& col : kColumns)
    for (int a = 0; a < col[1]; ++a)
      for (int b = a + 1; b < col[1]; ++b)
        EXPECT_GT(Different(strips, col[0], 32 * a, col[0], 32 * b, 224, 32), 40)
            << "strips " << a << " and " << b << " of column x " << col[0];
  const char* kSheets[] = {"DATA/Sprite/Weapon.pxa", "DATA/Sprite/Zakka1.pxa", "DATA/Sprite/Zakka2.pxa"};
  for (const char* sheet : kSheets) {
    GoodsPicture p = LoadGoodsPicture(sheet);
    ASSERT_EQ(p.w, 1024) << sheet;
    GoodsPicture empty = LoadGoodsPicture(std::string(sheet).replace(std::string(sheet).size() - 4, 4, "m.pxa"));
    ASSERT_EQ(empty.w, 1024) << sheet;
    for (int k = 0; k < 15; ++k) {  // cells 0-15 of these sheets are all goods
      int x = 256 * (k / 4), y = 256 * (k % 4);
      EXPECT_GT(Different(p, x, y, 256 * ((k + 1) / 4), 256 * ((k + 1) % 4), 256, 256), 500)
          << sheet << " " << k;
      EXPECT_GT(Different(p, x, y, empty, x, y, 256, 256), 500)
          << sheet << " cell " << k << " looks like its empty place";
    }
  }
}

TEST(DataKitGoods, DigitRowsHoldTenDifferentDigits) {
  struct DigitRow {
    const char* file;
    int x, y, w, h;  // digit 0; digit d is w further right per step
  };
  const DigitRow kRows[] = {
      {"DATA/Sprite/ShopParts.pxa", 736, 0, 16, 32},       {"DATA/Sprite/ShopParts.pxa", 736, 32, 16, 32},
      {"DATA/Sprite/SaleParts.pxa", 784, 0, 16, 32},       {"DATA/Sprite/AllParts.pxa", 0, 0, 28, 44},
      {"DATA/Sprite/SyosenBase.pxa", 0, 976, 32, 48},      {"DATA/Sprite/QuestParts.pxa", 0, 0, 80, 112},
      {"DATA/Sprite/QuestParts.pxa", 0, 1560, 24, 36},     {"DATA/Sprite/RankingMain.pxa", 606, 40, 24, 40},
      {"DATA/Sprite/CustomizeParts.pxa", 0, 544, 16, 24},  {"DATA/Sprite/SaleParts5.pxa", 0, 928, 18, 24},
      {"DATA/Sprite/ItemPictorial.pxa", 441, 808, 16, 32},
  };
  for (const DigitRow& r : kRows) {
    GoodsPicture p = LoadGoodsPicture(r.file);
    ASSERT_FALSE(p.rgba.empty()) << r.file;
    for (int d = 0; d < 10; ++d)
      for (int e = d + 1; e < 10; ++e)
        EXPECT_GT(Different(p, r.x + r.w * d, r.y, r.x + r.w * e, r.y, r.w, r.h), r.w * r.h / 40)
            << r.file << " digits " << d << " and " << e;
  }
}

}  // namespace

namespace {

using datakit::Cell;
using datakit::Row;
using datakit::SheetPainter;

TEST(DataKitGoods, CopyCellsRepeatWhatIsAboveThemAndStayOnTheSheet) {
  Row row;
  row.file = "fixture.tsv";
  row.line = 3;
  Canvas c(64, 32);
  Cell good;
  good.rect = Rect{0, 0, 32, 32};
  good.kind = "good";
  good.text = "176";
  good.row = &row;
  SheetPainter::PaintCell(GoodsKit(), c, good);
  Cell copy = good;
  copy.kind = "copy";
  copy.text = "0,0";
  copy.rect = Rect{32, 0, 32, 32};
  SheetPainter::PaintCell(GoodsKit(), c, copy);
  int painted = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      datakit::Rgba a = c.At(x, y), b = c.At(32 + x, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << x << "," << y;
      painted += a.a > 0;
    }
  EXPECT_GT(painted, 100);
  copy.text = "40,0";  // would read past the right edge
  EXPECT_THROW(SheetPainter::PaintCell(GoodsKit(), c, copy), std::runtime_error);
}

TEST(DataKitGoods, SheetsKeyedWithBlackAreMarked) {
  // The 3D balloons and the marker are keyed with pure black, so the generator must keep black off them.
  std::set<std::string> keyBlack;
  datakit::JobList jobs;
  SheetPainter::AddJobs(GoodsKit(), jobs);
  for (const datakit::Job& j : jobs)
    if (j.avoidBlack) keyBlack.insert(j.path);
  EXPECT_EQ(keyBlack, (std::set<std::string>{"DATA/Sprite/VisitorEmotion.pxa", "DATA/Sprite/check.pxa"}));
}

}  // namespace
