// Drawing the named icons.
#include "IconPainter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace datakit {

namespace {

// Angles go to std::cos and std::sin in radians. Because y grows downward, an angle used as (cos,
// sin) turns clockwise from the right, so 90 degrees points down. The clock code uses (sin, -cos)
// instead, where 0 points up and angles still turn clockwise.
constexpr float kPi = 3.14159265f;

// Cuts an icon name at its colons: "cardface:1:0.5:3" gives four fields. An empty string gives no
// fields at all, and a trailing colon adds none, but an empty field in the middle is kept as an
// empty string.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string item;
  while (std::getline(in, item, ':')) out.push_back(item);
  return out;
}

void Sun(Canvas& c, float cx, float cy, float r) {
  Rgba ray = Rgba::Hex(0xf7a823);
  for (int i = 0; i < 8; ++i) {
    float a = i * kPi / 4;
    // The rays run from 1.25r to 1.7r, so a sun needs about 1.7 times its radius of room on each
    // side. Callers choose r with that in mind: r = 0.5s reaches 0.85s.
    c.Line(cx + std::cos(a) * r * 1.25f, cy + std::sin(a) * r * 1.25f, cx + std::cos(a) * r * 1.7f,
           cy + std::sin(a) * r * 1.7f, std::max(1.5f, r * 0.22f), ray);
  }
  c.FillCircle(cx, cy, r * 1.05f, Rgba::Hex(0xe0781a));
  c.FillCircle(cx, cy, r * 0.95f, Rgba::Hex(0xffc83a));
  c.FillCircle(cx - r * 0.3f, cy - r * 0.3f, r * 0.3f, Rgba::Hex(0xfff2b0));
}

void Cloud(Canvas& c, float cx, float cy, float s, Rgba body, Rgba edge) {
  // The same four shapes are painted twice, first grown in the edge colour and then at normal size
  // in the body colour. The second pass hides the inner edges, so just the outer rim shows as an
  // outline.
  auto blob = [&](Rgba col, float grow) {
    c.FillCircle(cx - s * 0.55f, cy + s * 0.1f, s * 0.42f + grow, col);
    c.FillCircle(cx, cy - s * 0.15f, s * 0.55f + grow, col);
    c.FillCircle(cx + s * 0.55f, cy + s * 0.12f, s * 0.4f + grow, col);
    c.FillRoundRect(cx - s * 0.95f - grow, cy + s * 0.05f - grow, s * 1.9f + 2 * grow, s * 0.48f + 2 * grow,
                    s * 0.24f + grow, col);
  };
  blob(edge, std::max(1.0f, s * 0.06f));
  blob(body, 0);
}

// The biting circle reaches about 1.37r from the centre, past the moon itself, so the ground must
// already have its colour. In the "time" icon r is 0.55s, which puts the bite at about 0.75s,
// inside the 0.9s night disc.
void Moon(Canvas& c, float cx, float cy, float r) {
  c.FillCircle(cx, cy, r, Rgba::Hex(0xf3e27a));
  // Crescent: a second circle in the night colour bites into the moon.
  c.FillCircle(cx + r * 0.45f, cy - r * 0.25f, r * 0.85f, Rgba::Hex(0x27306a));
}

void Rain(Canvas& c, float cx, float cy, float s) {
  Cloud(c, cx, cy - s * 0.25f, s * 0.8f, Rgba::Hex(0x8c97a8), Rgba::Hex(0x4a5466));
  for (int i = 0; i < 4; ++i) {
    // Odd drops start 0.15s lower than even ones, giving a staggered row. The lowest drop ends at
    // 0.45 + 0.15 + 0.35 = 0.95s below the centre.
    float x = cx - s * 0.6f + i * s * 0.4f, y = cy + s * 0.45f + (i % 2) * s * 0.15f;
    c.Line(x, y, x - s * 0.12f, y + s * 0.35f, std::max(1.5f, s * 0.1f), Rgba::Hex(0x2f7fe0));
  }
}

