// The Yes and No buttons of a question panel: the difficulty's confirmation and the prologue skip. Yes sits
// at (354, 413) and No at (522, 413), 148 x 40 each, which are also their hit rectangles. The pointer chooses
// the button under it (none when it is over neither), the left and right buttons choose Yes and No, and each
// change to a button plays "CursorMove". What confirming does is the scene's own step.
#pragma once

#include <cstdint>

class CYesNoPanel {
 public:
  static constexpr int kYesX = 354, kNoX = 522, kButtonY = 413, kButtonW = 148, kButtonH = 40;
  static constexpr int ButtonX(int choice) { return choice == 0 ? kYesX : kNoX; }

  // One frame of choosing: choice becomes 0 (yes), 1 (no) or -1 (none).
  static void Choose(int32_t& choice);
};
