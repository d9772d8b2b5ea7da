/*
 * Reads copy the state held here without clearing it, so a key or button stays down until it is
 * set up again; without focus the caller's buffers stay untouched.
 */
#include "platform/headless/HeadlessInput.h"

namespace platform::headless {

bool HeadlessInput::ReadKeyboard(uint8_t state[256]) {
  if (!focus_) return false;
  std::memcpy(state, keys_, sizeof keys_);
  return true;
}

bool HeadlessInput::ReadMouse(MouseState& out) {
  if (!focus_) return false;
  out = mouse_;
  return true;
}

void HeadlessInput::SetButton(int button, bool down) {
  if (button == 0) mouse_.left = down;
  if (button == 1) mouse_.right = down;
  if (button == 2) mouse_.middle = down;
}

}  // namespace platform::headless
