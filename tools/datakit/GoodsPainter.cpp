// The goods pictures: every shape is drawn in a 256 x 256 design square scaled to the box, with a dark
// outline pass under the colour pass so the goods read on any shelf.
#include "GoodsPainter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace datakit {

namespace {

constexpr float kPi = 3.14159265f;

// Drawing in design units (0-256 across the box).
struct Pen {
  // Held by reference: the canvas belongs to the caller and must outlive the pen.
  Canvas& c;
  Rect box;
  // Pixels per design unit, taken from the shorter side so shapes are never stretched. A 128 x 64
  // box gives 64 / 256 = 0.25.
  float k;
  Pen(Canvas& canvas, Rect b) : c(canvas), box(b), k(std::min(b.w, b.h) / 256.0f) {}
  // Centres the design square along the longer side. In a 128 x 64 box the square is 64 pixels
  // wide, so it starts 32 pixels in, and u = 128 lands at box.x + 64.
  float X(float u) const { return box.x + (box.w - 256 * k) * 0.5f + u * k; }
  float Y(float v) const { return box.y + (box.h - 256 * k) * 0.5f + v * k; }
  void Ellipse(float x, float y, float rx, float ry, Rgba col) {
    c.FillEllipse(X(x), Y(y), rx * k, ry * k, col);
  }
  void Circle(float x, float y, float r, Rgba col) { Ellipse(x, y, r, r, col); }
  // The corner radius r is in design units too; FillRoundRect limits it if it is too large for the
  // box.
  void Box(float x, float y, float w, float h, float r, Rgba col) {
    c.FillRoundRect(X(x), Y(y), w * k, h * k, r * k, col);
  }
  void Line(float x0, float y0, float x1, float y1, float w, Rgba col) {
    c.Line(X(x0), Y(y0), X(x1), Y(y1), w * k, col);
  }
  // Taken by value because the points are converted to pixels in place. The list must hold whole
  // x, y pairs.
  void Poly(std::vector<float> xy, Rgba col) {
    for (size_t i = 0; i < xy.size(); i += 2) xy[i] = X(xy[i]), xy[i + 1] = Y(xy[i + 1]);
    c.FillPolygon(xy, col);
  }
  // The stroke width w is centred on the radii, so a ring reaches w / 2 beyond rx and ry.
  void Ring(float x, float y, float rx, float ry, float w, Rgba col) {
    c.StrokeEllipse(X(x), Y(y), rx * k, ry * k, w * k, col);
  }
};

// Each shape is drawn twice: first grown by the outline width in a dark ink, then in its colours. The
// painters below take "g" (extra size) and "ink" (true on the outline pass).
using ShapeFn = void (*)(Pen&, float g, bool ink, Rgba a, Rgba b);

// On the outline pass each part takes the same dark ink whatever its own colour, so the parts
// merge into one silhouette.
Rgba Pick(bool ink, Rgba col) { return ink ? Rgba::Hex(0x2a1808) : col; }

// In the outline pass the loaf is grown by g, in the colour pass g is 0; the second covers the
// middle of the first and leaves a rim of ink.
void Bread(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 150, 96 + g, 70 + g, Pick(ink, a));
  // The details below lie within the silhouette and need no outline, so the ink pass stops here.
  // Most painters split their parts the same way: what stands above this return gets a rim, what
  // stands below does not.
  if (ink) return;
  p.Ellipse(128, 128, 80, 44, b.Mix(a, 0.3f));
  for (int i = 0; i < 3; ++i) p.Line(88 + i * 40, 112, 104 + i * 40, 150, 6, a.Shade(0.75f));
}

void Sandwich(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The apex rises by 2 * g, twice the shift of the base, because a sharp corner needs more growth
  // for the rim to look even. With g = 7 it goes from 48 to 34.
  p.Poly({40 - g, 200 + g, 216 + g, 200 + g, 128, 48 - 2 * g}, Pick(ink, a));
  if (ink) return;
  p.Poly({52, 176, 204, 176, 128, 70}, b);
  p.Poly({60, 160, 196, 160, 128, 86}, a.Shade(1.05f));
  p.Line(56, 172, 200, 172, 10, Rgba::Hex(0x6ac04a));
}

// The bowl has fixed colours; a colours the soup and b the pieces floating in it.
void Soup(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({32 - g, 120 - g, 224 + g, 120 - g, 180 + g, 210 + g, 76 - g, 210 + g},
         Pick(ink, Rgba::Hex(0xf4f0e8)));
  // The rim ellipse is centred on the bowl's top edge at y = 120, which turns that straight edge
  // into a round opening.
  p.Ellipse(128, 120, 96 + g, 26 + g, Pick(ink, Rgba::Hex(0xe0d8c8)));
  if (ink) return;
  p.Ellipse(128, 122, 86, 20, a);
  p.Circle(100, 120, 10, b);
  p.Circle(146, 116, 8, Rgba::Hex(0xf0a040));
  p.Circle(170, 126, 7, b.Shade(0.8f));
  for (int i = 0; i < 3; ++i) p.Line(98 + i * 30, 86, 108 + i * 30, 50, 5, Rgba::Hex(0xffffff, 140));
}

void Pie(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The darker ellipse sits 14 units lower than the one drawn over it, so its lower part shows as
  // the side of the crust.
  p.Ellipse(128, 150, 104 + g, 60 + g, Pick(ink, a.Shade(0.8f)));
  p.Ellipse(128, 136, 104 + g, 56 + g, Pick(ink, a));
  if (ink) return;
  // Five slanted strips, each 48 units wide and 30 apart: the first runs from x = 44 to 92, the
  // last from 164 to 212.
  for (int i = -2; i <= 2; ++i) p.Line(128 + i * 30 - 24, 100, 128 + i * 30 + 24, 172, 8, a.Shade(1.2f));
  p.Poly({128, 136, 200, 110, 210, 150}, b);
}

void Drumstick(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // A line's width covers both sides, so it grows by 2 * g to gain g on each: 26 becomes 40 on the
  // outline pass. The bone is drawn before the meat, which hides its upper end.
  p.Line(150, 150, 214, 214, 26 + 2 * g, Pick(ink, b));
  p.Circle(214, 206, 16 + g, Pick(ink, b));
  p.Circle(206, 222, 16 + g, Pick(ink, b));
  p.Ellipse(110, 108, 82 + g, 66 + g, Pick(ink, a));
  if (ink) return;
  p.Ellipse(92, 90, 36, 20, a.Shade(1.3f));
}

