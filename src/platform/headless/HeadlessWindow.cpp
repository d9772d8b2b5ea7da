/*
 * Keeps the whole window in memory: creation only records its arguments, scripted events come out
 * in the order they were pushed, and message boxes return without waiting.
 */
#include "platform/headless/HeadlessWindow.h"

#include <cstdio>

namespace platform::headless {

bool HeadlessWindow::CreateGameWindow(const std::string& title, int width, int height) {
  title_ = title;
  width_ = width;
  height_ = height;
  return true;
}

bool HeadlessWindow::TakeEvent(WindowEvent& out) {
  if (events_.empty()) return false;
  out = events_.front();
  events_.pop_front();
  return true;
}

DialogResult HeadlessWindow::ShowMessage(const std::string& text, const std::string& caption,
                                         DialogButtons buttons) {
  ++dialogsShown_;
  if (echo_) std::fprintf(stderr, "message %s|%s\n", caption.c_str(), text.c_str());
  // A box with only Ok leaves the scripted answer in place for the next box that offers a choice.
  if (buttons == DialogButtons::Ok) return DialogResult::Ok;
  DialogResult answer = exitAnswer_;
  exitAnswer_ = DialogResult::Cancel;
  return answer;
}

}  // namespace platform::headless
