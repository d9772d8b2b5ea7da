/*
 * Each frame the pointer is read first and the left and right buttons second, so a button press
 * wins over the pointer.
 */
#include "scenes/ui/YesNoPanel.h"

#include "game/GameManager.h"

void CYesNoPanel::Choose(int32_t& choice) {
  CGameManager& gm = *CGameManager::Instance();
  // A resting pointer is ignored; otherwise it would undo a choice made with the buttons on the
  // next frame.
  if (gm.PointerMoved()) {
    int hit = -1;
    if (gm.PointerIn(kYesX, kButtonY, kButtonW, kButtonH)) {
      hit = 0;
    } else if (gm.PointerIn(kNoX, kButtonY, kButtonW, kButtonH)) {
      hit = 1;
    }
    if (hit != -1 && hit != choice) gm.PlaySoundOverlapped("CursorMove");
    choice = hit;
  }
  if (gm.IsButtonPressed(4) && choice != 0) {
    choice = 0;
    gm.PlaySoundOverlapped("CursorMove");
  } else if (gm.IsButtonPressed(5) && choice != 1) {
    choice = 1;
    gm.PlaySoundOverlapped("CursorMove");
  }
}
