#include "platform/sdl/SdlInput.h"

#include <cstring>

#include "platform/sdl/ScanCodes.h"

namespace platform::sdl {

bool SdlInput::HasFocus() const { return window_ && SDL_GetKeyboardFocus() == window_; }

bool SdlInput::ReadKeyboard(uint8_t state[256]) {
  std::memset(state, 0, 256);
  if (!HasFocus()) return false;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  for (int code = 0; code < count; ++code) {
    if (!keys[code]) continue;
    int set1 = ToSet1(static_cast<SDL_Scancode>(code));
    if (set1 > 0 && set1 < 256) state[set1] = 0x80;
  }
  return true;
}

bool SdlInput::ReadMouse(MouseState& out) {
  out = MouseState{};
  int dx = 0, dy = 0;
  SDL_GetRelativeMouseState(&dx, &dy);  // also drains the motion gathered while unfocused
  if (!HasFocus()) return false;
  Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
  out.dx = dx;
  out.dy = dy;
  out.left = (buttons & SDL_BUTTON_LMASK) != 0;
  out.right = (buttons & SDL_BUTTON_RMASK) != 0;
  out.middle = (buttons & SDL_BUTTON_MMASK) != 0;
  return true;
}

void SdlInput::PointerPosition(int& x, int& y) {
  if (window_) {
    // The global position minus the client origin, so a pointer outside the window lies outside 0..1023.
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_, &wx, &wy);
    if (SDL_GetMouseFocus() == window_) {
      // Inside the window SDL's own client position is exact (it accounts for any window-manager offset).
      SDL_GetMouseState(&lastX_, &lastY_);
    } else {
      lastX_ = gx - wx;
      lastY_ = gy - wy;
    }
    havePointer_ = true;
  }
  x = havePointer_ ? lastX_ : 0;
  y = havePointer_ ? lastY_ : 0;
}

}  // namespace platform::sdl
