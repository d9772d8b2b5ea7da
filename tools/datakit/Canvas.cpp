// Drawing operations of the data kit's in-memory pictures.
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace datakit {

namespace {

// Rounds first and clamps before the cast, so -3 becomes 0 and 300 becomes 255 rather than
// wrapping round.
uint8_t ToByte(float v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// A pixel centre half a pixel inside the edge gets 1, one on the edge 0.5 and one half a pixel
// outside 0.
float EdgeCoverage(float distance) {  // distance < 0 inside; a one-pixel ramp across the edge
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Signed distance to a rounded rectangle. The point is folded into one quadrant and measured
// against the inner box whose corners are the arc centres. For a 10 x 10 box at the origin with
// radius 2, the centre has qx = qy = -3, giving 0 - 3 - 2 = -5. The radius must not exceed half
// the shorter side; both callers clamp it.
float RoundRectDistance(float px, float py, float x, float y, float w, float h, float radius) {
  float cx = x + w * 0.5f, cy = y + h * 0.5f;
  float qx = std::fabs(px - cx) - (w * 0.5f - radius);
  float qy = std::fabs(py - cy) - (h * 0.5f - radius);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float EllipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
  // Approximate signed distance: the implicit value scaled by its gradient length.
  float dx = (px - cx) / rx, dy = (py - cy) / ry;
  // f is 1 on the outline, below 1 inside and above 1 outside. With equal radii the result is
  // exact: f is d / r and g is 1 / r, which leaves d - r.
  float f = std::sqrt(dx * dx + dy * dy);
  // At the centre the gradient would divide by zero, so the distance to the nearest edge is
  // returned directly, negative because it is inside.
  if (f < 1e-6f) return -std::min(rx, ry);
  float gx = dx / (rx * f), gy = dy / (ry * f);
  float g = std::sqrt(gx * gx + gy * gy);
  return (f - 1.0f) / g;
}

// One extra pixel on each side keeps the soft edge, which reaches half a pixel beyond the shape,
// from being cut off by the box.
Rect Bounds(float x0, float y0, float x1, float y1) {
  int l = int(std::floor(x0)) - 1, t = int(std::floor(y0)) - 1;
  int r = int(std::ceil(x1)) + 1, b = int(std::ceil(y1)) + 1;
  return Rect{l, t, r - l, b - t};
}

}  // namespace

// Alpha is mixed along with the colour. t is not limited here, but ToByte keeps each channel in
// range.
Rgba Rgba::Mix(Rgba o, float t) const {
  return Rgba{ToByte(r + (o.r - r) * t), ToByte(g + (o.g - g) * t), ToByte(b + (o.b - b) * t),
              ToByte(a + (o.a - a) * t)};
}

Rgba Rgba::Shade(float f) const {
  if (f <= 1.0f) return Rgba{ToByte(r * f), ToByte(g * f), ToByte(b * f), a};
  // Above 1 the excess is the share of white mixed in: factor 1.2 turns a channel of 100 into 100
  // + 155 * 0.2 = 131. From 2 upwards the colour is plain white.
  float t = std::min(f - 1.0f, 1.0f);
  return Rgba{ToByte(r + (255 - r) * t), ToByte(g + (255 - g) * t), ToByte(b + (255 - b) * t), a};
}

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(size_t(width) * height * 4) {
  Fill(fill);
}

Rgba Canvas::At(int x, int y) const {
  // Reading outside gives a transparent pixel instead of failing; Crop and MaskBy rely on this.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba{};
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return Rgba{p[0], p[1], p[2], p[3]};
}

void Canvas::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

// "Over" for straight alpha: each colour is weighted by its own alpha and the sum divided by the
// resulting alpha. Opaque white at coverage 0.5 over opaque black gives oa = 1 and channels of
// 127.5, rounded to 128. On a fully transparent pixel the new colour is kept undimmed and only its
// alpha is reduced.
void Canvas::Blend(int x, int y, Rgba c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float sa = c.a / 255.0f * std::clamp(coverage, 0.0f, 1.0f);
  if (sa <= 0.0f) return;
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  float da = p[3] / 255.0f;
  float oa = sa + da * (1.0f - sa);
  if (oa <= 0.0f) return;
  auto ch = [&](uint8_t s, uint8_t d) { return ToByte((s * sa + d * da * (1.0f - sa)) / oa); };
  p[0] = ch(c.r, p[0]);
  p[1] = ch(c.g, p[1]);
  p[2] = ch(c.b, p[2]);
  p[3] = ToByte(oa * 255.0f);
}

void Canvas::Fill(Rgba c) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r, pixels_[i + 1] = c.g, pixels_[i + 2] = c.b, pixels_[i + 3] = c.a;
  }
}

void Canvas::FillRect(Rect r, Rgba c) {
  // The loop limits clip the rectangle to the canvas. Going through Blend means a translucent
  // colour mixes with what is there.
  for (int y = std::max(r.y, 0); y < std::min(r.Bottom(), height_); ++y)
    for (int x = std::max(r.x, 0); x < std::min(r.Right(), width_); ++x) Blend(x, y, c);
}

void Canvas::ClearRect(Rect r) {
  for (int y = std::max(r.y, 0); y < std::min(r.Bottom(), height_); ++y)
    for (int x = std::max(r.x, 0); x < std::min(r.Right(), width_); ++x) Set(x, y, Rgba{});
}

void Canvas::VerticalGradient(Rect r, Rgba top, Rgba bottom) {
  for (int y = std::max(r.y, 0); y < std::min(r.Bottom(), height_); ++y) {
    // Dividing by h - 1 makes the last row exactly the bottom colour: four rows get 0, 1/3, 2/3
    // and 1. The position counts from r.y and not from the clipped start, so a rectangle partly
    // off the canvas keeps its slope. A single row takes the top colour.
    Rgba c = top.Mix(bottom, r.h > 1 ? float(y - r.y) / (r.h - 1) : 0.0f);
    for (int x = std::max(r.x, 0); x < std::min(r.Right(), width_); ++x) Blend(x, y, c);
  }
}

void Canvas::HorizontalGradient(Rect r, Rgba left, Rgba right) {
  for (int x = std::max(r.x, 0); x < std::min(r.Right(), width_); ++x) {
    Rgba c = left.Mix(right, r.w > 1 ? float(x - r.x) / (r.w - 1) : 0.0f);
    for (int y = std::max(r.y, 0); y < std::min(r.Bottom(), height_); ++y) Blend(x, y, c);
  }
}

// Pixels outside the box are never asked for coverage, so the box has to include the soft edge as
// well as the shape.
void Canvas::Paint(Rect box, Rgba c, const std::function<float(float, float)>& coverage) {
  for (int y = std::max(box.y, 0); y < std::min(box.Bottom(), height_); ++y)
    for (int x = std::max(box.x, 0); x < std::min(box.Right(), width_); ++x) {
      float cov = coverage(x + 0.5f, y + 0.5f);
      if (cov > 0.0f) Blend(x, y, c, cov);
    }
}

void Canvas::FillRoundRect(float x, float y, float w, float h, float radius, Rgba c) {
  // A radius over half the shorter side is cut to that half, which gives a pill shape and keeps
  // the distance formula valid.
  radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  Paint(Bounds(x, y, x + w, y + h), c,
        [&](float px, float py) { return EdgeCoverage(RoundRectDistance(px, py, x, y, w, h, radius)); });
}

void Canvas::StrokeRoundRect(float x, float y, float w, float h, float radius, float width, Rgba c) {
  radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  Paint(Bounds(x - width, y - width, x + w + width, y + h + width), c, [&](float px, float py) {
    float d = RoundRectDistance(px, py, x, y, w, h, radius);
    // The stroke is centred on the outline, half inside and half outside. With width 4, coverage
    // is full up to 1.5 pixels from the outline and gone at 2.5.
    return EdgeCoverage(std::fabs(d) - width * 0.5f);
  });
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  Paint(Bounds(cx - rx, cy - ry, cx + rx, cy + ry), c,
        [&](float px, float py) { return EdgeCoverage(EllipseDistance(px, py, cx, cy, rx, ry)); });
}

void Canvas::StrokeEllipse(float cx, float cy, float rx, float ry, float width, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  Paint(Bounds(cx - rx - width, cy - ry - width, cx + rx + width, cy + ry + width), c,
        [&](float px, float py) {
          return EdgeCoverage(std::fabs(EllipseDistance(px, py, cx, cy, rx, ry)) - width * 0.5f);
        });
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, Rgba c) {
  float hw = width * 0.5f;
  float dx = x1 - x0, dy = y1 - y0;
  // The lower limit avoids dividing by zero when both ends coincide; the line then becomes a round
  // dot as wide as the stroke.
  float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  Paint(Bounds(std::min(x0, x1) - hw, std::min(y0, y1) - hw, std::max(x0, x1) + hw, std::max(y0, y1) + hw), c,
        [&](float px, float py) {
          // t is the nearest point along the segment. Clamping it to the two ends gives the line
          // round caps.
          float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0f, 1.0f);
          float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
          return EdgeCoverage(std::sqrt(ex * ex + ey * ey) - hw);
        });
}

