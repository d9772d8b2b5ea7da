// The "return to town?" question of the town places (the wholesaler, the guild and the quest office): a
// panel of DATA/Sprite/ReturnTown.pxa with a Yes and a No button. The pointer chooses the button under it
// (none when it is over neither), the left and right keys choose Yes and No; confirm acts on the choice, and
// Yes ends the visit, which uses up one part of the day.
//
// A scene keeps one CLeaveQuestion, opens it from its main page's cancel input (AskFromCancelKey for the
// cancel button, AskFromRightClick for the right mouse button), runs Step while it is open instead of its
// own input, and calls Draw near the end of its drawing. An on-screen button that stands for the cancel
// button opens the question with AskFromCancelKey and, while the question is open, closes it with Dismiss:
// exactly what the cancel button does there.
#pragma once

#include <cstdint>

#include "gfx/TextureLoader.h"
#include "scenes/ui/YesNoPanel.h"

class CSprite;

class CLeaveQuestion {
 public:
  // Screen rectangles: the panel, and the Yes and No buttons on it.
  static constexpr int kPanelX = 320, kPanelY = 300, kPanelW = 384, kPanelH = 154;
  // The buttons are CYesNoPanel's, which also does the choosing.
  static constexpr int kYesX = CYesNoPanel::kYesX, kNoX = CYesNoPanel::kNoX, kAnswerY = CYesNoPanel::kButtonY,
                       kAnswerW = CYesNoPanel::kButtonW, kAnswerH = CYesNoPanel::kButtonH;

  // Opens the question as the cancel button does: "Cancel" plays and No is chosen.
  void AskFromCancelKey();
  // Opens the question as the right mouse button does: "Cancel" plays and nothing is chosen.
  void AskFromRightClick();
  // Closes the question as the cancel button does while it is open: "Cancel" plays, the visit goes on.
  void Dismiss();

  // One frame of the open question. Returns true when Yes was confirmed (the caller starts leaving).
  bool Step();
  // The panel with the chosen button lit, when the question is open.
  void Draw(CSprite& sprite, const TextureRecord& returnTownSheet) const;

  // The end of a town visit, after the fade-out: one part of the day passes; past night the day change runs
  // and the town map opens on the new day.
  static void LeaveToTown();

  uint8_t open = 0;
  int32_t choice = -1;  // 0 yes, 1 no, -1 none
};
