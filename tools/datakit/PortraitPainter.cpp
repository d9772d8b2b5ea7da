// Drawing the cast. A portrait is built in two layers the way the story scene draws it: the expression cell
// first, then the body over it; the body leaves the face area transparent so the expression shows through.
#include "PortraitPainter.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace datakit {

namespace {

constexpr float kPi = 3.14159265f;
// The cell is as wide as the body, so a cell drawn at x = 0 and y = faceTop puts its head centre
// exactly on the body's head centre.
constexpr int kBodyW = 512, kBodyH = 768, kCellW = 512, kCellH = 272;

// Half sizes in pixels, measured from the vertical line through the head: the two radii of the
// head ellipse, half the shoulder width and half the neck width. Nearly all other measures of a
// figure are fractions of rx and ry, so a change here moves hair, features and accessories
// together.
struct Build {
  float rx, ry, shoulders, neck;
};

// An unknown build name raises no error; it gets the proportions of the last line.
Build BuildOf(const std::string& b) {
  if (b == "child") return {90, 92, 118, 20};
  if (b == "man") return {84, 104, 182, 26};
  if (b == "bigman") return {96, 108, 228, 34};
  if (b == "oldman") return {86, 100, 168, 26};
  if (b == "fairy") return {80, 92, 120, 18};
  if (b == "lady") return {82, 100, 150, 21};
  return {86, 98, 146, 21};  // girl
}

// Head centre in the face cell.
constexpr float kHeadX = 256.0f, kHeadY = 136.0f;

// Names that Eye, Brow, Mouth and Marks interpret. The marks field may hold several words at once,
// or "-" for none.
struct Expression {
  std::string eyes, brows, mouth, marks;
};

std::vector<Expression> Expressions(const Kit& kit) {
  std::vector<Expression> out;
  for (const Row& r : kit.Tables("expressions.tsv").Rows()) {
    // The number in the file must equal the position in the vector, because sheet cells and
    // "key:3" specs pick expressions by index.
    if (r.Int(0) != int(out.size())) r.Fail("expressions must be numbered 0-15 in order");
    out.push_back(Expression{r.Text(2), r.Text(3), r.Text(4), r.Text(5)});
  }
  if (out.size() != 16) throw std::runtime_error("data/expressions.tsv must list 16 expressions");
  return out;
}

// Draws an elliptical arc as 18 straight chords. Angles are in degrees and y grows downward, so
// 270 is the top and 90 the bottom: 200 to 340 gives an arch, 20 to 160 a cup. The first pass only
// records the starting point.
void Arc(Canvas& c, float cx, float cy, float rx, float ry, float fromDeg, float toDeg, float width, Rgba col) {
  const int steps = 18;
  float px = 0, py = 0;
  for (int i = 0; i <= steps; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0f;
    float x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
    if (i > 0) c.Line(px, py, x, y, width, col);
    px = x, py = y;
  }
}

// A teardrop made of a triangle over a circle, with a small highlight. For s = 10 the tip is 16
// pixels above y and the circle, of radius 8.2, is centred 1 pixel below it.
void Drop(Canvas& c, float x, float y, float s, Rgba col) {
  c.FillPolygon({x, y - s * 1.6f, x - s * 0.8f, y, x + s * 0.8f, y}, col);
  c.FillCircle(x, y + s * 0.1f, s * 0.82f, col);
  c.FillCircle(x - s * 0.25f, y - s * 0.05f, s * 0.22f, Rgba::Hex(0xffffff, 200));
}

// The first four kinds are complete drawings and return early. The remaining kinds share the open
// eye below and only adjust it, so an unknown kind also comes out as an open eye. w and h are half
// sizes, and left means left in the picture, not the character's own left.
void Eye(Canvas& c, const Character& ch, const std::string& kind, float x, float y, float w, float h, bool left) {
  Rgba line = Rgba::Hex(0x2a1a12);
  if (kind == "smile") {
    Arc(c, x, y + h * 0.35f, w * 1.05f, h * 0.7f, 200, 340, 5, line);
    return;
  }
  if (kind == "closed") {
    Arc(c, x, y - h * 0.15f, w * 1.05f, h * 0.55f, 20, 160, 5, line);
    return;
  }
  if (kind == "cross") {
    // d points toward the nose. Both strokes meet on that side, giving ">" for the left eye and
    // "<" for the right one.
    float d = left ? 1.0f : -1.0f;
    c.Line(x - w * d, y - h * 0.6f, x + w * d, y, 5, line);
    c.Line(x + w * d, y, x - w * d, y + h * 0.6f, 5, line);
    return;
  }
  if (kind == "dot") {
    c.FillEllipse(x, y, w * 0.95f, h * 0.95f, Rgba::Hex(0xffffff));
    c.StrokeEllipse(x, y, w * 0.95f, h * 0.95f, 3, line);
    c.FillCircle(x, y, w * 0.22f, line);
    return;
  }
  float scale = kind == "wide" ? 1.18f : 1.0f;
  float ew = w * scale, eh = h * scale;
  c.FillEllipse(x, y, ew, eh, Rgba::Hex(0xffffff));
  // A wide eye grows while its iris shrinks: 1.18 * 0.55 is about 0.65 of the normal half width,
  // against 0.72 otherwise, so more white shows around it.
  float iris = kind == "wide" ? 0.55f : 0.72f;
  // "look": the eyes turn up and to the side, as when thinking.
  float ix = kind == "look" ? x + ew * 0.3f : x, iy = kind == "look" ? y - eh * 0.25f : y;
  // Iris, pupil and highlight are stacked in this order, each partly covering the one before. All
  // three hang on ix and iy, so a "look" eye moves them as one.
  c.FillEllipse(ix, iy + eh * 0.08f, ew * iris, eh * iris * 1.05f, ch.eyes);
  c.FillEllipse(ix, iy + eh * 0.12f, ew * iris * 0.5f, eh * iris * 0.55f, ch.eyes.Shade(0.45f));
  c.FillCircle(ix - ew * 0.28f, iy - eh * 0.3f, ew * 0.22f, Rgba::Hex(0xffffff));
  if (kind == "tearful") {
    c.FillCircle(x + ew * 0.25f, y + eh * 0.35f, ew * 0.14f, Rgba::Hex(0xffffff));
    c.FillEllipse(x, y + eh * 0.9f, ew * 0.9f, eh * 0.18f, Rgba::Hex(0x8ad0ff, 200));
  }
  // Upper lid: a thick line over the eye; half-closed and sharp eyes lower it.
  float lid = kind == "half" ? 0.1f : (kind == "sharp" ? -0.25f : -0.8f);
  // lid is measured in eye half heights from the centre, where -1 is the top edge. At 0.1 the lid
  // falls just past the middle; at -0.25 with eh = 20 it stops 5 pixels above it.
  if (kind == "half" || kind == "sharp") {
    // Skin colour is laid over the upper part of the finished eye, so this has to follow the white
    // and the iris. The ellipse test is 1.5 pixels wider than the eye, so no white is left along
    // the rim.
    c.Paint(Rect{int(x - ew - 3), int(y - eh - 3), int(2 * ew + 6), int((lid + 1.0f) * eh + 3)},
            ch.skin, [&](float px, float py) {
              float dx = (px - x) / (ew + 1.5f), dy = (py - y) / (eh + 1.5f);
              return (dx * dx + dy * dy <= 1.0f && py < y + lid * eh) ? 1.0f : 0.0f;
            });
    float tilt = kind == "sharp" ? (left ? -1.0f : 1.0f) * eh * 0.25f : 0.0f;
    c.Line(x - ew, y + lid * eh - tilt, x + ew, y + lid * eh + tilt, 5, line);
  } else {
    Arc(c, x, y, ew, eh, 195, 345, 5, line);
  }
}

// Each kind only shifts the two ends of one line, and negative values move up: "angry" lowers the
// inner end by 9 and lifts the outer one by 7. Any name not listed, such as "flat", leaves the
// brow level.
void Brow(Canvas& c, const Character& ch, const std::string& kind, float x, float y, float w, bool left) {
  Rgba col = ch.hair.Shade(0.7f);
  float inner = left ? 1.0f : -1.0f;  // direction toward the nose
  float dIn = 0, dOut = 0;
  if (kind == "up") dIn = -3, dOut = -3;
  if (kind == "angry") dIn = 9, dOut = -7;
  if (kind == "sad") dIn = -9, dOut = 5;
  if (kind == "raised") dIn = -10, dOut = -10;
  c.Line(x + inner * w, y + dIn, x - inner * w, y + dOut, 5.5f, col);
}

// s scales the whole mouth around (x, y). Unlike Eye and Brow, this chain ends in a throw, so an
// unknown mouth name stops the picture.
void Mouth(Canvas& c, const std::string& kind, float x, float y, float s) {
  Rgba line = Rgba::Hex(0x6a2a22), inside = Rgba::Hex(0x9a2e36), tongue = Rgba::Hex(0xe87080);
  if (kind == "smile") Arc(c, x, y - s * 0.35f, s * 0.9f, s * 0.6f, 20, 160, 4.5f, line);
  else if (kind == "small") Arc(c, x, y - s * 0.1f, s * 0.45f, s * 0.25f, 30, 150, 4, line);
  else if (kind == "grin" || kind == "open") {
    float w = kind == "grin" ? s * 0.95f : s * 0.6f, h = kind == "grin" ? s * 0.7f : s * 0.75f;
    // Both kinds use an ellipse centred a quarter of h above y. "open" keeps all of it; "grin"
    // keeps only the part below its centre line, which gives a straight upper edge.
    c.Paint(Rect{int(x - w - 2), int(y - h - 2), int(2 * w + 4), int(2 * h + 4)}, inside, [&](float px, float py) {
      float dx = (px - x) / w, dy = (py - (y - h * 0.25f)) / h;
      bool in = dx * dx + dy * dy <= 1.0f && (kind == "open" || py >= y - h * 0.25f);
      return in ? 1.0f : 0.0f;
    });
    c.FillEllipse(x, y + h * 0.4f, w * 0.5f, h * 0.25f, tongue);
  } else if (kind == "frown") Arc(c, x, y + s * 0.35f, s * 0.75f, s * 0.45f, 200, 340, 4.5f, line);
  else if (kind == "o") {
    c.FillEllipse(x, y, s * 0.35f, s * 0.45f, inside);
    c.StrokeEllipse(x, y, s * 0.35f, s * 0.45f, 3, line);
  } else if (kind == "flat") c.Line(x - s * 0.55f, y, x + s * 0.55f, y, 4.5f, line);
  else if (kind == "wave") {
    // Four strokes of 0.4 * s run from -0.8 * s to +0.8 * s. Even ones rise from +4 to -4 and odd
    // ones fall back, so each starts where the last ended and the zigzag is unbroken.
    for (int i = 0; i < 4; ++i) {
      float x0 = x - s * 0.8f + i * s * 0.4f;
      c.Line(x0, y + (i % 2 ? -4 : 4), x0 + s * 0.4f, y + (i % 2 ? 4 : -4), 4, line);
    }
  } else if (kind == "pout") {
    c.FillEllipse(x, y, s * 0.28f, s * 0.2f, tongue.Shade(0.85f));
    c.StrokeEllipse(x, y, s * 0.28f, s * 0.2f, 3, line);
  } else if (kind == "smirk") {
    c.Line(x - s * 0.6f, y + 2, x + s * 0.3f, y + 2, 4.5f, line);
    // The arc's 90-degree end lies close to the right end of the flat line, so the two read as one
    // mouth with its right corner curled up.
    Arc(c, x + s * 0.3f, y - s * 0.2f, s * 0.3f, s * 0.22f, -10, 90, 4.5f, line);
  } else if (kind == "teeth") {
    c.FillRoundRect(x - s * 0.75f, y - s * 0.28f, s * 1.5f, s * 0.56f, s * 0.2f, Rgba::Hex(0xffffff));
    c.StrokeRoundRect(x - s * 0.75f, y - s * 0.28f, s * 1.5f, s * 0.56f, s * 0.2f, 3.5f, line);
    c.Line(x - s * 0.75f, y, x + s * 0.75f, y, 2, line);
  } else throw std::runtime_error("unknown mouth '" + kind + "'");
}

void Marks(Canvas& c, const std::string& marks, float hx, float hy, float rx, float ry) {
  // Marks are found by substring and tested independently, so one expression can combine several,
  // with whatever separator the table uses.
  auto has = [&](const char* m) { return marks.find(m) != std::string::npos; };
  if (has("blush")) {
    for (int s : {-1, 1})
      for (int i = 0; i < 3; ++i) {
        // The three strokes on each cheek sit 9 pixels apart around its centre, at offsets -9, 0
        // and 9.
        float x = hx + s * rx * 0.48f + (i - 1) * 9.0f, y = hy + ry * 0.3f;
        c.Line(x + 4, y - 6, x - 4, y + 6, 3, Rgba::Hex(0xe05a6a, 200));
      }
    c.FillEllipse(hx - rx * 0.48f, hy + ry * 0.3f, rx * 0.2f, ry * 0.09f, Rgba::Hex(0xff7a8a, 90));
    c.FillEllipse(hx + rx * 0.48f, hy + ry * 0.3f, rx * 0.2f, ry * 0.09f, Rgba::Hex(0xff7a8a, 90));
  }
  if (has("tears")) {
    for (int s : {-1, 1}) {
      c.Line(hx + s * rx * 0.42f, hy + ry * 0.18f, hx + s * rx * 0.46f, hy + ry * 0.55f, 7, Rgba::Hex(0x6ac0ff, 220));
      Drop(c, hx + s * rx * 0.47f, hy + ry * 0.62f, 7, Rgba::Hex(0x6ac0ff));
    }
  }
  if (has("sweat")) Drop(c, hx + rx * 0.78f, hy - ry * 0.05f, 11, Rgba::Hex(0x7ad0ff));
  if (has("anger")) {
    float x = hx + rx * 0.62f, y = hy - ry * 0.32f;
    Rgba red = Rgba::Hex(0xe0202a);
    for (int i = 0; i < 4; ++i) {
      // Four arcs sit 10 pixels from the mark's centre on the diagonals, each bulging back toward
      // it. For i = 0 the arc's centre lies at 45 degrees and it spans 165 to 285, that is 60
      // degrees either side of 225, the way back.
      float a = (45 + 90 * i) * kPi / 180.0f;
      Arc(c, x + std::cos(a) * 10, y + std::sin(a) * 10, 8, 8, (225 + 90 * i) - 60.0f, (225 + 90 * i) + 60.0f, 4, red);
    }
  }
  if (has("gloom")) {
    for (int i = 0; i < 7; ++i) {
      float x = hx - rx * 0.6f + i * rx * 0.2f;
      c.Line(x, hy - ry * 0.55f, x, hy - ry * 0.1f + (i % 2) * 8, 3.5f, Rgba::Hex(0x3a4aa0, 170));
    }
  }
  if (has("sparkle")) {
    float x = hx - rx * 0.8f, y = hy - ry * 0.1f;
    c.FillPolygon({x, y - 14, x + 4, y - 4, x + 14, y, x + 4, y + 4, x, y + 14, x - 4, y + 4, x - 14, y, x - 4, y - 4},
                  Rgba::Hex(0xffe060));
  }
}

// Paints the face (skin and features) with its head centre at (hx, hy).
void PaintFace(const Kit& kit, Canvas& c, const Character& ch, const Expression& e, float hx, float hy) {
  // hx and hy may be the centre of a face cell or the head centre on a body canvas; everything
  // below is placed relative to them, so both uses give the same face.
  Build b = BuildOf(ch.build);
  // The skin reaches 1.5 pixels past the head radii, while PaintBody clears its window only to 0.5
  // pixels inside them. The overlap keeps a gap from showing between the two layers.
  c.FillEllipse(hx, hy, b.rx + 1.5f, b.ry + 1.5f, ch.skin);
  // A little shade along the jaw.
  c.Paint(Rect{int(hx - b.rx - 2), int(hy), int(2 * b.rx + 4), int(b.ry + 3)}, ch.skin.Shade(0.9f),
          [&](float px, float py) {
            // The shade is a crescent: pixels inside the head ellipse but outside a smaller
            // ellipse moved up by 8 pixels. The rectangle starts at hy, which limits it to the
            // lower half of the face.
            float dx = (px - hx) / (b.rx + 1.5f), dy = (py - hy) / (b.ry + 1.5f);
            float inner = ((px - hx) / (b.rx * 0.92f)) * ((px - hx) / (b.rx * 0.92f)) +
                          ((py - hy + 8) / (b.ry * 0.92f)) * ((py - hy + 8) / (b.ry * 0.92f));
            return (dx * dx + dy * dy <= 1.0f && inner > 1.0f) ? 1.0f : 0.0f;
          });
  // For the default build (rx 86, ry 98) the eyes sit 9.8 pixels below the head centre and 34.4 to
  // each side, with half sizes of about 14.6 by 18.6. The glasses in Accessory repeat the factors
  // 0.1 and 0.4, so change them together.
  float eyeY = hy + b.ry * 0.1f, eyeDx = b.rx * 0.4f;
  float ew = b.rx * 0.17f, eh = b.ry * (ch.build == "oldman" || ch.build == "bigman" ? 0.11f : 0.19f);
  if (ch.build == "child") ew *= 1.12f, eh *= 1.1f;
  std::string leftEye = e.eyes, rightEye = e.eyes;
  // "wink" describes a pair of eyes and Eye has no such kind, so it is split into two kinds here.
  if (e.eyes == "wink") leftEye = "open", rightEye = "smile";
  Eye(c, ch, leftEye, hx - eyeDx, eyeY, ew, eh, true);
  Eye(c, ch, rightEye, hx + eyeDx, eyeY, ew, eh, false);
  // The brow height follows eh, so the brows stay clear of the taller eyes of a child and come
  // down with the narrow eyes of the older builds.
  float browY = eyeY - eh - b.ry * 0.12f;
  Brow(c, ch, e.brows, hx - eyeDx, browY, ew * 1.1f, true);
  Brow(c, ch, e.brows, hx + eyeDx, browY, ew * 1.1f, false);
  c.Line(hx + 2, hy + b.ry * 0.3f, hx - 2, hy + b.ry * 0.36f, 3, ch.skin.Shade(0.72f));
  // Accessory cuts its beard opening around this same point, 0.55 * ry below the centre; move both
  // or the beard will cover the mouth.
  Mouth(c, e.mouth, hx, hy + b.ry * 0.55f, b.rx * 0.24f);
  if (e.marks != "-") Marks(c, e.marks, hx, hy, b.rx, b.ry);
  (void)kit;
}

// Hair that hangs behind the figure. PaintBody calls this before the torso and before clearing the
// face window, so the shapes may run straight across the face area and are cut out there later. A
// hairstyle not listed here has nothing behind the head and is drawn by FrontHair alone.
void BackHair(Canvas& c, const Character& ch, float hx, float hy, const Build& b) {
  Rgba hair = ch.hair, dark = ch.hair.Shade(0.75f);
  const std::string& s = ch.hairstyle;
  if (s == "long" || s == "wavy") {
    c.FillRoundRect(hx - b.rx * 1.2f, hy - b.ry * 0.6f, b.rx * 2.4f, b.ry * 3.4f, b.rx * 0.9f, dark);
    if (s == "wavy")
      for (int i = 0; i < 7; ++i) {
        c.FillCircle(hx - b.rx * 1.2f, hy + i * b.ry * 0.42f, b.rx * 0.3f, dark);
        c.FillCircle(hx + b.rx * 1.2f, hy + i * b.ry * 0.42f, b.rx * 0.3f, dark);
      }
  } else if (s == "twintails") {
    for (int side : {-1, 1}) {
      c.FillEllipse(hx + side * b.rx * 1.35f, hy + b.ry * 0.9f, b.rx * 0.42f, b.ry * 1.2f, dark);
      c.FillEllipse(hx + side * b.rx * 1.3f, hy + b.ry * 0.8f, b.rx * 0.32f, b.ry * 1.0f, hair);
    }
  } else if (s == "ponytail") {
    c.FillEllipse(hx + b.rx * 0.95f, hy + b.ry * 0.6f, b.rx * 0.45f, b.ry * 1.25f, dark);
    c.FillEllipse(hx + b.rx * 0.95f, hy + b.ry * 0.55f, b.rx * 0.34f, b.ry * 1.05f, hair);
  } else if (s == "braid") {
    // Six overlapping beads, each 4 pixels further out and 0.32 * ry lower than the last,
    // shrinking from 0.3 to 0.225 of rx. Alternating the two colours makes them read as strands.
    for (int i = 0; i < 6; ++i)
      c.FillCircle(hx - b.rx * 0.85f - i * 4, hy + b.ry * (0.7f + i * 0.32f), b.rx * (0.3f - i * 0.015f), i % 2 ? hair : dark);
  } else if (s == "bob") {
    c.FillRoundRect(hx - b.rx * 1.22f, hy - b.ry * 0.8f, b.rx * 2.44f, b.ry * 1.85f, b.rx * 0.7f, dark);
  } else if (s == "hood") {
    // The hood is cloth, so it takes the outfit's colour; the hair under it is added by FrontHair.
    c.FillEllipse(hx, hy + b.ry * 0.05f, b.rx * 1.38f, b.ry * 1.3f, ch.outfit.Shade(0.85f));
  }
}

// Hair in front of the face, painted after the window is cleared so that the fringe covers the
// expression's forehead. "bald" and "hood" return early; every other style gets the cap with its
// fringe, including "long" or "braid", whose remaining hair came from BackHair.
void FrontHair(Canvas& c, const Character& ch, float hx, float hy, const Build& b) {
  const std::string& s = ch.hairstyle;
  Rgba hair = ch.hair, line = ch.hair.Shade(0.55f);
  if (s == "bald") {
    c.FillEllipse(hx - b.rx * 0.35f, hy - b.ry * 0.7f, b.rx * 0.25f, b.ry * 0.1f, Rgba::Hex(0xffffff, 70));
    if (ch.build == "oldman") {  // white tufts over the ears
      c.FillEllipse(hx - b.rx * 0.95f, hy - b.ry * 0.1f, b.rx * 0.22f, b.ry * 0.3f, hair);
      c.FillEllipse(hx + b.rx * 0.95f, hy - b.ry * 0.1f, b.rx * 0.22f, b.ry * 0.3f, hair);
    }
    return;
  }
  if (s == "hood") {
    // Only a parted fringe shows under a hood: the lower edge rises to 0.5 * ry above the centre
    // in the middle and drops to 0.3 * ry on both sides of it.
    c.FillPolygon({hx - b.rx * 0.9f, hy - b.ry * 0.45f, hx - b.rx * 0.5f, hy - b.ry * 0.95f, hx + b.rx * 0.5f,
                   hy - b.ry * 0.95f, hx + b.rx * 0.9f, hy - b.ry * 0.45f, hx + b.rx * 0.3f, hy - b.ry * 0.3f,
                   hx, hy - b.ry * 0.5f, hx - b.rx * 0.3f, hy - b.ry * 0.3f},
                  hair);
    return;
  }
  // Cap of hair over the top of the head, ending in a fringe of points.
  float fringe = hy - b.ry * (s == "short" || s == "spiky" ? 0.38f : 0.3f);
  float capRx = b.rx * 1.1f, capRy = b.ry * 1.08f, capY = hy - b.ry * 0.06f;
  std::vector<float> xy;
  // The outline starts at the left temple, passes over the crown at 270 degrees and ends at the
  // right temple. The points appended after it must carry on from there in walking order, or the
  // polygon would cross itself.
  for (int a = 180; a <= 360; a += 6) {
    float t = a * kPi / 180.0f;
    xy.push_back(hx + std::cos(t) * capRx);
    xy.push_back(capY + std::sin(t) * capRy);
  }
  // Right side lock, fringe points right to left, left side lock.
  float lock = s == "short" || s == "spiky" ? 0.15f : 0.45f;
  // The lock's outer corner hangs lock * ry below the head centre and its inner corner 0.6 of
  // that, so short styles end near the eyes and the others reach lower on the cheek.
  xy.insert(xy.end(), {hx + capRx, hy + b.ry * lock, hx + b.rx * 0.82f, hy + b.ry * lock * 0.6f});
  int points = s == "spiky" ? 5 : 6;
  // The loop includes i == points because n tips need n + 1 notches. Notches lie 14 pixels above
  // the fringe line and tips 26 or 12 below it in turn. With six points and rx = 86 the notches
  // are 23.5 pixels apart, and the last falls at -0.82 * rx, exactly where the left lock begins.
  for (int i = 0; i <= points; ++i) {
    float x = hx + b.rx * 0.82f - i * (b.rx * 1.64f / points);
    xy.push_back(x);
    xy.push_back(fringe - 14);
    if (i < points) {
      xy.push_back(x - b.rx * 0.82f / points);
      xy.push_back(fringe + (i % 2 ? 12.0f : 26.0f));
    }
  }
  xy.insert(xy.end(), {hx - b.rx * 0.82f, hy + b.ry * lock * 0.6f, hx - capRx, hy + b.ry * lock});
  if (s == "spiky")
    for (int i = 0; i < 5; ++i) {
      // Spikes stand at 200, 235, 270, 305 and 340 degrees. Their bases lie on the rim of the cap
      // and their tips at 1.35 times its radii; the cap, filled afterwards in the same colour,
      // merges with them.
      float a = (200 + i * 35) * kPi / 180.0f;
      c.FillPolygon({hx + std::cos(a - 0.25f) * capRx, capY + std::sin(a - 0.25f) * capRy,
                     hx + std::cos(a) * capRx * 1.35f, capY + std::sin(a) * capRy * 1.35f,
                     hx + std::cos(a + 0.25f) * capRx, capY + std::sin(a + 0.25f) * capRy},
                    hair);
    }
  c.FillPolygon(xy, hair);
  // A few soft strands sweeping from the crown toward the fringe.
  Rgba strand = ch.hair.Shade(0.82f);
  for (int i = -2; i <= 2; ++i) {
    float x0 = hx + i * b.rx * 0.12f, x1 = hx + i * b.rx * 0.3f;
    // For i = 0 the two ends coincide, and the extra 10 keeps that strand's radius from falling to
    // zero. Strands left of the middle use the left part of the arc and the others the right part,
    // so they fan out from the crown.
    Arc(c, (x0 + x1) * 0.5f + i * 6.0f, hy - b.ry * 0.62f, std::fabs(x1 - x0) * 0.5f + 10, b.ry * 0.3f,
        i < 0 ? 200.0f : 280.0f, i < 0 ? 260.0f : 340.0f, 2.0f, strand);
  }
  c.FillEllipse(hx - b.rx * 0.4f, hy - b.ry * 0.72f, b.rx * 0.3f, b.ry * 0.07f, Rgba::Hex(0xffffff, 80));
  if (s == "bun") {
    c.FillCircle(hx, hy - b.ry * 1.12f, b.rx * 0.42f, hair);
    c.StrokeEllipse(hx, hy - b.ry * 1.12f, b.rx * 0.42f, b.rx * 0.42f, 3, line);
  }
}

// PaintBody calls this twice: with front false before anything else, where only wings draw, and
// with front true after the hair. Apron, armor and scarf belong to the clothes and are painted by
// Torso, so those names do nothing here.
void Accessory(Canvas& c, const Character& ch, float hx, float hy, const Build& b, bool front) {
  const std::string& a = ch.accessory;
  if (!front) {
    if (a == "wings")
      for (int s : {-1, 1}) {
        c.FillEllipse(hx + s * 175, hy + b.ry * 1.6f, 95, 150, Rgba::Hex(0xcff4ff, 150));
        c.StrokeEllipse(hx + s * 175, hy + b.ry * 1.6f, 95, 150, 4, Rgba::Hex(0x7ac8e0, 200));
        c.FillEllipse(hx + s * 150, hy + b.ry * 2.8f, 60, 80, Rgba::Hex(0xcff4ff, 130));
      }
    return;
  }
  if (a == "ribbon")
    for (int s : {-1, 1}) {
      float x = hx + s * b.rx * 1.2f, y = hy - b.ry * 0.35f;
      c.FillPolygon({x, y, x - 30, y - 22, x - 30, y + 22}, ch.accent);
      c.FillPolygon({x, y, x + 30, y - 22, x + 30, y + 22}, ch.accent);
      c.FillCircle(x, y, 9, ch.accent.Shade(0.75f));
    }
  if (a == "headband") c.FillRoundRect(hx - b.rx * 1.05f, hy - b.ry * 0.62f, b.rx * 2.1f, 16, 8, ch.accent);
  // A cap can come from either column. Given as the hairstyle, it leaves the accessory free for
  // something else, such as glasses, and FrontHair still paints the usual hair beneath it.
  if (a == "cap" || ch.hairstyle == "cap") {
    c.FillEllipse(hx, hy - b.ry * 0.72f, b.rx * 1.08f, b.ry * 0.45f, ch.accent);
    c.FillRoundRect(hx - b.rx * 1.25f, hy - b.ry * 0.5f, b.rx * 2.5f, 22, 11, ch.accent.Shade(0.7f));
  }
  if (a == "hat") {
    // Brim, crown and band go in this order, as the band has to lie over the joint between the
    // other two.
    c.FillEllipse(hx, hy - b.ry * 0.62f, b.rx * 1.75f, b.ry * 0.24f, ch.outfit2);
    c.FillRoundRect(hx - b.rx * 0.8f, hy - b.ry * 1.35f, b.rx * 1.6f, b.ry * 0.8f, 30, ch.outfit2);
    c.FillRect(Rect{int(hx - b.rx * 0.8f), int(hy - b.ry * 0.82f), int(b.rx * 1.6f), 16}, ch.accent);
  }
  if (a == "crown") {
    float y = hy - b.ry * 0.92f;
    c.FillPolygon({hx - 50, y + 20, hx - 44, y - 16, hx - 20, y + 4, hx, y - 26, hx + 20, y + 4, hx + 44, y - 16,
                   hx + 50, y + 20},
                  Rgba::Hex(0xf2c440));
    c.FillCircle(hx, y + 6, 7, Rgba::Hex(0xe0306a));
  }
  if (a == "glasses") {
    // These must match the eye position in PaintFace. The glasses belong to the body layer and the
    // eyes usually to a separate cell, so only equal factors line them up. The rims are stroked,
    // not filled, which keeps the eyes visible.
    float eyeY = hy + b.ry * 0.1f, dx = b.rx * 0.4f;
    for (int s : {-1, 1}) c.StrokeEllipse(hx + s * dx, eyeY, b.rx * 0.3f, b.ry * 0.22f, 4, Rgba::Hex(0x3a3a48));
    c.Line(hx - dx + b.rx * 0.3f, eyeY, hx + dx - b.rx * 0.3f, eyeY, 4, Rgba::Hex(0x3a3a48));
  }
  if (a == "beard") {
    Rgba beard = ch.build == "oldman" ? Rgba::Hex(0xf2f2f2) : ch.hair.Shade(1.1f);
    // The centre of the mouth as PaintFace places it. The beard leaves an elliptical hole around
    // it, so the mouth of whichever expression lies underneath still shows.
    float mx = hx, my = hy + b.ry * 0.55f;
    c.Paint(Rect{int(hx - b.rx - 8), int(hy + b.ry * 0.15f), int(2 * b.rx + 16), int(b.ry * 1.3f)}, beard,
            [&](float px, float py) {
              float dx = (px - hx) / (b.rx * 1.04f), dy = (py - (hy + b.ry * 0.2f)) / (b.ry * 1.02f);
              float mdx = (px - mx) / (b.rx * 0.42f), mdy = (py - my) / (b.ry * 0.2f);
              // The beard starts 0.3 * ry below the head centre. That also keeps the centre pixel
              // clear, which CheckFaceWindow requires.
              bool in = dx * dx + dy * dy <= 1.0f && py > hy + b.ry * 0.3f && mdx * mdx + mdy * mdy > 1.0f;
              return in ? 1.0f : 0.0f;
            });
    // The two halves of the moustache sit just above the mouth opening.
    c.FillEllipse(mx - b.rx * 0.25f, my - b.ry * 0.2f, b.rx * 0.28f, b.ry * 0.09f, beard);
    c.FillEllipse(mx + b.rx * 0.25f, my - b.ry * 0.2f, b.rx * 0.28f, b.ry * 0.09f, beard);
  }
}

void Torso(Canvas& c, const Character& ch, float hx, float hy, const Build& b) {
  // The neck starts inside the head so that no gap opens under the chin; PaintBody later clears
  // the part that falls in the face window. For the default build the shoulders lie 98 + 34 = 132
  // pixels below the head centre.
  float neckTop = hy + b.ry * 0.6f, shoulderY = hy + b.ry + 34;
  c.FillRoundRect(hx - b.neck, neckTop, b.neck * 2, shoulderY - neckTop + 30, 10, ch.skin.Shade(0.92f));
  float sw = b.shoulders;
  Rgba cloth = ch.outfit, clothDark = ch.outfit.Shade(0.78f);
  // Arms, then the trunk.
  c.FillRoundRect(hx - sw - 6, shoulderY + 20, 70, kBodyH - shoulderY, 34, clothDark);
  // This mirrors the left arm: it ends at hx + sw + 6, as the other begins at hx - sw - 6.
  c.FillRoundRect(hx + sw - 64, shoulderY + 20, 70, kBodyH - shoulderY, 34, clothDark);
  // The trunk overlaps the inner edges of both arms, so it comes after them. It runs 60 pixels
  // past the bottom edge, as much as its corner radius, which puts the rounded lower corners
  // outside the canvas.
  c.FillRoundRect(hx - sw + 20, shoulderY, 2 * sw - 40, kBodyH - shoulderY + 60, 60, cloth);
  // Collar.
  c.FillPolygon({hx - b.neck - 26, shoulderY - 4, hx, shoulderY + 60, hx + b.neck + 26, shoulderY - 4, hx + b.neck,
                 shoulderY - 10, hx, shoulderY + 26, hx - b.neck, shoulderY - 10},
                ch.outfit2);
  const std::string& a = ch.accessory;
  if (a == "apron") {
    c.FillRoundRect(hx - sw * 0.55f, shoulderY + 90, sw * 1.1f, kBodyH, 24, ch.outfit2);
    c.Line(hx - sw * 0.5f, shoulderY + 92, hx - b.neck - 20, shoulderY + 4, 10, ch.outfit2);
    c.Line(hx + sw * 0.5f, shoulderY + 92, hx + b.neck + 20, shoulderY + 4, 10, ch.outfit2);
    c.FillRoundRect(hx - 50, shoulderY + 170, 100, 60, 12, ch.accent.WithAlpha(230));
  }
  if (a == "armor") {
    Rgba steel = Rgba::Hex(0xb8c2d0), steelDark = Rgba::Hex(0x6a7488);
    for (int s : {-1, 1}) {
      // A slightly larger dark ellipse under each steel plate leaves a shaded rim along its lower
      // outer edge.
      c.FillEllipse(hx + s * (sw - 30), shoulderY + 30, 62, 44, steelDark);
      c.FillEllipse(hx + s * (sw - 32), shoulderY + 26, 56, 38, steel);
    }
    c.FillRoundRect(hx - sw * 0.55f, shoulderY + 60, sw * 1.1f, 150, 30, steel);
    c.StrokeRoundRect(hx - sw * 0.55f, shoulderY + 60, sw * 1.1f, 150, 30, 4, steelDark);
    c.FillCircle(hx, shoulderY + 135, 16, ch.accent);
  }
  if (a == "scarf") {
    c.FillRoundRect(hx - b.neck - 40, shoulderY - 24, 2 * b.neck + 80, 44, 22, ch.accent);
    c.FillRoundRect(hx + 10, shoulderY, 36, 130, 14, ch.accent.Shade(0.85f));
  }
  // The belt depends on the build alone, so a "bigman" wears it with any accessory, and over an
  // apron or breastplate.
  if (ch.build == "bigman") c.FillRoundRect(hx - sw + 40, shoulderY + 240, 2 * sw - 80, 30, 12, ch.accent);
  // Buttons down the front for the plainer outfits.
  if (a == "none" || a == "glasses" || a == "hat" || a == "crown" || a == "ribbon" || a == "headband")
    for (int i = 0; i < 3; ++i) c.FillCircle(hx, shoulderY + 90 + i * 60, 8, ch.accent);
  if (a == "wings") c.FillRoundRect(hx - sw * 0.6f, shoulderY + 140, sw * 1.2f, 26, 12, ch.accent);
}

// The order of the layers is the point of this function. Everything painted before the window is
// cleared gets cut away inside the face ellipse; the front hair and accessories come afterwards
// and lie over the face. Moving a call across the clearing loop would either hide the expression
// or cut a hole in the fringe.
Canvas PaintBody(const Kit& kit, const Character& ch, bool speaker, bool withFace) {
  Build b = BuildOf(ch.build);
  float hx = kHeadX, hy = ch.faceTop + kHeadY;
  Canvas c(kBodyW, kBodyH);
  Accessory(c, ch, hx, hy, b, false);
  BackHair(c, ch, hx, hy, b);
  Torso(c, ch, hx, hy, b);
  // The face window: an outline ring, then a clear ellipse where the expression cell shows.
  c.StrokeEllipse(hx, hy, b.rx + 1.5f, b.ry + 1.5f, 5, ch.skin.Shade(0.6f));
  // Pixels are replaced here, not painted over, because blending a transparent colour would leave
  // the hair and neck in place. Adding 0.5 tests the centre of each pixel.
  for (int y = int(hy - b.ry - 2); y <= int(hy + b.ry + 2); ++y)
    for (int x = int(hx - b.rx - 2); x <= int(hx + b.rx + 2); ++x) {
      float dx = (x + 0.5f - hx) / (b.rx - 0.5f), dy = (y + 0.5f - hy) / (b.ry - 0.5f);
      if (dx * dx + dy * dy <= 1.0f) c.Set(x, y, Rgba{});
    }
  if (withFace) {
    // The one face for characters without an expression sheet. It must go in after the clearing
    // and before the fringe. Being const and initialised once, it can be shared by threads.
    static const Expression plain{"open", "flat", "small", "-"};
    PaintFace(kit, c, ch, plain, hx, hy);
  }
  FrontHair(c, ch, hx, hy, b);
  Accessory(c, ch, hx, hy, b, true);
  if (speaker) {
    // The speaking figure is lit: brighter colours and a warm rim around the silhouette.
    Canvas lit(kBodyW, kBodyH);
    // The result goes to a second canvas, so the edge test below reads only the original figure.
    // Writing the rim into c would let it count as silhouette and spread as the scan moves on.
    for (int y = 0; y < kBodyH; ++y)
      for (int x = 0; x < kBodyW; ++x) {
        Rgba p = c.At(x, y);
        if (p.a == 0) {
          bool edge = false;
          // A clear pixel joins the rim if a mostly opaque one lies within 4 pixels straight left,
          // right, up or down. Near the border this asks for coordinates outside the canvas, so At
          // has to accept them.
          for (int d = 1; d <= 4 && !edge; ++d)
            edge = c.At(x - d, y).a > 128 || c.At(x + d, y).a > 128 || c.At(x, y - d).a > 128 || c.At(x, y + d).a > 128;
          // Keep the face window clear: no rim inside the head ellipse.
          float dx = (x + 0.5f - hx) / b.rx, dy = (y + 0.5f - hy) / b.ry;
          // The cleared window is transparent too and would otherwise get a glowing ring inside
          // the face.
          if (edge && dx * dx + dy * dy > 1.0f) lit.Set(x, y, Rgba::Hex(0xfff0b0, 200));
        } else {
          lit.Set(x, y, p.Shade(1.12f));
        }
      }
    return lit;
  }
  return c;
}

// Samples the pixel where the head centres of body and cell meet: with faceTop = 40 that is (256,
// 176). Any front hair or accessory that reaches this point makes the job fail instead of
// producing a picture with a blocked face.
void CheckFaceWindow(const Character& ch, const Canvas& body) {
  // The centre of the face must be see-through, or the expression would never show.
  Rgba centre = body.At(int(kHeadX), int(ch.faceTop + kHeadY));
  if (centre.a != 0) throw std::runtime_error("face window of " + ch.key + " is covered");
}

}  // namespace