void Canvas::FillPolygon(const std::vector<float>& xy, Rgba c) {
  // The list holds x, y pairs. A leftover odd value is ignored, and fewer than three points draw
  // nothing.
  size_t n = xy.size() / 2;
  if (n < 3) return;
  float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
  for (size_t i = 0; i < n; ++i) {
    minX = std::min(minX, xy[2 * i]), maxX = std::max(maxX, xy[2 * i]);
    minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
  }
  // Even-odd rule at 4x4 samples per pixel: for each sample row the edge crossings are found once, then a
  // sample is inside when an odd number of crossings lie to its right.
  Rect box = Bounds(minX, minY, maxX, maxY);
  std::vector<float> cross[4];
  for (int y = std::max(box.y, 0); y < std::min(box.Bottom(), height_); ++y) {
    float py = y + 0.5f;
    for (int sy = 0; sy < 4; ++sy) {
      // The four sample rows lie at 0.125, 0.375, 0.625 and 0.875 of the pixel; the columns below
      // use the same offsets.
      float spy = py - 0.375f + sy * 0.25f;
      cross[sy].clear();
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
        // Comparing both ends with the same strict test counts a vertex shared by two edges once,
        // and skips level edges, so yj - yi is never zero here.
        if ((yi > spy) != (yj > spy)) cross[sy].push_back((xj - xi) * (spy - yi) / (yj - yi) + xi);
      }
    }
    for (int x = std::max(box.x, 0); x < std::min(box.Right(), width_); ++x) {
      float px = x + 0.5f;
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          float spx = px - 0.375f + sx * 0.25f;
          bool in = false;
          for (float cx : cross[sy]) in ^= spx < cx;
          hits += in;
        }
      float cov = hits / 16.0f;
      if (cov > 0.0f) Blend(x, y, c, cov);
    }
  }
}

