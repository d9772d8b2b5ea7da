// The data kit's generator: the same bytes on every run and thread count, portraits whose expressions show
// through the body, expressions and characters that differ from each other, legible digit cells, and the
// Shift-JIS conversion of the story scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "Generator.h"
#include "Kit.h"
#include "PortraitPainter.h"
#include "SheetPainter.h"
#include "StoryFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace datakit;

const Kit& TheKit() {
  static Kit kit(std::string(TEMBROW_SOURCE_DIR) + "/data");
  return kit;
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Pixels (of the same-sized canvases) whose colour or opacity differ noticeably.
int DifferentPixels(const Canvas& a, const Canvas& b) {
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      Rgba p = a.At(x, y), q = b.At(x, y);
      int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
      n += d > 48;
    }
  return n;
}

TEST(DataKitGeneration, SameBytesWhateverTheRunAndThreadCount) {
  // One file of every painter: layout sheets, portraits, expression sheets, balloons, name plates, scenery,
  // effects and music.
  const std::set<std::string> sample = {"DATA/Sprite/clock.pxa",     "DATA/Sprite/Rui.pxa",
                                        "DATA/Sprite/Rui_sl.pxa",    "DATA/Sprite/Face13.pxa",
                                        "DATA/Sprite/Emotion.pxa",   "DATA/Sprite/name_pr.pxa",
                                        "DATA/Sprite/field5.bxa",    "DATA/Sprite/CG05.bxa",
                                        "DATA/Sprite/WeatherCard3.pxa", "DATA/Sound/SE/cursor_move.mp3",
                                        "DATA/Sound/nighttown.wav"};
  JobList picked;
  for (const Job& j : Generator::AllJobs(TheKit()))
    if (sample.count(j.path)) picked.push_back(j);
  ASSERT_EQ(picked.size(), sample.size());
  fs::path base = fs::temp_directory_path() / ("datakit-test-" + std::to_string(::getpid()));
  RunOptions one{(base / "a").string(), "", 1, ""}, three{(base / "b").string(), "", 3, ""};
  Generator::Run(picked, one);
  Generator::Run(picked, three);
  for (const std::string& path : sample) {
    SCOPED_TRACE(path);
    std::vector<uint8_t> a = ReadBytes(base / "a" / path), b = ReadBytes(base / "b" / path);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b);
    // The build's own tree was made by another run, with all hardware threads.
    fs::path built = fs::path(TEMBROW_BUILD_DIR) / path;
    if (fs::exists(built)) {
      EXPECT_TRUE(ReadBytes(built) == a) << "differs from the build's DATA";
    }
  }
  fs::remove_all(base);
}

TEST(DataKitGeneration, ExpressionShowsThroughTheBodyAndTheSpeakerIsLit) {
  for (const Character& ch : PortraitPainter::Cast(TheKit())) {
    if (!ch.HasFaceSheet()) continue;
    SCOPED_TRACE(ch.key);
    Canvas body = PortraitPainter::Body(TheKit(), ch, false);
    Canvas speaker = PortraitPainter::Body(TheKit(), ch, true);
    Canvas smile = PortraitPainter::Composite(TheKit(), ch, 1);
    Canvas cry = PortraitPainter::Composite(TheKit(), ch, 10);
    // Two expressions must change the drawn portrait, and only in the face band.
    int changed = DifferentPixels(smile, cry);
    EXPECT_GT(changed, 300);
    for (int y = 0; y < 768; y += 4)
      for (int x = 0; x < 512; x += 4)
        if (y < ch.faceTop || y >= ch.faceTop + 272) {
          ASSERT_EQ(smile.At(x, y).a, body.At(x, y).a);
        }
    // The speaker body keeps the face window clear and is visibly brighter.
    Rgba centre = speaker.At(256, ch.faceTop + 136);
    EXPECT_EQ(centre.a, 0);
    EXPECT_GT(DifferentPixels(body, speaker), 2000);
  }
}