// Builds the cast in table order. Colour names are resolved here, so a misspelt one throws while
// loading and the painters work with finished values.
std::vector<Character> PortraitPainter::Cast(const Kit& kit) {
  std::vector<Character> out;
  for (const Row& r : kit.Tables("characters.tsv").Rows()) {
    if (r.Size() < 15) r.Fail("a character needs 15 columns");
    Character c;
    c.id = r.Int(0);
    c.key = r.Text(1);
    c.name = r.Text(2);
    c.faceTop = r.Int(3);
    c.sheet = r.Text(4);
    c.sheetRow = r.Int(5);
    c.build = r.Text(6);
    c.hairstyle = r.Text(7);
    c.hair = kit.Colour(r.Text(8));
    c.skin = kit.Colour(r.Text(9));
    c.eyes = kit.Colour(r.Text(10));
    c.outfit = kit.Colour(r.Text(11));
    c.outfit2 = kit.Colour(r.Text(12));
    c.accent = kit.Colour(r.Text(13));
    c.accessory = r.Text(14);
    out.push_back(c);
  }
  return out;
}

// The first call fills a cache that later calls reuse whatever kit they pass, so a process should
// work with a single Kit. The vector does not change once filled, which is why the returned
// reference stays valid after the lock is released. If loading throws, the cache stays empty and
// the next call tries again.
const Character& PortraitPainter::Find(const Kit& kit, const std::string& key) {
  static std::mutex mutex;
  static std::vector<Character> cache;
  std::lock_guard<std::mutex> lock(mutex);
  if (cache.empty()) cache = Cast(kit);
  for (const Character& c : cache)
    if (c.key == key) return c;
  throw std::runtime_error("unknown character '" + key + "'");
}