void Cheese(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({28 - g, 190 + g, 228 + g, 190 + g, 228 + g, 120 - g, 40 - g, 70 - g}, Pick(ink, a));
  if (ink) return;
  // The top face reuses the corners (228, 120) and (40, 70) of the body, so its upper edge
  // coincides with the outline.
  p.Poly({28, 120, 228, 120, 40, 70}, a.Shade(1.15f));
  p.Circle(90, 150, 14, b);
  p.Circle(160, 166, 10, b);
  p.Circle(190, 140, 12, b);
}

void Roast(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The dish comes first because the meat overlaps it. Its colour is fixed; a and b colour the
  // outside and the cut face.
  p.Ellipse(128, 190, 112 + g, 34 + g, Pick(ink, Rgba::Hex(0xf0f0f0)));
  p.Ellipse(128, 140, 90 + g, 62 + g, Pick(ink, a));
  if (ink) return;
  p.Ellipse(160, 150, 46, 40, b);
  p.Ellipse(160, 150, 24, 20, b.Shade(1.15f));
  p.Circle(60, 180, 10, Rgba::Hex(0x4aa84a));
  p.Circle(200, 186, 10, Rgba::Hex(0x4aa84a));
}

void Tart(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({24 - g, 150 - g, 232 + g, 150 - g, 204 + g, 206 + g, 52 - g, 206 + g},
         Pick(ink, Rgba::Hex(0xc8883a)));
  p.Ellipse(128, 150, 104 + g, 34 + g, Pick(ink, a));
  if (ink) return;
  // Seven fruits 22 units apart, alternating between y = 146 and 152 so the row does not look
  // ruled.
  for (int i = 0; i < 7; ++i) p.Circle(62 + i * 22, 146 + (i % 2) * 6, 12, b);
  for (int i = 0; i < 5; ++i) p.Line(60 + i * 34, 160, 60 + i * 34, 204, 4, Rgba::Hex(0xa06a2a));
  p.Circle(172, 118, 10, Rgba::Hex(0xffffff));
}

void Bottle(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // Boxes grow by moving the corner back by g and adding 2 * g to each size, which shifts all four
  // sides outwards. With g = 7, the body at x = 80 and 96 wide becomes x = 73 and 110 wide.
  p.Box(80 - g, 90 - g, 96 + 2 * g, 140 + 2 * g, 26, Pick(ink, a));
  p.Box(108 - g, 34 - g, 40 + 2 * g, 70 + 2 * g, 8, Pick(ink, a));
  p.Box(102 - g, 24 - g, 52 + 2 * g, 20 + 2 * g, 6, Pick(ink, Rgba::Hex(0xa06a3a)));
  if (ink) return;
  p.Box(84, 130, 88, 60, 10, b);
  p.Box(92, 100, 12, 110, 6, Rgba::Hex(0xffffff, 120));
}

void Teacup(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 200, 100 + g, 24 + g, Pick(ink, b.Shade(0.95f)));
  // The handle is a full ring drawn before the cup, so the cup's side hides the part that would
  // show inside it. Here b colours the cup and a the tea.
  p.Ring(196, 134, 26, 24, 12 + 2 * g, Pick(ink, b));
  p.Poly({44 - g, 100 - g, 212 + g, 100 - g, 180 + g, 196 + g, 76 - g, 196 + g}, Pick(ink, b));
  if (ink) return;
  p.Ellipse(128, 102, 82, 14, a);
  p.Line(60, 130, 196, 130, 8, a.Shade(0.8f));
  for (int i = 0; i < 2; ++i) p.Line(112 + i * 30, 80, 120 + i * 30, 40, 5, Rgba::Hex(0xffffff, 150));
}

void Wine(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Box(84 - g, 96 - g, 88 + 2 * g, 140 + 2 * g, 20, Pick(ink, a));
  // The shoulders link the body to the neck. Their top and bottom edges lie inside those two
  // boxes, so only the x values grow with g.
  p.Poly({84 - g, 110, 172 + g, 110, 140 + g, 60, 116 - g, 60}, Pick(ink, a));
  p.Box(112 - g, 20 - g, 32 + 2 * g, 50 + 2 * g, 6, Pick(ink, a));
  if (ink) return;
  p.Box(90, 140, 76, 54, 6, b);
  p.Box(92, 100, 10, 120, 5, Rgba::Hex(0xffffff, 90));
  p.Box(110, 16, 36, 16, 4, Rgba::Hex(0xd8b040));
}

void Flask(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Circle(128, 156, 76 + g, Pick(ink, a));
  p.Box(108 - g, 40 - g, 40 + 2 * g, 60 + 2 * g, 6, Pick(ink, a));
  if (ink) return;
  // The inner circle is 16 units smaller than the glass, which leaves a band of colour a around
  // the contents.
  p.Circle(128, 156, 60, a.Mix(b, 0.35f));
  p.Circle(104, 136, 14, b);
  p.Box(106, 30, 44, 16, 5, Rgba::Hex(0xa06a3a));
  for (int i = 0; i < 4; ++i) p.Circle(70 + i * 40, 70 + (i % 2) * 20, 5, b);
}

void Nuts(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  const float pos[5][2] = {{80, 170}, {136, 180}, {188, 166}, {108, 124}, {162, 122}};
  for (auto& q : pos) {
    p.Ellipse(q[0], q[1], 34 + g, 28 + g, Pick(ink, a));
    // There is no early return here: each highlight is painted with its nut, so a later nut that
    // overlaps it also covers the highlight.
    if (!ink) p.Ellipse(q[0] - 8, q[1] - 8, 14, 9, b);
  }
}

void Fish(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 200, 116 + g, 22 + g, Pick(ink, Rgba::Hex(0xf4f0e8)));
  // The tail's tip at x = 196 lies under the body, which reaches x = 204 and is drawn next, so the
  // two join without a gap and the tip need not grow far.
  p.Poly({196 - g, 140, 244 + g, 100 - g, 244 + g, 180 + g}, Pick(ink, a));
  p.Ellipse(112, 140, 92 + g, 44 + g, Pick(ink, a));
  if (ink) return;
  p.Ellipse(112, 156, 80, 22, b);
  p.Circle(52, 130, 9, Rgba::Hex(0xffffff));
  p.Circle(52, 130, 4, Rgba::Hex(0x1a1a1a));
  for (int i = 0; i < 3; ++i) p.Line(100 + i * 24, 110, 92 + i * 24, 150, 4, a.Shade(0.7f));
}

