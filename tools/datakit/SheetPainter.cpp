// The cell kinds of the layout tables and how each is painted.
#include "SheetPainter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "GoodsPainter.h"
#include "IconPainter.h"
#include "PortraitPainter.h"
#include "SceneryPainter.h"

namespace datakit {

namespace {

// Splits at each sep and keeps empty items between separators, so "a;;b" gives three items. An
// empty item after a last separator is dropped, so "a;" gives only "a".
std::vector<std::string> SplitList(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, sep)) out.push_back(item);
  // Empty input yields no item from getline; the one empty string added here lets callers read
  // element 0 without a check.
  if (out.empty()) out.push_back("");
  return out;
}

// Options are separated by white space, so a value cannot contain a space. "n=4 over" becomes n ->
// "4" and over -> "1"; the split is at the first '=', and a key given twice keeps its last value.
std::map<std::string, std::string> ParseExtra(const std::string& s) {
  std::map<std::string, std::string> out;
  std::stringstream in(s);
  std::string token;
  while (in >> token) {
    size_t eq = token.find('=');
    if (eq == std::string::npos)
      out[token] = "1";
    else
      out[token.substr(0, eq)] = token.substr(eq + 1);
  }
  return out;
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, as an empty one matches everywhere and the loop
// would not end.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

TextStyle CaptionStyle(const Style& st, float size, bool bold = true) {
  TextStyle t;
  t.size = size;
  t.colour = st.text;
  t.outline = st.outline;
  t.outlineWidth = st.outline.a ? std::max(1.5f, size * 0.09f) : 0.0f;
  t.bold = bold;
  return t;
}

void PanelBody(Canvas& c, const Rect& r, const Style& st, float radius, float border) {
  // The shape lies half a border inside r, so that a border centred on its edge ends at the edge
  // of r and is not cut off by the layer.
  float x = r.x + border * 0.5f, y = r.y + border * 0.5f, w = r.w - border, h = r.h - border;
  // Fill: a vertical gradient clipped to the rounded shape.
  Canvas fill(r.w, r.h);
  // The layers have their own origin at 0,0, which is why the mask takes r.x and r.y off again.
  // The same mask cuts both the fill and the gloss.
  fill.VerticalGradient(Rect{0, 0, r.w, r.h}, st.fill, st.fill2);
  Canvas mask(r.w, r.h);
  mask.FillRoundRect(x - r.x, y - r.y, w, h, radius, Rgba::Hex(0xffffff));
  fill.MaskBy(mask);
  c.Draw(fill, r.x, r.y);
  // A soft light band along the top edge.
  Canvas gloss(r.w, r.h);
  // The band covers the top third and fades to nothing; the minimum of 1 keeps it from having no
  // height when r is less than 3 pixels high.
  gloss.VerticalGradient(Rect{0, 0, r.w, std::max(1, r.h / 3)}, Rgba::Hex(0xffffff, 70),
                         Rgba::Hex(0xffffff, 0));
  gloss.MaskBy(mask);
  c.Draw(gloss, r.x, r.y);
  // The border comes last, so it covers the edges of the fill and the gloss. A border of 0 leaves
  // the panel without one.
  if (border > 0) c.StrokeRoundRect(x, y, w, h, radius, border, st.border);
}

// The item number of a goods cell: "first=N" counts from N along the repeat, else the text is the number.
int ItemOf(const Cell& cell) {
  // ReadSheets stores the index of each repeated cell, so "first=12 n=3" gives the items 12, 13
  // and 14. With "first" present the cell's text is not looked at.
  if (cell.Has("first")) return int(cell.Number("first", 0)) + int(cell.Number("index", 0));
  try {
    return std::stoi(cell.text);
  } catch (const std::exception&) {
    // Nothing is returned after this line, so the function counts on Fail not coming back.
    cell.row->Fail("goods cell without an item number");
  }
}

constexpr float kBalloonPi = 3.14159265f;

// A small balloon of the 3D shop: a round bubble with a tail and a symbol, popping in over the first frames
// ("symbol:frame:frames[:loop]"; frame = frames is the held cell after the animation).
void VisitorBalloon(Canvas& c, Rect r, const std::string& spec) {
  // "note:2:6" is frame 2 of 6. Missing numbers become frame 0 of 1, and a frame or frame count
  // that is not a number makes std::stoi throw.
  std::vector<std::string> part = SplitList(spec, ':');
  std::string symbol = part[0];
  int frame = part.size() > 1 ? std::stoi(part[1]) : 0, frames = part.size() > 2 ? std::stoi(part[2]) : 1;
  bool loop = part.size() > 3 && part[3] == "loop";  // looping balloons do not pop in again
  static const float kPop[4] = {0.45f, 0.8f, 1.12f, 1.0f};
  // Frames 0, 1 and 2 are drawn at 0.45, 0.8 and 1.12 of the full size, later ones at 1. The test
  // against frames keeps the held cell of a short animation at full size: "heart:2:2" gets 1, not
  // 1.12.
  float pop = !loop && frame < 3 && frame < frames ? kPop[frame] : 1.0f;
  // The balloon is laid out in units of 1/64 of the shorter side. At full size the centre is at 28
  // and the radius is 24, so the tip of the dark tail ends at 28 + 24 + 10 = 62, just inside the
  // cell.
  float s = std::min(r.w, r.h) / 64.0f;
  float cx = r.x + r.w * 0.5f, cy = r.y + 28 * s, rad = 24 * s * pop;
  Rgba ink = Rgba::Hex(0x3a2418), white = Rgba::Hex(0xfffcf4);
  // Tail and bubble are drawn in ink first and then slightly smaller in white, which leaves a dark
  // outline. The white tail must follow the ink bubble, or the outline would cut the tail off from
  // the bubble.
  c.FillPolygon({cx - 8 * s * pop, cy + rad * 0.6f, cx + 4 * s * pop, cy + rad * 0.7f, cx - 4 * s,
                 cy + rad + 10 * s * pop},
                ink);
  // Cells wider than high get a long bubble, 2.9 radii wide, instead of a circle; the white pass
  // below has to make the same choice.
  if (r.w > r.h)
    c.FillRoundRect(cx - rad * 1.45f - 2, cy - rad - 2, rad * 2.9f + 4, rad * 2 + 4, rad, ink);
  else
    c.FillCircle(cx, cy, rad + 2.2f * s, ink);
  c.FillPolygon({cx - 6 * s * pop, cy + rad * 0.6f, cx + 2 * s * pop, cy + rad * 0.66f, cx - 4 * s,
                 cy + rad + 6 * s * pop},
                white);
  if (r.w > r.h)
    c.FillRoundRect(cx - rad * 1.45f, cy - rad, rad * 2.9f, rad * 2, rad - 2, white);
  else
    c.FillCircle(cx, cy, rad, white);
  // Taken from the popped radius, so the symbol grows along with the bubble. Movements below that
  // are measured in s keep their length during the pop.
  float k = rad / 24.0f;  // symbol scale
  auto text = [&](const std::string& t, Rgba col, float size) {
    TextStyle ts{size * k, col, Rgba{}, 0.0f, true};
    Kit::Text().DrawCentred(c, Rect{int(cx - rad), int(cy - rad), int(2 * rad), int(2 * rad)}, t, ts);
  };
  int wobble = frames > 0 ? frame % 3 : 0;
  if (symbol == "note") {
    // The notes rise by 1.5 units per frame and drop back to the start on every fourth frame.
    float lift = (frame % 4) * 1.5f * s;
    for (int i = 0; i < 2; ++i) {
      float x = cx - 8 * k + i * 14 * k, y = cy + 6 * k - i * 5 * k - lift;
      c.FillEllipse(x, y, 5 * k, 3.8f * k, Rgba::Hex(0xe87a1a));
      c.Line(x + 4.5f * k, y, x + 4.5f * k, y - 15 * k, 2.2f * k, Rgba::Hex(0xe87a1a));
      c.Line(x + 4.5f * k, y - 15 * k, x + 10 * k, y - 11 * k, 2.2f * k, Rgba::Hex(0xe87a1a));
    }
  } else if (symbol == "heart") {
    // Odd frames draw the heart 12% larger, which makes it beat.
    float beat = (frame % 2) ? 1.12f : 1.0f;
    float h = 9 * k * beat;
    c.FillCircle(cx - h * 0.55f, cy - h * 0.25f, h * 0.62f, Rgba::Hex(0xe83a6a));
    c.FillCircle(cx + h * 0.55f, cy - h * 0.25f, h * 0.62f, Rgba::Hex(0xe83a6a));
    // The triangle forms the lower point of the heart; the two circles above are its lobes.
    c.FillPolygon({cx - h * 1.12f, cy - h * 0.05f, cx + h * 1.12f, cy - h * 0.05f, cx, cy + h * 1.2f},
                  Rgba::Hex(0xe83a6a));
    c.FillCircle(cx - h * 0.6f, cy - h * 0.4f, h * 0.18f, Rgba::Hex(0xffffff, 200));
  } else if (symbol == "sweat") {
    for (int i = 0; i < 2; ++i) {
      float x = cx - 6 * k + i * 13 * k, y = cy - 2 * k + i * 5 * k + (frame % 3) * 1.2f * s;
      c.FillPolygon({x, y - 10 * k, x - 5 * k, y + 1 * k, x + 5 * k, y + 1 * k}, Rgba::Hex(0x3aa8e8));
      c.FillCircle(x, y + 2 * k, 5 * k, Rgba::Hex(0x3aa8e8));
    }
  } else if (symbol == "coin") {
    c.FillCircle(cx - 3 * k, cy, 10 * k, Rgba::Hex(0xe8b030));
    c.StrokeEllipse(cx - 3 * k, cy, 7 * k, 7 * k, 1.5f * k, Rgba::Hex(0x9a6a12));
    c.Line(cx + 5 * k, cy - 9 * k, cx + 15 * k, cy + 9 * k, 3 * k, Rgba::Hex(0xd83a2a));
    c.Line(cx + 15 * k, cy - 9 * k, cx + 5 * k, cy + 9 * k, 3 * k, Rgba::Hex(0xd83a2a));
  } else if (symbol == "cross") {
    c.Line(cx - 9 * k, cy - 9 * k, cx + 9 * k, cy + 9 * k, 4.5f * k, Rgba::Hex(0x4a6ad8));
    c.Line(cx + 9 * k, cy - 9 * k, cx - 9 * k, cy + 9 * k, 4.5f * k, Rgba::Hex(0x4a6ad8));
  } else if (symbol == "ok") {
    c.StrokeEllipse(cx, cy, 11 * k, 11 * k, 4 * k, Rgba::Hex(0xe8502a));
  } else if (symbol == "dots") {
    // One, two, then three dots, starting again with one on frame 3.
    int shown = frame % 3 + 1;
    for (int i = 0; i < shown; ++i)
      c.FillCircle(cx - 10 * k + i * 10 * k, cy + 2 * k, 3.2f * k, Rgba::Hex(0x4a4a5a));
  } else if (symbol == "sparkle") {
    for (int i = 0; i < 2; ++i) {
      // The two sparkles take turns at being the larger one: the second is large on frames 1 and
      // 4, the first on frames 0, 2, 3 and 5.
      float x = cx - 7 * k + i * 14 * k, y = cy - 5 * k + i * 10 * k, q = (i == wobble % 2 ? 9.0f : 6.0f) * k;
      std::vector<float> star;
      for (int j = 0; j < 8; ++j) {
        // Eight corners 45 degrees apart alternate between the full radius and 0.3 of it, which
        // gives a star with four points.
        float a = j * kBalloonPi / 4, rr = (j % 2) ? q * 0.3f : q;
        star.push_back(x + std::cos(a) * rr);
        star.push_back(y + std::sin(a) * rr);
      }
      c.FillPolygon(star, Rgba::Hex(0xf0b020));
    }
  } else if (symbol == "anger") {
    for (int i = 0; i < 4; ++i) {
      // The low bit of i picks left or right, the next one top or bottom. Each pass draws two
      // strokes that meet 3 units from the centre on both axes, so the four corners face each
      // other.
      float sx = (i % 2) ? 1.0f : -1.0f, sy = (i / 2) ? 1.0f : -1.0f;
      c.Line(cx + sx * 3 * k, cy + sy * 9 * k, cx + sx * 3 * k, cy + sy * 3 * k, 3 * k, Rgba::Hex(0xd81a2a));
      c.Line(cx + sx * 3 * k, cy + sy * 3 * k, cx + sx * 9 * k, cy + sy * 3 * k, 3 * k, Rgba::Hex(0xd81a2a));
    }
  } else if (symbol == "exclaim") {
    text("!", Rgba::Hex(0xe8302a), 34);
  } else if (symbol == "question") {
    text("?", Rgba::Hex(0x2a6ad8), 32);
  } else if (symbol == "crate") {
    // The crate sits left of the centre and ends at cx + 4 units, where the box for the
    // exclamation mark begins.
    float bx = cx - 16 * k, by = cy - 8 * k;
    c.FillRoundRect(bx, by, 20 * k, 16 * k, 2 * k, Rgba::Hex(0xa8703c));
    c.Line(bx, by + 8 * k, bx + 20 * k, by + 8 * k, 1.5f * k, Rgba::Hex(0x5a3418));
    TextStyle ts{22 * k, Rgba::Hex(0xe8302a), Rgba{}, 0.0f, true};
    Kit::Text().DrawCentred(c, Rect{int(cx + 4 * k), int(cy - 14 * k), int(16 * k), int(26 * k)}, "!", ts);
  } else if (symbol == "tear") {
    // The drop falls for seven frames and then starts again at the eye.
    float drop = (frame % 7) * 1.2f * s;
    c.Line(cx - 10 * k, cy - 2 * k, cx - 3 * k, cy - 2 * k, 2.5f * k, Rgba::Hex(0x3a2a2a));
    c.Line(cx + 3 * k, cy - 2 * k, cx + 10 * k, cy - 2 * k, 2.5f * k, Rgba::Hex(0x3a2a2a));
    c.FillCircle(cx - 6 * k, cy + 4 * k + drop * 0.6f, 3 * k, Rgba::Hex(0x3aa8e8));
  } else {
    throw std::runtime_error("unknown balloon symbol '" + symbol + "'");
  }
}

}  // namespace

