/*
 * Runs the title screen as a small state machine: Action advances s_ by one step per call, and
 * Draw paints whatever s_ then holds. While phase is 2, RunIntro passes control on to the quit
 * panel or the menu once the logo and the slide are finished. Neither of those changes the scene
 * itself: they set destination and phase 0, and RunLeaving acts on them when the screen is black.
 * All durations are counted in calls of Action, not in clock time.
 */
#include "scenes/TitleScene.h"

#include "app/Application.h"
#include "game/GameManager.h"
#include "save/SaveBlock.h"

namespace {
constexpr const char* kMusic = "DATA/Sound/Title.wav";
constexpr uint32_t kColourKey = 0xFF00FF00;
constexpr float kDegreesToRadians = 0.017453292f;

// Hit rectangles (x, y, width, height).
constexpr int kYesRect[4] = {368, 408, 128, 48};
constexpr int kNoRect[4] = {528, 408, 128, 48};
// Draw centres the 280x96 plate on (212, 380 + 76 * item), so its corner lies at (72, 332 + 76 *
// item): item 1 covers y 408 to 504. Keep both formulas in step.
int PlateTop(int item) { return 332 + 76 * item; }

CGameManager& Gm() { return *CGameManager::Instance(); }
// A button still held from an earlier frame counts too, so inputWait is set whenever the quit
// panel opens or closes.
bool ConfirmDown() { return Gm().IsButtonDown(0) || Gm().IsMouseClicked(0); }
}  // namespace

CTitleScene::CTitleScene(int32_t /*argument: not used*/) { Construct(); }

CTitleScene::~CTitleScene() {
  // The records were loaded straight through sprite_, without a CSceneTextures to release them, so
  // the scene does it here.
  CSprite::ReleaseTexture(backgroundTexture_);
  CSprite::ReleaseTexture(partsTexture_);
}

void CTitleScene::LoadScene() {
  CGameManager& gm = Gm();
  gm.RefreshSettings();
  background_ = SpriteRecord{};
  background_.srcRight = 1024;
  background_.srcBottom = 768;
  parts_ = background_;
  sprite_.LoadTextures({{"DATA/Sprite/title.bxa", 1024, 768, &backgroundTexture_, kColourKey},
                        {"DATA/Sprite/TitleParts.pxa", 1024, 1024, &partsTexture_, kColourKey}});
  music_.StartMusic(kMusic);
  // The title music counts as heard from the first visit on.
  if (gm.Settings()[setting::MusicHeard + 0] == 0) {
    gm.MarkMusicHeard(0);
    gm.WriteSettings();
  }
  s_ = TitleState{};
  gm.ForcePointerMoved();
}

// Folds the swing value into a rocking motion: 12 gives 12, 20 gives 10, -5 gives -5, so the angle
// peaks at 15 and falls again. The cast drops the fraction.
int CTitleScene::SwingDegrees(float swing) {
  return swing > 15.0f ? static_cast<int>(30.0f - swing) : static_cast<int>(swing);
}

void CTitleScene::ResetSwing() {
  s_.swing = 0.0f;
  s_.swingFrames = 0;
}

void CTitleScene::Action() {
  music_.KeepMusicLooping();
  switch (s_.phase) {
    case 1:
      ++s_.fadeInFrames;
      // After 30 black frames the fade takes 51 steps of 5 from 255 to 0, so phase 2 starts after
      // frame 81.
      if (s_.fadeInFrames > 30) {
        s_.fade -= 5;
        if (s_.fade < 5) {
          s_.fade = 0;
          s_.phase = 2;
        }
      }
      break;
    case 2:
      RunIntro();
      break;
    case 0:
      RunLeaving();
      break;
    default:
      break;
  }
  EndAction();
}

void CTitleScene::RunIntro() {
  CGameManager& gm = Gm();
  ++s_.introFrames;
  if (s_.introFrames < 200) {
    // The logo falls and bounces on its resting line; a confirm ends the drop at once.
    s_.logoVelocity += 0.5f;
    s_.logoY += s_.logoVelocity;
    // Clamped before the bounce, so the logo never shows below its line. The first impact comes on
    // frame 38 at speed 19 and sends it back up at 13.3.
    if (s_.logoY > 59.0f) {
      s_.logoY = 59.0f;
      s_.logoVelocity *= -0.7f;
    }
    if (ConfirmDown()) {
      s_.introFrames = 200;
      gm.PlaySound("CursorEnter");
    }
  } else if (s_.menuSlide[4] > 0) {
    // One slide entry moves per frame, entry 0 first (it only delays the items).
    s_.logoY = 59.0f;
    // Each entry needs 11 frames (868 / 80, rounded up), 55 for all five. Entry 4 is the last to
    // reach 0, so testing it alone tells whether the slide is over.
    for (int32_t& slide : s_.menuSlide) {
      if (slide > 0) {
        slide -= 80;
        if (slide < 0) slide = 0;
        break;
      }
    }
    if (ConfirmDown()) {
      for (int32_t& slide : s_.menuSlide) slide = 0;
    }
  } else if (s_.confirmOpen) {
    RunQuitPanel();
  } else {
    RunMenu();
  }
}