void Gratin(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 150, 108 + g, 62 + g, Pick(ink, Rgba::Hex(0xf4f0e8)));
  if (ink) return;
  // The food is 18 units narrower and 16 flatter in radius than the dish, which leaves the pale
  // dish showing as a rim.
  p.Ellipse(128, 144, 90, 46, a);
  Dice d("gratin");
  for (int i = 0; i < 9; ++i) p.Ellipse(70 + d.Range(0, 116), 118 + d.Range(0, 50), 12, 8, b);
  p.Ring(128, 150, 106, 60, 4, Rgba::Hex(0xa0a0a8));
}

void Cake(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Box(44 - g, 100 - g, 168 + 2 * g, 100 + 2 * g, 20, Pick(ink, a));
  if (ink) return;
  p.Box(44, 140, 168, 16, 0, b.Mix(a, 0.4f));
  p.Box(44, 96, 168, 24, 12, Rgba::Hex(0xffffff));
  for (int i = 0; i < 5; ++i) p.Circle(64 + i * 32, 92, 13, b);
  // The plate is drawn last, over the cake's lower edge. Standing after the return, it gets no ink
  // rim of its own.
  p.Ellipse(128, 206, 112, 12, Rgba::Hex(0xd0d0d8));
}

void FruitBasket(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Circle(92, 108, 34 + g, Pick(ink, b));
  p.Circle(150, 96, 36 + g, Pick(ink, Rgba::Hex(0xf0c030)));
  p.Circle(186, 124, 28 + g, Pick(ink, Rgba::Hex(0x8a4ab0)));
  // The basket comes after the fruits so that it hides their lower halves and they seem to lie
  // inside it.
  p.Poly({28 - g, 130 - g, 228 + g, 130 - g, 196 + g, 220 + g, 60 - g, 220 + g}, Pick(ink, a));
  if (ink) return;
  // Each slat is shortened by 6 units at both ends to follow the basket's taper: 40 to 216, then
  // 46 to 210, and so on.
  for (int i = 0; i < 4; ++i) p.Line(40 + i * 6, 150 + i * 20, 216 - i * 6, 150 + i * 20, 5, a.Shade(0.7f));
  p.Circle(82, 98, 8, Rgba::Hex(0xffffff, 150));
}

void Steak(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 180, 116 + g, 40 + g, Pick(ink, Rgba::Hex(0x5a5a60)));
  // The corners at x = 90 and the left one at y = 150 move along one axis only, which is enough
  // for a rim around so blunt a shape.
  p.Poly({40 - g, 150, 90, 90 - g, 200 + g, 104 - g, 214 + g, 170 + g, 90, 186 + g}, Pick(ink, a));
  if (ink) return;
  for (int i = 0; i < 4; ++i) p.Line(70 + i * 34, 110, 100 + i * 34, 176, 6, a.Shade(0.6f));
  for (int i = 0; i < 6; ++i) p.Circle(80 + i * 22, 130 + (i % 3) * 10, 3, b);
}

void Melon(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The body takes b and the lighter face over it takes a, the reverse of most round goods here,
  // which matters when choosing colours in items.tsv.
  p.Circle(128, 140, 88 + g, Pick(ink, b));
  p.Line(128, 50, 150, 26, 10 + 2 * g, Pick(ink, Rgba::Hex(0x6a8a3a)));
  if (ink) return;
  p.Circle(112, 126, 70, a);
  for (int i = 0; i < 5; ++i) p.Line(60 + i * 28, 80 + (i % 2) * 20, 80 + i * 24, 200, 3, b.Shade(0.85f));
  p.Circle(96, 104, 16, Rgba::Hex(0xffffff, 160));
}

void Apple(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // Two circles of radius 70 with centres 56 units apart overlap into one body with a dip at the
  // top, where the stalk starts.
  p.Circle(100, 146, 70 + g, Pick(ink, a));
  p.Circle(156, 146, 70 + g, Pick(ink, a));
  p.Line(128, 80, 140, 40, 10 + 2 * g, Pick(ink, Rgba::Hex(0x6a4a20)));
  p.Ellipse(164, 54, 26 + g, 12 + g, Pick(ink, Rgba::Hex(0x4aa84a)));
  if (ink) return;
  p.Circle(150, 160, 50, b.Mix(a, 0.5f));
  p.Circle(92, 120, 18, Rgba::Hex(0xffffff, 170));
}

void Sword(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({200 + g, 24 - g, 226 + g, 30, 96 + g, 170 + g, 86 - g, 160 - g}, Pick(ink, a));
  // The guard, grip and pommel are painted in this order so each covers the end of the one before.
  // Here b is the grip; the guard and pommel have a fixed colour.
  p.Line(62, 136, 120, 194, 18 + 2 * g, Pick(ink, Rgba::Hex(0xc8a040)));
  p.Line(92, 166, 44, 214, 16 + 2 * g, Pick(ink, b));
  p.Circle(40, 218, 12 + g, Pick(ink, Rgba::Hex(0xc8a040)));
  if (ink) return;
  p.Line(204, 34, 98, 156, 4, Rgba::Hex(0xffffff, 170));
}

void GreatSword(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({200 + g, 14 - g, 240 + g, 24, 240 + g, 50 + g, 104 + g, 178 + g, 76 - g, 150 - g}, Pick(ink, a));
  // Unlike Sword, b colours the guard and pommel here, and the grip is the part with a fixed
  // colour.
  p.Line(56, 130, 126, 200, 24 + 2 * g, Pick(ink, b));
  p.Line(92, 166, 40, 218, 18 + 2 * g, Pick(ink, Rgba::Hex(0x5a3418)));
  p.Circle(36, 222, 14 + g, Pick(ink, b));
  if (ink) return;
  p.Line(212, 30, 92, 150, 6, Rgba::Hex(0xffffff, 170));
  p.Circle(91, 165, 9, Rgba::Hex(0xffffff, 200));
}

void Spear(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The shaft goes first so that the head and the binding, drawn after it, cover its upper end.
  p.Line(40, 226, 178, 88, 12 + 2 * g, Pick(ink, Rgba::Hex(0x8a5a2a)));
  p.Poly({168 - g, 72, 236 + g, 20 - g, 184, 98 + g}, Pick(ink, a));
  p.Line(160, 80, 186, 106, 14 + 2 * g, Pick(ink, b));
  // A pennant below the head in the second colour.
  p.Poly({150 - g, 96 - g, 98 - 2 * g, 118, 140 + g, 150 + g}, Pick(ink, b));
  if (ink) return;
  // A smaller, lighter copy of the pennant leaves its darker colour as a border.
  p.Poly({146, 104, 112, 119, 140, 138}, b.Shade(1.3f));
  p.Line(180, 68, 226, 30, 3, Rgba::Hex(0xffffff, 170));
}

