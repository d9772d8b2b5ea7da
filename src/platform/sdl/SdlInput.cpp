#include "platform/sdl/SdlInput.h"

#include <cstring>

#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/ScanCodes.h"

namespace platform::sdl {

bool SdlInput::HasFocus() const { return window_ && SDL_GetKeyboardFocus() == window_; }

void SdlInput::SuppressUntilReleased(int set1Code) {
  if (set1Code > 0 && set1Code < 256) suppressed_[set1Code] = true;
}

bool SdlInput::ReadKeyboard(uint8_t state[256]) {
  std::memset(state, 0, 256);
  if (!HasFocus()) return false;
  int count = 0;
  const Uint8* keys = SDL_GetKeyboardState(&count);
  uint8_t held[256] = {};
  for (int code = 0; code < count; ++code) {
    if (!keys[code]) continue;
    int set1 = ToSet1(static_cast<SDL_Scancode>(code));
    if (set1 > 0 && set1 < 256) held[set1] = 0x80;
  }
  for (int code = 0; code < 256; ++code) {
    if (!held[code]) suppressed_[code] = false;
    if (!suppressed_[code]) state[code] = held[code];
  }
  gamepads_.AddKeys(state);
  return true;
}

PointerMapping SdlInput::Map(int wx, int wy) const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (!device_) return PointerMapping{wx, wy, wx >= 0 && wy >= 0 && wx < ww && wy < wh};
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  return MapPointer(device_->Picture(), device_->FrameWidth(), device_->FrameHeight(), ww, wh, dw, dh, wx,
                    wy);
}

bool SdlInput::ReadMouse(MouseState& out) {
  out = MouseState{};
  int dx = 0, dy = 0;
  SDL_GetRelativeMouseState(&dx, &dy);  // also drains the motion gathered while unfocused
  if (!HasFocus()) return false;
  int wx = 0, wy = 0;
  Uint32 buttons = SDL_GetMouseState(&wx, &wy);
  const bool onPicture = SDL_GetMouseFocus() != window_ || Map(wx, wy).onPicture;
  const Uint32 masks[3] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK};
  bool down[3];
  for (int i = 0; i < 3; ++i) {
    down[i] = (buttons & masks[i]) != 0;
    // A press that began over the bars stays unseen until it is released.
    if (down[i] && !wasDown_[i] && !onPicture) barPress_[i] = true;
    if (!down[i]) barPress_[i] = false;
    wasDown_[i] = down[i];
    if (barPress_[i]) down[i] = false;
  }
  out.dx = dx;
  out.dy = dy;
  out.left = down[0];
  out.right = down[1];
  out.middle = down[2];
  return true;
}

void SdlInput::PointerPosition(int& x, int& y) {
  if (window_) {
    // The global position minus the client origin, so a pointer outside the window lies outside the frame.
    int gx = 0, gy = 0, wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(window_, &wx, &wy);
    int px = gx - wx, py = gy - wy;
    // Inside the window SDL's own client position is exact (it accounts for any window-manager offset).
    if (SDL_GetMouseFocus() == window_) SDL_GetMouseState(&px, &py);
    const PointerMapping m = Map(px, py);
    lastX_ = m.x;
    lastY_ = m.y;
    havePointer_ = true;
  }
  x = havePointer_ ? lastX_ : 0;
  y = havePointer_ ? lastY_ : 0;
}

}  // namespace platform::sdl