// s is the distance from the centre to a corner, and the first corner points along angleDeg. The
// shape therefore reaches s forward but only s/2 backward from (cx, cy).
void Triangle(Canvas& c, float cx, float cy, float s, float angleDeg, Rgba col) {
  std::vector<float> xy;
  for (int i = 0; i < 3; ++i) {
    float a = (angleDeg + i * 120.0f) * kPi / 180.0f;
    xy.push_back(cx + std::cos(a) * s);
    xy.push_back(cy + std::sin(a) * s);
  }
  c.FillPolygon(xy, col);
}

// Sizes come from the shorter side, so the picture stays centred and undistorted in an oblong box.
// 0 is sun, 1 is sun behind cloud, and any other number is rain.
void Weather(Canvas& c, Rect b, int w) {
  float cx = b.x + b.w * 0.5f, cy = b.y + b.h * 0.5f, s = std::min(b.w, b.h) * 0.5f;
  if (w == 0) Sun(c, cx, cy, s * 0.5f);
  else if (w == 1) {
    Sun(c, cx - s * 0.3f, cy - s * 0.25f, s * 0.32f);
    Cloud(c, cx + s * 0.1f, cy + s * 0.12f, s * 0.62f, Rgba::Hex(0xf4f6fa), Rgba::Hex(0x7d8798));
  } else Rain(c, cx, cy, s * 0.85f);
}

// Draws the back already narrowed for a card being flipped: the height stays and the width shrinks
// around the middle. For a 300-wide box at 0.5, w is 141, the same visible width CardFace gives,
// so the two sides can be swapped during a flip.
void CardBack(Canvas& c, Rect b, float widthFraction) {
  float w = std::max(2.0f, b.w * 0.94f * widthFraction), h = b.h * 0.96f;
  float x = b.x + (b.w - w) * 0.5f, y = b.y + (b.h - h) * 0.5f;
  float rad = std::min(w, h) * 0.08f;
  c.FillRoundRect(x, y, w, h, rad, Rgba::Hex(0x1d3f7a));
  c.StrokeRoundRect(x + w * 0.06f, y + h * 0.04f, w * 0.88f, h * 0.92f, rad * 0.7f, std::max(1.0f, b.w * 0.015f),
                    Rgba::Hex(0xe8c36a));
  float cx = x + w * 0.5f, cy = y + h * 0.5f, s = std::min(w, h * 0.6f) * 0.35f;
  std::vector<float> star;
  for (int i = 0; i < 10; ++i) {
    float a = -kPi / 2 + i * kPi / 5, rr = (i % 2) ? s * 0.45f : s;
    // The star has ten points alternating between outer and inner radius, starting at the top. The
    // last factor equals widthFraction while w is above its 2-pixel floor, and narrows the star
    // along with the card.
    star.push_back(cx + std::cos(a) * rr * (w / (b.w * 0.94f)));
    star.push_back(cy + std::sin(a) * rr);
  }
  // Near the edge-on position the star is left out and the card is just its body and borders.
  if (widthFraction > 0.15f) c.FillPolygon(star, Rgba::Hex(0xf2d27c));
  c.StrokeRoundRect(x, y, w, h, rad, std::max(1.5f, b.w * 0.012f), Rgba::Hex(0x0b1b38));
}