void Staff(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Line(64, 236, 168, 72, 14 + 2 * g, Pick(ink, a));
  // The ring spans radii 24 to 36 and the orb ends at 20, a gap of 4 units. On the outline pass
  // the ring reaches in to 17 and the orb out to 27, so that gap is filled with ink.
  p.Ring(180, 56, 30, 30, 12 + 2 * g, Pick(ink, a));
  p.Circle(180, 56, 20 + g, Pick(ink, b));
  if (ink) return;
  p.Circle(173, 49, 7, Rgba::Hex(0xffffff, 200));
  p.Line(62, 236, 166, 74, 3, a.Shade(1.3f));
}

void Armour(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // Shoulders and hem move outwards with g, while the neckline's lowest point at (128, 60) stays
  // put, so the rim gets thinner towards it.
  p.Poly({60 - g, 50 - g,  100, 40 - g,  128,     60,     156,     40 - g, 196 + g, 50 - g, 228 + g,
          100,    200 + g, 120, 190 + g, 220 + g, 66 - g, 220 + g, 56 - g, 120,     28 - g, 100},
         Pick(ink, a));
  if (ink) return;
  p.Line(128, 64, 128, 216, 6, a.Shade(0.75f));
  p.Box(70, 150, 116, 16, 4, b);
  p.Circle(128, 100, 14, b);
  p.Line(76, 70, 100, 130, 6, Rgba::Hex(0xffffff, 110));
}

void Robe(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({100 - g, 40 - g, 156 + g, 40 - g, 196 + g, 96, 222 + g, 228 + g, 34 - g, 228 + g, 60 - g, 96},
         Pick(ink, a));
  if (ink) return;
  // The collar, front seam, hem and belt all derive from b; the cloth takes a.
  p.Poly({108, 44, 148, 44, 128, 110}, b);
  p.Line(128, 110, 128, 226, 6, b);
  p.Line(40, 220, 216, 220, 8, b);
  p.Box(80, 130, 96, 10, 4, b.Shade(0.8f));
}

void Candle(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 210, 70 + g, 18 + g, Pick(ink, Rgba::Hex(0xc8a040)));
  p.Box(98 - g, 90 - g, 60 + 2 * g, 120 + 2 * g, 10, Pick(ink, a));
  if (ink) return;
  // The flame is drawn after the return and so has no dark rim, which keeps it looking bright. The
  // wick follows later so that it shows in front of the flame.
  p.Ellipse(128, 64, 16, 30, b);
  p.Ellipse(128, 72, 7, 14, Rgba::Hex(0xfff4c0));
  p.Line(128, 90, 128, 80, 3, Rgba::Hex(0x2a1a0a));
  p.Box(104, 96, 10, 100, 5, Rgba::Hex(0xffffff, 140));
}

void Soap(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Box(46 - g, 100 - g, 164 + 2 * g, 90 + 2 * g, 34, Pick(ink, a));
  if (ink) return;
  p.Box(60, 106, 136, 30, 15, a.Shade(1.12f));
  // Four bubbles that shrink from radius 14 to 8 and alternate between y = 80 and 60; alpha 210
  // lets the background show faintly through.
  for (int i = 0; i < 4; ++i) p.Circle(70 + i * 40, 80 - (i % 2) * 20, 14 - i * 2, b.WithAlpha(210));
}

void Towel(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The cloth takes b and the stripes a. The stripes have square ends and the towel's exact width,
  // 40 to 216, so they reach both sides.
  p.Box(40 - g, 70 - g, 176 + 2 * g, 120 + 2 * g, 14, Pick(ink, b));
  if (ink) return;
  for (int i = 0; i < 3; ++i) p.Box(40, 92 + i * 34, 176, 14, 0, a);
  p.Line(40, 180, 216, 180, 4, b.Shade(0.8f));
}

void Mug(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The handle ring spans x from 147 to 225 with its stroke, and the body drawn next covers it up
  // to x = 180, which leaves only the outer curve.
  p.Ring(186, 136, 32, 38, 14 + 2 * g, Pick(ink, a));
  p.Box(60 - g, 70 - g, 120 + 2 * g, 140 + 2 * g, 16, Pick(ink, a));
  if (ink) return;
  for (int i = 0; i < 2; ++i) p.Line(60, 100 + i * 80, 180, 100 + i * 80, 8, b);
  p.Box(70, 80, 12, 120, 6, a.Shade(1.25f));
}

void Rope(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // Four coils from the outside in, each 18 units narrower in radius and 6 higher, with
  // alternating colours. At the sides a stroke of 16 leaves 2 units between coils, where ink from
  // the outline pass shows as a dividing line.
  for (int i = 0; i < 4; ++i)
    p.Ring(128, 136 - i * 6, 84 - i * 18, 56 - i * 10, 16 + 2 * g, Pick(ink, i % 2 ? b : a));
  // No detail follows, so both passes run through the whole painter and the loose end gets its rim
  // as well.
  p.Line(196, 150, 232, 210, 14 + 2 * g, Pick(ink, a));
}

void Lamp(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ring(128, 50, 22, 22, 8 + 2 * g, Pick(ink, a));
  p.Box(76 - g, 70 - g, 104 + 2 * g, 20 + 2 * g, 6, Pick(ink, a));
  // On the colour pass the glass has alpha 220, so the ink painted beneath darkens it slightly.
  p.Box(84 - g, 88 - g, 88 + 2 * g, 100 + 2 * g, 20, Pick(ink, b.WithAlpha(ink ? 255 : 220)));
  p.Box(70 - g, 186 - g, 116 + 2 * g, 24 + 2 * g, 8, Pick(ink, a));
  if (ink) return;
  p.Ellipse(128, 146, 16, 28, Rgba::Hex(0xf08a20));
  p.Ellipse(128, 152, 8, 14, Rgba::Hex(0xfff4c0));
  p.Line(96, 90, 96, 186, 6, a);
  p.Line(160, 90, 160, 186, 6, a);
}

