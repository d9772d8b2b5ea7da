// The autoplayer's hands: key taps and holds, pointer moves and clicks, put on the scripted input devices
// frame by frame exactly as an input script would put them (an event for frame F reaches the devices before
// frame F polls them).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessWindow.h"

namespace runner {

class VirtualPad {
 public:
  VirtualPad(platform::headless::HeadlessWindow* window, platform::headless::HeadlessInput* input)
      : window_(window), input_(input) {}

  // Before frame `frame`: releases what is due, then the caller may add new input for this frame.
  void BeginFrame(int64_t frame);
  // A key down now and up `frames` frames later (a press the game sees as pressed, then held).
  void Tap(int scancode, int frames = 1);
  // A key held down until Release (walking, repeats).
  void Hold(int scancode);
  void Release(int scancode);
  void ReleaseAll();
  // The pointer at (x, y); a click of button 0 (left) or 1 (right) where the pointer is.
  void Point(int x, int y);
  void Click(int button, int frames = 1);
  bool Busy() const { return !pending_.empty(); }

 private:
  struct Up {
    int64_t frame;
    bool key;  // a key, else a mouse button
    int code;
  };
  void KeyDown(int scancode);
  void KeyUp(int scancode);

  platform::headless::HeadlessWindow* window_;
  platform::headless::HeadlessInput* input_;
  int64_t frame_ = 0;
  std::vector<Up> pending_;
};

}  // namespace runner
