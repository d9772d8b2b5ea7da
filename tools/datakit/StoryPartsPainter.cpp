// Painting the emotion balloons and the name plates.
#include "StoryPartsPainter.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "PortraitPainter.h"
#include "SheetPainter.h"

namespace datakit {

namespace {

// Paints the balloon and name plate sheets from their tables and checks the explanation table
// against the sheet layouts. AddJobs runs that check at once, so a bad row throws before either
// sheet is queued, while painting waits until the jobs run. Emotions calls Symbol for each
// animation cell, and most symbols take their size from PopScale. The queued jobs hold the kit by
// reference, so it must outlive them.
constexpr float kPi = 3.14159265f;
constexpr int kCell = 192;
// Keep in step with the branches of Symbol: a name listed here without a branch would pass the
// check in Emotions and paint nothing.
const std::set<std::string> kSymbols = {"exclaim", "note", "question", "anger", "sweat", "heart", "sparkle", "dots"};

// Pop-in scale over the first cells, then steady: 0.3, 0.8, 1.2, 1.05, 1.0 ...
float PopScale(int cell) {
  static const float kScale[5] = {0.35f, 0.8f, 1.2f, 1.05f, 1.0f};
  return cell < 5 ? kScale[cell] : 1.0f;
}

// Paints one animation frame, with ox and oy as the cell's top left corner. The tests for cell <
// last stop the shaking, tilting and pulsing, so the final frame is at rest.
void Symbol(Canvas& c, const std::string& kind, Rgba colour, int cell, int last, float ox, float oy) {
  // Starts at 18.2 pixels in cell 0, overshoots to 62.4 in cell 2 and settles at 52 from cell 4
  // on.
  float s = PopScale(cell) * 52.0f;
  float cx = ox + 72, cy = oy + 70;
  TextStyle text{s * 1.8f, colour, Rgba::Hex(0xffffff), std::max(2.0f, s * 0.12f), true};
  Rgba white = Rgba::Hex(0xffffff), outline = colour.Shade(0.55f);
  if (kind == "exclaim") {
    // A spiky burst behind the mark, shaking a little until it settles.
    float shake = cell < last ? ((cell % 2) ? 3.0f : -3.0f) : 0.0f;
    std::vector<float> burst;
    // Sixteen points on alternating radii give eight spikes; at the settled size they reach 59.8
    // pixels out and 41.6 in.
    for (int i = 0; i < 16; ++i) {
      float a = i * kPi / 8, r = (i % 2) ? s * 0.8f : s * 1.15f;
      burst.push_back(cx + shake + std::cos(a) * r);
      burst.push_back(cy + std::sin(a) * r);
    }
    c.FillPolygon(burst, white);
    Kit::Text().DrawCentred(c, Rect{int(cx + shake - s), int(cy - s), int(2 * s), int(2 * s)}, "!", text);
  } else if (kind == "note") {
    // Climbs 3 pixels per cell and stops at 24 from cell 8 on.
    float rise = std::min(cell, 8) * 3.0f;
    for (int i = 0; i < 2; ++i) {
      float x = cx - 22 + i * 42, y = cy + 10 - rise - i * 14;
      float k = PopScale(cell);
      // Pass 0 draws the shape in white and slightly larger, pass 1 draws it in colour on top,
      // which leaves a white rim.
      for (int pass = 0; pass < 2; ++pass) {
        Rgba col = pass == 0 ? white : colour;
        float g = pass == 0 ? 3.0f : 0.0f;
        c.FillEllipse(x, y + 22 * k, 14 * k + g, 10 * k + g, col);
        c.Line(x + 12 * k, y + 20 * k, x + 12 * k, y - 26 * k, 5 * k + 2 * g, col);
        c.Line(x + 12 * k, y - 26 * k, x + 26 * k, y - 14 * k, 5 * k + 2 * g, col);
      }
    }
  } else if (kind == "question") {
    float tilt = cell < last ? std::sin(cell * 1.3f) * 6.0f : 0.0f;
    c.FillCircle(cx, cy, s * 0.95f, white);
    c.StrokeEllipse(cx, cy, s * 0.95f, s * 0.95f, 4, outline);
    Kit::Text().DrawCentred(c, Rect{int(cx + tilt - s), int(cy - s), int(2 * s), int(2 * s)}, "?", text);
  } else if (kind == "anger") {
    // The vein mark: four brackets bending toward the centre, pulsing once it has popped in.
    float k = PopScale(cell) * (cell >= 5 && cell < last && cell % 2 ? 1.1f : 1.0f);
    // All four white shapes are drawn before any coloured one, so no rim covers a neighbouring
    // bracket.
    for (int pass = 0; pass < 2; ++pass)
      for (int i = 0; i < 4; ++i) {
        float sx = (i % 2) ? 1.0f : -1.0f, sy = (i / 2) ? 1.0f : -1.0f;
        // Inside this loop ox and oy are a bracket's centre and hide the cell origin of the same
        // name; cx and cy were already derived from that origin.
        float ox = cx + sx * 30 * k, oy = cy + sy * 30 * k;
        // The angle from the bracket back to the symbol's centre, 45 degrees for the upper left
        // one. Its arc runs 55 degrees to either side, from -10 to 100.
        float toward = std::atan2(cy - oy, cx - ox) * 180.0f / kPi;
        const int steps = 10;
        for (int j = 0; j < steps; ++j) {
          float a0 = (toward - 55 + 110.0f * j / steps) * kPi / 180.0f;
          float a1 = (toward - 55 + 110.0f * (j + 1) / steps) * kPi / 180.0f;
          float r = 24 * k;
          c.Line(ox + std::cos(a0) * r, oy + std::sin(a0) * r, ox + std::cos(a1) * r, oy + std::sin(a1) * r,
                 pass == 0 ? 15 * k : 9 * k, pass == 0 ? white : colour);
        }
      }
  } else if (kind == "sweat") {
    for (int i = 0; i < 3; ++i) {
      float slide = std::min(cell, last) * 2.5f;
      float x = cx - 30 + i * 28, y = cy - 20 + i * 18 + slide;
      // Each further drop is a fifth smaller than the first: 1.0, 0.8, 0.6.
      float k = PopScale(cell) * (1.0f - i * 0.2f);
      c.FillPolygon({x, y - 35 * k, x - 18 * k, y, x + 18 * k, y}, white);
      c.FillCircle(x, y + 2 * k, 18.5f * k, white);
      c.FillPolygon({x, y - 30 * k, x - 15 * k, y, x + 15 * k, y}, colour);
      c.FillCircle(x, y + 2 * k, 15.5f * k, colour);
      c.FillCircle(x - 5 * k, y - 2 * k, 4 * k, white);
    }
  } else if (kind == "sparkle") {
    // Three twinkling stars that take turns to flash.
    const float pos[3][3] = {{-26, -18, 1.0f}, {30, -30, 0.7f}, {14, 30, 0.8f}};
    for (int i = 0; i < 3; ++i) {
      // One star is enlarged per cell: star 0 in cell 3, star 2 in cell 4, star 1 in cell 5. The
      // third value in pos is the star's own size.
      float k = PopScale(cell) * pos[i][2] * ((cell + i) % 3 == 0 && cell < last ? 1.25f : 1.0f);
      float x = cx + pos[i][0], y = cy + pos[i][1];
      std::vector<float> star;
      for (int j = 0; j < 8; ++j) {
        float a = j * kPi / 4, r = (j % 2) ? 8 * k : 30 * k;
        star.push_back(x + std::cos(a) * r);
        star.push_back(y + std::sin(a) * r);
      }
      c.FillPolygon(star, colour);
      c.FillCircle(x, y, 6 * k, white);
    }
  } else if (kind == "heart") {
    // A heart that beats once it has popped in.
    float k = PopScale(cell) * (cell >= 5 && cell < last && cell % 2 ? 1.12f : 1.0f);
    for (int pass = 0; pass < 2; ++pass) {
      float g = pass == 0 ? 5.0f : 0.0f;
      Rgba col = pass == 0 ? white : colour;
      c.FillCircle(cx - 17 * k, cy - 8 * k, 21 * k + g, col);
      c.FillCircle(cx + 17 * k, cy - 8 * k, 21 * k + g, col);
      c.FillPolygon({cx - 37 * k - g, cy - 2 * k, cx + 37 * k + g, cy - 2 * k, cx, cy + 40 * k + g * 1.4f}, col);
    }
    c.FillCircle(cx - 22 * k, cy - 14 * k, 6 * k, white);
  } else if (kind == "dots") {
    // One dot in cells 0-2, two in cells 3-5, three from cell 6 on.
    int shown = std::min(3, cell / 3 + 1);
    for (int i = 0; i < shown; ++i) {
      c.FillCircle(cx - 36 + i * 36, cy + 10, 14, white);
      c.FillCircle(cx - 36 + i * 36, cy + 10, 11, colour);
    }
  }
}

}  // namespace

Canvas StoryPartsPainter::Emotions(const Kit& kit) {
  Canvas c(12 * kCell, 7 * kCell);
  for (const Row& r : kit.Tables("emotions.tsv").Rows()) {
    // The table counts emotions from 1 to 7, the sheet rows from 0 to 6. The last cell is
    // inclusive, so 11 fills all twelve columns; cells after it are not painted.
    int row = r.Int(0) - 1, last = r.Int(3);
    if (row < 0 || row > 6 || last < 0 || last > 11) r.Fail("emotion or last cell out of range");
    if (!kSymbols.count(r.Text(2))) r.Fail("unknown balloon symbol '" + r.Text(2) + "'");
    Rgba colour = kit.Colour(r.Text(4));
    for (int cell = 0; cell <= last; ++cell)
      Symbol(c, r.Text(2), colour, cell, last, float(cell * kCell), float(row * kCell));
  }
  return c;
}

Canvas StoryPartsPainter::NamePlates(const Kit& kit) {
  Canvas c(768, 320);
  std::vector<Character> cast = PortraitPainter::Cast(kit);
  for (const Row& r : kit.Tables("nameplates.tsv").Rows()) {
    int n = r.Int(0);
    if (n < 0 || n > 31) r.Fail("plate number out of range 0-31");
    std::string name = r.Text(1);
    if (name == "cast" || name.rfind("cast:", 0) == 0) {
      // Plain "cast" uses the plate number as the character's id, "cast:12" picks character 12,
      // and any other text is printed as it stands.
      int id = name == "cast" ? n : std::stoi(name.substr(5));
      auto it = std::find_if(cast.begin(), cast.end(), [&](const Character& ch) { return ch.id == id; });
      if (it == cast.end()) r.Fail("no character with this number");
      name = it->name;
    }
    const Style& st = kit.GetStyle(r.Text(2));
    // Four plates of 192 by 40 pixels per row, so plate 5 sits at x 192, y 40, and 32 plates fill
    // the 768 by 320 sheet.
    float x = (n % 4) * 192.0f, y = (n / 4) * 40.0f;
    c.FillRoundRect(x + 2, y + 2, 188, 36, 10, st.fill);
    c.FillRoundRect(x + 2, y + 20, 188, 18, 8, st.fill2);
    // Painted after both fills so that a band of the mixed colour covers the seam between them;
    // the border follows to stay on top.
    c.FillRoundRect(x + 2, y + 14, 188, 14, 0, st.fill2.Mix(st.fill, 0.5f));
    c.StrokeRoundRect(x + 2, y + 2, 188, 36, 10, 3, st.border);
    TextStyle ts{26, st.text, st.outline, 2.0f, true};
    Kit::Text().DrawCentred(c, Rect{int(x) + 8, int(y) + 3, 176, 34}, name, ts);
  }
  return c;
}

void StoryPartsPainter::CheckExplanations(const Kit& kit) {
  std::vector<SheetSpec> sheets = SheetPainter::ReadSheets(kit);
  for (const Row& r : kit.Tables("explanations.tsv").Rows()) {
    int value = r.Int(0);
    if (value < 91 || value > 97) r.Fail("an explanation picture is story background 91-97");
    // Background 91 maps to tutorial1 and 97 to tutorial7.
    std::string file = "DATA/Sprite/tutorial" + std::to_string(value - 90) + ".bxa";
    if (r.Text(1) != file) r.Fail("background " + std::to_string(value) + " opens " + file);
    auto sheet = std::find_if(sheets.begin(), sheets.end(), [&](const SheetSpec& s) { return s.path == file; });
    if (sheet == sheets.end()) r.Fail("no sheet paints " + file);
    // The first cell of kind "label" counts as the title, so a label placed ahead of it in the
    // layout would be compared instead.
    auto title = std::find_if(sheet->cells.begin(), sheet->cells.end(),
                              [](const Cell& c) { return c.kind == "label"; });
    if (title == sheet->cells.end() || title->text != r.Text(2))
      r.Fail("the title label of " + file + " must read '" + r.Text(2) + "'");
  }
}

void StoryPartsPainter::AddJobs(const Kit& kit, JobList& jobs) {
  CheckExplanations(kit);
  jobs.push_back(Job{"DATA/Sprite/Emotion.pxa", "story", [&kit] { return Emotions(kit); }, {}});
  jobs.push_back(Job{"DATA/Sprite/name_pr.pxa", "story", [&kit] { return NamePlates(kit); }, {}});
}

}  // namespace datakit