void Quill(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({210 + g, 20 - g, 230 + g, 50, 120, 170 + g, 96 - g, 150}, Pick(ink, a));
  // The shaft starts at the lower end of the vane, so the two read as one feather.
  p.Line(110, 160, 48, 226, 6 + 2 * g, Pick(ink, b));
  if (ink) return;
  p.Line(220, 34, 104, 162, 3, Rgba::Hex(0xb0b0c0));
  p.Ellipse(60, 222, 30, 10, Rgba::Hex(0x1a2a4a, 160));
}

void Hourglass(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Box(60 - g, 30 - g, 136 + 2 * g, 20 + 2 * g, 6, Pick(ink, a));
  p.Box(60 - g, 206 - g, 136 + 2 * g, 20 + 2 * g, 6, Pick(ink, a));
  // The waist at y = 128 is 12 units wide and does not grow, and the ends at y = 50 and 206 lie
  // against the two plates; only the outer corners move with g.
  p.Poly({80 - g, 50, 176 + g, 50, 134, 128, 176 + g, 206, 80 - g, 206, 122, 128},
         Pick(ink, Rgba::Hex(0xe0f0ff)));
  if (ink) return;
  // Both heaps of sand and the thin stream between them take b; a colours the frame.
  p.Poly({96, 68, 160, 68, 128, 120}, b);
  p.Poly({90, 204, 166, 204, 128, 168}, b);
  p.Line(128, 128, 128, 200, 3, b);
  p.Line(70, 50, 70, 206, 8, a);
  p.Line(186, 50, 186, 206, 8, a);
}

void MapBook(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Box(44 - g, 40 - g, 168 + 2 * g, 180 + 2 * g, 10, Pick(ink, a));
  if (ink) return;
  p.Box(64, 60, 128, 100, 6, b);
  p.Line(74, 130, 110, 90, 4, Rgba::Hex(0x8a5a2a));
  p.Line(110, 90, 170, 110, 4, Rgba::Hex(0x8a5a2a));
  p.Circle(150, 82, 10, Rgba::Hex(0x4a9ae0));
  // The spine is drawn last along the left edge as a darker line, over the cover.
  p.Line(44, 40, 44, 220, 10, a.Shade(0.7f));
}

void Book(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The points on the fold at x = 128 stay on the centre line; only the bottom one moves down with
  // g, while the outer corners move both ways.
  p.Poly({128, 80, 232 + g, 50 - g, 232 + g, 200 + g, 128, 226 + g, 24 - g, 200 + g, 24 - g, 50 - g},
         Pick(ink, a));
  if (ink) return;
  p.Poly({128, 90, 220, 64, 220, 190, 128, 214}, b);
  // The left page is 5 percent darker than the right, so the fold shows without a line of its own.
  p.Poly({128, 90, 36, 64, 36, 190, 128, 214}, b.Shade(0.95f));
  for (int i = 0; i < 4; ++i) p.Line(50, 90 + i * 26, 112, 100 + i * 26, 3, Rgba::Hex(0x8a7a6a));
  p.Circle(172, 120, 20, Rgba::Hex(0xf0a040));
}

void Perfume(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 160, 66 + g, 62 + g, Pick(ink, a));
  p.Box(110 - g, 70 - g, 36 + 2 * g, 40 + 2 * g, 6, Pick(ink, a));
  p.Circle(128, 54, 24 + g, Pick(ink, Rgba::Hex(0xf0c040)));
  if (ink) return;
  // With alpha 200, the patch in b keeps some of the bottle's own colour.
  p.Ellipse(110, 140, 20, 30, b.WithAlpha(200));
  p.Ring(128, 160, 50, 46, 3, b);
}

void MusicBox(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The lid's lower edge at y = 110 is hidden by the box, which starts at 104 and is drawn next,
  // so that edge does not grow.
  p.Poly({48 - g, 110, 90, 40 - g, 224 + g, 40 - g, 208 + g, 110}, Pick(ink, a.Shade(1.2f)));
  p.Box(40 - g, 104 - g, 176 + 2 * g, 110 + 2 * g, 10, Pick(ink, a));
  if (ink) return;
  p.Box(40, 150, 176, 14, 0, b);
  p.Circle(128, 136, 10, b);
  p.Circle(186, 60, 10, Rgba::Hex(0x1a1a2a));
  p.Line(194, 60, 194, 24, 4, Rgba::Hex(0x1a1a2a));
}

void RingShape(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ring(128, 150, 70, 62, 20 + 2 * g, Pick(ink, a));
  // The stone is drawn over the band and covers its top; b colours the stone and a the metal.
  p.Poly({128, 40 - g, 168 + g, 80, 128, 116 + g, 88 - g, 80}, Pick(ink, b));
  if (ink) return;
  p.Poly({128, 52, 152, 80, 128, 80}, Rgba::Hex(0xffffff, 200));
}

void Orb(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The foot's upper edge at y = 180 is tucked under the ball, which reaches down to 198, so its
  // upper points need no growth.
  p.Poly({70 - g, 226 + g, 186 + g, 226 + g, 160, 180, 96, 180}, Pick(ink, Rgba::Hex(0x8a5a2a)));
  p.Circle(128, 116, 82 + g, Pick(ink, a));
  if (ink) return;
  p.Circle(140, 128, 56, b.WithAlpha(140));
  p.Circle(100, 84, 22, Rgba::Hex(0xffffff, 210));
}

void CandleStick(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 214, 64 + g, 16 + g, Pick(ink, a));
  p.Box(118 - g, 120, 20 + 2 * g, 94, 6, Pick(ink, a));
  p.Line(48, 110, 208, 110, 14 + 2 * g, Pick(ink, a));
  for (int i = 0; i < 3; ++i) p.Box(40 + i * 80 - g, 60 - g, 32 + 2 * g, 50 + 2 * g, 6, Pick(ink, b));
  if (ink) return;
  // Each flame is centred on its candle: the candles start at x = 40, 120 and 200 and are 32 wide,
  // so the flames stand at 56, 136 and 216.
  for (int i = 0; i < 3; ++i) p.Ellipse(56 + i * 80, 42, 9, 16, Rgba::Hex(0xf08a20));
}

void Crown(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The peaks grow outwards with g but the two notches at y = 130 stay, so the ink rim does not
  // fill the gaps between the points.
  p.Poly({36 - g, 190 + g, 220 + g, 190 + g, 232 + g, 70 - g, 180, 130, 128, 50 - g, 76, 130, 24 - g, 70 - g},
         Pick(ink, a));
  if (ink) return;
  p.Box(36, 164, 184, 20, 4, a.Shade(0.8f));
  // Only the middle jewel follows b; the outer two are always the same blue.
  for (int i = 0; i < 3; ++i) p.Circle(80 + i * 48, 174, 9, i == 1 ? b : Rgba::Hex(0x3a8ae0));
  p.Circle(128, 52, 10, b);
}