// weather indexes the three-entry colour and name tables, so it must be 0, 1 or 2 here, although
// Weather itself accepts other numbers.
void CardFace(Canvas& c, Rect b, int weather, float widthFraction, const std::string& day) {
  // Paint the full face into a layer, then squeeze it horizontally to the flip width.
  Canvas face(b.w, b.h);
  float w = b.w * 0.94f, h = b.h * 0.96f, x = (b.w - w) * 0.5f, y = (b.h - h) * 0.5f, rad = w * 0.08f;
  const Rgba tops[3] = {Rgba::Hex(0x8fd3ff), Rgba::Hex(0xc9d3de), Rgba::Hex(0x7b8aa3)};
  const Rgba bottoms[3] = {Rgba::Hex(0xfff6c8), Rgba::Hex(0xf2f2f2), Rgba::Hex(0xb9c6d8)};
  Canvas fill(b.w, b.h);
  fill.VerticalGradient(Rect{0, 0, b.w, b.h}, tops[weather], bottoms[weather]);
  // The gradient covers the whole rectangle, so a rounded mask trims it to the card. The mask and
  // the border below share x, y, w, h and rad; change them together or the fill and its border no
  // longer meet.
  Canvas mask(b.w, b.h);
  mask.FillRoundRect(x, y, w, h, rad, Rgba::Hex(0xffffff));
  fill.MaskBy(mask);
  face.Draw(fill, 0, 0);
  face.StrokeRoundRect(x, y, w, h, rad, std::max(2.0f, b.w * 0.015f), Rgba::Hex(0x3b2a1a));
  // Text sizes are given for a card 300 wide and scale from there: at 150 wide, unit is 0.5 and
  // the weather name is drawn at 32.
  float unit = b.w / 300.0f;
  Weather(face, Rect{int(x + w * 0.12f), int(y + h * 0.22f), int(w * 0.76f), int(w * 0.76f)}, weather);
  static const char* kNames[3] = {"晴れ", "くもり", "雨"};
  TextStyle big{64 * unit, Rgba::Hex(0x3b2a1a), Rgba::Hex(0xffffff), 4 * unit, true};
  Kit::Text().DrawCentred(face, Rect{int(x), int(y + h * 0.7f), int(w), int(h * 0.18f)}, kNames[weather], big);
  TextStyle small{40 * unit, Rgba::Hex(0xffffff), Rgba::Hex(0x3b2a1a), 3 * unit, true};
  Kit::Text().DrawCentred(face, Rect{int(x), int(y + h * 0.03f), int(w), int(h * 0.14f)}, day, small);
  // Scaling the finished layer squeezes text and picture alike. With b.w 300 and a fraction of
  // 0.25, sw is 75 and the left edge moves in by 112; the floor of 2 keeps an edge-on card
  // visible.
  int sw = std::max(2, int(std::lround(b.w * widthFraction)));
  c.DrawScaled(face, Rect{b.x + (b.w - sw) / 2, b.y, sw, b.h});
}

// The radius depends on the width alone, so the box should be square. ClockGlass and ClockHand use
// the same centre and radius formula, which makes the layers line up when their boxes match.
void ClockFace(Canvas& c, Rect b) {
  float cx = b.x + b.w * 0.5f, cy = b.y + b.h * 0.5f, r = b.w * 0.47f;
  c.FillCircle(cx, cy, r, Rgba::Hex(0x5a3a1c));
  // Three parts of the day, clockwise from the top: morning, afternoon, night.
  c.FillSector(cx, cy, r * 0.9f, 0, 120, Rgba::Hex(0xffe7a0));
  c.FillSector(cx, cy, r * 0.9f, 120, 240, Rgba::Hex(0xffb36b));
  c.FillSector(cx, cy, r * 0.9f, 240, 360, Rgba::Hex(0x6f7fc8));
  for (int i = 0; i < 3; ++i) {
    float a = i * 120.0f * kPi / 180.0f;
    c.Line(cx, cy, cx + std::sin(a) * r * 0.9f, cy - std::cos(a) * r * 0.9f, 2.5f, Rgba::Hex(0x5a3a1c));
  }
  for (int i = 0; i < 12; ++i) {
    float a = i * 30.0f * kPi / 180.0f;
    c.FillCircle(cx + std::sin(a) * r * 0.8f, cy - std::cos(a) * r * 0.8f, 2.2f, Rgba::Hex(0x5a3a1c, 160));
  }
  static const char* kParts[3] = {"朝", "昼", "夜"};
  for (int i = 0; i < 3; ++i) {
    // 60, 180 and 300 degrees are the middles of the three sectors. The 40 by 36 text box is
    // shifted by half its size to centre on that point.
    float a = (60.0f + 120.0f * i) * kPi / 180.0f;
    float tx = cx + std::sin(a) * r * 0.55f, ty = cy - std::cos(a) * r * 0.55f;
    TextStyle ts{26, Rgba::Hex(0x3b230e), Rgba::Hex(0xfff8e8), 2.5f, true};
    if (i == 2) ts = TextStyle{26, Rgba::Hex(0xfff8e8), Rgba::Hex(0x1c2350), 2.5f, true};
    Kit::Text().DrawCentred(c, Rect{int(tx - 20), int(ty - 18), 40, 36}, kParts[i], ts);
  }
}