Canvas PortraitPainter::Body(const Kit& kit, const Character& ch, bool speaker) {
  // A character without a face sheet has the plain face painted in. Its window is then filled on
  // purpose, so the check applies only to the others.
  Canvas c = PaintBody(kit, ch, speaker, !ch.HasFaceSheet());
  if (ch.HasFaceSheet()) CheckFaceWindow(ch, c);
  return c;
}

Canvas PortraitPainter::Face(const Kit& kit, const Character& ch, int expression) {
  // Each thread loads its own copy on first use and needs no lock, but it keeps the table of the
  // first kit it saw.
  static thread_local std::vector<Expression> table;
  if (table.empty()) table = Expressions(kit);
  Canvas c(kCellW, kCellH);
  // Expressions() guarantees 16 entries, so the remainder is a valid index and large numbers wrap:
  // 17 shows expression 1. A negative number wraps through size_t, so -1 shows expression 15.
  PaintFace(kit, c, ch, table.at(size_t(expression) % table.size()), kHeadX, kHeadY);
  return c;
}

// The face goes down first and the body over it, so the window frames the cell and the fringe
// covers it. Without a face sheet the body already carries its plain face and the expression
// number has no effect.
Canvas PortraitPainter::Composite(const Kit& kit, const Character& ch, int expression) {
  Canvas c(kBodyW, kBodyH);
  if (ch.HasFaceSheet()) c.Draw(Face(kit, ch, expression), 0, ch.faceTop);
  c.Draw(Body(kit, ch, false), 0, 0);
  return c;
}

