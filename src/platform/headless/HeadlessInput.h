// Headless input: a key table, mouse buttons and a pointer that automation sets directly.
#pragma once

#include <cstring>

#include "platform/Platform.h"

namespace platform::headless {

class HeadlessInput : public IInputSource {
 public:
  bool ReadKeyboard(uint8_t state[256]) override;
  bool ReadMouse(MouseState& out) override;
  void PointerPosition(int& x, int& y) override {
    x = pointerX_;
    y = pointerY_;
  }

  void SetKey(int scancode, bool down) { keys_[scancode & 0xFF] = down ? 0x80 : 0; }
  bool KeyDown(int scancode) const { return keys_[scancode & 0xFF] != 0; }
  void SetButton(int button, bool down);  // 0 left, 1 right, 2 middle
  void SetPointer(int x, int y) {
    pointerX_ = x;
    pointerY_ = y;
  }
  // Without focus the devices cannot be read: keys and buttons read as up, the pointer keeps its value.
  void SetFocus(bool focus) { focus_ = focus; }

 private:
  uint8_t keys_[256] = {};
  MouseState mouse_;
  int pointerX_ = 0, pointerY_ = 0;
  bool focus_ = true;
};

}  // namespace platform::headless