void ClockGlass(Canvas& c, Rect b) {
  float cx = b.x + b.w * 0.5f, cy = b.y + b.h * 0.5f, r = b.w * 0.47f;
  c.StrokeEllipse(cx, cy, r - 3, r - 3, 6, Rgba::Hex(0xc89b4a));
  c.StrokeEllipse(cx, cy, r - 0.5f, r - 0.5f, 1.5f, Rgba::Hex(0x2e1c0a));
  c.FillEllipse(cx - r * 0.35f, cy - r * 0.45f, r * 0.35f, r * 0.16f, Rgba::Hex(0xffffff, 70));
  c.FillCircle(cx, cy, 9, Rgba::Hex(0x2e1c0a));
  c.FillCircle(cx, cy, 5, Rgba::Hex(0xe0b860));
}

// The hand is drawn pointing straight up, with a short tail below the centre; no turning is done
// here. The larger dark polygon must come first so that it remains as a rim around the red one.
void ClockHand(Canvas& c, Rect b) {
  float cx = b.x + b.w * 0.5f, cy = b.y + b.h * 0.5f, r = b.w * 0.47f;
  std::vector<float> xy{cx - 6, cy + 10, cx, cy - r * 0.86f, cx + 6, cy + 10};
  std::vector<float> outline{cx - 8, cy + 12, cx, cy - r * 0.9f, cx + 8, cy + 12};
  c.FillPolygon(outline, Rgba::Hex(0x2e1c0a));
  c.FillPolygon(xy, Rgba::Hex(0xd43c2c));
}

void DayGauge(Canvas& c, Rect b, int part) {
  // The gauge cell holds the lower 96 rows of the clock (screen rows 38 to 133) and is revealed upward.
  const Rgba colours[3] = {Rgba::Hex(0xffd34a, 150), Rgba::Hex(0xff8a3a, 150), Rgba::Hex(0x4a5bd8, 160)};
  // The clock is 168 wide, so its centre is at 84; the cell starts at clock row 38, which puts the
  // centre at 84 - 38 = 46 within the cell. The radius, about 71, matches the coloured sectors of
  // ClockFace at that width, so both must change together.
  float cx = b.x + 84.0f, cy = b.y + 84.0f - 38.0f, r = 168 * 0.47f * 0.9f;
  c.FillCircle(cx, cy, r, colours[part]);
}

}  // namespace