void CTitleScene::RunQuitPanel() {
  CGameManager& gm = Gm();
  // Runs before the wait check, so the highlight follows the mouse during the wait. With the
  // pointer still, a choice made by key stays.
  if (gm.PointerMoved()) {
    int choice = -1;
    if (gm.PointerIn(kYesRect[0], kYesRect[1], kYesRect[2], kYesRect[3])) {
      choice = 0;
    } else if (gm.PointerIn(kNoRect[0], kNoRect[1], kNoRect[2], kNoRect[3])) {
      choice = 1;
    }
    if (choice != -1 && choice != s_.confirmChoice) gm.PlaySoundOverlapped("CursorMove");
    s_.confirmChoice = choice;
  }
  if (s_.inputWait > 0) {
    --s_.inputWait;
    return;
  }
  if (gm.IsButtonDown(4) || gm.IsButtonDown(5)) {
    // With nothing chosen yet, the first arrow press lands on yes.
    s_.confirmChoice = s_.confirmChoice == 0 ? 1 : 0;
    s_.inputWait = 10;
    gm.PlaySoundOverlapped("CursorMove");
  }
  if (s_.confirmChoice != -1 && ConfirmDown()) {
    if (s_.confirmChoice == 0) {
      // The panel stays on screen while the scene fades out.
      s_.destination = 17;
      s_.phase = 0;
      // Starting at 60 skips the hop and the slower part of the fade: black comes after 52 frames
      // instead of 65.
      s_.leaveFrames = 60;
      gm.PlaySound("CursorEnter");
    } else {
      s_.confirmOpen = false;
      // RunMenu takes off two per frame while no arrow is held, so this lasts 10 frames and gives
      // time to let go of the confirm button.
      s_.inputWait = 20;
      gm.PlaySound("Cancel");
      gm.ForcePointerMoved();
    }
  }
  if (gm.IsMouseClicked(1)) {
    s_.confirmOpen = false;
    s_.inputWait = 20;
    gm.PlaySound("Cancel");
    gm.ForcePointerMoved();
  }
}

void CTitleScene::RunMenu() {
  CGameManager& gm = Gm();
  s_.hopOffset = 0.0f;
  s_.leaveFrames = 0;

  // The highlighted item rocks for 40 frames after it was chosen.
  ++s_.swingFrames;
  if (s_.swingFrames >= 40) {
    s_.swing = 0.0f;
  } else {
    // The step shrinks from 2.95 to 1.05 over the 39 frames. Passing 30 wraps the value by 41, for
    // example 32.1 to -8.9 on frame 12, which tips the item to the other side.
    s_.swing = s_.swing + 3.0f - static_cast<float>(s_.swingFrames) * 0.05f;
    if (s_.swing > 30.0f) {
      s_.swing -= 41.0f;
    } else if (s_.swing < -10.0f) {
      s_.swing += 41.0f;
    }
  }

  if (gm.PointerMoved()) {
    int hit = -1;
    for (int i = 1; i <= 4; ++i) {
      // Plates are 96 high but only 76 apart, so neighbours overlap by 20 pixels; the loop stops
      // at the first hit and the upper item wins there.
      if (gm.PointerIn(72, PlateTop(i), 280, 96)) {
        hit = i;
        break;
      }
    }
    if (hit == -1) {
      s_.selected = -1;
      ResetSwing();
    } else if (hit != s_.selected) {
      gm.PlaySoundOverlapped("CursorMove");
      ResetSwing();
      s_.selected = hit;
    }
  }

  if (s_.inputWait > 0) {
    // The wait runs out twice as fast while no arrow is held.
    --s_.inputWait;
    if (!gm.IsButtonDown(2) && !gm.IsButtonDown(3)) --s_.inputWait;
    return;
  }

  const bool up = gm.IsButtonDown(2);
  const bool down = gm.IsButtonDown(3);
  if ((up || down) && s_.selected == -1) {
    s_.selected = 1;
    s_.inputWait = 10;
    ResetSwing();
  } else if (down || up) {
    if (down) {
      s_.selected = s_.selected + 1 > 4 ? 1 : s_.selected + 1;
    } else {
      s_.selected = s_.selected - 1 < 1 ? 4 : s_.selected - 1;
    }
    // A held arrow moves on again on the 11th frame; once released, the wait is over after 5.
    s_.inputWait = 10;
    ResetSwing();
    gm.PlaySoundOverlapped("CursorMove");
  }

  if (s_.selected >= 1 && ConfirmDown()) {
    gm.PlaySound("CursorEnter");
    switch (s_.selected) {
      case 1:
      case 2:
      case 3:
        // These are codes for RunLeaving, not scene numbers throughout: 3 leads to scene 12.
        s_.destination = s_.selected == 1 ? 3 : s_.selected == 2 ? 7 : 2;
        s_.phase = 0;
        s_.swing = 0.0f;
        break;
      case 4:
        s_.confirmChoice = -1;
        s_.confirmOpen = true;
        s_.inputWait = 10;
        gm.ForcePointerMoved();
        s_.swing = 0.0f;
        // Already at the limit, so the item does not start rocking again when the panel is closed.
        s_.swingFrames = 40;
        break;
      default:
        break;
    }
  }
}

