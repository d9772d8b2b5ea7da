// The four headless back ends bundled, ready to install.
#pragma once

#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/HeadlessRender.h"
#include "platform/headless/HeadlessWindow.h"

namespace platform::headless {

// Bundles back ends that share one clock: audio measures playback by the window's time.
// GetBackends hands out pointers into this object, so it must outlive their use.
struct HeadlessPlatform {
  HeadlessWindow window;
  HeadlessInput input;
  HeadlessRender render;
  HeadlessAudio audio{&window};

  Backends GetBackends(ITraceSink* trace = nullptr) {
    Backends b;
    b.window = &window;
    b.render = &render;
    b.audio = &audio;
    b.input = &input;
    b.trace = trace;
    return b;
  }
};

}  // namespace platform::headless
