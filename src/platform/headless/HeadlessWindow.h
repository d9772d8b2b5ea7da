// Headless window system: a virtual millisecond clock that only Sleep moves, a queue of scripted window
// events, message boxes answered at once (and written to stderr), no instance lock.
#pragma once

#include <deque>
#include <string>

#include "platform/Platform.h"

namespace platform::headless {

class HeadlessWindow : public IWindowSystem {
 public:
  bool CreateGameWindow(const std::string& title, int width, int height) override;
  bool TakeEvent(WindowEvent& out) override;
  uint32_t Milliseconds() override { return now_; }
  void Sleep(uint32_t milliseconds) override { now_ += milliseconds; }
  DialogResult ShowMessage(const std::string& text, const std::string& caption, DialogButtons buttons) override;
  bool AcquireInstanceLock(const std::string&) override { return true; }

  // Automation.
  void PushEvent(const WindowEvent& event) { events_.push_back(event); }
  // The answer to the next exit confirmation (later ones fall back to Cancel).
  void SetExitAnswer(DialogResult answer) { exitAnswer_ = answer; }
  void SetEcho(bool echo) { echo_ = echo; }  // message boxes to stderr (on by default)
  int DialogsShown() const { return dialogsShown_; }
  const std::string& Title() const { return title_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::deque<WindowEvent> events_;
  uint32_t now_ = 0;
  DialogResult exitAnswer_ = DialogResult::Cancel;
  bool echo_ = true;
  int dialogsShown_ = 0;
  std::string title_;
  int width_ = 0, height_ = 0;
};

}  // namespace platform::headless
