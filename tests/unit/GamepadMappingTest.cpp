// A game controller read as the keys the game knows: D-pad and left stick as the arrows, A/B/X/Y as Z, X, C
// and S, the shoulders as the two Ctrl keys; what the game then makes of those keys (virtual buttons, held
// counts) is the keyboard's.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/SdlGamepad.h"

namespace {

namespace key = platform::key;
using platform::sdl::AddGamepadKeys;
using platform::sdl::GamepadState;
using platform::sdl::kStickThreshold;

// Runs the mapping on a zeroed table and collects the held codes by an upward scan, so the result
// comes out in ascending order. An entry must be exactly 0x80 or 0; another value fails with its
// index, through EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<int> Held(const GamepadState& pad) {
  uint8_t keys[256] = {};
  AddGamepadKeys(pad, keys);
  std::vector<int> out;
  for (int i = 0; i < 256; ++i) {
    if (keys[i] == 0x80)
      out.push_back(i);
    else
      EXPECT_EQ(keys[i], 0) << i;
  }
  return out;
}

TEST(GamepadMappingTest, ButtonsAndDirectionsHoldTheirKeys) {
  struct Case {
    const char* name;
    GamepadState pad;
    std::vector<int> keys;
  };
  // Starts from a default pad and lets the case change just the fields it names, so a key that
  // turns up comes from that input alone.
  auto with = [](auto set) {
    GamepadState s;
    set(s);
    return s;
  };
  // The stick limit is inclusive: stickX equal to kStickThreshold holds Right, one less holds
  // nothing. -32768 is the lowest signed 16-bit value and has no positive counterpart of that
  // width.
  const Case cases[] = {
      {"nothing", GamepadState{}, {}},
      {"A", with([](GamepadState& s) { s.a = true; }), {key::Z}},
      {"B", with([](GamepadState& s) { s.b = true; }), {key::X}},
      {"X", with([](GamepadState& s) { s.x = true; }), {key::C}},
      {"Y", with([](GamepadState& s) { s.y = true; }), {key::S}},
      {"left shoulder", with([](GamepadState& s) { s.leftShoulder = true; }), {key::LCtrl}},
      {"right shoulder", with([](GamepadState& s) { s.rightShoulder = true; }), {key::RCtrl}},
      {"Start holds no key", with([](GamepadState& s) { s.start = true; }), {}},
      {"D-pad left", with([](GamepadState& s) { s.dpadLeft = true; }), {key::Left}},
      {"D-pad right", with([](GamepadState& s) { s.dpadRight = true; }), {key::Right}},
      {"D-pad up", with([](GamepadState& s) { s.dpadUp = true; }), {key::Up}},
      {"D-pad down", with([](GamepadState& s) { s.dpadDown = true; }), {key::Down}},
      {"stick left", with([](GamepadState& s) { s.stickX = -32768; }), {key::Left}},
      {"stick right at the threshold",
       with([](GamepadState& s) { s.stickX = kStickThreshold; }),
       {key::Right}},
      {"stick just short of it", with([](GamepadState& s) { s.stickX = kStickThreshold - 1; }), {}},
      {"stick drift", with([](GamepadState& s) { s.stickX = 3000, s.stickY = -3000; }), {}},
      {"stick up (y negative)", with([](GamepadState& s) { s.stickY = -20000; }), {key::Up}},
      {"stick down-right",
       with([](GamepadState& s) { s.stickX = 20000, s.stickY = 20000; }),
       {key::Right, key::Down}},
      {"A with the D-pad", with([](GamepadState& s) { s.a = s.dpadUp = true; }), {key::Z, key::Up}},
  };
  for (const Case& c : cases) {
    // The table lists keys in reading order, such as Right then Down, while Held returns them by
    // code, so a sorted copy is compared.
    std::vector<int> want = c.keys;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Held(c.pad), want) << c.name;
  }
}

// None of the pad inputs in the table above gives key A, so it stays held only if AddGamepadKeys
// leaves existing entries alone.
TEST(GamepadMappingTest, PadKeysAreAddedToTheKeyboardsNotInPlaceOfThem) {
  uint8_t keys[256] = {};
  keys[key::A] = 0x80;
  GamepadState pad;
  pad.b = true;
  AddGamepadKeys(pad, keys);
  EXPECT_EQ(keys[key::A], 0x80);
  EXPECT_EQ(keys[key::X], 0x80);
}

}  // namespace