void CTitleScene::RunLeaving() {
  CGameManager& gm = Gm();
  ++s_.leaveFrames;
  // Up 2 pixels a frame to -20 at frame 10, then back down to 0 at frame 20, while the fade starts
  // slowly.
  if (s_.leaveFrames < 10) {
    s_.hopOffset = -2.0f * static_cast<float>(s_.leaveFrames);
  } else if (s_.leaveFrames < 20) {
    s_.hopOffset = -2.0f * static_cast<float>(20 - s_.leaveFrames);
    s_.fade += 3;
  } else {
    s_.hopOffset = 0.0f;
    s_.fade += 5;
  }
  // 255 is not enough to pass: the fade goes 30, 35 and so on to 255, then 260, and is cut back to
  // 255 for drawing.
  if (s_.fade < 256) return;
  s_.fade = 255;
  switch (s_.destination) {
    case 2:
      gm.RequestScene(2, 0);
      break;
    case 3:
      gm.RequestScene(12, 0);
      break;
    case 7:
      gm.RequestScene(7, 0);
      break;
    case 17:
      app::PostQuit();
      break;
    default:
      break;
  }
}

void CTitleScene::Draw() {
  CGameManager& gm = Gm();
  sprite_.DrawSprite(&backgroundTexture_, background_);

  // cut and place share parts_, and place draws at once, so cut has to come first for each piece.
  auto cut = [&](float l, float t, float w, float h) {
    parts_.srcLeft = l;
    parts_.srcTop = t;
    parts_.srcRight = l + w;
    parts_.srcBottom = t + h;
  };
  // (x, y) is where the point (cx, cy) of the piece lands, and the piece turns about it; 0, 0
  // places by the top left corner.
  auto place = [&](float cx, float cy, float x, float y, float rotation) {
    parts_.centreX = cx;
    parts_.centreY = cy;
    parts_.x = x;
    parts_.y = y;
    parts_.rotation = rotation;
    parts_.alpha = 255;
    sprite_.DrawSprite(&partsTexture_, parts_);
  };

  cut(0, 0, 420, 256);
  place(0, 0, s_.logoX, s_.logoY, 0.0f);

  if (s_.introFrames > 200) {
    for (int i = 1; i <= 4; ++i) {
      const float fi = static_cast<float>(i);
      const float slide = static_cast<float>(s_.menuSlide[i]);
      const bool lit = i == s_.selected;
      const float rotation = lit ? static_cast<float>(SwingDegrees(s_.swing)) * kDegreesToRadians : 0.0f;
      cut(lit ? 420 : 700, 96 * fi, 280, 96);
      place(140, 48, 212, 380 + 76 * fi + slide, rotation);
      // Only the caption hops; the plate behind it stays put. Both take the same rotation.
      cut(lit ? 0 : 210, 256 + 64 * fi, 210, 64);
      place(105, 32, 213, 384 + 76 * fi + slide + (lit ? s_.hopOffset : 0.0f), rotation);
    }
  }

  if (s_.confirmOpen) {
    cut(0, 576, 384, 192);
    place(0, 0, 320, 288, 0.0f);
    cut(420, s_.confirmChoice == 0 ? 480 : 528, 128, 48);
    place(0, 0, static_cast<float>(kYesRect[0]), static_cast<float>(kYesRect[1]), 0.0f);
    cut(544, s_.confirmChoice == 1 ? 480 : 528, 128, 48);
    place(0, 0, static_cast<float>(kNoRect[0]), static_cast<float>(kNoRect[1]), 0.0f);
  }

  // Drawn last so that the fade covers the menu and the quit panel as well.
  gm.SetFadeLevel(s_.fade);
  gm.DrawFade();
}
