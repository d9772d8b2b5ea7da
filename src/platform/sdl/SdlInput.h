// Desktop keyboard and mouse: SDL's key and button state read into the seam's raw input. The devices read
// only while the game window has the keyboard focus; otherwise every key and button reads as up.
#pragma once

#include <SDL.h>

#include "platform/Platform.h"

namespace platform::sdl {

class SdlInput : public IInputSource {
 public:
  void SetWindow(SDL_Window* window) { window_ = window; }

  bool ReadKeyboard(uint8_t state[256]) override;
  bool ReadMouse(MouseState& out) override;
  void PointerPosition(int& x, int& y) override;

 private:
  bool HasFocus() const;

  SDL_Window* window_ = nullptr;
  int lastX_ = 0, lastY_ = 0;  // the pointer keeps its last position while it cannot be read
  bool havePointer_ = false;
};

}  // namespace platform::sdl
