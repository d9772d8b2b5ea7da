/*
 * Runs a yes/no question in three phases held in one state record: Action fades in, takes the
 * choice, then fades out and requests the next scene. Draw reads the same fade and choice, so both
 * stay valid in each phase.
 */
#include "scenes/PrologueSkipScene.h"

#include "game/GameManager.h"
#include "scenes/ui/YesNoPanel.h"

namespace {
constexpr const char* kMusic = "DATA/Sound/Title.wav";
constexpr uint32_t kColourKey = 0xFF00FF00;

CGameManager& Gm() { return *CGameManager::Instance(); }
}  // namespace

CPrologueSkipScene::CPrologueSkipScene(int32_t /*argument: not used*/) { Construct(); }

CPrologueSkipScene::~CPrologueSkipScene() {
  CSprite::ReleaseTexture(background_);
  CSprite::ReleaseTexture(box_);
}

void CPrologueSkipScene::LoadScene() {
  Gm().RefreshSettings();
  sprite_.LoadTexture("DATA/Sprite/fead.bxa", 1024, 768, background_, kColourKey);
  sprite_.LoadTexture("DATA/Sprite/SkipPrologue.pxa", 384, 234, box_, kColourKey);
  music_.StartMusic(kMusic);
  s_ = PrologueSkipState{};
}

void CPrologueSkipScene::Action() {
  CGameManager& gm = Gm();
  music_.KeepMusicLooping();
  if (s_.phase == 1) {
    // Starts at 255 and loses 10 a frame: 5 is left after 25 frames, and the 26th gives -5,
    // clamped to 0.
    s_.fade -= 10;
    if (s_.fade < 5) {
      s_.fade = 0;
      s_.phase = 2;
    }
  } else if (s_.phase == 2) {
    // Runs before the button test, and in this phase only, so the choice cannot change during the
    // fade out.
    CYesNoPanel::Choose(s_.confirmChoice);
    // There is no way back: only a choice leaves.
    if ((gm.IsButtonPressed(0) || gm.IsMouseClicked(0)) && s_.confirmChoice != -1) {
      gm.PlaySound("CursorEnter");
      s_.phase = 0;
    }
  } else if (s_.phase == 0) {
    // From 0, the 51st frame reaches 255 and the 52nd passes 256, so the screen is fully covered
    // before the scene request.
    s_.fade += 5;
    if (s_.fade >= 256) {
      s_.fade = 255;
      if (s_.confirmChoice == 0) {
        // The prologue's stories count as played, and the player holds what it would have given.
        gm.SetFlag(0, 1);
        gm.SetFlag(8, 1);
        gm.SetStockSlot(0, 1);
        gm.RequestScene(11, 0);
      } else {
        gm.RequestScene(8, 0);
      }
    }
  }
  EndAction();
}

void CPrologueSkipScene::Draw() {
  CGameManager& gm = Gm();
  SpriteRecord r;
  r.srcRight = 1024;
  r.srcBottom = 768;
  sprite_.DrawSprite(&background_, r);
  r = SpriteRecord{};
  r.srcRight = 384;
  // Only the top 194 of the sheet's 234 rows are the box, centred on 1024x768; the other 40 hold
  // the button cells.
  r.srcBottom = 194;
  r.x = 320;
  r.y = 287;
  sprite_.DrawSprite(&box_, r);
  if (s_.confirmChoice >= 0) {
    // Button cells sit side by side under the box, column = choice.
    const float c = static_cast<float>(s_.confirmChoice);
    sprite_.DrawSprite(
        &box_, SpriteCell(CYesNoPanel::kButtonW * c, 194, CYesNoPanel::kButtonW, 40,
                          static_cast<float>(CYesNoPanel::ButtonX(s_.confirmChoice)), CYesNoPanel::kButtonY));
  }
  // Drawn last so the fade covers the box and button too.
  gm.SetFadeLevel(s_.fade);
  gm.DrawFade();
}
