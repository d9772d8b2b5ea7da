/*
 * Lets the player pick a difficulty and confirm it, with all progress kept in one DifficultyState.
 * Action drives the phases and hands the open list to RunChoice, or the open question to
 * CYesNoPanel. Leaving sets next and phase 0, and the scene change is requested when the fade-out
 * ends. Draw and the pointer test both take the option positions from OptionCount and OptionY.
 */
#include "scenes/DifficultyScene.h"

#include "game/GameManager.h"
#include "save/SaveBlock.h"
#include "scenes/ui/YesNoPanel.h"

namespace {
constexpr const char* kMusic = "DATA/Sound/Title.wav";
constexpr const char* kBackgroundFile = "DATA/Sprite/tb_map_04.pxa";
constexpr const char* kPartsFile = "DATA/Sprite/DifficultyParts.pxa";
constexpr uint32_t kColourKey = 0xFF00FF00;

// Cells of DifficultyParts.pxa (968 x 448): left, top, width, height.
struct Cell {
  int x, y, w, h;
};
constexpr Cell kTitlePlate = {0, 0, 392, 48};
constexpr Cell kOptionFrame = {0, 48, 480, 72};
constexpr Cell kOptionHighlight = {480, 48, 480, 72};
constexpr Cell kName0 = {0, 120, 200, 48};  // the name of option i one row of 48 further down
constexpr Cell kHintPlate = {200, 120, 576, 80};
constexpr Cell kDialogBox = {200, 200, 384, 194};
constexpr Cell kAnswerHighlight = {584, 200, 148, 40};

CGameManager& Gm() { return *CGameManager::Instance(); }

SpriteRecord At(const Cell& c, float x, float y) {
  return SpriteCell(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                    static_cast<float>(c.h), x, y);
}
Cell NameCell(int option) { return {kName0.x, kName0.y + kName0.h * option, kName0.w, kName0.h}; }
}  // namespace

CDifficultyScene::CDifficultyScene(int32_t /*argument: not used*/) { Construct(); }

CDifficultyScene::~CDifficultyScene() {
  CSprite::ReleaseTexture(background_);
  CSprite::ReleaseTexture(parts_);
}

int CDifficultyScene::OptionCount() { return Gm().Settings()[setting::ClearLevel] == 2 ? 4 : 3; }

// Four options start higher and sit closer together: tops at 146, 258, 370 and 482, against 168,
// 292 and 416 for three.
int CDifficultyScene::OptionY(int option, int count) {
  return count == 4 ? 146 + 112 * option : 168 + 124 * option;
}

void CDifficultyScene::LoadScene() {
  CGameManager& gm = Gm();
  gm.RefreshSettings();
  sprite_.LoadTexture(kBackgroundFile, 1024, 768, background_, kColourKey);
  sprite_.LoadTexture(kPartsFile, 968, 448, parts_, kColourKey);
  music_.StartMusic(kMusic);
  // Resets the choice, the question and the fade together, so a reload begins again at the
  // fade-in.
  s_ = DifficultyState{};
}

void CDifficultyScene::Action() {
  CGameManager& gm = Gm();
  music_.KeepMusicLooping();
  if (s_.phase == 1) {
    s_.fade -= 3;
    if (s_.fade < 5) {
      s_.fade = 0;
      s_.phase = 2;
    }
  } else if (s_.phase == 0) {
    s_.fade += 2;
    // From 0 in steps of 2, the fade passes 255 on the 128th call, and only then is next acted on.
    if (s_.fade >= 256) {
      s_.fade = 255;
      if (s_.next == 1) {
        gm.RequestScene(1, 0);
      } else if (s_.next == 8) {
        // The game state is untouched until here: a new game at the chosen level.
        gm.StartNewGame();
        // Options 0 to 3 become difficulties -1 to 2. selected is not -1 here, because the
        // question opens only with an option selected and the list is frozen while it is open.
        gm.SetDifficulty(s_.selected - 1);
        gm.RequestScene(gm.Settings()[setting::ClearLevel] != 0 ? 14 : 8, 0);
      }
    }
  } else if (s_.phase == 2) {
    // With the question open, RunChoice does not run, so pointer and arrows cannot change the
    // option being confirmed.
    if (s_.confirmOpen) {
      CYesNoPanel::Choose(s_.confirmChoice);
    } else {
      RunChoice();
    }
    // Confirm is tested before cancel, so it wins when both arrive in the same call.
    const bool confirm = gm.IsButtonPressed(0) || gm.IsMouseClicked(0);
    if (confirm) {
      if (s_.confirmOpen) {
        // With confirmChoice at -1 neither branch applies, and the question stays open without a
        // sound.
        if (s_.confirmChoice == 0) {
          gm.PlaySound("CursorEnter");
          s_.phase = 0;
          s_.next = 8;
        } else if (s_.confirmChoice == 1) {
          gm.PlaySound("Cancel");
          s_.confirmOpen = 0;
        }
      } else if (s_.selected != -1) {
        s_.confirmOpen = 1;
        // The button opens the question with yes already chosen. A mouse click opens it with no
        // answer chosen, so the pointer still has to pick one.
        s_.confirmChoice = gm.IsButtonPressed(0) ? 0 : -1;
        gm.PlaySound("CursorEnter");
      }
    } else if (gm.IsButtonPressed(1) || gm.IsMouseClicked(1)) {
      gm.PlaySound("Cancel");
      // Cancel goes back one level at a time: first it closes the question, and with none open it
      // leaves for the title.
      if (s_.confirmOpen) {
        s_.confirmOpen = 0;
      } else {
        s_.phase = 0;
        s_.next = 1;
      }
    }
  }
  EndAction();
}

