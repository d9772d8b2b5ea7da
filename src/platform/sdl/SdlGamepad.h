// Game controllers through SDL's game controller API (its mapping database names every pad's buttons the
// same way), opened as they are plugged in and closed as they go. Their state reads as the keys the game
// already knows, so the scenes see a pad exactly as the keyboard, held-key repeats included:
//   D-pad and left stick: the arrow keys      A: Z (confirm)      B: X (cancel)
//   X: C (the town map: load)      Y: S (the sale day: speed)      shoulders: left and right Ctrl (held,
//   they skip story text)      Start: Escape (the exit confirmation, a key press of its own)
// V, which some layouts would give a face button, is read by no screen, so no button is spent on it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

// One pad's state as the mapping reads it.
struct GamepadState {
  bool dpadLeft = false, dpadRight = false, dpadUp = false, dpadDown = false;
  bool a = false, b = false, x = false, y = false, start = false;
  bool leftShoulder = false, rightShoulder = false;
  int stickX = 0, stickY = 0;  // left stick, -32768..32767, y down positive
};

// A stick past this much of its travel counts as a direction (about 40 %, clear of a worn stick's drift).
constexpr int kStickThreshold = 13000;

// ORs the keys the pad holds into a 256-byte key table by scan code (0x80 = down). Start is not a held key:
// it is an event (see StartPressed).
void AddGamepadKeys(const GamepadState& pad, uint8_t keys[256]);

class SdlGamepad {
 public:
  ~SdlGamepad();
  // Starts SDL's controller subsystem and opens every pad present; `mappings` names an extra mapping file
  // added first when it exists. False (no pads, no error) when the subsystem cannot start.
  bool Start(const std::string& mappings);
  void Stop();
  // Hot-plug: a device index from SDL_CONTROLLERDEVICEADDED, an instance id from ..._REMOVED.
  void Added(int deviceIndex);
  void Removed(int instanceId);
  // ORs every open pad's keys into the table.
  void AddKeys(uint8_t keys[256]) const;
  int Count() const { return int(pads_.size()); }
  // True for a Start press of an open pad (the event's button and instance id).
  static bool StartPressed(const SDL_ControllerButtonEvent& e) {
    return e.button == SDL_CONTROLLER_BUTTON_START && e.state == SDL_PRESSED;
  }

 private:
  bool started_ = false;
  std::vector<SDL_GameController*> pads_;
};

}  // namespace platform::sdl
