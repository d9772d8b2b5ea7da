// The cell kinds of the layout tables and how each is painted.
#include "SheetPainter.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "IconPainter.h"
#include "PortraitPainter.h"
#include "SceneryPainter.h"

namespace datakit {

namespace {

std::vector<std::string> SplitList(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, sep)) out.push_back(item);
  if (out.empty()) out.push_back("");
  return out;
}

std::map<std::string, std::string> ParseExtra(const std::string& s) {
  std::map<std::string, std::string> out;
  std::stringstream in(s);
  std::string token;
  while (in >> token) {
    size_t eq = token.find('=');
    if (eq == std::string::npos) out[token] = "1";
    else out[token.substr(0, eq)] = token.substr(eq + 1);
  }
  return out;
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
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
  float x = r.x + border * 0.5f, y = r.y + border * 0.5f, w = r.w - border, h = r.h - border;
  // Fill: a vertical gradient clipped to the rounded shape.
  Canvas fill(r.w, r.h);
  fill.VerticalGradient(Rect{0, 0, r.w, r.h}, st.fill, st.fill2);
  Canvas mask(r.w, r.h);
  mask.FillRoundRect(x - r.x, y - r.y, w, h, radius, Rgba::Hex(0xffffff));
  fill.MaskBy(mask);
  c.Draw(fill, r.x, r.y);
  // A soft light band along the top edge.
  Canvas gloss(r.w, r.h);
  gloss.VerticalGradient(Rect{0, 0, r.w, std::max(1, r.h / 3)}, Rgba::Hex(0xffffff, 70), Rgba::Hex(0xffffff, 0));
  gloss.MaskBy(mask);
  c.Draw(gloss, r.x, r.y);
  if (border > 0) c.StrokeRoundRect(x, y, w, h, radius, border, st.border);
}

}  // namespace

float Cell::Number(const std::string& key, float fallback) const {
  auto it = extra.find(key);
  if (it == extra.end()) return fallback;
  try {
    return std::stof(it->second);
  } catch (const std::exception&) {
    row->Fail("option " + key + " is not a number");
  }
}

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
        s.row = &r;
        sheets.push_back(s);
        continue;
      }
      if (sheets.empty()) r.Fail("a cell before the first 'sheet' row");
      if (r.Size() < 5) r.Fail("a cell needs x, y, width, height and kind");
      if (r.Size() > 8) r.Fail("a cell has at most 8 columns (options go together in the last one)");
      Cell base;
      base.rect = Rect{r.Int(0), r.Int(1), r.Int(2), r.Int(3)};
      base.kind = r.Text(4);
      base.style = r.Text(5);
      base.extra = ParseExtra(r.Text(7));
      base.row = &r;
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
        std::string t = texts.size() > 1 ? (size_t(i) < texts.size() ? texts[i] : "") : texts[0];
        t = ReplaceAll(t, "{i}", std::to_string(i));
        t = ReplaceAll(t, "{i1}", std::to_string(i + 1));
        c.text = Caption(t);
        for (auto& [key, value] : c.extra)
          value = ReplaceAll(ReplaceAll(value, "{i}", std::to_string(i)), "{i1}", std::to_string(i + 1));
        c.extra["index"] = std::to_string(i);
        sheets.back().cells.push_back(c);
      }
    }
  }
  return sheets;
}

void SheetPainter::CheckLayout(const SheetSpec& sheet) {
  for (size_t i = 0; i < sheet.cells.size(); ++i) {
    const Cell& a = sheet.cells[i];
    if (a.rect.x < 0 || a.rect.y < 0 || a.rect.Right() > sheet.width || a.rect.Bottom() > sheet.height)
      a.row->Fail("cell leaves the " + std::to_string(sheet.width) + "x" + std::to_string(sheet.height) + " sheet " +
                  sheet.path);
    if (a.Has("over")) continue;
    for (size_t j = 0; j < i; ++j) {
      const Cell& b = sheet.cells[j];
      if (b.Has("over")) continue;
      if (a.rect.Overlaps(b.rect))
        a.row->Fail("cell overlaps the cell of line " + std::to_string(b.row->line) + " (mark it 'over' if meant)");
    }
  }
}