// A missing option gives the fallback, while a bare flag was stored as "1" and so reads as 1.
float Cell::Number(const std::string& key, float fallback) const {
  auto it = extra.find(key);
  if (it == extra.end()) return fallback;
  try {
    return std::stof(it->second);
  } catch (const std::exception&) {
    row->Fail("option " + key + " is not a number");
  }
}

// Turns the tables into sheets with their cells. A "sheet" row opens a sheet and the rows after it
// add cells to it, one cell per repeat. Sheets and cells keep pointers to their table rows for
// error messages, so the kit's tables must outlive the list.
std::vector<SheetSpec> SheetPainter::ReadSheets(const Kit& kit) {
  std::vector<SheetSpec> sheets;
  for (const auto& [name, table] : kit.TablesUnder("sheets/")) {
    for (const Row& r : table->Rows()) {
      if (r.Text(0) == "sheet") {
        SheetSpec s;
        s.path = r.Text(1);
        s.width = r.Int(2);
        s.height = r.Int(3);
        s.group = r.Text(4);
        s.keyBlack = r.Text(5) == "keyblack";
        s.row = &r;
        sheets.push_back(s);
        continue;
      }
      // Cells are added to sheets.back() further down, which needs at least one sheet.
      if (sheets.empty()) r.Fail("a cell before the first 'sheet' row");
      if (r.Size() < 5) r.Fail("a cell needs x, y, width, height and kind");
      if (r.Size() > 8) r.Fail("a cell has at most 8 columns (options go together in the last one)");
      Cell base;
      base.rect = Rect{r.Int(0), r.Int(1), r.Int(2), r.Int(3)};
      base.kind = r.Text(4);
      base.style = r.Text(5);
      base.extra = ParseExtra(r.Text(7));
      base.row = &r;
      // These options are read from the base cell before any placeholder is filled in, so they are
      // the same for the whole repeat. With n=0 the row makes no cell.
      int n = base.Has("n") ? int(base.Number("n", 1)) : 1;
      int dx = int(base.Number("dx", 0)), dy = int(base.Number("dy", 0));
      int wrap = int(base.Number("wrap", 0));  // after this many cells, start a new line (dy apart)
      int lineDx = int(base.Number("ldx", 0)), lineDy = int(base.Number("ldy", 0));
      std::vector<std::string> texts = SplitList(r.Text(6), ';');
      for (int i = 0; i < n; ++i) {
        Cell c = base;
        int col = wrap > 0 ? i % wrap : i, line = wrap > 0 ? i / wrap : 0;
        c.rect.x += col * dx + line * lineDx;
        c.rect.y += col * dy + line * lineDy;
        // A single text goes to every cell of the repeat. A list gives one text to each cell and
        // leaves the rest blank: "a;b" with n=3 gives "a", "b" and an empty text.
        std::string t = texts.size() > 1 ? (size_t(i) < texts.size() ? texts[i] : "") : texts[0];
        // {i} counts from 0 and {i1} from 1. The order of the two replacements does not matter,
        // since "{i}" with its closing brace is not part of "{i1}".
        t = ReplaceAll(t, "{i}", std::to_string(i));
        t = ReplaceAll(t, "{i1}", std::to_string(i + 1));
        c.text = Caption(t);
        for (auto& [key, value] : c.extra)
          value = ReplaceAll(ReplaceAll(value, "{i}", std::to_string(i)), "{i1}", std::to_string(i + 1));
        // Set after the options are filled in, so it overrides an "index" written in the table.
        // ItemOf adds it to "first".
        c.extra["index"] = std::to_string(i);
        sheets.back().cells.push_back(c);
      }
    }
  }
  return sheets;
}

