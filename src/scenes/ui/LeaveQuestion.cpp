/*
 * An Ask call sets `open` and a starting choice, Step then runs once a frame until it returns true
 * or `open` falls to 0, and LeaveToTown moves the time on and requests the next scene.
 */
#include "scenes/ui/LeaveQuestion.h"

#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"
#include "scenes/ui/YesNoPanel.h"

void CLeaveQuestion::AskFromCancelKey() {
  CGameManager::Instance()->PlaySound("Cancel");
  open = 1;
  choice = 1;
}

void CLeaveQuestion::AskFromRightClick() {
  CGameManager::Instance()->PlaySound("Cancel");
  open = 1;
  choice = -1;
}

void CLeaveQuestion::Dismiss() {
  if (!open) return;
  CGameManager::Instance()->PlaySound("Cancel");
  open = 0;
}

bool CLeaveQuestion::Step() {
  CGameManager* gm = CGameManager::Instance();
  CYesNoPanel::Choose(choice);
  // Confirm is tested before cancel. With choice -1 (pointer on neither button, no key used) it
  // does nothing and the question stays open.
  if (gm->IsButtonPressed(0) || gm->IsMouseClicked(0)) {
    if (choice == 0) {
      gm->PlaySound("CursorEnter");
      open = 0;
      return true;
    }
    if (choice == 1) {
      gm->PlaySound("Cancel");
      open = 0;
    }
    return false;
  }
  if (gm->IsMouseClicked(1) || gm->IsButtonPressed(1)) Dismiss();
  return false;
}

void CLeaveQuestion::Draw(CSprite& sprite, const TextureRecord& sheet) const {
  if (!open) return;
  // The lit buttons sit below the panel in the sheet: Yes at (0, 154), No at (148, 154).
  sprite.DrawSprite(&sheet, SpriteCell(0, 0, kPanelW, kPanelH, kPanelX, kPanelY), true);
  if (choice == 0) sprite.DrawSprite(&sheet, SpriteCell(0, kPanelH, kAnswerW, kAnswerH, kYesX, kAnswerY), true);
  if (choice == 1)
    sprite.DrawSprite(&sheet, SpriteCell(kAnswerW, kPanelH, kAnswerW, kAnswerH, kNoX, kAnswerY), true);
}

void CLeaveQuestion::LeaveToTown() {
  CGameManager* gm = CGameManager::Instance();
  gm->AdvanceTimeSlot();
  // A part of the day that reads 0 after the step has wrapped: the day change runs before the
  // request, and the scene gets argument 1 instead of 0.
  if (gm->Slot(slot::TimeOfDay) == 0) {
    gm->AdvanceDay();
    gm->RequestScene(3, 1);
  } else {
    gm->RequestScene(3, 0);
  }
}