void PortraitPainter::PaintInto(const Kit& kit, Canvas& canvas, Rect box, const std::string& spec,
                                const std::map<std::string, std::string>& options) {
  std::string key = spec;
  int expression = 0;
  // "key" alone means expression 0 and "key:3" means expression 3. Text after the colon that does
  // not start with a number makes stoi throw.
  if (size_t colon = spec.find(':'); colon != std::string::npos) {
    key = spec.substr(0, colon);
    expression = std::stoi(spec.substr(colon + 1));
  }
  const Character& ch = Find(kit, key);
  // The fallback applies only when the option is absent. One that is present but empty stays
  // empty, so an empty "card" also means no card.
  auto opt = [&](const char* k, const char* fallback) {
    auto it = options.find(k);
    return it == options.end() ? std::string(fallback) : it->second;
  };
  if (opt("card", "") != "") {
    const Style& st = kit.GetStyle(opt("card", ""));
    canvas.FillRoundRect(box.x + 2, box.y + 2, box.w - 4, box.h - 4, 16, st.fill);
    canvas.StrokeRoundRect(box.x + 2, box.y + 2, box.w - 4, box.h - 4, 16, 4, st.border);
  }
  Canvas full = Composite(kit, ch, expression);
  std::string crop = opt("crop", "full");
  Rect src{0, 0, kBodyW, kBodyH};
  float headY = ch.faceTop + kHeadY;
  if (crop == "head") {
    int size = 300;
    // A square of 300 pixels around the head, moved up by 10 to leave room for hair and hats. With
    // faceTop = 40 the head centre is at y = 176 and the square covers y from 16 to 316.
    src = Rect{int(kHeadX) - size / 2, int(headY) - size / 2 - 10, size, size};
  } else if (crop == "bust") {
    // The strip keeps the full width and takes the box's proportions: a 200 x 150 box gives 512 *
    // 150 / 200 = 384 rows. Capping h at kBodyH also keeps the upper bound of the clamp below from
    // going negative, which std::clamp does not allow.
    int h = std::min(kBodyH, int(kBodyW * float(box.h) / box.w));
    // Starts 150 pixels above the head centre, clamped so the strip stays inside the picture. With
    // faceTop = 40 and h = 384 this is 176 - 150 = 26.
    int top = std::clamp(int(headY) - 150, 0, kBodyH - h);
    src = Rect{0, top, kBodyW, h};
  }
  Canvas part = full.Crop(src);
  if (crop == "head") {
    // Round icon: the head inside a circle of the character's colour.
    Canvas icon(box.w, box.h);
    // The radii are nested so the ring hides the seams: the disc ends at r - 1, the masked head at
    // r - 3, and the ring is centred on r - 2. For a 100-pixel box r is 50, and a ring 4 pixels
    // wide covers 46 to 50.
    float r = std::min(box.w, box.h) * 0.5f;
    icon.FillCircle(box.w * 0.5f, box.h * 0.5f, r - 1, ch.accent);
    Canvas scaled(box.w, box.h);
    scaled.DrawScaled(part, Rect{0, 0, box.w, box.h});
    Canvas mask(box.w, box.h);
    mask.FillCircle(box.w * 0.5f, box.h * 0.5f, r - 3, Rgba::Hex(0xffffff));
    // The mask is applied to the head on its own canvas; cutting after the merge would take away
    // the coloured disc as well.
    scaled.MaskBy(mask);
    icon.Draw(scaled, 0, 0);
    icon.StrokeEllipse(box.w * 0.5f, box.h * 0.5f, r - 2, r - 2, std::max(2.0f, r * 0.08f), Rgba::Hex(0xffffff));
    canvas.Draw(icon, box.x, box.y);
    return;
  }
  // Any crop other than "head" or "bust" leaves src at the whole figure.
  canvas.DrawScaled(part, box);
}