// Fails on the first cell that leaves the sheet or overlaps an earlier one. Cells of the same
// repeat are compared with each other too, so a dx smaller than the cell width is caught here.
void SheetPainter::CheckLayout(const SheetSpec& sheet) {
  for (size_t i = 0; i < sheet.cells.size(); ++i) {
    const Cell& a = sheet.cells[i];
    if (a.rect.x < 0 || a.rect.y < 0 || a.rect.Right() > sheet.width || a.rect.Bottom() > sheet.height)
      a.row->Fail("cell leaves the " + std::to_string(sheet.width) + "x" + std::to_string(sheet.height) +
                  " sheet " + sheet.path);
    // "over" on either cell of a pair allows the overlap, but the bounds are checked for every
    // cell regardless.
    if (a.Has("over")) continue;
    // Only earlier cells are compared, so each pair is tested once and the error is reported at
    // the later row.
    for (size_t j = 0; j < i; ++j) {
      const Cell& b = sheet.cells[j];
      if (b.Has("over")) continue;
      if (a.rect.Overlaps(b.rect))
        a.row->Fail("cell overlaps the cell of line " + std::to_string(b.row->line) +
                    " (mark it 'over' if meant)");
    }
  }
}

// "clear" and "copy" work straight on the sheet and depend on what earlier rows have painted; the
// other kinds go through a layer of their own.
void SheetPainter::PaintCell(const Kit& kit, Canvas& target, const Cell& original) {
  if (original.kind == "clear") {
    target.ClearRect(original.rect);
    return;
  }
  if (original.kind == "copy") {
    // "copy X,Y": the same-sized rectangle at (X,Y) of this sheet, painted by the rows above, laid over the
    // cell (repeated animation frames paint their common part once).
    std::vector<std::string> at = SplitList(original.text, ',');
    if (at.size() != 2) original.row->Fail("copy needs X,Y");
    // Only the position comes from the text; the size is that of the cell. Inset and alpha play no
    // part in a copy, because it returns before they are read.
    Rect from{std::stoi(at[0]), std::stoi(at[1]), original.rect.w, original.rect.h};
    if (from.x < 0 || from.y < 0 || from.Right() > target.Width() || from.Bottom() > target.Height())
      original.row->Fail("copy source leaves the sheet");
    target.Draw(target.Crop(from), original.rect.x, original.rect.y);
    return;
  }
  // Each cell is painted on its own layer and then laid over the sheet, so a cell's "alpha" option makes
  // only that cell see-through.
  Cell cell = original;
  // "inset=N" keeps N transparent pixels on each side (cells the game cuts, or draws, overlapping).
  // "insetx" / "insety" do the same on one axis only.
  int inset = int(original.Number("inset", 0));
  // The general inset is the fallback for both axes: "inset=4 insetx=0" on a 64 x 48 cell leaves
  // the area 0,4 with 64 x 40.
  int ix = int(original.Number("insetx", float(inset))), iy = int(original.Number("insety", float(inset)));
  // From here on cell.rect is in layer coordinates, and original.rect alone knows the place on the
  // sheet.
  cell.rect = Rect{ix, iy, original.rect.w - 2 * ix, original.rect.h - 2 * iy};
  Canvas c(original.rect.w, original.rect.h);
  const Rect& r = cell.rect;
  // Looked up only when a kind asks for it, so kinds that use no style do not need a valid one. An
  // empty name means "plain".
  auto style = [&]() -> const Style& { return kit.GetStyle(cell.style.empty() ? "plain" : cell.style); };
  float textSize = cell.Number("size", 0);
  const std::string& k = cell.kind;
  // -1 stands for "not given", so that radius=0 can still ask for square corners.
  float radius = cell.Number("radius", -1);
  float border = cell.Number("border", 3);
  if (k == "fill") {
    c.FillRect(r, style().fill);
  } else if (k == "gradient") {
    c.VerticalGradient(r, style().fill, style().fill2);
  } else if (k == "panel" || k == "plate" || k == "button") {
    const Style& st = style();
    // A plate gets fully round ends. The others use 30% of the height up to 14: a height of 40
    // gives 12, a height of 60 gives 14.
    float rad = radius >= 0 ? radius : (k == "plate" ? r.h * 0.5f : std::min(14.0f, r.h * 0.3f));
    PanelBody(c, r, st, rad, border);
    if (cell.Has("shine")) {
      // A light band sweeping across (animation cells of a highlighted button).
      float at = r.x + r.w * cell.Number("shine", 0) / 6.0f;
      Canvas band(r.w, r.h);
      band.FillPolygon(
          {at - r.x - 10, 0, at - r.x + 14, 0, at - r.x - 6, float(r.h), at - r.x - 30, float(r.h)},
          Rgba::Hex(0xffffff, 150));
      // This mask lies inside the border, so the light passes over the fill without brightening
      // the frame.
      Canvas mask(r.w, r.h);
      mask.FillRoundRect(border, border, r.w - 2 * border, r.h - 2 * border, std::max(0.0f, rad - border),
                         Rgba::Hex(0xffffff));
      band.MaskBy(mask);
      c.Draw(band, r.x, r.y);
    }
    if (k == "button")
      c.StrokeRoundRect(r.x + border + 2, r.y + border + 2, r.w - 2 * border - 4, r.h - 2 * border - 4,
                        std::max(0.0f, rad - border - 2), 1.5f, Rgba::Hex(0xffffff, 110));
    if (!cell.text.empty()) {
      // Both limits are measured from the top of the painted area and narrow the box in which the
      // caption is centred. They also shrink the default text size, which is 62% of the box height
      // and at most 40.
      float top = cell.Number("texttop", 0), bottom = cell.Number("textbottom", float(r.h));
      Rect tr{r.x + int(border) + 4, r.y + int(top), r.w - 2 * int(border) - 8, int(bottom - top)};
      float size = textSize > 0 ? textSize : std::min(tr.h * 0.62f, 40.0f);
      Kit::Text().DrawCentred(c, tr, cell.text, CaptionStyle(st, size));
    }
  } else if (k == "frame") {
    float rad = radius >= 0 ? radius : 10.0f;
    float w = cell.Number("width", 6);
    c.StrokeRoundRect(r.x + w * 0.5f, r.y + w * 0.5f, r.w - w, r.h - w, rad, w, style().border);
    // A thin second line in the fill colour runs along the inner edge of the frame.
    c.StrokeRoundRect(r.x + w, r.y + w, r.w - 2 * w, r.h - 2 * w, std::max(0.0f, rad - w * 0.5f), 1.5f,
                      style().fill);
  } else if (k == "label" || k == "labelleft") {
    float size = textSize > 0 ? textSize : r.h * 0.7f;
    TextStyle ts = CaptionStyle(style(), size, !cell.Has("thin"));
    if (k == "label")
      Kit::Text().DrawCentred(c, r, cell.text, ts);
    else
      Kit::Text().DrawLeft(c, r, cell.text, ts);
  } else if (k == "text") {
    // A block of body text: lines from the top, fixed size.
    const Style& st = style();
    TextStyle ts{textSize > 0 ? textSize : 22.0f, st.text, st.outline, st.outline.a ? 1.5f : 0.0f, false};
    std::stringstream lines(cell.text);
    std::string line;
    // The first line is placed one text size below the top and each further one 1.45 sizes lower,
    // 31.9 pixels at the default size. Lines break only at '\n' here; long ones are not wrapped.
    float y = r.y + ts.size;
    while (std::getline(lines, line, '\n')) {
      Kit::Text().DrawLine(c, line, float(r.x), y, ts);
      y += ts.size * 1.45f;
    }
  } else if (k == "digits" || k == "glyphs") {
    std::vector<std::string> glyphs = SplitCharacters(cell.text.empty() ? "0123456789" : cell.text);
    int n = int(glyphs.size());
    // Whole pixels only, so the remainder stays free at the right: ten digits in a width of 128
    // are 12 wide each and leave 8 over. Text wider than one pixel per character is needed for a
    // visible glyph.
    int cw = r.w / n;
    for (int i = 0; i < n; ++i) {
      Rect cr{r.x + i * cw, r.y, cw, r.h};
      if (cell.Has("boxes")) PanelBody(c, cr.Inset(1), style(), 3, 1.5f);
      float size = textSize > 0 ? textSize : std::min(r.h * 0.95f, cw * 1.55f);
      TextStyle ts = CaptionStyle(style(), size);
      // Replaces the width from CaptionStyle with one that is also limited by the glyph's cell,
      // since the glyphs stand directly beside each other.
      ts.outlineWidth = style().outline.a ? std::max(1.0f, std::min(size * 0.08f, cw * 0.08f)) : 0.0f;
      Kit::Text().DrawCentred(c, cr, glyphs[i], ts);
    }
  } else if (k == "icon") {
    IconPainter::Draw(kit, c, r, cell.text, cell.style.empty() ? "plain" : cell.style);
  } else if (k == "portrait") {
    PortraitPainter::PaintInto(kit, c, r, cell.text, cell.extra);
  } else if (k == "scene") {
    Canvas scene = SceneryPainter::Paint(kit, cell.text, r.w, r.h);
    c.Draw(scene, r.x, r.y);
  } else if (k == "good") {
    GoodsPainter::Draw(kit, c, r, ItemOf(cell));
  } else if (k == "goodempty") {
    GoodsPainter::DrawEmpty(kit, c, r, ItemOf(cell));
  } else if (k == "shape") {
    GoodsPainter::DrawShape(c, r, cell.text, style().fill, style().fill2);
  } else if (k == "goodname" || k == "gooddesc") {
    // The name strip (a plate with the name) or the description (two lines on a paper card).
    Good g = GoodsPainter::Find(kit, ItemOf(cell));
    const Style& st = style();
    if (cell.Has("plate")) PanelBody(c, r, st, k == "goodname" ? r.h * 0.3f : 6, 2);
    if (k == "goodname") {
      // "textwidth=" keeps long names clear of what the scene draws beside the strip (the wholesaler's
      // prices).
      Rect tr{r.x + 10, r.y + 1, int(cell.Number("textwidth", float(r.w - 20))), r.h - 2};
      Kit::Text().DrawLeft(c, tr, g.name, CaptionStyle(st, textSize > 0 ? textSize : r.h * 0.66f));
    } else {
      // "textwidth=" keeps the lines narrower than the cell (the wholesaler draws the cell partly off
      // screen).
      Rect tr{r.x + 8, r.y + 3, int(cell.Number("textwidth", float(r.w - 16))), r.h - 6};
      TextStyle ts = CaptionStyle(st, textSize > 0 ? textSize : r.h * 0.36f, false);
      Kit::Text().DrawLeft(c, tr, g.description, ts);
    }
  } else if (k == "balloon") {
    VisitorBalloon(c, r, cell.text);
  } else {
    cell.row->Fail("unknown cell kind '" + k + "'");
  }
  // The layer goes back to the full cell position, so the inset shows up as a clear margin. Alpha
  // is given from 0 to 255: 128 draws the cell at about half strength.
  target.Draw(c, original.rect.x, original.rect.y, false, cell.Number("alpha", 255) / 255.0f);
}

// Cells are painted in table order, so later ones lie on top, and a "copy" or "clear" finds the
// result of the rows above it.
Canvas SheetPainter::Paint(const Kit& kit, const SheetSpec& sheet) {
  Canvas c(sheet.width, sheet.height);
  for (const Cell& cell : sheet.cells) PaintCell(kit, c, cell);
  return c;
}

// Reads and checks the sheets right away but leaves the painting to the jobs, so a layout error
// appears before that sheet gets a job.
void SheetPainter::AddJobs(const Kit& kit, JobList& jobs) {
  for (const SheetSpec& sheet : ReadSheets(kit)) {
    CheckLayout(sheet);
    Job j;
    j.path = sheet.path;
    j.group = sheet.group;
    j.avoidBlack = sheet.keyBlack;
    // The sheet is captured by value because the list from ReadSheets is gone after the loop. The
    // kit is held by reference and must live until the last job has run.
    j.image = [&kit, sheet] { return Paint(kit, sheet); };
    jobs.push_back(j);
  }
}

}  // namespace datakit
