// The per-frame snapshot of the keyboard and mouse: key and button bits, the two axes and the pointer.
#pragma once

#include <cstdint>

#include "app/Singleton.h"

class CInputState : public Singleton<CInputState> {
 public:
  // Key bits: arrows 0x1-0x8 (they also set the axes), Z/Enter 0x10, X 0x20, C 0x40, V 0x80, A 0x100,
  // S 0x200, D 0x400, F 0x800, Q 0x1000, W 0x2000, E 0x4000, R 0x8000, left Ctrl 0x10000, right Ctrl
  // 0x20000. The mouse adds left 0x1, right 0x2, middle 0x4 into the same word.
  // Keys beyond the game's own table, for the story scene's reading comforts; no virtual button reads them.
  static constexpr uint32_t kPageUpBit = 0x40000, kPageDownBit = 0x80000, kHBit = 0x100000;
  static constexpr uint32_t kMiddleBit = 0x4;  // shared with Up: the middle button when the y axis is 0
  uint32_t bits = 0;
  float xAxis = 0.0f;  // -1 Left, +1 Right
  float yAxis = 0.0f;  // +1 Up, -1 Down
  int pointerX = 0;
  int pointerY = 0;

  // Sets bits and axes from a 256-byte key table (0x80 = down); Left, Right, Up, Down in that order.
  void SetFromKeys(const uint8_t keys[256]);
  void Clear();
};