// Queues the pictures without painting any. The jobs hold the kit by reference, so it must outlive
// them, but they copy each character, because the local cast is gone by the time they run.
void PortraitPainter::AddJobs(const Kit& kit, JobList& jobs) {
  std::vector<Character> cast = Cast(kit);
  for (const Character& ch : cast) {
    jobs.push_back(Job{"DATA/Sprite/" + ch.key + ".pxa", "cast", [&kit, ch] { return Body(kit, ch, false); }, {}});
    // The speaking version is made only for characters with a face sheet.
    if (ch.HasFaceSheet())
      jobs.push_back(Job{"DATA/Sprite/" + ch.key + "_sl.pxa", "cast", [&kit, ch] { return Body(kit, ch, true); }, {}});
  }
  // Expression sheets: one character per sheet (4 x 4 cells), or up to four characters one row each.
  std::map<std::string, std::vector<Character>> sheets;
  // Grouping in a map makes the sheets come out in name order, while the members of each keep
  // their table order.
  for (const Character& ch : cast)
    if (ch.HasFaceSheet()) sheets[ch.sheet].push_back(ch);
  for (const auto& [sheet, members] : sheets) {
    jobs.push_back(Job{"DATA/Sprite/" + sheet + ".pxa", "faces", [&kit, members] {
                         // Four cells of 512 across and four of 272 down.
                         Canvas c(2048, 1088);
                         for (const Character& ch : members) {
                           bool shared = members.size() > 1;
                           // A character alone on its sheet fills all 16 cells, so expression 5
                           // lands in column 1, row 1, at (512, 272). On a shared sheet each
                           // member gets only expressions 0 to 3, in the row given by sheetRow;
                           // two members with the same row would overwrite each other.
                           for (int e = 0; e < (shared ? 4 : 16); ++e) {
                             int col = e % 4, row = shared ? ch.sheetRow : e / 4;
                             c.Draw(Face(kit, ch, e), col * kCellW, row * kCellH);
                           }
                         }
                         return c;
                       },
                       {}});
  }
  // The sale-day tutorial sheet: characters 0-2, sixteen expressions in two rows of eight each.
  jobs.push_back(Job{"DATA/Sprite/Face.pxa", "faces", [&kit, cast] {
                       // Eight cells of 512 across and six of 272 down, two rows for each of the
                       // three characters. Expression 9 of character 2 goes to column 1, row 2 * 2
                       // + 1 = 5, at (512, 1360).
                       Canvas c(4096, 1632);
                       for (const Character& ch : cast) {
                         // A higher id would be placed below the sixth and last row.
                         if (ch.id > 2) continue;
                         for (int e = 0; e < 16; ++e)
                           c.Draw(Face(kit, ch, e), (e % 8) * kCellW, (2 * ch.id + (e > 7 ? 1 : 0)) * kCellH);
                       }
                       return c;
                     },
                     {}});
}

}  // namespace datakit
