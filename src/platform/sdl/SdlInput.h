// Desktop keyboard, mouse and game controllers: SDL's key and button state read into the seam's raw input.
// The devices read only while the game window has the keyboard focus; otherwise every key and button reads
// as up. The pointer is mapped from the window to the frame's own coordinates (the window may be any size,
// the frame shown scaled in it, see WindowLayout.h); a mouse button pressed over the bars beside the picture
// is not seen until it is released. Pads hold the keys SdlGamepad.h lists.
#pragma once

#include <SDL.h>

#include "platform/Platform.h"
#include "platform/sdl/SdlGamepad.h"
#include "platform/sdl/WindowLayout.h"

namespace platform::sdl {

class GlRenderDevice;

class SdlInput : public IInputSource {
 public:
  // The device tells where the picture lies in the window; without one the window is the frame.
  void SetWindow(SDL_Window* window, const GlRenderDevice* device = nullptr) {
    window_ = window;
    device_ = device;
  }
  SdlGamepad& Gamepads() { return gamepads_; }
  // The key reads as up until it is next released (a key that served a window shortcut, as Enter does in
  // Alt+Enter, never reaches the game).
  void SuppressUntilReleased(int set1Code);

  bool ReadKeyboard(uint8_t state[256]) override;
  bool ReadMouse(MouseState& out) override;
  void PointerPosition(int& x, int& y) override;

 private:
  bool HasFocus() const;
  // The pointer at (wx, wy) in window units, mapped to the frame.
  PointerMapping Map(int wx, int wy) const;

  SDL_Window* window_ = nullptr;
  const GlRenderDevice* device_ = nullptr;
  SdlGamepad gamepads_;
  bool suppressed_[256] = {};
  bool barPress_[3] = {};  // left, right, middle went down over the bars
  bool wasDown_[3] = {};
  int lastX_ = 0, lastY_ = 0;  // the pointer keeps its last position while it cannot be read
  bool havePointer_ = false;
};

}  // namespace platform::sdl