// The sector is a polygon fan: the centre, then arc points every 2 degrees. Sine for x and minus
// cosine for y put 0 degrees at the top and run clockwise, as y grows downwards.
void Canvas::FillSector(float cx, float cy, float r, float fromDeg, float toDeg, Rgba c) {
  std::vector<float> xy{cx, cy};
  for (float a = fromDeg;; a += 2.0f) {
    // The last step is cut to toDeg so the arc ends exactly there: 0 to 5 gives points at 0, 2, 4
    // and 5.
    float t = std::min(a, toDeg) * 3.14159265f / 180.0f;
    xy.push_back(cx + r * std::sin(t));
    xy.push_back(cy - r * std::cos(t));
    if (a >= toDeg) break;
  }
  FillPolygon(xy, c);
}

void Canvas::Draw(const Canvas& src, int x, int y, bool mirror, float opacity) {
  for (int sy = 0; sy < src.height_; ++sy)
    for (int sx = 0; sx < src.width_; ++sx) {
      Rgba c = src.At(mirror ? src.width_ - 1 - sx : sx, sy);
      if (c.a) Blend(x + sx, y + sy, c, opacity);
    }
}

void Canvas::DrawScaled(const Canvas& src, Rect dst, float opacity) {
  if (dst.w <= 0 || dst.h <= 0) return;
  float fx = float(src.width_) / dst.w, fy = float(src.height_) / dst.h;
  for (int dy = 0; dy < dst.h; ++dy)
    for (int dx = 0; dx < dst.w; ++dx) {
      // Each target pixel averages the source pixels it covers: 100 to 50 pixels wide takes two
      // columns each. When growing, the range would often be empty, so x1 is at least x0 + 1 and
      // one source pixel is repeated.
      int x0 = int(dx * fx), x1 = std::max(x0 + 1, int((dx + 1) * fx));
      int y0 = int(dy * fy), y1 = std::max(y0 + 1, int((dy + 1) * fy));
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int yy = y0; yy < y1 && yy < src.height_; ++yy)
        for (int xx = x0; xx < x1 && xx < src.width_; ++xx) {
          Rgba c = src.At(xx, yy);
          float ca = c.a / 255.0f;
          // Colours are summed weighted by alpha, so the hidden colour of transparent pixels does
          // not darken edges. One opaque red and one transparent pixel average to pure red with
          // alpha 128.
          r += c.r * ca, g += c.g * ca, b += c.b * ca, a += ca;
          ++n;
        }
      if (n == 0 || a <= 0.0f) continue;
      Rgba avg{ToByte(r / a), ToByte(g / a), ToByte(b / a), ToByte(a / n * 255.0f)};
      Blend(dst.x + dx, dst.y + dy, avg, opacity);
    }
}

// Parts of the rectangle outside this canvas come out transparent, since At returns an empty pixel
// there.
Canvas Canvas::Crop(Rect r) const {
  Canvas out(r.w, r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out.Set(x, y, At(r.x + x, r.y + y));
  return out;
}

void Canvas::MaskBy(const Canvas& mask) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      Rgba c = At(x, y);
      // Integer scaling that rounds down: alpha 200 under a mask alpha of 128 becomes 100. Only
      // the mask's alpha counts, not its colour.
      c.a = uint8_t(c.a * mask.At(x, y).a / 255);
      Set(x, y, c);
    }
}

void Canvas::MultiplyAlpha(float f) {
  for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = ToByte(pixels_[i] * f);
}

void Canvas::Sanitize(bool avoidBlack) {
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    uint8_t* p = &pixels_[i];
    if (p[3] == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    // Partly transparent pixels keep their colour; only fully opaque ones are compared with the
    // key colours.
    if (p[3] != 255) continue;
    bool green = p[0] == 0 && p[1] == 255 && p[2] == 0;
    bool yellow = p[0] == 255 && p[1] == 255 && p[2] == 0;
    bool black = avoidBlack && p[0] == 0 && p[1] == 0 && p[2] == 0;
    // One step in green is enough to leave the exact key colour and is hardly visible: 0,255,0
    // becomes 0,254,0.
    if (green || yellow) p[1] = 254;
    if (black) p[0] = p[1] = p[2] = 1;
  }
}

}  // namespace datakit
