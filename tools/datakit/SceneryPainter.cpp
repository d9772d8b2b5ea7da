// Painting the full-screen scenes.
#include "SceneryPainter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "IconPainter.h"
#include "PortraitPainter.h"

namespace datakit {

namespace {

// The layouts below use fixed pixel positions on a canvas of this size. SceneryPainter::Paint
// paints at this size first and scales afterwards, so changing either value means reworking the
// coordinates, not only these constants.
constexpr int kW = 1024, kH = 768;

// The first word of the spec becomes kind and the rest override the defaults given here. words
// keeps the full list, kind included, so that the "pattern" and "cg" scenes can read words[1] as a
// style name or a picture number.
struct Spec {
  std::string kind, time = "day", weather = "clear", season = "summer";
  bool festival = false, terrace = false;
  std::vector<std::string> words;
};

// "plaza:night:festival" gives kind plaza, time night and festival true, while weather stays clear
// and season summer. After the kind the order is free, and of two words from the same group the
// later wins. A word that matches nothing is kept in words and otherwise ignored, so a misspelt
// setting falls back to its default without an error.
Spec ParseSpec(const std::string& s) {
  Spec sp;
  std::stringstream in(s);
  std::string w;
  while (std::getline(in, w, ':')) sp.words.push_back(w);
  // Only an empty string gets here without words. The kind itself is not checked: an unknown one
  // passes and is reported by Outdoor when the scene is painted.
  if (sp.words.empty()) throw std::runtime_error("empty scene spec");
  sp.kind = sp.words[0];
  // Counting starts at 1 so that the kind is never read as a setting.
  for (size_t i = 1; i < sp.words.size(); ++i) {
    const std::string& x = sp.words[i];
    if (x == "day" || x == "afternoon" || x == "dusk" || x == "night")
      sp.time = x;
    else if (x == "clear" || x == "wet")
      sp.weather = x;
    else if (x == "summer" || x == "winter")
      sp.season = x;
    else if (x == "festival")
      sp.festival = true;
    else if (x == "terrace")
      sp.terrace = true;
  }
  return sp;
}

bool Night(const Spec& s) { return s.time == "night"; }

// Paints from the top edge down to horizon and leaves everything below it to the caller. The order
// is gradient, stars or sun, then clouds, so clouds can drift in front of the moon and the sun.
void Sky(Canvas& c, const Spec& s, int horizon) {
  Rgba top, bottom;
  if (s.time == "night")
    top = Rgba::Hex(0x0c1433), bottom = Rgba::Hex(0x2c3c74);
  else if (s.time == "dusk")
    top = Rgba::Hex(0x5a4a9a), bottom = Rgba::Hex(0xffb070);
  else if (s.time == "afternoon")
    top = Rgba::Hex(0x6ab0e8), bottom = Rgba::Hex(0xffe2b0);
  else
    top = Rgba::Hex(0x7cc4f4), bottom = Rgba::Hex(0xe4f4ff);
  // Rain is mixed in after the time of day has chosen its colours, so a wet dusk still differs
  // from a wet noon. top and bottom must have their final values here, because the moon's shadow
  // below mixes its colour from them.
  if (s.weather == "wet")
    top = top.Mix(Rgba::Hex(0x5a6270), 0.7f), bottom = bottom.Mix(Rgba::Hex(0x9aa2ae), 0.7f);
  c.VerticalGradient(Rect{0, 0, c.Width(), horizon}, top, bottom);
  // The dice are named and salted with the horizon, so scenes with different horizons get their
  // own clouds. A clear night draws its 90 stars from the same dice first, which puts its clouds
  // in other places than by day.
  Dice dice("sky", uint64_t(horizon));
  if (Night(s) && s.weather != "wet") {
    for (int i = 0; i < 90; ++i) {
      float x = dice.Range(0, float(c.Width())), y = dice.Range(0, horizon * 0.8f);
      c.FillCircle(x, y, dice.Range(0.8f, 2.0f), Rgba::Hex(0xfff8d0, uint8_t(dice.Range(120, 255))));
    }
    c.FillCircle(820, 110, 40, Rgba::Hex(0xf6eaa0));
    // This disc has a colour near the sky's and lies 18 pixels right of and 12 above the moon's
    // centre, covering most of it and leaving a crescent. It has to follow the moon.
    c.FillCircle(838, 98, 36, top.Mix(bottom, 0.2f));
  } else if (s.weather != "wet") {
    // The evening sun has radius 60 and its centre 30 pixels above the horizon, so its lower edge
    // would hang 30 pixels below it. Outdoor paints houses and ground afterwards, which makes it
    // look half set.
    if (s.time == "dusk")
      c.FillCircle(780, horizon - 30, 60, Rgba::Hex(0xffd27a, 230));
    else
      c.FillCircle(840, 100, 46, Rgba::Hex(0xfff2b0, 230));
  }
  int clouds = s.weather == "wet" ? 9 : 4;
  for (int i = 0; i < clouds; ++i) {
    float x = dice.Range(-50, float(c.Width())), y = dice.Range(30, horizon * 0.6f), w = dice.Range(120, 260);
    Rgba col = s.weather == "wet" ? Rgba::Hex(0x6a7280, 220)
                                  : (Night(s) ? Rgba::Hex(0x3a4a80, 140) : Rgba::Hex(0xffffff, 190));
    // One cloud is a wide flat ellipse with two smaller ones raised to the left and right. The
    // sizes are fractions of w: a cloud of w 200 has a base with radii 100 and 32.
    c.FillEllipse(x, y, w * 0.5f, w * 0.16f, col);
    c.FillEllipse(x - w * 0.2f, y - w * 0.08f, w * 0.25f, w * 0.14f, col);
    c.FillEllipse(x + w * 0.15f, y - w * 0.1f, w * 0.22f, w * 0.15f, col);
  }
}

// A house front filling the rectangle: roof in the top part, wall with door and windows.
void House(Canvas& c, Rect r, Rgba wall, Rgba roof, bool lit, bool snow, Dice& dice) {
  // The roof takes the top 38 percent. For a height of 420 at y 150, roofH is 159.6, the wall
  // starts at 309 and is 261 high, so it ends at 570, exactly the bottom of r.
  float roofH = r.h * 0.38f;
  c.FillRect(Rect{r.x, int(r.y + roofH), r.w, r.h - int(roofH)}, wall);
  c.FillRect(Rect{r.x, int(r.y + roofH), r.w, 4}, wall.Shade(0.7f));
  // The eaves stick out 8 pixels on both sides of r, so a house is drawn wider than its rectangle,
  // and they reach 2 pixels down over the wall so that no gap shows.
  c.FillPolygon(
      {float(r.x - 8), r.y + roofH + 2, r.x + r.w * 0.5f, float(r.y), float(r.Right() + 8), r.y + roofH + 2},
      roof);
  // The snow has the roof's outline with a notch pushed up to 45 percent of its height. It lies
  // along both slopes while the roof colour stays visible in the middle.
  if (snow)
    c.FillPolygon({float(r.x - 8), r.y + roofH + 2, r.x + r.w * 0.5f, float(r.y), float(r.Right() + 8),
                   r.y + roofH + 2, r.x + r.w * 0.5f, r.y + roofH * 0.45f},
                  Rgba::Hex(0xf6faff));
  // There is one window per 55 pixels of width, and at least one: a 500 pixel front gets 9, while
  // a 44 pixel cottage on the map would get 0 and is raised to 1.
  int windows = std::max(1, r.w / 55);
  float ww = std::min(26.0f, r.w * 0.18f), wh = std::min(30.0f, (r.h - roofH) * 0.3f);
  Rgba glass = lit ? Rgba::Hex(0xffd86a) : Rgba::Hex(0x8ab4d0);
  for (int i = 0; i < windows; ++i) {
    // The width is split into equal slices with a window centred in each. The panes end at 48
    // percent of the wall height at most and the door starts at 58 percent, so a middle window
    // does not run into the door.
    float wx = r.x + (i + 0.5f) * r.w / windows - ww * 0.5f, wy = r.y + roofH + (r.h - roofH) * 0.18f;
    // About one window in four stays dark in a lit house. The dice are rolled only when lit is
    // true, so callers that go on using the same dice, such as TownRow and TownMap, get a
    // different arrangement by night than by day. The else branch must set glass again, because
    // the variable outlives the loop pass and would otherwise stay dark.
    if (lit && dice.Below(4) == 0)
      glass = Rgba::Hex(0x4a5a7a);
    else
      glass = lit ? Rgba::Hex(0xffd86a) : Rgba::Hex(0x8ab4d0);
    c.FillRect(Rect{int(wx - 2), int(wy - 2), int(ww + 4), int(wh + 4)}, wall.Shade(0.55f));
    c.FillRect(Rect{int(wx), int(wy), int(ww), int(wh)}, glass);
    c.Line(wx + ww * 0.5f, wy, wx + ww * 0.5f, wy + wh, 2, wall.Shade(0.55f));
  }
  float dw = std::min(30.0f, r.w * 0.22f), dh = (r.h - roofH) * 0.42f;
  c.FillRoundRect(r.x + r.w * 0.5f - dw * 0.5f, float(r.Bottom()) - dh, dw, dh, 5, Rgba::Hex(0x5a3418));
}

// Fills the width with houses whose feet stand on baseline. The callers pass different salts, 1 to
// 4, so that the street, shopfront, plaza and hill do not share the same row of houses.
void TownRow(Canvas& c, const Spec& s, int baseline, int minH, int maxH, uint64_t salt) {
  Dice dice("townrow", salt);
  const Rgba walls[] = {Rgba::Hex(0xf2e2c4), Rgba::Hex(0xe8c8a0), Rgba::Hex(0xd8dce8), Rgba::Hex(0xf4d8d0),
                        Rgba::Hex(0xe0e8c8)};
  const Rgba roofs[] = {Rgba::Hex(0xb8482e), Rgba::Hex(0x3a6aa0), Rgba::Hex(0x6a4a8a), Rgba::Hex(0x3a8a5a),
                        Rgba::Hex(0x9a5a2a)};
  // The factors multiply: a wet night gives 0.45 times 0.8, which is 0.36. The lit windows are not
  // dimmed, since House picks their colour itself.
  float dim = Night(s) ? 0.45f : (s.time == "dusk" ? 0.8f : 1.0f);
  if (s.weather == "wet") dim *= 0.8f;
  // The step is taken at the end of the body, because it depends on the width just rolled.
  // Starting at -20 lets the left edge cut through the first house, and the last one may run past
  // the right edge, so the row seems to go on.
  for (int x = -20; x < c.Width();) {
    // std::max keeps the argument of Below at 1 or more, even when maxH is not above minH; the
    // house then gets the height minH.
    int w = 90 + dice.Below(80), h = minH + dice.Below(std::max(1, maxH - minH));
    House(c, Rect{x, baseline - h, w, h}, walls[dice.Below(5)].Shade(dim), roofs[dice.Below(5)].Shade(dim),
          Night(s), s.season == "winter", dice);
    x += w + 6 + dice.Below(20);
  }
}

void Ground(Canvas& c, const Spec& s, int top, Rgba grass) {
  float dim = Night(s) ? 0.4f : (s.time == "dusk" ? 0.8f : 1.0f);
  // Winter replaces the caller's colour before the shading below, so snow darkens at dusk and at
  // night just as grass does.
  if (s.season == "winter") grass = Rgba::Hex(0xeef3fa);
  c.VerticalGradient(Rect{0, top, c.Width(), c.Height() - top}, grass.Shade(dim), grass.Shade(dim * 0.8f));
}

// The road is a trapezoid centred on x 512, 144 pixels wide at top and 1424 wide at the bottom,
// where it runs off both sides. The lower end is the literal 768, so this expects a canvas of the
// full size.
void Road(Canvas& c, const Spec& s, int top) {
  float dim = Night(s) ? 0.45f : 1.0f;
  Rgba stone = (s.season == "winter" ? Rgba::Hex(0xdfe4ec) : Rgba::Hex(0xc8b28a)).Shade(dim);
  c.FillPolygon({440.0f, float(top), 584.0f, float(top), 1024.0f + 200, 768.0f, -200.0f, 768.0f}, stone);
  Dice dice("road");
  for (int i = 0; i < 140; ++i) {
    // The power of 0.7 moves stones towards the viewer: a roll of 0.5 becomes about 0.62 of the
    // way down.
    float y = top + std::pow(dice.Range(0, 1), 0.7f) * (768 - top);
    // spread follows the half width of the trapezoid, 72 at the top and 712 at the bottom, which
    // keeps the centres of the stones on the road. If the polygon above changes, these numbers
    // must change with it. k then enlarges the stones from 0.3 to 1.3 of their base size.
    float spread = 72 + (y - top) / (768 - top) * 640;
    float x = 512 + dice.Range(-spread, spread);
    float k = 0.3f + (y - top) / (768 - top);
    c.StrokeEllipse(x, y, 16 * k, 6 * k, 1.5f, stone.Shade(0.8f));
  }
}

// These are veils over the whole canvas, so callers run it after the scenery. The effects add up:
// a wet winter night gets rain, snow and the dark blue tint. That tint comes on top of the dimming
// the painters have already applied to their own colours.
void Weather(Canvas& c, const Spec& s) {
  Dice dice("weather:" + s.time + s.season);
  if (s.weather == "wet") {
    c.FillRect(Rect{0, 0, c.Width(), c.Height()}, Rgba::Hex(0x404a5a, 50));
    for (int i = 0; i < 420; ++i) {
      float x = dice.Range(0, float(c.Width())), y = dice.Range(0, float(c.Height()));
      c.Line(x, y, x - 6, y + 22, 1.4f, Rgba::Hex(0xc8d8ec, 130));
    }
  }
  if (s.season == "winter")
    for (int i = 0; i < 260; ++i)
      c.FillCircle(dice.Range(0, float(c.Width())), dice.Range(0, float(c.Height())), dice.Range(1.5f, 4.0f),
                   Rgba::Hex(0xffffff, 220));
  if (Night(s)) c.FillRect(Rect{0, 0, c.Width(), c.Height()}, Rgba::Hex(0x0a1030, 50));
}

// x is the middle of the trunk and y the ground line, not a corner. s scales everything: the crown
// reaches about 1.22 times s above y, so a tree of 200 standing at 600 has its top near 356. The
// trunk goes slightly below y to look rooted.
void Tree(Canvas& c, float x, float y, float s, const Spec& sp) {
  float dim = Night(sp) ? 0.45f : 1.0f;
  c.FillRoundRect(x - s * 0.12f, y - s * 0.5f, s * 0.24f, s * 0.55f, 4, Rgba::Hex(0x6a4424).Shade(dim));
  Rgba leaf = (sp.season == "winter" ? Rgba::Hex(0xe6eef6) : Rgba::Hex(0x3a9a4a)).Shade(dim);
  c.FillCircle(x, y - s * 0.75f, s * 0.45f, leaf.Shade(0.85f));
  c.FillCircle(x - s * 0.25f, y - s * 0.6f, s * 0.32f, leaf);
  c.FillCircle(x + s * 0.22f, y - s * 0.92f, s * 0.3f, leaf.Shade(1.08f));
}

// Paints the guild, the tavern and, for any other kind, the shop. Walls, floor and window are
// common, then one branch adds the furniture. Weather is not called here, so rain is seen only in
// the window's sky, and night works through dim, the window and the lamp at the end.
void Interior(const Kit& kit, Canvas& c, const Spec& s) {
  bool guild = s.kind == "guild", tavern = s.kind == "tavern";
  Rgba wall = guild ? Rgba::Hex(0x8a5a3a) : (tavern ? Rgba::Hex(0x6a4028) : Rgba::Hex(0xc89a64));
  float dim = Night(s) ? 0.7f : 1.0f;
  c.VerticalGradient(Rect{0, 0, kW, 560}, wall.Shade(1.05f * dim), wall.Shade(0.85f * dim));
  for (int x = 0; x < kW; x += 64) c.FillRect(Rect{x, 0, 3, 560}, wall.Shade(0.7f * dim));
  c.VerticalGradient(Rect{0, 560, kW, 208}, Rgba::Hex(0x7a4a2a).Shade(dim), Rgba::Hex(0x4a2a16).Shade(dim));
  for (int y = 580; y < kH; y += 36) c.FillRect(Rect{0, y, kW, 2}, Rgba::Hex(0x3a2010));
  // Window with the sky of the time of day.
  Canvas sky(220, 170);
  // The pane is a canvas of its own, with the horizon at its lower edge so that the sky fills it.
  // Sky places the sun and moon beyond x 700, outside these 220 pixels, so neither appears in the
  // window. The frame drawn next is 10 pixels larger on each side.
  Sky(sky, s, 170);
  c.FillRect(Rect{392, 70, 240, 190}, Rgba::Hex(0x4a2a16));
  c.Draw(sky, 402, 80);
  c.FillRect(Rect{508, 80, 8, 170}, Rgba::Hex(0x4a2a16));
  c.FillRect(Rect{402, 160, 220, 8}, Rgba::Hex(0x4a2a16));
  // The dice depend on the kind alone, so the goods on the shelves stay the same when only the
  // time or the weather changes.
  Dice dice(s.kind);
  const Rgba goods[] = {Rgba::Hex(0xe04a3a), Rgba::Hex(0x3a8ae0), Rgba::Hex(0xf0c040),
                        Rgba::Hex(0x4ab06a), Rgba::Hex(0xb06ad0), Rgba::Hex(0xf09a4a)};
  if (tavern) {
    // Barrels and shelves of bottles behind a long counter, lanterns overhead.
    for (int i = 0; i < 4; ++i) {
      float x = 80 + i * 120.0f;
      c.FillRoundRect(x, 380, 100, 150, 30, Rgba::Hex(0x8a5228).Shade(dim));
      for (int k = 0; k < 3; ++k) c.FillRect(Rect{int(x), 400 + k * 45, 100, 8}, Rgba::Hex(0x4a2a12));
    }
    c.FillRect(Rect{660, 110, 320, 12}, Rgba::Hex(0x3a200c));
    c.FillRect(Rect{660, 210, 320, 12}, Rgba::Hex(0x3a200c));
    // Two rows of eight: the first eight start at y 50 and the others at 150. With a height of 60
    // they stand exactly on the boards at 110 and 210.
    for (int i = 0; i < 16; ++i)
      c.FillRoundRect(672 + (i % 8) * 38, i < 8 ? 50.0f : 150.0f, 22, 60, 8,
                      goods[dice.Below(6)].Shade(dim * 0.8f));
    c.FillRoundRect(560, 440, 464, 130, 10, Rgba::Hex(0x6a3a1a).Shade(dim));
    c.FillRect(Rect{560, 440, 464, 18}, Rgba::Hex(0xa06a30).Shade(dim));
    for (int i = 0; i < 5; ++i) {
      float x = 600 + i * 85.0f;
      c.FillRoundRect(x, 400, 34, 44, 6, Rgba::Hex(0xf0c850));
      c.FillRect(Rect{int(x) + 4, 404, 26, 10}, Rgba::Hex(0xffffff, 220));
    }
    for (int i = 0; i < 3; ++i) {
      float x = 200 + i * 300.0f;
      c.Line(x, 0, x, 60, 3, Rgba::Hex(0x2a1a0a));
      // The faint halo goes down before the lantern, which then stays bright in its middle.
      c.FillCircle(x, 80, 90, Rgba::Hex(0xffc870, 45));
      c.FillRoundRect(x - 16, 60, 32, 40, 8, Rgba::Hex(0xffd890));
    }
  } else if (!guild) {
    for (int side : {0, 1}) {
      int sx = side ? 700 : 40;
      c.FillRect(Rect{sx, 90, 290, 440}, Rgba::Hex(0x6a3e1e).Shade(dim));
      for (int shelf = 0; shelf < 4; ++shelf) {
        // The boards lie at 150, 250, 350 and 450. Both shapes below are placed so that they end
        // at y, standing on the board. The counter is painted after both shelf units and covers
        // their inner ends.
        int y = 150 + shelf * 100;
        c.FillRect(Rect{sx + 10, y, 270, 10}, Rgba::Hex(0x4a2a12));
        for (int i = 0; i < 7; ++i) {
          Rgba g = goods[dice.Below(6)].Shade(dim);
          if (dice.Below(2))
            c.FillRoundRect(sx + 20 + i * 38, y - 46, 28, 46, 6, g);
          else
            c.FillEllipse(sx + 34 + i * 38, y - 18, 15, 18, g);
        }
      }
    }
    c.FillRoundRect(300, 420, 424, 150, 10, Rgba::Hex(0x8a5228).Shade(dim));
    c.FillRect(Rect{300, 420, 424, 18}, Rgba::Hex(0xb07038).Shade(dim));
  } else {
    for (int i = 0; i < 3; ++i) {
      float x = 120 + i * 390.0f;
      // The middle position is left free for the window, so banners hang at x 120 and 900 only.
      // Their colours are goods[0] and goods[4].
      if (i == 1) continue;
      c.FillRect(Rect{int(x), 60, 120, 260}, goods[i * 2].Shade(0.8f * dim));
      // The notch in the banner's lower edge is not cut out but painted over in a wall colour, so
      // it only works in front of bare wall.
      c.FillPolygon({x, 320, x + 60, 290, x + 120, 320}, wall.Shade(0.85f * dim));
      IconPainter::Draw(kit, c, Rect{int(x) + 30, 120, 60, 60}, "coin", "plain");
    }
    c.FillRect(Rect{660, 300, 300, 200}, Rgba::Hex(0xb8925a).Shade(dim));
    for (int i = 0; i < 6; ++i)
      c.FillRect(Rect{680 + (i % 3) * 95, 320 + (i / 3) * 90, 70, 70}, Rgba::Hex(0xf4ead0).Shade(dim));
    c.FillRoundRect(60, 440, 560, 130, 10, Rgba::Hex(0x6a3a1a).Shade(dim));
    c.FillRect(Rect{60, 440, 560, 16}, Rgba::Hex(0x9a6030).Shade(dim));
  }
  // The lamp comes last so that its glow also lies over the furniture.
  if (Night(s)) {
    c.FillCircle(512, 30, 140, Rgba::Hex(0xffd890, 40));
    c.FillCircle(512, 30, 20, Rgba::Hex(0xfff0c0));
  }
}

// Paints back to front: sky, distant houses, ground, the subject of the kind, then the weather.
// Every kind that no other painter takes ends up here, which makes the throw at the end the check
// for unknown kinds.
void Outdoor(const Kit& kit, Canvas& c, const Spec& s) {
  const std::string& k = s.kind;
  int horizon = k == "hill" ? 520 : (k == "forest" ? 470 : 430);
  Sky(c, s, horizon);
  if (k == "street") {
    TownRow(c, s, horizon + 20, 150, 260, 1);
    Ground(c, s, horizon + 20, Rgba::Hex(0xa8b878));
    Road(c, s, horizon + 20);
  } else if (k == "shopfront") {
    TownRow(c, s, horizon, 120, 200, 2);
    Ground(c, s, horizon, Rgba::Hex(0xb0b880));
    // The road starts at 490, behind the shop, which reaches down to 570. The house must therefore
    // be painted after it to hide the road's far end.
    Road(c, s, horizon + 60);
    float dim = Night(s) ? 0.55f : 1.0f;
    Dice dice("shopfront");
    // The shop itself, large in the middle, with its sign and striped awning.
    House(c, Rect{262, 150, 500, 420}, Rgba::Hex(0xf6e4c0).Shade(dim), Rgba::Hex(0xc8482a).Shade(dim),
          Night(s), s.season == "winter", dice);
    // Ten stripes of 50 pixels make up the 500 pixel front of the shop, so its width and the
    // stripes have to change together.
    for (int i = 0; i < 10; ++i)
      c.FillRect(Rect{262 + i * 50, 380, 50, 40},
                 (i % 2 ? Rgba::Hex(0xffffff) : Rgba::Hex(0x3a7ac0)).Shade(dim));
    c.FillRoundRect(392, 300, 240, 64, 12, Rgba::Hex(0x6a3a1a).Shade(dim));
    TextStyle sign{40, Rgba::Hex(0xffe8a0).Shade(Night(s) ? 0.9f : 1.0f), Rgba::Hex(0x3a1a08), 3, true};
    Kit::Text().DrawCentred(c, Rect{392, 300, 240, 64}, "ひだまり屋", sign);
    if (Night(s)) c.FillCircle(512, 470, 120, Rgba::Hex(0xffd890, 50));
  } else if (k == "plaza") {
    TownRow(c, s, horizon, 160, 240, 3);
    Ground(c, s, horizon, Rgba::Hex(0xc8b48c));
    float dim = Night(s) ? 0.5f : 1.0f;
    c.FillEllipse(512, 560, 260, 70, Rgba::Hex(0x9aa0aa).Shade(dim));
    c.FillEllipse(512, 550, 230, 56, Rgba::Hex(0x5aa0d8).Shade(dim));
    c.FillRoundRect(492, 420, 40, 130, 12, Rgba::Hex(0xb8bcc8).Shade(dim));
    c.FillEllipse(512, 420, 70, 20, Rgba::Hex(0xb8bcc8).Shade(dim));
    // Seven jets leave one point above the bowl and end 22 pixels apart, from x 446 to 578.
    for (int i = -3; i <= 3; ++i) c.Line(512, 400, 512 + i * 22, 470, 4, Rgba::Hex(0xcfeaff, 200));
    Tree(c, 110, 600, 200, s);
    if (s.terrace) {
      // The terrace of the tavern 月見亭: its sign hangs high in the middle, between where the story's two
      // portraits stand, under a string of lanterns (lit at night); two tables stand on the terrace.
      for (int i = 0; i < 15; ++i) {
        // The sine is 0 at both ends and 1 at the middle lantern, so the string hangs from y 118
        // down to 148. The two short posts below start at 150 and seem to carry the sign from the
        // string's lowest point.
        float x = 100 + i * 59.0f, y = 118 + std::sin(i / 14.0f * 3.14159f) * 30;
        c.FillEllipse(x, y, 11, 14, Night(s) ? Rgba::Hex(0xffb04a) : Rgba::Hex(0xe07a3a));
      }
      c.Line(470, 150, 470, 176, 4, Rgba::Hex(0x3a2410));
      c.Line(554, 150, 554, 176, 4, Rgba::Hex(0x3a2410));
      c.FillRoundRect(417, 176, 190, 60, 12, Rgba::Hex(0x5a3418));
      TextStyle sign{38, Rgba::Hex(0xffe08a), Rgba::Hex(0x2a1408), 3, true};
      Kit::Text().DrawCentred(c, Rect{417, 176, 190, 60}, "月見亭", sign);
      for (int t = 0; t < 2; ++t) {
        float x = 720 + t * 170.0f;
        c.FillEllipse(x, 600, 70, 18, Rgba::Hex(0x7a4a26));
        c.FillRect(Rect{int(x) - 6, 600, 12, 70}, Rgba::Hex(0x5a3418));
        c.FillEllipse(x - 22, 594, 12, 10, Rgba::Hex(0xf0d8a0));
        c.FillEllipse(x + 26, 594, 10, 9, Rgba::Hex(0xf0d8a0));
      }
    } else {
      // The right-hand tree is planted only without a terrace, since the tables would stand in
      // front of it.
      Tree(c, 920, 620, 220, s);
    }
    if (s.festival) {
      // Strings of flags across the square and paper lanterns.
      const Rgba flags[] = {Rgba::Hex(0xe84a3a), Rgba::Hex(0xf0c040), Rgba::Hex(0x3a9ae0),
                            Rgba::Hex(0x5ac06a)};
      for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 24; ++i) {
          // A flag is 36 pixels wide on a pitch of 44. The sag is 0 at the first and last flag of
          // a row and close to 50 in the middle.
          float x = i * 44.0f, sag = std::sin(i / 23.0f * 3.14159f) * 50, y = 60 + row * 90 + sag;
          c.FillPolygon({x, y, x + 36, y, x + 18, y + 34}, flags[(i + row) % 4]);
          // The end of this piece of cord is the height of the next flag, found from the
          // difference of the two sines. From flag 0 to flag 1 it drops about 6.8 pixels. Changing
          // the sag above without this line would break the cord into steps.
          c.Line(x, y, x + 44,
                 y + (std::sin((i + 1) / 23.0f * 3.14159f) - std::sin(i / 23.0f * 3.14159f)) * 50, 2,
                 Rgba::Hex(0x5a3a1a));
        }
      for (int i = 0; i < 6; ++i) {
        float x = 90 + i * 170.0f;
        c.FillCircle(x, 270, 60, Rgba::Hex(0xffb060, 50));
        c.FillEllipse(x, 270, 22, 28, Rgba::Hex(0xff7a4a));
        c.FillRect(Rect{int(x) - 10, 240, 20, 6}, Rgba::Hex(0x3a2a1a));
      }
    }
  } else if (k == "hill") {
    float dim = Night(s) ? 0.5f : 1.0f;
    if (Night(s)) {
      // The open sky over the hill: stars, and a few falling ones.
      Dice stars("hillstars");
      // These stars come on top of those from Sky. They stop 40 pixels above the horizon, and the
      // row of houses is painted later so that it stands in front of them.
      for (int i = 0; i < 160; ++i) {
        float x = stars.Range(0, kW), y = stars.Range(0, float(horizon) - 40), r = stars.Range(1.0f, 3.2f);
        c.FillCircle(x, y, r, Rgba::Hex(0xfff8e0, uint8_t(stars.Range(140, 255))));
      }
      for (int i = 0; i < 4; ++i) {
        float x = 560 + i * 110.0f, y = 60 + i * 40.0f;
        c.Line(x, y, x - 90, y + 45, 3, Rgba::Hex(0xfff4c0, 200));
        c.FillCircle(x, y, 4, Rgba::Hex(0xffffff));
      }
    }
    TownRow(c, s, horizon, 40, 80, 4);
    Ground(c, s, horizon, Rgba::Hex(0x7ab85a));
    // The centre lies below the picture, at y 780, so only the upper part shows, as a hill with
    // its top at y 540. The tower ends at 590 and is painted afterwards, which plants it in the
    // slope.
    c.FillEllipse(300, 780, 620, 240,
                  (s.season == "winter" ? Rgba::Hex(0xf4f8ff) : Rgba::Hex(0x5aa04a)).Shade(dim));
    // The weather observatory on the hill top: a round tower with a dome, a telescope and a weather vane.
    const float tx = 420;
    c.FillRect(Rect{int(tx) - 40, 250, 80, 340}, Rgba::Hex(0xd8d0c0).Shade(dim));
    for (int i = 0; i < 3; ++i)
      c.FillRect(Rect{int(tx) - 10, 300 + i * 80, 20, 30}, Rgba::Hex(Night(s) ? 0xffd86a : 0x6a8aa8));
    // The telescope is painted before the dome so that the dome hides its lower end.
    c.Line(tx + 10, 225, tx + 55, 190, 12, Rgba::Hex(0x4a4a58));
    // From 270 to 450 is a span of 180 degrees, a half disc. The end is written as 450 rather than
    // 90 so that it stays above the start. The ledge on the next line covers the straight edge.
    c.FillSector(tx, 252, 56, 270, 450, Rgba::Hex(0x8a4a8a).Shade(dim));
    c.FillRect(Rect{int(tx) - 60, 250, 120, 12}, Rgba::Hex(0x6a3a6a).Shade(dim));
    c.Line(tx, 200, tx, 150, 4, Rgba::Hex(0x4a4a4a));
    c.FillPolygon({tx, 150, tx + 40, 162, tx, 174}, Rgba::Hex(0xe04a3a));
  } else if (k == "forest") {
    Ground(c, s, horizon, Rgba::Hex(0x6aa04a));
    for (int i = 0; i < 12; ++i) Tree(c, 40 + i * 90.0f, horizon + 10.0f, 170, s);
    // The path is painted over the trunks of the tree row. The two large trees come after it and
    // frame the view from the front.
    c.FillPolygon(
        {470, float(horizon), 554, float(horizon), 900, 768, 124, 768},
        (s.season == "winter" ? Rgba::Hex(0xeef2f8) : Rgba::Hex(0xc8a878)).Shade(Night(s) ? 0.5f : 1.0f));
    Tree(c, 80, 760, 420, s);
    Tree(c, 960, 760, 460, s);
  } else {
    throw std::runtime_error("unknown scene kind '" + k + "'");
  }
  Weather(c, s);
  (void)kit;
}

// Draws one row of townmap.tsv: columns 1 to 4 are the box, 5 the kind, 6 the caption, 7 and 8 the
// wall and roof colours. A kind without a case of its own becomes a plain house. Houses may roll
// the dice at night, and these are TownMap's own dice, passed on by reference.
void MapBuilding(const Kit& kit, Canvas& c, const Row& r, const Spec& s, Dice& dice) {
  Rect box{r.Int(1), r.Int(2), r.Int(3), r.Int(4)};
  const std::string& kind = r.Text(5);
  float dim = Night(s) ? 0.55f : (s.time == "afternoon" ? 0.93f : 1.0f);
  Rgba wall = Rgba::Hex(0xffffff), roof = Rgba::Hex(0xffffff);
  // Buttons take their colours from the style, so columns 7 and 8 are not read for them.
  if (kind != "button") {
    wall = kit.Colour(r.Text(7)).Shade(dim);
    roof = kit.Colour(r.Text(8)).Shade(dim);
  }
  bool snow = s.season == "winter";
  // A soft shadow and a base plate so the place reads as something to click.
  c.FillRoundRect(box.x - 4, box.y + box.h - 8, box.w + 8, 14, 7, Rgba::Hex(0x000000, 60));
  if (kind == "button") {
    // The same face as the button's resting cell in MapParts.pxa, so hovering only adds the animation.
    const Style& st = kit.GetStyle("button");
    c.FillRoundRect(box.x, box.y, box.w, box.h, 12, st.border);
    // The fill is inset by 3 pixels on each side with a smaller corner radius, which leaves the
    // first rectangle visible as an even border.
    c.FillRoundRect(box.x + 3, box.y + 3, box.w - 6, box.h - 6, 10, st.fill);
    TextStyle ts{28, st.text, st.outline, 2.5f, true};
    Kit::Text().DrawCentred(c, box, r.Text(6), ts);
    // Returning here leaves a button without the dimming and the glow at its foot, so by night it
    // changes only through the veils TownMap lays over the whole map.
    return;
  }
  if (kind == "fountain") {
    c.FillEllipse(box.x + box.w * 0.5f, box.y + box.h * 0.6f, box.w * 0.5f, box.h * 0.4f,
                  Rgba::Hex(0xb8bcc8).Shade(dim));
    c.FillEllipse(box.x + box.w * 0.5f, box.y + box.h * 0.58f, box.w * 0.42f, box.h * 0.3f,
                  (snow ? Rgba::Hex(0xd8e8f8) : Rgba::Hex(0x4a9ae0)).Shade(dim));
    c.FillRoundRect(box.x + box.w * 0.5f - 4, box.y + 2, 8, box.h * 0.55f, 3, Rgba::Hex(0xc8ccd8).Shade(dim));
    for (int i = -2; i <= 2; ++i)
      c.Line(box.x + box.w * 0.5f, box.y + 4.0f, box.x + box.w * 0.5f + i * 9, box.y + box.h * 0.5f, 2,
             Rgba::Hex(0xdaf0ff, 220));
  } else if (kind == "tower") {
    c.FillRect(Rect{box.x + box.w / 3, box.y + box.h / 4, box.w / 3, box.h * 3 / 4}, wall);
    // The roof's base lies at 28 percent of the height and the wall starts at 25, so they overlap.
    // The pole and pennant rise 10 pixels above the box, within the room TownMap keeps free.
    c.FillPolygon({float(box.x + box.w / 4), box.y + box.h * 0.28f, box.x + box.w * 0.5f, float(box.y),
                   float(box.x + box.w * 3 / 4), box.y + box.h * 0.28f},
                  roof);
    c.Line(box.x + box.w * 0.5f, float(box.y), box.x + box.w * 0.5f, box.y - 10.0f, 2, Rgba::Hex(0x3a3a3a));
    c.FillPolygon({box.x + box.w * 0.5f, box.y - 10.0f, box.x + box.w * 0.5f + 12, box.y - 6.0f,
                   box.x + box.w * 0.5f, box.y - 2.0f},
                  Rgba::Hex(0xe04a3a));
  } else {
    House(c, box, wall, roof, Night(s), snow, dice);
    if (kind == "guild") {
      c.Line(box.x + box.w * 0.5f, float(box.y), box.x + box.w * 0.5f, box.y - 22.0f, 3, Rgba::Hex(0x3a3a3a));
      c.FillRect(Rect{int(box.x + box.w * 0.5f), box.y - 22, 22, 14}, Rgba::Hex(0xf0c040));
    } else if (kind == "quest") {  // crossed swords over the door
      float cx = box.x + box.w * 0.5f, cy = box.y + box.h * 0.52f;
      c.Line(cx - 14, cy - 12, cx + 14, cy + 12, 4, Rgba::Hex(0xd8dce8));
      c.Line(cx + 14, cy - 12, cx - 14, cy + 12, 4, Rgba::Hex(0xd8dce8));
    } else if (kind == "shop") {  // the shop's sign
      c.FillRoundRect(box.x - 6.0f, box.y + box.h * 0.36f, box.w + 12.0f, 12, 4, Rgba::Hex(0x6a3a1a));
      c.FillRect(Rect{box.x - 6, int(box.y + box.h * 0.36f) + 12, box.w + 12, 4}, Rgba::Hex(0x3a7ac0));
    }
  }
  if (Night(s) && kind != "fountain" && kind != "tower")
    c.FillCircle(box.x + box.w * 0.5f, float(box.Bottom()), box.w * 0.6f, Rgba::Hex(0xffd890, 40));
}

// One set of dice runs through the tufts, the decorations and the lit windows, so one more or one
// fewer roll moves whatever is placed after it. The order of painting matters too: river, roads,
// decorations, places, name plates, then light and weather.
void TownMap(const Kit& kit, Canvas& c, const Spec& s) {
  bool snow = s.season == "winter";
  float dim = Night(s) ? 0.5f : (s.time == "afternoon" ? 0.92f : 1.0f);
  if (s.weather == "wet") dim *= 0.85f;
  Rgba grass = (snow ? Rgba::Hex(0xeef3fa) : Rgba::Hex(0x86c05a)).Shade(dim);
  c.Fill(grass);
  Dice dice("townmap");
  // Grass texture: small tufts.
  for (int i = 0; i < 900; ++i) {
    float x = dice.Range(0, kW), y = dice.Range(0, kH);
    c.FillEllipse(x, y, dice.Range(3, 9), dice.Range(2, 4), grass.Shade(dice.Range(0.88f, 1.08f)));
  }
  // River across the map from the top right to the bottom left, with two bridges.
  Rgba water = (snow ? Rgba::Hex(0xc8dcf0) : Rgba::Hex(0x4a92d8)).Shade(dim);
  // The river is a chain of 61 discs of radius 30. Their centres lie about 20 pixels apart, so
  // they merge into a band. It starts at x 1040 and ends at -60, beyond both edges of the map.
  for (int i = 0; i <= 60; ++i) {
    float t = i / 60.0f;
    float x = 1040 - t * 1100, y = 20 + t * 480 + std::sin(t * 6) * 30;
    c.FillCircle(x, y, 30, water);
  }
  // Roads between the places.
  Rgba road = (snow ? Rgba::Hex(0xd8dce6) : Rgba::Hex(0xd8c08a)).Shade(dim);
  const float roads[][4] = {{630, 360, 589, 408}, {589, 408, 674, 543}, {589, 408, 348, 568},
                            {674, 543, 926, 535}, {589, 408, 367, 369}, {367, 369, 205, 266},
                            {674, 543, 700, 700}, {348, 568, 250, 700}, {926, 535, 1024, 470},
                            {205, 266, 140, 200}};
  // Two passes are needed because roads share end points: four of them meet at 589, 408. In a
  // single pass a later wide stroke would cover the centre line of an earlier road there.
  for (const auto& rd : roads) c.Line(rd[0], rd[1], rd[2], rd[3], 18, road);
  for (const auto& rd : roads) c.Line(rd[0], rd[1], rd[2], rd[3], 2, road.Shade(0.85f));
  // Decorative houses and trees, kept away from the places and the screen furniture.
  std::vector<Rect> keepOut{
      {0, 0, 350, 140}, {820, 0, 204, 320}, {0, 160, 150, 130}, {0, 540, 180, 228}, {0, 700, 1024, 68}};
  // The margin is 26 pixels left, right and below and 40 above. Below, that is just the room for a
  // name plate, 4 pixels of gap and 22 of height. Above, it holds a raised plate or the guild's
  // flag, which rises 22.
  for (const Row& r : kit.Tables("townmap.tsv").Rows())
    keepOut.push_back(Rect{r.Int(1) - 26, r.Int(2) - 40, r.Int(3) + 52, r.Int(4) + 66});
  // keepOut is captured by reference, so the test also sees the houses and trees added during the
  // loop below.
  auto free = [&](Rect b) {
    for (const Rect& k : keepOut)
      if (k.Overlaps(b)) return false;
    return true;
  };
  // These are 260 attempts, not 260 objects: a spot that is taken is skipped and not tried again,
  // so fewer are painted as the map fills up.
  for (int i = 0; i < 260; ++i) {
    float x = dice.Range(0, kW), y = dice.Range(0, kH);
    bool house = dice.Below(3) == 0;
    // For a house x and y are the top left corner, while for a tree they are the foot of the
    // trunk, as Tree expects. The tree's box is therefore shifted 14 to the left and 34 up.
    Rect b = house ? Rect{int(x), int(y), 44, 38} : Rect{int(x) - 14, int(y) - 34, 28, 36};
    if (!free(b)) continue;
    // Recording the box keeps later houses and trees from overlapping this one.
    keepOut.push_back(b);
    if (house) {
      const Rgba roofs[] = {Rgba::Hex(0xb8482e), Rgba::Hex(0x3a6aa0), Rgba::Hex(0x9a5a2a)};
      House(c, b, Rgba::Hex(0xf0e0c0).Shade(dim), roofs[dice.Below(3)].Shade(dim), Night(s), snow, dice);
    } else {
      Tree(c, x, y, 40, s);
    }
  }
  // The places themselves, then their names on small plates under them.
  for (const Row& r : kit.Tables("townmap.tsv").Rows()) MapBuilding(kit, c, r, s, dice);
  // The names get a loop of their own after the buildings, so that no building can cover the plate
  // of a neighbour. Buttons are left out because MapBuilding has already written their caption on
  // them.
  for (const Row& r : kit.Tables("townmap.tsv").Rows()) {
    if (r.Text(5) == "button") continue;
    Rect box{r.Int(1), r.Int(2), r.Int(3), r.Int(4)};
    float w = Kit::Text().Measure(r.Text(6), 16) + 14;
    bool above = r.Text(9) == "above";
    // The plate is centred on the box: for a box at x 200 with width 100 and a plate 64 wide, it
    // starts at 218. Both positions leave a gap of 4 pixels, since the raised plate starts 26
    // above the box and is 22 high.
    Rect plate{int(box.x + box.w * 0.5f - w * 0.5f), above ? box.y - 26 : box.Bottom() + 4, int(w), 22};
    c.FillRoundRect(plate.x, plate.y, plate.w, plate.h, 8, Rgba::Hex(0x3a2a1a, 200));
    TextStyle ts{16, Rgba::Hex(0xfff4d8), Rgba{}, 0, true};
    Kit::Text().DrawCentred(c, plate, r.Text(6), ts);
  }
  // The panel behind the list of places on the right.
  c.FillRoundRect(900, 56, 124, 254, 10, Rgba::Hex(0x2a1a0a, 150));
  Weather(c, s);
  // The afternoon light is warmer than the morning's.
  if (s.time == "afternoon") c.FillRect(Rect{0, 0, kW, kH}, Rgba::Hex(0xff9a40, 48));
}

void Pattern(const Kit& kit, Canvas& c, const std::string& styleName) {
  const Style& st = kit.GetStyle(styleName);
  c.VerticalGradient(Rect{0, 0, c.Width(), c.Height()}, st.fill, st.fill2);
  // The lines fall at 45 degrees, so they must start one canvas width above the top. Starting at 0
  // would leave the upper right half without stripes.
  for (int y = -c.Width(); y < c.Height(); y += 48)
    c.Line(0, float(y), float(c.Width()), float(y + c.Width()), 10, st.border.WithAlpha(40));
  c.StrokeRoundRect(16, 16, c.Width() - 32.0f, c.Height() - 32.0f, 20, 6, st.border);
  c.StrokeRoundRect(28, 28, c.Width() - 56.0f, c.Height() - 56.0f, 14, 2, st.border.WithAlpha(160));
}

// The scene is fixed: PaintFull does not hand over its spec, so further words after "title" have
// no effect.
void TitleScene(const Kit& kit, Canvas& c) {
  Spec s = ParseSpec("shopfront:dusk:clear:summer");
  Outdoor(kit, c, s);
  // Calm the left side where the logo and the menu sit.
  c.HorizontalGradient(Rect{0, 0, 520, kH}, Rgba::Hex(0x1a0e2a, 170), Rgba::Hex(0x1a0e2a, 0));
  const Character& rui = PortraitPainter::Find(kit, "Rui");
  const Character& alice = PortraitPainter::Find(kit, "Alice");
  // Alice is painted first, so Rui stands in front where they overlap. Both targets keep the 2 to
  // 3 proportion of a 512 x 768 portrait; other proportions would distort the figures.
  c.DrawScaled(PortraitPainter::Composite(kit, alice, 1), Rect{560, 250, 340, 510});
  c.DrawScaled(PortraitPainter::Composite(kit, rui, 1), Rect{640, 190, 384, 576});
}

void EventPicture(const Kit& kit, Canvas& c, int number) {
  const Row* row = nullptr;
  // The loop does not stop at a match, so if a number appears twice in the table the last row
  // wins.
  for (const Row& r : kit.Tables("cg.tsv").Rows())
    if (r.Int(0) == number) row = &r;
  if (!row) throw std::runtime_error("no event picture " + std::to_string(number) + " in data/cg.tsv");
  Spec s = ParseSpec(row->Text(3));
  // Only these three rooms and the kinds Outdoor knows can be used in cg.tsv. Another one, such as
  // "questoffice", goes to Outdoor and throws there.
  if (s.kind == "shop" || s.kind == "guild" || s.kind == "tavern")
    Interior(kit, c, s);
  else
    Outdoor(kit, c, s);
  // Up to three characters side by side, head and shoulders above y 518, where the story's text window
  // begins (the gallery shows the whole picture).
  std::stringstream chars(row->Text(4));
  // An empty column leaves the cast empty. The loop below then does not run, so the division by
  // cast.size() never meets a zero.
  std::vector<std::string> cast;
  std::string item;
  while (std::getline(chars, item, ',')) cast.push_back(item);
  for (size_t i = 0; i < cast.size(); ++i) {
    std::string key = cast[i];
    int expr = 1;
    // "Rui:3" gives expression 3 and key "Rui"; without a colon the expression is 1. The number
    // must be read before key is shortened, which the comma operator guarantees. std::stoi throws
    // if no number follows the colon.
    if (size_t colon = key.find(':'); colon != std::string::npos)
      expr = std::stoi(key.substr(colon + 1)), key = key.substr(0, colon);
    const Character& ch = PortraitPainter::Find(kit, key);
    // slot is the middle of a character's share of the width. Two characters get 0.25 and 0.75, so
    // their left edges are at 16 and 528. Three get edges at -69, 272 and 613 and overlap, later
    // ones in front.
    float slot = (i + 0.5f) / cast.size();
    int w = 480, h = 720;
    c.DrawScaled(PortraitPainter::Composite(kit, ch, expr), Rect{int(slot * kW - w / 2), 40, w, h});
  }
  // A frame and the picture's title at the bottom.
  c.StrokeRoundRect(8, 8, kW - 16.0f, kH - 16.0f, 18, 8, Rgba::Hex(0xf2d9a0));
  // The figures reach down to y 760, so this plate has to be painted after them to keep the title
  // readable.
  c.FillRoundRect(262, 690, 500, 52, 14, Rgba::Hex(0x2a1a0a, 190));
  TextStyle ts{28, Rgba::Hex(0xfff4d8), Rgba{}, 0, true};
  Kit::Text().DrawCentred(c, Rect{262, 690, 500, 52}, row->Text(2), ts);
}

// The wholesaler's storeroom (crates, sacks and barrels behind a long counter) and the quest office (a notice
// board full of requests, a map and the adventurers' weapons on the wall).
void Workroom(const Kit& kit, Canvas& c, const Spec& s) {
  // Both rooms share walls, floor and window, and this flag selects the rest. The time of day is
  // not used, so "questoffice:night" looks the same as by day. The season and the weather do
  // count.
  bool quest = s.kind == "questoffice";
  bool snow = s.season == "winter";
  Rgba wall = quest ? Rgba::Hex(0x9a8a74) : Rgba::Hex(0xb08a5e);
  c.VerticalGradient(Rect{0, 0, kW, 580}, wall.Shade(1.08f), wall.Shade(0.8f));
  // Stone courses or planks.
  for (int y = 0; y < 580; y += 48) {
    c.FillRect(Rect{0, y, kW, 3}, wall.Shade(0.62f));
    // Odd courses start their joints 48 pixels further right, half of the 96 pixel stone, which
    // gives the bond of a real wall.
    if (quest)
      for (int x = (y / 48 % 2) * 48; x < kW; x += 96) c.FillRect(Rect{x, y, 3, 48}, wall.Shade(0.62f));
  }
  if (!quest)
    for (int x = 0; x < kW; x += 80) c.FillRect(Rect{x, 0, 4, 580}, wall.Shade(0.66f));
  c.FillRect(Rect{0, 40, kW, 26}, Rgba::Hex(0x5a3418));
  c.VerticalGradient(Rect{0, 580, kW, 188}, Rgba::Hex(0x8a5a32), Rgba::Hex(0x4a2a16));
  for (int y = 600; y < kH; y += 34) c.FillRect(Rect{0, y, kW, 2}, Rgba::Hex(0x3a2010));
  // A window with the season's sky.
  Canvas sky(200, 150);
  // A copy is changed so that the window shows daylight while the weather of the spec is kept.
  Spec skySpec = s;
  skySpec.time = "day";
  Sky(sky, skySpec, 150);
  // The snow goes onto the small canvas before it is drawn into the room, which keeps the flakes
  // behind the bars and inside the pane. The white strip fills the last 24 of its 150 rows.
  if (snow) {
    Dice flakes("snow" + s.kind);
    for (int i = 0; i < 60; ++i)
      sky.FillCircle(flakes.Range(0, 200), flakes.Range(0, 150), flakes.Range(1.5f, 3.5f),
                     Rgba::Hex(0xffffff, 230));
    sky.FillRect(Rect{0, 126, 200, 24}, Rgba::Hex(0xf4f8ff));
  }
  int wx = quest ? 780 : 40;
  c.FillRect(Rect{wx - 10, 90, 220, 170}, Rgba::Hex(0x4a2a16));
  c.Draw(sky, wx, 100);
  c.FillRect(Rect{wx + 96, 100, 8, 150}, Rgba::Hex(0x4a2a16));
  c.FillRect(Rect{wx, 170, 200, 8}, Rgba::Hex(0x4a2a16));
  // The added letter gives winter its own arrangement of notes or goods.
  Dice dice(s.kind + (snow ? "w" : ""));
  if (quest) {
    // The notice board with pinned requests.
    c.FillRoundRect(180, 80, 560, 330, 10, Rgba::Hex(0x5a3418));
    c.FillRect(Rect{196, 96, 528, 298}, Rgba::Hex(0xb88a52));
    for (int i = 0; i < 11; ++i) {
      // Six notes hang in the first row and five in the second, 86 pixels apart across and 140
      // down. The small random offsets make them look pinned by hand.
      float x = 210 + (i % 6) * 86 + dice.Range(-6, 6), y = 110 + (i / 6) * 140 + dice.Range(-6, 10);
      float w = 70 + dice.Range(0, 10), h = 100 + dice.Range(0, 20);
      // The shadow is the note's own shape moved by 3 and 4 pixels, so it has to be painted before
      // the paper.
      c.FillRect(Rect{int(x) + 3, int(y) + 4, int(w), int(h)}, Rgba::Hex(0x3a2010, 90));
      c.FillRect(Rect{int(x), int(y), int(w), int(h)}, Rgba::Hex(0xf4ead0));
      for (int l = 0; l < 5; ++l)
        c.FillRect(Rect{int(x) + 8, int(y) + 34 + l * 12, int(w) - 16 - (l % 2) * 14, 3},
                   Rgba::Hex(0x8a7a6a));
      c.FillRect(Rect{int(x) + 8, int(y) + 12, int(w) - 30, 8}, Rgba::Hex(0xa83a2a));
      c.FillCircle(x + w / 2, y + 4, 5, Rgba::Hex(0xd83a2a));
    }
    // Crossed swords and a shield beside the board.
    c.Line(40, 130, 150, 300, 10, Rgba::Hex(0xd0d8e0));
    c.Line(150, 130, 40, 300, 10, Rgba::Hex(0xd0d8e0));
    c.FillEllipse(95, 220, 48, 58, Rgba::Hex(0x8a2a2a));
    c.StrokeEllipse(95, 220, 48, 58, 6, Rgba::Hex(0xc8a040));
    c.FillRect(Rect{89, 180, 12, 80}, Rgba::Hex(0xc8a040));
    // A counter with a ledger and a bell.
    c.FillRoundRect(120, 470, 800, 140, 10, Rgba::Hex(0x6a3a1a));
    c.FillRect(Rect{120, 470, 800, 20}, Rgba::Hex(0x9a6030));
    c.FillRect(Rect{560, 440, 140, 34}, Rgba::Hex(0xf4ead0));
    c.FillRect(Rect{628, 440, 4, 34}, Rgba::Hex(0x8a7a6a));
    c.FillEllipse(780, 458, 24, 18, Rgba::Hex(0xe0b030));
    c.FillRect(Rect{750, 470, 60, 6}, Rgba::Hex(0x8a6a20));
  } else {
    // Shelves of crates and sacks, barrels on the floor, the counter in front.
    c.FillRect(Rect{300, 80, 700, 420}, Rgba::Hex(0x6a3e1e));
    const Rgba goods[] = {Rgba::Hex(0xc89a5a), Rgba::Hex(0xa8703c), Rgba::Hex(0xd8c090), Rgba::Hex(0x8a6a4a)};
    for (int shelf = 0; shelf < 3; ++shelf) {
      int y = 200 + shelf * 140;
      c.FillRect(Rect{300, y, 700, 12}, Rgba::Hex(0x4a2a12));
      for (int i = 0; i < 7; ++i) {
        float x = 318 + i * 98;
        // The colour is rolled even when a sack follows, which does not use it. Each place thus
        // takes two rolls, and about two in three become crates.
        Rgba g = goods[dice.Below(4)];
        if (dice.Below(3)) {
          c.FillRect(Rect{int(x), y - 96, 84, 96}, g);
          c.StrokeRoundRect(x + 2, y - 94.0f, 80, 92, 2, 4, g.Shade(0.6f));
          c.Line(x + 4, y - 92.0f, x + 80, y - 4.0f, 4, g.Shade(0.7f));
        } else {
          c.FillEllipse(x + 42, y - 40.0f, 40, 42, Rgba::Hex(0xe0d0a8));
          c.FillEllipse(x + 42, y - 82.0f, 16, 10, Rgba::Hex(0xb8a078));
          c.FillRect(Rect{int(x) + 36, y - 90, 12, 14}, Rgba::Hex(0x8a6a3a));
        }
      }
    }
    for (int i = 0; i < 3; ++i) {
      float x = 30 + i * 90.0f;
      c.FillRoundRect(x, 330, 80, 200, 24, Rgba::Hex(0x8a5228));
      for (int k = 0; k < 3; ++k) c.FillRect(Rect{int(x), 350 + k * 70, 80, 8}, Rgba::Hex(0x3a2a1a));
    }
    // The counter starts at 520 and the barrels end at 530. Painted after them, it hides their
    // feet.
    c.FillRoundRect(0, 520, kW, 110, 8, Rgba::Hex(0x7a4422));
    c.FillRect(Rect{0, 520, kW, 20}, Rgba::Hex(0xb07038));
    // Scales on the counter.
    c.FillRect(Rect{880, 460, 8, 62}, Rgba::Hex(0xc8a040));
    c.Line(840, 462, 928, 462, 5, Rgba::Hex(0xc8a040));
    c.FillEllipse(840, 490, 22, 7, Rgba::Hex(0xc8a040));
    c.FillEllipse(928, 490, 22, 7, Rgba::Hex(0xc8a040));
    if (snow) {
      // Winter stock and a garland.
      for (int i = 0; i < 12; ++i)
        c.FillCircle(40 + i * 86.0f, 66 + (i % 2) * 8.0f, 14,
                     i % 2 ? Rgba::Hex(0xd83a3a) : Rgba::Hex(0x3a8a4a));
    }
  }
  (void)kit;
}

// Sends the kind to its painter and hands anything unlisted to Outdoor, which throws for kinds it
// does not know. "black" is just the untouched canvas. "pattern" without a second word uses the
// style "plain", and "cg" without one looks for picture 0.
Canvas PaintFull(const Kit& kit, const Spec& s) {
  Canvas c(kW, kH, Rgba::Hex(0x000000));
  const std::string& k = s.kind;
  if (k == "black") return c;
  if (k == "shop" || k == "guild" || k == "tavern")
    Interior(kit, c, s);
  else if (k == "wholesaler" || k == "questoffice")
    Workroom(kit, c, s);
  else if (k == "field")
    TownMap(kit, c, s);
  else if (k == "pattern")
    Pattern(kit, c, s.words.size() > 1 ? s.words[1] : "plain");
  else if (k == "title")
    TitleScene(kit, c);
  else if (k == "cg")
    EventPicture(kit, c, s.words.size() > 1 ? std::stoi(s.words[1]) : 0);
  else if (k == "gameover") {
    // The game over picture is the rainy shop at night under a dark veil, whatever other words its
    // spec has.
    Outdoor(kit, c, ParseSpec("shopfront:night:wet:summer"));
    c.FillRect(Rect{0, 0, kW, kH}, Rgba::Hex(0x0a0a14, 120));
  } else
    Outdoor(kit, c, s);
  return c;
}

}  // namespace

