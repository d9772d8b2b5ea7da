/*
 * Turns a raw key table into the snapshot's bit word and axes. The arrows are handled one by one
 * because they also drive the axes; the other keys go through a table of scancode and bit pairs.
 */
#include "game/InputState.h"

#include "platform/Platform.h"

namespace {
struct KeyBit {
  int scancode;
  uint32_t bit;
};
// Bits are ORed in, so two keys may share one: Z and Return both give 0x10, and releasing one
// while the other is held keeps it set.
constexpr KeyBit kKeyBits[] = {
    {platform::key::Z, 0x10},      {platform::key::Return, 0x10}, {platform::key::X, 0x20},
    {platform::key::C, 0x40},      {platform::key::V, 0x80},      {platform::key::A, 0x100},
    {platform::key::S, 0x200},     {platform::key::D, 0x400},     {platform::key::F, 0x800},
    {platform::key::Q, 0x1000},    {platform::key::W, 0x2000},    {platform::key::E, 0x4000},
    {platform::key::R, 0x8000},    {platform::key::LCtrl, 0x10000}, {platform::key::RCtrl, 0x20000},
    // Read by the story scene's reading comforts only (the backlog and hiding the text box).
    {platform::key::PageUp, CInputState::kPageUpBit}, {platform::key::PageDown, CInputState::kPageDownBit},
    {platform::key::H, CInputState::kHBit},
};
}  // namespace

// The pointer position is left alone, so it survives a keyboard reset.
void CInputState::Clear() {
  bits = 0;
  xAxis = 0.0f;
  yAxis = 0.0f;
}

void CInputState::SetFromKeys(const uint8_t keys[256]) {
  Clear();
  auto down = [&](int code) { return (keys[code] & 0x80) != 0; };
  // With opposite arrows held both bits are set but the later test wins the axis: Left and Right
  // together give bits 0x3 and xAxis 1, Up and Down give yAxis -1.
  if (down(platform::key::Left)) { bits |= 0x1; xAxis = -1.0f; }
  if (down(platform::key::Right)) { bits |= 0x2; xAxis = 1.0f; }
  if (down(platform::key::Up)) { bits |= 0x4; yAxis = 1.0f; }
  if (down(platform::key::Down)) { bits |= 0x8; yAxis = -1.0f; }
  for (const KeyBit& k : kKeyBits) {
    if (down(k.scancode)) bits |= k.bit;
  }
}
