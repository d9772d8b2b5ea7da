/*
 * Plays key and mouse input into the scripted devices. Tap and Click press at once and queue a
 * release counted from the frame last given to BeginFrame, which carries out the releases that are
 * due. Keys change the input state and also post a window event; buttons change the input state
 * alone.
 */
#include "runner/VirtualPad.h"

#include <algorithm>

namespace runner {

void VirtualPad::BeginFrame(int64_t frame) {
  frame_ = frame;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frame <= frame) {
      if (it->key) {
        KeyUp(it->code);
      } else {
        input_->SetButton(it->code, false);
      }
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
}

void VirtualPad::KeyDown(int scancode) {
  if (input_->KeyDown(scancode)) return;
  input_->SetKey(scancode, true);
  window_->PushEvent({platform::EventType::KeyDown, scancode, 0});
}

void VirtualPad::KeyUp(int scancode) {
  if (!input_->KeyDown(scancode)) return;
  input_->SetKey(scancode, false);
  window_->PushEvent({platform::EventType::KeyUp, scancode, 0});
}

void VirtualPad::Tap(int scancode, int frames) {
  KeyDown(scancode);
  // Tapped in frame 10 with frames 1, the key goes up in BeginFrame(11); a count of 0 is raised to
  // 1.
  pending_.push_back({frame_ + std::max(1, frames), true, scancode});
}

void VirtualPad::Hold(int scancode) { KeyDown(scancode); }

void VirtualPad::Release(int scancode) {
  // Queued releases go too, or an old tap could lift the key after a later press.
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [&](const Up& u) { return u.key && u.code == scancode; }),
                 pending_.end());
  KeyUp(scancode);
}

void VirtualPad::ReleaseAll() {
  for (const Up& u : pending_) {
    if (u.key) {
      KeyUp(u.code);
    } else {
      input_->SetButton(u.code, false);
    }
  }
  pending_.clear();
  // Held keys have no queue entry, so all codes are tried; KeyUp ignores those not down.
  for (int code = 0; code < 256; ++code) KeyUp(code);
}

void VirtualPad::Point(int x, int y) { input_->SetPointer(x, y); }

void VirtualPad::Click(int button, int frames) {
  input_->SetButton(button, true);
  pending_.push_back({frame_ + std::max(1, frames), false, button});
}

}  // namespace runner
