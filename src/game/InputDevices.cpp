/*
 * Fills the shared CInputState from one input source. InitDirectInput has to come first, because
 * the two Create calls succeed only while a source is held. PollInput then rebuilds the snapshot
 * from the keyboard and adds the mouse to it.
 */
#include "game/InputDevices.h"

#include "app/Services.h"
#include "game/InputState.h"

bool CInputDevices::InitDirectInput(platform::IInputSource* source) {
  // Both flags drop with the old source, so each device needs its Create call again; a set flag
  // therefore means source_ is not null, which PollInput relies on.
  keyboard_ = mouse_ = false;
  source_ = source;
  if (!source_) {
    services::Message("DirectInputオブジェクトの作成に失敗", "エラー");
    return false;
  }
  return true;
}

bool CInputDevices::CreateKeyboard() {
  keyboard_ = source_ != nullptr;
  if (!keyboard_) services::Message("キーボードの確認に失敗", "エラー");
  return keyboard_;
}

bool CInputDevices::CreateMouse() {
  mouse_ = source_ != nullptr;
  if (!mouse_) services::Message("マウスの確認に失敗", "エラー");
  return mouse_;
}

bool CInputDevices::EnumerateControllers() { return true; }

void CInputDevices::PollInput() {
  CInputState* state = CInputState::Instance();
  if (!state) return;
  uint8_t keys[256] = {};
  if (!keyboard_ || !source_->ReadKeyboard(keys)) {
    // A failed read counts as all keys released. Both branches reset the bits, so the mouse has to
    // be merged after them.
    state->Clear();
  } else {
    state->SetFromKeys(keys);
  }
  platform::MouseState mouse;
  if (!mouse_ || !source_->ReadMouse(mouse)) return;  // the pointer keeps its last value
  if (mouse.left) state->bits |= 0x1;
  if (mouse.right) state->bits |= 0x2;
  if (mouse.middle) state->bits |= 0x4;
  source_->PointerPosition(state->pointerX, state->pointerY);
}