void CDifficultyScene::RunChoice() {
  CGameManager& gm = Gm();
  const int count = OptionCount();
  // The pointer counts only when it has moved, so a resting mouse does not undo a choice made with
  // the arrows. Moving it off every option clears the selection.
  if (gm.PointerMoved()) {
    int hit = -1;
    for (int i = 0; i < count; ++i) {
      // This rectangle equals the frame that Draw places at x 272 with the size of kOptionFrame,
      // so the two have to change together.
      if (gm.PointerIn(272, OptionY(i, count), 480, 72)) {
        hit = i;
        break;
      }
    }
    if (hit != -1 && hit != s_.selected) gm.PlaySoundOverlapped("CursorMove");
    s_.selected = hit;
  }
  // With nothing selected, an arrow held since the previous frame selects the first option.
  if (s_.selected == -1) {
    if ((gm.IsButtonPressed(2) && gm.IsButtonDown(2)) || (gm.IsButtonPressed(3) && gm.IsButtonDown(3))) {
      s_.selected = 0;
      gm.PlaySoundOverlapped("CursorMove");
    }
  } else if (gm.IsButtonPressed(2)) {
    // The selection stops at both ends of the list and does not wrap around.
    if (s_.selected > 0) {
      --s_.selected;
      gm.PlaySoundOverlapped("CursorMove");
    }
  } else if (gm.IsButtonPressed(3)) {
    if (s_.selected < count - 1) {
      ++s_.selected;
      gm.PlaySoundOverlapped("CursorMove");
    }
  }
}

void CDifficultyScene::Draw() {
  CGameManager& gm = Gm();
  SpriteRecord full;
  full.srcRight = 1024;
  full.srcBottom = 768;
  sprite_.DrawSprite(&background_, full);
  sprite_.DrawSprite(&parts_, At(kTitlePlate, 316, 51));
  const int count = OptionCount();
  for (int i = 0; i < count; ++i) {
    const float y = static_cast<float>(OptionY(i, count));
    sprite_.DrawSprite(&parts_, At(kOptionFrame, 272, y));
    sprite_.DrawSprite(&parts_, At(NameCell(i), 412, y + 13));
    if (i == s_.selected) sprite_.DrawSprite(&parts_, At(kOptionHighlight, 272, y - 1));
  }
  sprite_.DrawSprite(&parts_, At(kHintPlate, 222, 592));
  if (s_.confirmOpen) {
    sprite_.DrawSprite(&parts_, At(kDialogBox, 320, 287));
    if (s_.selected >= 0) sprite_.DrawSprite(&parts_, At(NameCell(s_.selected), 413, 335));
    // With no answer chosen there is no highlight, and ButtonX is not asked for the position of
    // -1.
    if (s_.confirmChoice == 0 || s_.confirmChoice == 1) {
      sprite_.DrawSprite(&parts_,
                         At(kAnswerHighlight, static_cast<float>(CYesNoPanel::ButtonX(s_.confirmChoice)),
                            CYesNoPanel::kButtonY));
    }
  }
  // The fade is drawn last so that it covers the list and the question alike.
  gm.SetFadeLevel(s_.fade);
  gm.DrawFade();
}
