// A game controller plugged in while the game runs (SDL's virtual controller stands in for one): it is
// opened, its buttons and stick hold the game's keys, Start asks to leave as Escape does, and it is closed
// when unplugged.
#include <SDL.h>

#include "RenderFixture.h"
#include "platform/sdl/SdlInput.h"

namespace render_test {
namespace {

class GamepadHotPlugTest : public RenderTest {
 protected:
  // Takes every pending window event; returns the game's events among them.
  std::vector<platform::WindowEvent> Pump() {
    std::vector<platform::WindowEvent> got;
    SDL_PumpEvents();
    platform::WindowEvent e;
    for (int i = 0; i < 200; ++i) {
      if (platform_->Window().TakeEvent(e)) got.push_back(e);
      SDL_PumpEvents();
    }
    return got;
  }
  platform::sdl::SdlInput& Input() {
    return *static_cast<platform::sdl::SdlInput*>(platform_->GetBackends().input);
  }
};

TEST_F(GamepadHotPlugTest, APluggedPadHoldsTheKeysAndStartAsksToLeave) {
  namespace key = platform::key;
  // The offscreen window never has the keyboard focus, and SDL holds pads still for a program in the
  // background; here it is told not to.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ASSERT_EQ(Input().Gamepads().Count(), 0);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* pad = SDL_JoystickOpen(index);
  ASSERT_NE(pad, nullptr) << SDL_GetError();
  Pump();
  EXPECT_EQ(Input().Gamepads().Count(), 1);

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -30000);
  Pump();
  uint8_t keys[256] = {};
  Input().Gamepads().AddKeys(keys);
  EXPECT_EQ(keys[key::Z], 0x80);
  EXPECT_EQ(keys[key::Left], 0x80);
  EXPECT_EQ(keys[key::X], 0);

  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
  std::vector<platform::WindowEvent> events = Pump();
  int escapes = 0;
  for (const platform::WindowEvent& e : events) {
    escapes += e.type == platform::EventType::KeyDown && e.scancode == key::Escape;
  }
  EXPECT_EQ(escapes, 1);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
  Pump();

  SDL_JoystickClose(pad);
  SDL_JoystickDetachVirtual(index);
  Pump();
  EXPECT_EQ(Input().Gamepads().Count(), 0);
  uint8_t after[256] = {};
  Input().Gamepads().AddKeys(after);
  EXPECT_EQ(after[key::Z], 0);
}

}  // namespace
}  // namespace render_test
