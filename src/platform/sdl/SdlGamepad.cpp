/*
 * Keeps a list of open controllers and turns their state into held keys. Start opens the
 * subsystem, and Added and Removed then keep the list in step with hot-plugging. AddKeys polls
 * each pad into a GamepadState and passes it to AddGamepadKeys, which needs no SDL device.
 */
#include "platform/sdl/SdlGamepad.h"

#include <cstdio>

#include "platform/Platform.h"

namespace platform::sdl {

// Keys are only set, never cleared, so keyboard and pads add up in one table. The threshold is
// inclusive: a stickX of -13000 holds Left, -12999 does not.
void AddGamepadKeys(const GamepadState& pad, uint8_t keys[256]) {
  auto hold = [&](bool on, int code) {
    if (on) keys[code] = 0x80;
  };
  hold(pad.dpadLeft || pad.stickX <= -kStickThreshold, key::Left);
  hold(pad.dpadRight || pad.stickX >= kStickThreshold, key::Right);
  hold(pad.dpadUp || pad.stickY <= -kStickThreshold, key::Up);
  hold(pad.dpadDown || pad.stickY >= kStickThreshold, key::Down);
  hold(pad.a, key::Z);
  hold(pad.b, key::X);
  hold(pad.x, key::C);
  hold(pad.y, key::S);
  hold(pad.leftShoulder, key::LCtrl);
  hold(pad.rightShoulder, key::RCtrl);
}

SdlGamepad::~SdlGamepad() { Stop(); }

// Calling it again while started does nothing. A mapping file that cannot be opened is skipped
// silently; one that SDL rejects is reported, and the pads are still opened.
bool SdlGamepad::Start(const std::string& mappings) {
  if (started_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "tembrow: no game controllers (%s)\n", SDL_GetError());
    return false;
  }
  started_ = true;
  if (!mappings.empty()) {
    if (SDL_RWops* rw = SDL_RWFromFile(mappings.c_str(), "rb")) {
      if (SDL_GameControllerAddMappingsFromRW(rw, 1) < 0) {
        std::fprintf(stderr, "tembrow: %s: %s\n", mappings.c_str(), SDL_GetError());
      }
    }
  }
  // Pads present now arrive as SDL_CONTROLLERDEVICEADDED events too; Added ignores one already open.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Added(i);
  return true;
}

// Pads are closed before their subsystem goes. Clearing started_ makes a second call harmless, as
// when the destructor follows an explicit Stop, and lets Start run again.
void SdlGamepad::Stop() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

void SdlGamepad::Added(int deviceIndex) {
  if (!started_ || !SDL_IsGameController(deviceIndex)) return;
  // A device index shifts as pads come and go, so pads are compared by instance id, which stays
  // with a pad while it is connected.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : pads_) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;
  }
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(pad);
}

// An id that matches no open pad is ignored, as for a device that Added turned down.
void SdlGamepad::Removed(int instanceId) {
  for (size_t i = 0; i < pads_.size(); ++i) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[i])) == instanceId) {
      SDL_GameControllerClose(pads_[i]);
      pads_.erase(pads_.begin() + long(i));
      return;
    }
  }
}

void SdlGamepad::AddKeys(uint8_t keys[256]) const {
  for (SDL_GameController* pad : pads_) {
    auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    // Each pad starts from a fresh state, so a pad at rest does not release what another one
    // holds.
    GamepadState s;
    s.dpadLeft = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    s.dpadRight = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    s.dpadUp = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    s.dpadDown = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    s.a = button(SDL_CONTROLLER_BUTTON_A);
    s.b = button(SDL_CONTROLLER_BUTTON_B);
    s.x = button(SDL_CONTROLLER_BUTTON_X);
    s.y = button(SDL_CONTROLLER_BUTTON_Y);
    s.leftShoulder = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    s.rightShoulder = button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    s.stickX = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    s.stickY = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    AddGamepadKeys(s, keys);
  }
}

}  // namespace platform::sdl
