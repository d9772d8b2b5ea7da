/*
 * Stateless geometry between three spaces: window units, drawable pixels and frame pixels.
 * FitPicture places the frame in the drawable, MapPointer runs such a placement backwards for a
 * pointer, and ChooseWindowSize picks a size in the frame's proportions.
 */
#include "platform/sdl/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

PixelRect FitPicture(int frameWidth, int frameHeight, int drawableWidth, int drawableHeight, bool integerScale) {
  if (frameWidth <= 0 || frameHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return {};
  int w = 0, h = 0;
  // Zero when the drawable is smaller than the frame in either direction, which leads to the
  // fitting scale below.
  const int whole = std::min(drawableWidth / frameWidth, drawableHeight / frameHeight);
  if (integerScale && whole >= 1) {
    w = frameWidth * whole;
    h = frameHeight * whole;
  } else if (int64_t(drawableWidth) * frameHeight <= int64_t(drawableHeight) * frameWidth) {
    // Narrower than the frame: full width, bars above and below.
    w = drawableWidth;
    h = int((int64_t(drawableWidth) * frameHeight + frameWidth / 2) / frameWidth);
  } else {
    h = drawableHeight;
    // Adding half the divisor rounds to nearest: a 1024 x 768 frame in 1920 x 1080 gets (1080 *
    // 1024 + 384) / 768 = 1440, with bars of 240 on each side.
    w = int((int64_t(drawableHeight) * frameWidth + frameHeight / 2) / frameHeight);
  }
  // A very flat or narrow frame can round to 0 here, and the picture must keep at least one pixel.
  w = std::clamp(w, 1, drawableWidth);
  h = std::clamp(h, 1, drawableHeight);
  return PixelRect{(drawableWidth - w) / 2, (drawableHeight - h) / 2, w, h};
}

PointerMapping MapPointer(const PixelRect& picture, int frameWidth, int frameHeight, int windowWidth,
                          int windowHeight, int drawableWidth, int drawableHeight, int windowX, int windowY) {
  PointerMapping m;
  if (picture.w <= 0 || picture.h <= 0 || windowWidth <= 0 || windowHeight <= 0) {
    // Without a picture to map through, the coordinates pass unchanged and onPicture stays false.
    m.x = windowX;
    m.y = windowY;
    return m;
  }
  // Window units to drawable pixels (the centre of the unit), then drawable pixels to frame pixels.
  const double px = (windowX + 0.5) * drawableWidth / windowWidth;
  const double py = (windowY + 0.5) * drawableHeight / windowHeight;
  const double fx = (px - picture.x) * frameWidth / picture.w;
  const double fy = (py - picture.y) * frameHeight / picture.h;
  // Floor, not truncation: -0.5 must become -1, or a pointer just left of the picture would count
  // as column 0.
  m.x = int(std::floor(fx));
  m.y = int(std::floor(fy));
  const bool inWindow = windowX >= 0 && windowY >= 0 && windowX < windowWidth && windowY < windowHeight;
  // Decided before the clamp, after which every pointer in the window would seem to be on the
  // picture.
  m.onPicture = inWindow && m.x >= 0 && m.y >= 0 && m.x < frameWidth && m.y < frameHeight;
  if (inWindow) {
    m.x = std::clamp(m.x, 0, frameWidth - 1);
    m.y = std::clamp(m.y, 0, frameHeight - 1);
  }
  return m;
}

WindowSize ChooseWindowSize(int frameWidth, int frameHeight, int usableWidth, int usableHeight) {
  if (usableWidth >= frameWidth && usableHeight >= frameHeight) return {frameWidth, frameHeight};
  // The largest whole multiple of the frame's reduced aspect (4:3 for 1024 x 768) that fits.
  int a = frameWidth, b = frameHeight;
  // Euclid's algorithm leaves the greatest common divisor in `a`: 256 for 1024 x 768, so the unit
  // is 4 x 3.
  while (b) {
    const int t = a % b;
    a = b;
    b = t;
  }
  const int unitW = frameWidth / a, unitH = frameHeight / a;
  // For 1000 x 700 usable, min(250, 233) = 233 gives 932 x 699.
  const int n = std::min(std::max(usableWidth, 0) / unitW, std::max(usableHeight, 0) / unitH);
  if (n < 1) return {std::max(1, std::min(usableWidth, frameWidth)), std::max(1, std::min(usableHeight, frameHeight))};
  return {unitW * n, unitH * n};
}

}  // namespace platform::sdl
