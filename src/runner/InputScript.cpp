/*
 * Turns a script's text into a list of device events ordered by frame. Each line loses its
 * comment, is split into words and is checked in full before its events are appended. A press or
 * click appends two events, and the sort at the end moves the later releases to their place among
 * the other lines. The first bad line ends the parse with a message.
 */
#include "runner/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/Platform.h"

namespace runner {
namespace {

struct KeyName {
  const char* name;
  int code;
};
constexpr KeyName kKeys[] = {
    {"Left", platform::key::Left},     {"Right", platform::key::Right}, {"Up", platform::key::Up},
    {"Down", platform::key::Down},     {"Z", platform::key::Z},         {"Return", platform::key::Return},
    {"X", platform::key::X},           {"C", platform::key::C},         {"V", platform::key::V},
    {"A", platform::key::A},           {"S", platform::key::S},         {"D", platform::key::D},
    {"F", platform::key::F},           {"Q", platform::key::Q},         {"W", platform::key::W},
    {"E", platform::key::E},           {"R", platform::key::R},         {"LCtrl", platform::key::LCtrl},
    {"RCtrl", platform::key::RCtrl},   {"Escape", platform::key::Escape}, {"Delete", platform::key::Delete},
    {"PageUp", platform::key::PageUp}, {"PageDown", platform::key::PageDown}, {"H", platform::key::H},
};

// Takes a whole decimal number within lo..hi and leaves out untouched otherwise. The test of *end
// refuses trailing text such as 12x, and errno is cleared first because strtoll sets it on
// overflow but never resets it.
bool ToInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno || *end || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

// The match is exact and case-sensitive, so Z is found but z gives -1, which the parser reports as
// an unknown key.
int KeyCodeForName(const std::string& name) {
  for (const KeyName& k : kKeys) {
    if (name == k.name) return k.code;
  }
  return -1;
}

bool ParseInputScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error) {
  // On failure the events of the lines before the bad one stay in out, unsorted, so out is to be
  // used only after a true result.
  out.clear();
  std::string text;
  int lineNo = 0;
  while (std::getline(in, text)) {
    ++lineNo;
    // Cutting before the split lets a comment follow an event on the same line.
    if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;

    // Always returns false, so a branch can set the message and leave in one statement.
    auto fail = [&](const std::string& why) {
      error = "input script line " + std::to_string(lineNo) + ": " + why + ": '" + text + "'";
      return false;
    };
    long long frame = 0;
    // Half the range is the limit so that adding a hold length of up to 1000000000 to the frame
    // cannot overflow.
    if (!ToInt(w[0], 1, INT64_MAX / 2, frame)) return fail("the line must start with a frame number >= 1");
    if (w.size() < 2) return fail("missing event");
    ScriptEvent e;
    e.frame = frame;
    e.line = lineNo;
    const std::string& ev = w[1];
    const std::size_t n = w.size();

    if (ev == "key") {
      if (n != 4) return fail("expected 'F key NAME down|up'");
      e.kind = ScriptEvent::Kind::Key;
      e.code = KeyCodeForName(w[2]);
      if (e.code < 0) return fail("unknown key '" + w[2] + "'");
      if (w[3] != "down" && w[3] != "up") return fail("expected down or up");
      e.down = w[3] == "down";
      out.push_back(e);
    } else if (ev == "press") {
      if (n != 3 && n != 4) return fail("expected 'F press NAME [N]'");
      long long len = 1;
      if (n == 4 && !ToInt(w[3], 1, 1000000000, len)) return fail("the hold length must be >= 1");
      e.kind = ScriptEvent::Kind::Key;
      e.code = KeyCodeForName(w[2]);
      if (e.code < 0) return fail("unknown key '" + w[2] + "'");
      e.down = true;
      out.push_back(e);
      // The same event is reused for the release: 5 press Z 3 gives down at frame 5 and up at
      // frame 8, so the key is held for frames 5, 6 and 7.
      e.down = false;
      e.frame = frame + len;
      out.push_back(e);
    } else if (ev == "mouse") {
      long long x = 0, y = 0;
      if (n != 4 || !ToInt(w[2], -100000, 100000, x) || !ToInt(w[3], -100000, 100000, y)) {
        return fail("expected 'F mouse X Y'");
      }
      e.kind = ScriptEvent::Kind::Mouse;
      e.x = int(x);
      e.y = int(y);
      out.push_back(e);
    } else if (ev == "button" || ev == "click") {
      const bool click = ev == "click";
      if (click ? (n != 3 && n != 4) : n != 4) {
        return fail(click ? "expected 'F click left|right [N]'" : "expected 'F button left|right|middle down|up'");
      }
      e.kind = ScriptEvent::Kind::Button;
      // The middle button works with button only; a click naming it ends in the unknown button
      // message.
      if (w[2] == "left") e.code = 0;
      else if (w[2] == "right") e.code = 1;
      else if (w[2] == "middle" && !click) e.code = 2;
      else return fail("unknown button '" + w[2] + "'");
      if (click) {
        long long len = 1;
        if (n == 4 && !ToInt(w[3], 1, 1000000000, len)) return fail("the hold length must be >= 1");
        e.down = true;
        out.push_back(e);
        e.down = false;
        e.frame = frame + len;
        out.push_back(e);
      } else {
        if (w[3] != "down" && w[3] != "up") return fail("expected down or up");
        e.down = w[3] == "down";
        out.push_back(e);
      }
    } else if (ev == "wheel") {
      if (n != 3 || (w[2] != "up" && w[2] != "down")) return fail("expected 'F wheel up|down'");
      e.kind = ScriptEvent::Kind::Wheel;
      e.code = w[2] == "up" ? 1 : -1;
      out.push_back(e);
    } else if (ev == "close") {
      if (n != 2) return fail("expected 'F close'");
      e.kind = ScriptEvent::Kind::Close;
      out.push_back(e);
    } else if (ev == "answer") {
      if (n != 3) return fail("expected 'F answer yes|no|cancel'");
      e.kind = ScriptEvent::Kind::Answer;
      if (w[2] == "yes") e.code = 0;
      else if (w[2] == "no") e.code = 1;
      else if (w[2] == "cancel") e.code = 2;
      else return fail("expected yes, no or cancel");
      out.push_back(e);
    } else if (ev == "quit") {
      if (n != 2) return fail("expected 'F quit'");
      e.kind = ScriptEvent::Kind::Quit;
      out.push_back(e);
    } else {
      return fail("unknown event '" + ev + "'");
    }
  }
  // Stability matters where a release meets a new press: with 5 press Z 3 followed by 8 press Z,
  // the up at 8 must stay before the down at 8, or the second press would be lost.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

}  // namespace runner