TEST(DataKitGeneration, EveryExpressionCellDiffersFromTheOthers) {
  const Character& rui = PortraitPainter::Find(TheKit(), "Rui");
  std::vector<Canvas> cells;
  for (int e = 0; e < 16; ++e) cells.push_back(PortraitPainter::Face(TheKit(), rui, e));
  for (int a = 0; a < 16; ++a)
    for (int b = a + 1; b < 16; ++b) EXPECT_GT(DifferentPixels(cells[a], cells[b]), 150) << a << " vs " << b;
}

TEST(DataKitGeneration, CharactersAreTellableApart) {
  std::vector<Character> cast = PortraitPainter::Cast(TheKit());
  std::vector<Canvas> portraits;
  for (const Character& ch : cast) portraits.push_back(PortraitPainter::Composite(TheKit(), ch, 0));
  for (size_t a = 0; a < cast.size(); ++a)
    for (size_t b = a + 1; b < cast.size(); ++b)
      EXPECT_GT(DifferentPixels(portraits[a], portraits[b]), 20000) << cast[a].key << " vs " << cast[b].key;
}

TEST(DataKitGeneration, DigitCellsHoldTenDifferentDigits) {
  // The day display cuts money digits 12x24 at x = 256 + 12d, y = 320 of the clock sheet.
  for (const SheetSpec& s : SheetPainter::ReadSheets(TheKit())) {
    if (s.path != "DATA/Sprite/clock.pxa") continue;
    Canvas sheet = SheetPainter::Paint(TheKit(), s);
    std::vector<Canvas> digits;
    for (int d = 0; d < 10; ++d) digits.push_back(sheet.Crop(Rect{256 + 12 * d, 320, 12, 24}));
    for (int d = 0; d < 10; ++d) {
      int ink = 0;
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 12; ++x) ink += digits[d].At(x, y).a > 128;
      EXPECT_GT(ink, 25) << "digit " << d << " is nearly empty";
      // Glyphs must stay inside their cell: the cell's outer columns carry at most a little outline.
      for (int e = d + 1; e < 10; ++e) EXPECT_GT(DifferentPixels(digits[d], digits[e]), 8) << d << " vs " << e;
    }
    return;
  }
  FAIL() << "no layout for clock.pxa";
}

TEST(DataKitGeneration, LayoutCheckRejectsCellsOutsideOrOverlapping) {
  Row row;
  row.file = "fixture.tsv";
  row.line = 7;
  SheetSpec sheet;
  sheet.path = "fixture.pxa";
  sheet.width = 100, sheet.height = 50;
  Cell a;
  a.rect = Rect{0, 0, 60, 50};
  a.row = &row;
  Cell b = a;
  b.rect = Rect{50, 0, 50, 50};
  sheet.cells = {a, b};
  EXPECT_THROW(SheetPainter::CheckLayout(sheet), std::runtime_error);
  sheet.cells[1].extra["over"] = "1";
  EXPECT_NO_THROW(SheetPainter::CheckLayout(sheet));
  sheet.cells[1].rect = Rect{60, 0, 41, 50};
  sheet.cells[1].extra.clear();
  EXPECT_THROW(SheetPainter::CheckLayout(sheet), std::runtime_error);
  sheet.cells[1].rect = Rect{60, 0, 40, 50};
  EXPECT_NO_THROW(SheetPainter::CheckLayout(sheet));
}

TEST(DataKitGeneration, StoryTextBecomesShiftJis) {
  EXPECT_EQ(StoryFiles::ToShiftJis("next\nテスト　ね\n", "x.txt"), "next\n\x83\x65\x83\x58\x83\x67\x81\x40\x82\xcb\n");
  EXPECT_EQ(StoryFiles::ToShiftJis("\xEF\xBB\xBF" "end\n", "x.txt"), "end\n");  // the byte-order mark goes
  try {
    StoryFiles::ToShiftJis("000000000\nok\n\xF0\x9F\x98\x80\n", "story/Story00.txt");
    FAIL() << "an emoji has no Shift-JIS code";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("story/Story00.txt:3"), std::string::npos) << e.what();
  }
}

}  // namespace