// Scenes are always painted at full size and then scaled, because their coordinates are fixed. The
// picture is stretched to fill the target: 512 x 384 is an exact half, while a square size
// squeezes it sideways.
Canvas SceneryPainter::Paint(const Kit& kit, const std::string& spec, int width, int height) {
  Canvas full = PaintFull(kit, ParseSpec(spec));
  if (width == kW && height == kH) return full;
  Canvas out(width, height);
  out.DrawScaled(full, Rect{0, 0, width, height});
  return out;
}

// Only lists the work; nothing is painted until a job runs. The jobs hold kit by reference, so it
// must outlive them, while spec is captured by value because the loop's string is gone by then.
void SceneryPainter::AddJobs(const Kit& kit, JobList& jobs) {
  for (const Row& r : kit.Tables("scenery.tsv").Rows()) {
    std::string spec = r.Text(1);
    // The result is dropped. The call is there to throw on an empty spec while the jobs are being
    // listed. A misspelt kind still passes and fails only when its job runs.
    ParseSpec(spec);
    jobs.push_back(Job{r.Text(0), r.Text(2), [&kit, spec] { return Paint(kit, spec, kW, kH); }, {}});
  }
  // The story backgrounds: one row per file a background number opens.
  for (const Row& r : kit.Tables("backgrounds.tsv").Rows()) {
    // In this table the spec is in column 2, not column 1 as in scenery.tsv.
    std::string spec = r.Text(2);
    ParseSpec(spec);
    jobs.push_back(Job{r.Text(1), "backgrounds", [&kit, spec] { return Paint(kit, spec, kW, kH); }, {}});
  }
}

}  // namespace datakit
