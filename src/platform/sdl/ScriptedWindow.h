// The desktop window driven by a script: the game window, its OpenGL frames and its message boxes are the
// desktop's, but time, input and window events are the headless back end's. The clock is virtual (only Sleep
// moves it, so frames run back to back 17 ms apart as headless), the events are the ones automation queues,
// and of the real window's events only a close request is kept (queued behind the scripted ones); keys,
// wheel steps and focus changes that reach the real window are dropped. Message boxes are drawn in the window
// once and answered at once, the exit confirmation with the scripted answer (default Cancel).
#pragma once

#include <string>

#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

class ScriptedWindow : public headless::HeadlessWindow {
 public:
  explicit ScriptedWindow(SdlWindow* desktop);

  bool CreateGameWindow(const std::string& title, int width, int height) override;
  bool TakeEvent(WindowEvent& out) override;
  DialogResult ShowMessage(const std::string& text, const std::string& caption, DialogButtons buttons) override;

  // Real window events seen and dropped so far (for tests).
  int RealEventsDropped() const { return dropped_; }

 private:
  SdlWindow* desktop_;
  int dropped_ = 0;
};

}  // namespace platform::sdl