void Pebble(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 150, 90 + g, 60 + g, Pick(ink, a));
  if (ink) return;
  p.Ellipse(108, 130, 44, 20, b);
}

void Acorn(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(128, 150, 62 + g, 74 + g, Pick(ink, a));
  // The cap overlaps the nut's upper part and must be drawn after it.
  p.Ellipse(128, 90, 74 + g, 36 + g, Pick(ink, b));
  p.Line(128, 56, 134, 26, 10 + 2 * g, Pick(ink, b));
  if (ink) return;
  p.Ellipse(106, 150, 14, 34, Rgba::Hex(0xffffff, 90));
  for (int i = 0; i < 5; ++i) p.Line(70 + i * 28, 80, 78 + i * 28, 108, 3, b.Shade(0.7f));
}

void Feather(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({212 + g, 24 - g, 228 + g, 60, 150, 160, 60 - g, 226 + g, 90, 140, 160, 60}, Pick(ink, a));
  if (ink) return;
  p.Line(214, 34, 64, 220, 4, b);
  // The barbs step by -30 and +36, close to the quill's own slope of -150 over +186, so each
  // starts about as far from it as the last.
  for (int i = 0; i < 4; ++i)
    p.Line(180 - i * 30, 70 + i * 36, 160 - i * 30, 60 + i * 36, 3, b.WithAlpha(150));
}

void Coin(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Circle(128, 128, 88 + g, Pick(ink, a));
  if (ink) return;
  p.Ring(128, 128, 70, 70, 6, b);
  // The bar in the middle and the ring around it share b, as if stamped into the face.
  p.Box(108, 86, 40, 84, 10, b);
  p.Circle(100, 92, 16, Rgba::Hex(0xffffff, 150));
}

void Shell(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({128, 200 + g, 20 - g, 100, 60, 50 - g, 128, 36 - g, 196, 50 - g, 236 + g, 100}, Pick(ink, a));
  p.Box(100 - g, 196 - g, 56 + 2 * g, 26 + 2 * g, 8, Pick(ink, a));
  if (ink) return;
  // Seven ribs fan out from the hinge at (128, 200). The outer ones end lower, at y = 82 against
  // 52 in the middle, following the curved top.
  for (int i = -3; i <= 3; ++i) p.Line(128, 200, 128 + i * 30, 52 + std::abs(i) * 10, 5, b);
}

void Herb(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Line(128, 230, 128, 60, 8 + 2 * g, Pick(ink, b));
  // Four leaf pairs, 40 units apart up the stem. The right leaf sits 14 units above the left one,
  // so they look staggered.
  for (int i = 0; i < 4; ++i) {
    float y = 200 - i * 40;
    p.Ellipse(128 - 40, y - 10, 40 + g, 18 + g, Pick(ink, a));
    p.Ellipse(128 + 40, y - 24, 40 + g, 18 + g, Pick(ink, a));
  }
  p.Ellipse(128, 50, 20 + g, 34 + g, Pick(ink, a));
  if (ink) return;
  p.Box(104, 206, 48, 18, 6, Rgba::Hex(0xc8a060));
}

void Potion(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The glass takes b and the contents a, the reverse of Flask, so the two colours in a data row
  // change meaning with the shape.
  p.Circle(128, 160, 70 + g, Pick(ink, b));
  p.Box(106 - g, 46 - g, 44 + 2 * g, 70 + 2 * g, 6, Pick(ink, b));
  if (ink) return;
  p.Poly({60, 160, 196, 160, 190, 190, 160, 222, 96, 222, 66, 190}, a);
  p.Circle(128, 170, 52, a);
  p.Box(100, 36, 56, 20, 6, Rgba::Hex(0xa06a3a));
  p.Circle(100, 134, 14, Rgba::Hex(0xffffff, 200));
}

void Scroll(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Box(50 - g, 50 - g, 156 + 2 * g, 156 + 2 * g, 6, Pick(ink, a));
  // The rollers are drawn over the sheet's ends and are slightly darker, which sets them apart
  // without an inner outline.
  p.Box(36 - g, 36 - g, 184 + 2 * g, 28 + 2 * g, 14, Pick(ink, a.Shade(0.9f)));
  p.Box(36 - g, 192 - g, 184 + 2 * g, 28 + 2 * g, 14, Pick(ink, a.Shade(0.9f)));
  if (ink) return;
  for (int i = 0; i < 4; ++i)
    p.Line(70, 86 + i * 26, 186 - (i % 2) * 30, 86 + i * 26, 4, Rgba::Hex(0x5a4a3a));
  p.Circle(170, 178, 14, b);
}

void Doll(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ellipse(60, 120, 44 + g, 24 + g, Pick(ink, b));
  p.Ellipse(196, 120, 44 + g, 24 + g, Pick(ink, b));
  // The dress covers the inner ends of the two sleeves, and the head then covers the top of the
  // dress, so this order has to stay.
  p.Poly({128, 110, 186 + g, 226 + g, 70 - g, 226 + g}, Pick(ink, a));
  p.Circle(128, 86, 42 + g, Pick(ink, Rgba::Hex(0xffe0c8)));
  if (ink) return;
  p.Ellipse(128, 56, 44, 20, Rgba::Hex(0xf0c040));
  p.Circle(114, 88, 5, Rgba::Hex(0x2a1a1a));
  p.Circle(142, 88, 5, Rgba::Hex(0x2a1a1a));
  p.Circle(106, 102, 6, Rgba::Hex(0xf08a8a, 160));
  p.Circle(150, 102, 6, Rgba::Hex(0xf08a8a, 160));
}

void Key(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  // The bow is a ring, so its hole stays open apart from the small disc of b in the middle and the
  // ink that reaches inwards.
  p.Ring(72, 90, 40, 40, 20 + 2 * g, Pick(ink, a));
  p.Line(102, 120, 220, 220, 18 + 2 * g, Pick(ink, a));
  p.Line(180, 186, 156, 212, 16 + 2 * g, Pick(ink, a));
  p.Line(204, 206, 184, 230, 16 + 2 * g, Pick(ink, a));
  if (ink) return;
  p.Circle(72, 90, 14, b);
}