void SheetPainter::PaintCell(const Kit& kit, Canvas& target, const Cell& original) {
  if (original.kind == "clear") {
    target.ClearRect(original.rect);
    return;
  }
  // Each cell is painted on its own layer and then laid over the sheet, so a cell's "alpha" option makes
  // only that cell see-through.
  Cell cell = original;
  // "inset=N" keeps N transparent pixels on each side (cells the game cuts, or draws, overlapping).
  // "insetx" / "insety" do the same on one axis only.
  int inset = int(original.Number("inset", 0));
  int ix = int(original.Number("insetx", float(inset))), iy = int(original.Number("insety", float(inset)));
  cell.rect = Rect{ix, iy, original.rect.w - 2 * ix, original.rect.h - 2 * iy};
  Canvas c(original.rect.w, original.rect.h);
  const Rect& r = cell.rect;
  auto style = [&]() -> const Style& { return kit.GetStyle(cell.style.empty() ? "plain" : cell.style); };
  float textSize = cell.Number("size", 0);
  const std::string& k = cell.kind;
  float radius = cell.Number("radius", -1);
  float border = cell.Number("border", 3);
  if (k == "fill") {
    c.FillRect(r, style().fill);
  } else if (k == "gradient") {
    c.VerticalGradient(r, style().fill, style().fill2);
  } else if (k == "panel" || k == "plate" || k == "button") {
    const Style& st = style();
    float rad = radius >= 0 ? radius : (k == "plate" ? r.h * 0.5f : std::min(14.0f, r.h * 0.3f));
    PanelBody(c, r, st, rad, border);
    if (cell.Has("shine")) {
      // A light band sweeping across (animation cells of a highlighted button).
      float at = r.x + r.w * cell.Number("shine", 0) / 6.0f;
      Canvas band(r.w, r.h);
      band.FillPolygon({at - r.x - 10, 0, at - r.x + 14, 0, at - r.x - 6, float(r.h), at - r.x - 30, float(r.h)},
                       Rgba::Hex(0xffffff, 150));
      Canvas mask(r.w, r.h);
      mask.FillRoundRect(border, border, r.w - 2 * border, r.h - 2 * border, std::max(0.0f, rad - border),
                         Rgba::Hex(0xffffff));
      band.MaskBy(mask);
      c.Draw(band, r.x, r.y);
    }
    if (k == "button") c.StrokeRoundRect(r.x + border + 2, r.y + border + 2, r.w - 2 * border - 4,
                                         r.h - 2 * border - 4, std::max(0.0f, rad - border - 2), 1.5f,
                                         Rgba::Hex(0xffffff, 110));
    if (!cell.text.empty()) {
      float top = cell.Number("texttop", 0), bottom = cell.Number("textbottom", float(r.h));
      Rect tr{r.x + int(border) + 4, r.y + int(top), r.w - 2 * int(border) - 8, int(bottom - top)};
      float size = textSize > 0 ? textSize : std::min(tr.h * 0.62f, 40.0f);
      Kit::Text().DrawCentred(c, tr, cell.text, CaptionStyle(st, size));
    }
  } else if (k == "frame") {
    float rad = radius >= 0 ? radius : 10.0f;
    float w = cell.Number("width", 6);
    c.StrokeRoundRect(r.x + w * 0.5f, r.y + w * 0.5f, r.w - w, r.h - w, rad, w, style().border);
    c.StrokeRoundRect(r.x + w, r.y + w, r.w - 2 * w, r.h - 2 * w, std::max(0.0f, rad - w * 0.5f), 1.5f,
                      style().fill);
  } else if (k == "label" || k == "labelleft") {
    float size = textSize > 0 ? textSize : r.h * 0.7f;
    TextStyle ts = CaptionStyle(style(), size, !cell.Has("thin"));
    if (k == "label") Kit::Text().DrawCentred(c, r, cell.text, ts);
    else Kit::Text().DrawLeft(c, r, cell.text, ts);
  } else if (k == "text") {
    // A block of body text: lines from the top, fixed size.
    const Style& st = style();
    TextStyle ts{textSize > 0 ? textSize : 22.0f, st.text, st.outline, st.outline.a ? 1.5f : 0.0f, false};
    std::stringstream lines(cell.text);
    std::string line;
    float y = r.y + ts.size;
    while (std::getline(lines, line, '\n')) {
      Kit::Text().DrawLine(c, line, float(r.x), y, ts);
      y += ts.size * 1.45f;
    }
  } else if (k == "digits" || k == "glyphs") {
    std::vector<std::string> glyphs = SplitCharacters(cell.text.empty() ? "0123456789" : cell.text);
    int n = int(glyphs.size());
    int cw = r.w / n;
    for (int i = 0; i < n; ++i) {
      Rect cr{r.x + i * cw, r.y, cw, r.h};
      if (cell.Has("boxes")) PanelBody(c, cr.Inset(1), style(), 3, 1.5f);
      float size = textSize > 0 ? textSize : std::min(r.h * 0.95f, cw * 1.55f);
      TextStyle ts = CaptionStyle(style(), size);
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
  } else {
    cell.row->Fail("unknown cell kind '" + k + "'");
  }
  target.Draw(c, original.rect.x, original.rect.y, false, cell.Number("alpha", 255) / 255.0f);
}

Canvas SheetPainter::Paint(const Kit& kit, const SheetSpec& sheet) {
  Canvas c(sheet.width, sheet.height);
  for (const Cell& cell : sheet.cells) PaintCell(kit, c, cell);
  return c;
}

void SheetPainter::AddJobs(const Kit& kit, JobList& jobs) {
  for (const SheetSpec& sheet : ReadSheets(kit)) {
    CheckLayout(sheet);
    Job j;
    j.path = sheet.path;
    j.group = sheet.group;
    j.image = [&kit, sheet] { return Paint(kit, sheet); };
    jobs.push_back(j);
  }
}

}  // namespace datakit
