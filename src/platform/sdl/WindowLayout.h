// Where the game's fixed frame goes in a window of any size, and back: the picture scaled with its aspect
// kept (black bars beside or above it), the pointer mapped from the window to the frame, and the window size
// chosen at start. Plain functions, so they are tested without a window.
#pragma once

namespace platform::sdl {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The picture of a frameWidth x frameHeight frame in a drawable of drawableWidth x drawableHeight pixels:
// the largest rectangle of the frame's aspect that fits, centred. With `integerScale` the scale is the
// largest whole number that fits (a drawable smaller than the frame falls back to the fitting scale).
PixelRect FitPicture(int frameWidth, int frameHeight, int drawableWidth, int drawableHeight, bool integerScale);

struct PointerMapping {
  int x = 0, y = 0;        // frame coordinates
  bool onPicture = false;  // false over the bars or outside the window
};

// Maps a pointer at (windowX, windowY) in window coordinates (the units SDL reports the mouse in) to the
// frame. The drawable may have more pixels than the window has units (HiDPI): both sizes are given. Inside
// the window the result is clamped to the frame; outside it the mapping runs on unclamped, so a pointer off
// the window lies outside 0..frameWidth-1 / 0..frameHeight-1 as it always has.
PointerMapping MapPointer(const PixelRect& picture, int frameWidth, int frameHeight, int windowWidth,
                          int windowHeight, int drawableWidth, int drawableHeight, int windowX, int windowY);

struct WindowSize {
  int width = 0, height = 0;
};

// The client size to open with: the frame's own size when the usable desktop area (less the window's
// decorations) holds it, otherwise the largest size of the frame's aspect that fits (at least 1 x 1).
WindowSize ChooseWindowSize(int frameWidth, int frameHeight, int usableWidth, int usableHeight);

}  // namespace platform::sdl
