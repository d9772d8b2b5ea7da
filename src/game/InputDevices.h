// The keyboard and mouse devices behind the input snapshot. Controllers are not read by the game, so none
// are opened.
#pragma once

#include "app/Singleton.h"
#include "platform/Platform.h"

class CInputDevices : public Singleton<CInputDevices> {
 public:
  CInputDevices() = default;

  // Start-up steps in order; each failure shows its message (caption "エラー") and returns false.
  bool InitDirectInput(platform::IInputSource* source);
  bool CreateKeyboard();
  bool CreateMouse();
  bool EnumerateControllers();

  // Keyboard poll, then mouse poll, into the input state.
  void PollInput();

 private:
  platform::IInputSource* source_ = nullptr;
  bool keyboard_ = false;
  bool mouse_ = false;
};