void StarShape(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  std::vector<float> star;
  for (int j = 0; j < 10; ++j) {
    // Points are 36 degrees apart, starting straight up and alternating between radius 100 and 42.
    // The first lies at (128, 36). Adding g to the radius pushes each point out along its own ray.
    float ang = j * kPi / 5 - kPi / 2, r = ((j % 2) ? 42.0f : 100.0f) + g;
    star.push_back(128 + std::cos(ang) * r);
    star.push_back(136 + std::sin(ang) * r);
  }
  p.Poly(star, Pick(ink, a));
  if (ink) return;
  p.Circle(128, 136, 26, b);
}

void ScaleShape(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({128, 30 - g, 220 + g, 110, 180 + g, 210 + g, 76 - g, 210 + g, 36 - g, 110}, Pick(ink, a));
  if (ink) return;
  // The inner plate is a half-and-half mix of b and a, so it stays related to the edge whatever
  // two colours are given.
  p.Poly({128, 56, 190, 112, 160, 186, 96, 186, 66, 112}, b.Mix(a, 0.5f));
  p.Line(128, 56, 128, 200, 5, a.Shade(0.7f));
}

void Phoenix(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({214 + g, 20 - g, 232 + g, 66, 140, 176, 48 - g, 230 + g, 84, 150, 170, 52}, Pick(ink, a));
  if (ink) return;
  // The second polygon follows the inside of the first and leaves a border of a around the
  // flame-like centre.
  p.Poly({200, 44, 210, 70, 140, 150, 90, 186, 110, 150}, b);
  p.Line(220, 32, 56, 224, 4, Rgba::Hex(0xfff0c0));
}

void Necklace(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Ring(128, 100, 80, 70, 8 + 2 * g, Pick(ink, a));
  p.Circle(128, 186, 34 + g, Pick(ink, a));
  if (ink) return;
  p.Circle(128, 186, 22, b);
  // A disc of a laid off centre over the disc of b leaves a crescent. It reaches 32.4 units from
  // the pendant's centre and so stays within its radius of 34.
  p.Circle(140, 178, 18, a);
}

void Gem(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({70 - g, 70 - g, 186 + g, 70 - g, 226 + g, 116, 128, 226 + g, 30 - g, 116}, Pick(ink, a));
  if (ink) return;
  // The upper facet takes b and the middle one a lighter a; the untouched body on both sides forms
  // the remaining facets.
  p.Poly({70, 70, 186, 70, 160, 116, 96, 116}, b);
  p.Poly({96, 116, 160, 116, 128, 210}, a.Shade(1.15f));
  p.Circle(96, 92, 8, Rgba::Hex(0xffffff));
}

void Leaf(Pen& p, float g, bool ink, Rgba a, Rgba b) {
  p.Poly({128, 20 - g, 206 + g, 80, 206 + g, 160, 128, 220 + g, 50 - g, 160, 50 - g, 80}, Pick(ink, a));
  p.Line(128, 210, 120, 246, 8 + 2 * g, Pick(ink, a.Shade(0.7f)));
  if (ink) return;
  p.Line(128, 40, 128, 212, 5, b);
  for (int i = 0; i < 4; ++i) {
    // The veins leave the midrib in pairs, 32 units apart, each rising 20 units towards the edge.
    p.Line(128, 80 + i * 32, 90, 60 + i * 32, 3, b);
    p.Line(128, 80 + i * 32, 166, 60 + i * 32, 3, b);
  }
  for (int i = 0; i < 4; ++i) p.Circle(40 + i * 60, 30 + (i % 2) * 200, 6, b);
}

struct Shape {
  // Compared exactly with the shape column of items.tsv, so renaming an entry means changing the
  // data rows that use it.
  const char* name;
  ShapeFn fn;
  const char* stand;  // what the empty place shows
};

// This table is what links names to painters: a new shape needs an entry here as well as its
// function. The third word has to match a branch in Stand, because an unknown one ends up as the
// cushion.
const Shape kShapes[] = {
    {"bread", Bread, "basket"},
    {"sandwich", Sandwich, "plate"},
    {"soup", Soup, "plate"},
    {"pie", Pie, "plate"},
    {"drumstick", Drumstick, "plate"},
    {"cheese", Cheese, "board"},
    {"roast", Roast, "plate"},
    {"tart", Tart, "plate"},
    {"bottle", Bottle, "crate"},
    {"teacup", Teacup, "plate"},
    {"wine", Wine, "crate"},
    {"flask", Flask, "crate"},
    {"nuts", Nuts, "basket"},
    {"fish", Fish, "plate"},
    {"gratin", Gratin, "plate"},
    {"cake", Cake, "plate"},
    {"fruitbasket", FruitBasket, "basket"},
    {"steak", Steak, "plate"},
    {"melon", Melon, "basket"},
    {"apple", Apple, "basket"},
    {"sword", Sword, "rack"},
    {"greatsword", GreatSword, "rack"},
    {"spear", Spear, "rack"},
    {"staff", Staff, "rack"},
    {"armour", Armour, "dummy"},
    {"robe", Robe, "dummy"},
    {"candle", Candle, "board"},
    {"soap", Soap, "board"},
    {"towel", Towel, "board"},
    {"mug", Mug, "board"},
    {"rope", Rope, "board"},
    {"lamp", Lamp, "board"},
    {"quill", Quill, "board"},
    {"hourglass", Hourglass, "board"},
    {"mapbook", MapBook, "board"},
    {"book", Book, "board"},
    {"perfume", Perfume, "cushion"},
    {"musicbox", MusicBox, "cushion"},
    {"ring", RingShape, "cushion"},
    {"orb", Orb, "cushion"},
    {"candlestick", CandleStick, "cushion"},
    {"crown", Crown, "cushion"},
    {"pebble", Pebble, "basket"},
    {"acorn", Acorn, "basket"},
    {"feather", Feather, "board"},
    {"coin", Coin, "cushion"},
    {"shell", Shell, "basket"},
    {"herb", Herb, "basket"},
    {"potion", Potion, "crate"},
    {"scroll", Scroll, "board"},
    {"doll", Doll, "cushion"},
    {"key", Key, "cushion"},
    {"star", StarShape, "cushion"},
    {"scale", ScaleShape, "cushion"},
    {"phoenix", Phoenix, "cushion"},
    {"necklace", Necklace, "cushion"},
    {"gem", Gem, "cushion"},
    {"leaf", Leaf, "cushion"},
};

