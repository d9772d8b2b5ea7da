/*
 * Keeps the installed back ends in one static object, through which trace lines and message boxes
 * are sent.
 */
#include "app/Services.h"

namespace services {
namespace {
platform::Backends& Slot() {
  static platform::Backends backends;
  return backends;
}
}  // namespace

void Install(const platform::Backends& backends) { Slot() = backends; }
const platform::Backends& Get() { return Slot(); }

void Trace(const std::string& line) {
  if (Slot().trace) Slot().trace->Line(line);
}

platform::DialogResult Message(const std::string& text, const std::string& caption,
                               platform::DialogButtons buttons) {
  // Traced before the window check, so the text is recorded even when Failed is returned.
  Trace("message " + caption + "|" + text);
  if (!Slot().window) return platform::DialogResult::Failed;
  return Slot().window->ShowMessage(text, caption, buttons);
}

}  // namespace services
