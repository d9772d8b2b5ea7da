#include "platform/sdl/ScriptedWindow.h"

namespace platform::sdl {

ScriptedWindow::ScriptedWindow(SdlWindow* desktop) : desktop_(desktop) {
  SetEcho(false);  // the desktop window echoes its dialogs to stderr itself
}

bool ScriptedWindow::CreateGameWindow(const std::string& title, int width, int height) {
  HeadlessWindow::CreateGameWindow(title, width, height);
  return desktop_->CreateGameWindow(title, width, height);
}

bool ScriptedWindow::TakeEvent(WindowEvent& out) {
  // The real queue is drained on every call so it never fills; a close request is the only real event the
  // game still hears while a script drives.
  WindowEvent real;
  while (desktop_->TakeEvent(real)) {
    if (real.type == EventType::Close) {
      PushEvent(real);
    } else {
      ++dropped_;
    }
  }
  return HeadlessWindow::TakeEvent(out);
}

DialogResult ScriptedWindow::ShowMessage(const std::string& text, const std::string& caption,
                                         DialogButtons buttons) {
  // Drawn once in the window (the desktop window of an automated run answers at once), then answered as the
  // headless window answers: OK, or the scripted answer to the exit confirmation.
  desktop_->ShowMessage(text, caption, buttons);
  return HeadlessWindow::ShowMessage(text, caption, buttons);
}

}  // namespace platform::sdl