// The result points into the static table and stays valid for the whole run; null means the name
// is unknown.
const Shape* FindShape(const std::string& name) {
  for (const Shape& s : kShapes)
    if (name == s.name) return &s;
  return nullptr;
}

// Paints its own ink under each part, by larger shapes in the dark colour, so unlike the goods it
// needs no separate outline pass.
void Stand(Pen& p, const std::string& stand) {
  Rgba ink = Rgba::Hex(0x2a1808), wood = Rgba::Hex(0xa8703c), light = Rgba::Hex(0xd8a868);
  if (stand == "basket") {
    p.Poly({20, 130, 236, 130, 204, 230, 52, 230}, ink);
    p.Poly({28, 136, 228, 136, 198, 224, 58, 224}, Rgba::Hex(0xc8903a));
    p.Ellipse(128, 138, 100, 16, Rgba::Hex(0x6a4018));
    for (int i = 0; i < 4; ++i)
      p.Line(36 + i * 6, 152 + i * 20, 220 - i * 6, 152 + i * 20, 5, Rgba::Hex(0x8a5a28));
  } else if (stand == "plate") {
    // The ink ellipse is larger by 6 in width and 5 in height and centred 2 units lower, so the
    // rim is thicker at the front than at the back.
    p.Ellipse(128, 170, 112, 40, ink);
    p.Ellipse(128, 168, 106, 35, Rgba::Hex(0xf4f0e8));
    p.Ring(128, 168, 76, 24, 3, Rgba::Hex(0xc8c0b0));
  } else if (stand == "crate") {
    p.Box(30, 120, 196, 110, 8, ink);
    p.Box(36, 126, 184, 98, 6, wood);
    for (int i = 0; i < 3; ++i) p.Box(36, 138 + i * 30, 184, 6, 0, Rgba::Hex(0x6a4018));
    // Three dark holes in the crate's top edge mark where bottles would stand.
    for (int i = 0; i < 3; ++i) p.Ellipse(78 + i * 50, 128, 16, 6, Rgba::Hex(0x3a2010));
  } else if (stand == "board") {
    p.Box(24, 170, 208, 40, 8, ink);
    p.Box(30, 174, 196, 30, 6, light);
    p.Line(36, 190, 220, 190, 3, wood);
  } else if (stand == "rack") {
    p.Box(40, 40, 16, 190, 4, ink);
    p.Box(200, 40, 16, 190, 4, ink);
    p.Box(44, 44, 8, 182, 3, wood);
    p.Box(204, 44, 8, 182, 3, wood);
    for (int i = 0; i < 2; ++i) {
      // The crossbars come after both posts and lie in front of them, their ink included.
      p.Box(36, 90 + i * 80, 184, 16, 4, ink);
      p.Box(40, 93 + i * 80, 176, 10, 3, light);
    }
  } else if (stand == "dummy") {
    p.Box(118, 60, 20, 170, 4, ink);
    p.Box(122, 64, 12, 162, 3, wood);
    p.Ellipse(128, 228, 60, 14, ink);
    p.Ellipse(128, 226, 54, 10, wood);
    // The shoulder bar is drawn as two lines: the lighter one is 6 units thinner and 4 shorter at
    // each end, which leaves ink around it.
    p.Line(64, 70, 192, 70, 14, ink);
    p.Line(68, 70, 188, 70, 8, light);
    p.Circle(128, 44, 18, ink);
    p.Circle(128, 44, 13, light);
  } else {  // cushion
    p.Box(40, 150, 176, 70, 24, ink);
    p.Box(46, 154, 164, 60, 20, Rgba::Hex(0xb8283a));
    p.Box(60, 160, 136, 16, 8, Rgba::Hex(0xe05a6a));
    // i % 2 picks the side and i / 2 the row, so the four knobs land on the corners of the red
    // box: x 46 or 210, y 154 or 214.
    for (int i = 0; i < 4; ++i) p.Circle(46 + (i % 2) * 164, 154 + (i / 2) * 60, 8, Rgba::Hex(0xf0c040));
  }
}

}  // namespace

// Searches the item table from the top on each call and takes the first row whose number matches.
// Columns 1 to 5 are name, shape, two colours and description.
Good GoodsPainter::Find(const Kit& kit, int item) {
  for (const Row& r : kit.Tables("items.tsv").Rows()) {
    if (r.Int(0) != item) continue;
    Good g;
    g.item = item;
    g.name = r.Text(1);
    g.shape = r.Text(2);
    g.colour = kit.Colour(r.Text(3));
    g.colour2 = kit.Colour(r.Text(4));
    g.description = Caption(r.Text(5));
    // Checking the shape here reports a misspelt name together with its data row, before any
    // drawing starts.
    if (!FindShape(g.shape)) r.Fail("unknown goods shape '" + g.shape + "'");
    return g;
  }
  // Reached when no row has the number, so a caller gets an exception and not an empty Good.
  throw std::runtime_error("data/items.tsv has no item " + std::to_string(item));
}

void GoodsPainter::DrawShape(Canvas& canvas, Rect box, const std::string& name, Rgba colour, Rgba colour2) {
  const Shape* s = FindShape(name);
  // The check comes before the pen is used, so an unknown name leaves the canvas untouched.
  if (!s) throw std::runtime_error("unknown goods shape '" + name + "'");
  Pen p(canvas, box);
  // A soft shadow, the outline pass, the colour pass.
  p.Ellipse(128, 232, 90, 14, Rgba::Hex(0x000000, 60));
  // The whole shape is inked, grown by 7 design units, before any colour goes on. The rim
  // therefore follows the outer silhouette, and parts that overlap have no line between them.
  // Swapping the two calls would bury the colours under ink.
  s->fn(p, 7, true, colour, colour2);
  s->fn(p, 0, false, colour, colour2);
}

void GoodsPainter::Draw(const Kit& kit, Canvas& canvas, Rect box, int item) {
  Good g = Find(kit, item);
  DrawShape(canvas, box, g.shape, g.colour, g.colour2);
}

// Shows the stand that goes with the item's shape instead of the item itself. The shadow is the
// same as in DrawShape, so a place keeps its footing when the goods are gone.
void GoodsPainter::DrawEmpty(const Kit& kit, Canvas& canvas, Rect box, int item) {
  Good g = Find(kit, item);
  Pen p(canvas, box);
  p.Ellipse(128, 232, 90, 14, Rgba::Hex(0x000000, 60));
  // The lookup result is used directly because Find has already looked up the same shape name.
  Stand(p, FindShape(g.shape)->stand);
}

}  // namespace datakit
