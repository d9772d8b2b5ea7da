// An RGBA picture in memory with the few anti-aliased drawing operations the data kit paints with.
// Colours are straight (not premultiplied) RGBA; every shape is drawn "over" what is already there.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace datakit {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  static Rgba Hex(uint32_t rgb, uint8_t alpha = 255) {
    return Rgba{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
  }
  Rgba WithAlpha(uint8_t alpha) const { return Rgba{r, g, b, alpha}; }
  // t = 0 gives this colour, t = 1 gives other.
  Rgba Mix(Rgba other, float t) const;
  // Multiplies the colour channels (0.0 black, 1.0 unchanged, above 1 towards white).
  Rgba Shade(float f) const;
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Overlaps(const Rect& o) const { return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom(); }
  Rect Inset(int d) const { return Rect{x + d, y + d, w - 2 * d, h - 2 * d}; }
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int width, int height, Rgba fill = Rgba{});

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba c);
  // Draws c over the pixel with extra coverage 0..1 (edge anti-aliasing).
  void Blend(int x, int y, Rgba c, float coverage = 1.0f);

  void Fill(Rgba c);
  void FillRect(Rect r, Rgba c);
  // Clears a rectangle to fully transparent.
  void ClearRect(Rect r);
  void VerticalGradient(Rect r, Rgba top, Rgba bottom);
  void HorizontalGradient(Rect r, Rgba left, Rgba right);

  // Shapes by signed distance, with a one-pixel soft edge.
  void FillRoundRect(float x, float y, float w, float h, float radius, Rgba c);
  void StrokeRoundRect(float x, float y, float w, float h, float radius, float width, Rgba c);
  void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
  void StrokeEllipse(float cx, float cy, float rx, float ry, float width, Rgba c);
  void FillCircle(float cx, float cy, float r, Rgba c) { FillEllipse(cx, cy, r, r, c); }
  void Line(float x0, float y0, float x1, float y1, float width, Rgba c);
  // A filled polygon (even-odd rule), anti-aliased by 4x4 supersampling.
  void FillPolygon(const std::vector<float>& xy, Rgba c);
  // A pie slice of a circle between two angles (degrees, 0 = up, clockwise).
  void FillSector(float cx, float cy, float r, float fromDeg, float toDeg, Rgba c);
  // Paints every pixel of the box whose coverage function returns > 0 (function gets pixel centres).
  void Paint(Rect box, Rgba c, const std::function<float(float, float)>& coverage);

  // Copies src (all of it) with its top-left at (x, y), blending over; mirror flips it horizontally.
  void Draw(const Canvas& src, int x, int y, bool mirror = false, float opacity = 1.0f);
  // Draws src scaled into the rectangle (box filter when shrinking, nearest when growing).
  void DrawScaled(const Canvas& src, Rect dst, float opacity = 1.0f);
  Canvas Crop(Rect r) const;
  // Keeps the pixels where mask (same size) is opaque, scaled by the mask's alpha.
  void MaskBy(const Canvas& mask);
  // Scales the alpha of every pixel.
  void MultiplyAlpha(float f);

  // Final pass before writing: fully transparent pixels become 0,0,0,0 and no opaque pixel keeps a colour
  // the game uses as a colour key (pure green, pure yellow; pure black too when avoidBlack).
  void Sanitize(bool avoidBlack);

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace datakit