// The first field of fullName picks the icon and the later ones are its arguments, as in "ring:2".
// The style is looked up before the name is tested, even for icons with fixed colours, and an
// unknown name throws with the full name in the message.
void IconPainter::Draw(const Kit& kit, Canvas& c, Rect b, const std::string& fullName, const std::string& styleName) {
  std::vector<std::string> p = Split(fullName);
  const std::string& name = p.empty() ? fullName : p[0];
  // A missing field gives the fallback, but a field that is present must start with a number,
  // since std::stof throws otherwise. Callers that need a whole number cast the result, which
  // drops the fraction.
  auto arg = [&](size_t i, float fallback) { return i < p.size() ? std::stof(p[i]) : fallback; };
  const Style& st = kit.GetStyle(styleName);
  float cx = b.x + b.w * 0.5f, cy = b.y + b.h * 0.5f, s = std::min(b.w, b.h) * 0.5f;
  if (name == "weather") {
    Weather(c, b, int(arg(1, 0)));
  } else if (name == "time") {
    int t = int(arg(1, 0));
    if (t == 0) {
      // Morning: the sun rising over a hill.
      Sun(c, cx, cy + s * 0.2f, s * 0.42f);
      // The hill is painted after the sun because it has to hide the lower edge of the disc: the
      // hill top is at 0.45s below the centre and the disc ends at about 0.64s.
      c.FillEllipse(cx, cy + s * 0.95f, s * 1.0f, s * 0.5f, Rgba::Hex(0x5aa04a));
      c.FillRect(Rect{b.x, int(cy + s * 0.95f), b.w, int(s * 0.1f) + 1}, Rgba::Hex(0x5aa04a));
    }
    else if (t == 1) Sun(c, cx, cy, s * 0.5f);
    else {
      c.FillCircle(cx, cy, s * 0.9f, Rgba::Hex(0x27306a));
      Moon(c, cx, cy, s * 0.55f);
    }
  } else if (name == "arrow") {
    float angle = arg(1, 0);  // 0 right, 90 down, 180 left, 270 up
    // Growing the corner distance by 2 leaves a rim of 2 pixels at the corners but 1 along the
    // sides.
    Triangle(c, cx, cy, s * 0.8f + 2, angle, st.outline);
    Triangle(c, cx, cy, s * 0.8f, angle, st.fill);
  } else if (name == "play") {
    Triangle(c, cx + s * 0.1f, cy, s * 0.62f, 0, st.text);
  } else if (name == "pause") {
    c.FillRoundRect(cx - s * 0.42f, cy - s * 0.5f, s * 0.28f, s, 2, st.text);
    c.FillRoundRect(cx + s * 0.14f, cy - s * 0.5f, s * 0.28f, s, 2, st.text);
  } else if (name == "stop") {
    c.FillRoundRect(cx - s * 0.45f, cy - s * 0.45f, s * 0.9f, s * 0.9f, 3, st.text);
  } else if (name == "prev" || name == "next") {
    float dir = name == "next" ? 1.0f : -1.0f;
    Triangle(c, cx - dir * s * 0.25f, cy, s * 0.45f, name == "next" ? 0 : 180, st.text);
    Triangle(c, cx + dir * s * 0.3f, cy, s * 0.45f, name == "next" ? 0 : 180, st.text);
  } else if (name == "pageend") {
    // The page-end marker bobs down and up over its four cells.
    static const float kDrop[4] = {0.0f, 0.12f, 0.22f, 0.12f};
    // The mask keeps the index within the four drops, so cell 4 is cell 0 again. Cells 1 and 3
    // share a height, which makes the loop run smoothly.
    float y = cy - s * 0.15f + kDrop[int(arg(1, 0)) & 3] * s;
    Triangle(c, cx, y, s * 0.62f, 90, Rgba::Hex(0x3b1f0a));
    Triangle(c, cx, y, s * 0.5f, 90, Rgba::Hex(0xffd24a));
  } else if (name == "mark") {  // an exclamation balloon
    c.FillCircle(cx, cy, s * 0.92f, st.outline);
    c.FillCircle(cx, cy, s * 0.82f, st.fill);
    TextStyle ts{s * 1.4f, st.text, Rgba{}, 0, true};
    Kit::Text().DrawCentred(c, b, p.size() > 1 ? p[1] : "!", ts);
  } else if (name == "lock") {
    c.StrokeRoundRect(cx - s * 0.3f, cy - s * 0.65f, s * 0.6f, s * 0.7f, s * 0.3f, s * 0.14f, st.text);
    // The body goes over the lower part of the shackle, so the closed outline reads as a bow.
    c.FillRoundRect(cx - s * 0.5f, cy - s * 0.2f, s, s * 0.75f, s * 0.12f, st.text);
    c.FillCircle(cx, cy + s * 0.12f, s * 0.1f, st.fill);
  } else if (name == "disc") {
    c.FillCircle(cx, cy, s * 0.98f, Rgba::Hex(0x1b1b22));
    for (int i = 0; i < 6; ++i)
      c.StrokeEllipse(cx, cy, s * (0.5f + i * 0.08f), s * (0.5f + i * 0.08f), 1.0f, Rgba::Hex(0x3a3a48));
    // Order matters from here: the sheen lies over the grooves, the label covers the sheen's inner
    // part, and the hole comes last. The text strip ends at about 0.08s above the centre, just
    // clear of the 0.06s hole.
    c.FillSector(cx, cy, s * 0.95f, 20, 70, Rgba::Hex(0xffffff, 40));
    c.FillSector(cx, cy, s * 0.95f, 200, 250, Rgba::Hex(0xffffff, 30));
    c.FillCircle(cx, cy, s * 0.42f, st.fill);
    c.FillCircle(cx, cy, s * 0.38f, st.fill2);
    TextStyle ts{s * 0.16f, st.text, Rgba{}, 0, true};
    Kit::Text().DrawCentred(c, Rect{int(cx - s * 0.36f), int(cy - s * 0.3f), int(s * 0.72f), int(s * 0.22f)},
                            p.size() > 1 ? p[1] : "", ts);
    c.FillCircle(cx, cy, s * 0.06f, Rgba::Hex(0x101014));
  } else if (name == "clockface") {
    ClockFace(c, b);
  } else if (name == "clockglass") {
    ClockGlass(c, b);
  } else if (name == "clockhand") {
    ClockHand(c, b);
  } else if (name == "daygauge") {
    DayGauge(c, b, int(arg(1, 0)));
  } else if (name == "cardback") {
    CardBack(c, b, arg(1, 1.0f));
  } else if (name == "cardface") {
    CardFace(c, b, int(arg(1, 0)), arg(2, 1.0f), p.size() > 3 ? p[3] : "");
  } else if (name == "ring") {
    // Hover highlight of a map place: a glowing ring that breathes over six cells.
    float phase = arg(1, 0) / 5.0f;
    // Cells 0 to 5 give widths of about 3, 4.8, 5.9, 5.9, 4.8 and 3, so the last cell leads back
    // into the first without a jump. The pale stroke, 6 wider, goes underneath as the glow.
    float w = 3.0f + 3.0f * std::sin(phase * kPi);
    c.StrokeRoundRect(b.x + 6, b.y + 6, b.w - 12.0f, b.h - 12.0f, 14, w + 6, Rgba::Hex(0xfff0a0, 90));
    c.StrokeRoundRect(b.x + 6, b.y + 6, b.w - 12.0f, b.h - 12.0f, 14, w, Rgba::Hex(0xffc020, 230));
  } else if (name == "levelbar") {
    // The guild gauge of level L: warmer colours as the level rises.
    static const uint32_t kLevels[10] = {0x6ac8ff, 0x5ad0b0, 0x7ad05a, 0xb8d84a, 0xf0d040,
                                         0xf0a838, 0xf07a38, 0xe84a4a, 0xd84a9a, 0xa05ae0};
    // Levels past 9 start again at the first colour, so 10 looks like 0. The level must not be
    // negative, because the remainder would be negative too.
    Rgba col = Rgba::Hex(kLevels[int(arg(1, 0)) % 10]);
    c.VerticalGradient(b, col.Shade(1.25f), col.Shade(0.8f));
    c.FillRect(Rect{b.x, b.y + 2, b.w, 3}, Rgba::Hex(0xffffff, 110));
  } else if (name == "weatherbadge") {
    c.FillCircle(cx, cy, s * 0.98f, Rgba::Hex(0x5a3418));
    c.FillCircle(cx, cy, s * 0.88f, Rgba::Hex(0xfff4dc));
    Weather(c, Rect{b.x + 3, b.y + 3, b.w - 6, b.h - 6}, int(arg(1, 0)));
  } else if (name == "coin") {
    c.FillCircle(cx, cy, s * 0.9f, Rgba::Hex(0x9a6a12));
    c.FillCircle(cx, cy, s * 0.78f, Rgba::Hex(0xf2c440));
    TextStyle ts{s * 1.0f, Rgba::Hex(0x9a6a12), Rgba{}, 0, true};
    Kit::Text().DrawCentred(c, b, "G", ts);
  } else {
    throw std::runtime_error("unknown icon '" + fullName + "'");
  }
}

}  // namespace datakit
