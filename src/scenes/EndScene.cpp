/*
 * Shows one of two closing screens, chosen by kind: 0 is the ending picture with music, any other
 * value the game-over screen with its falling logo. Action moves from fade-in through display to
 * fade-out, and Finish then records the result and requests the final scene.
 */
#include "scenes/EndScene.h"

#include <algorithm>

#include "game/GameManager.h"
#include "save/SaveBlock.h"

namespace {
constexpr uint32_t kColourKey = 0xFF00FF00;

CGameManager& Gm() { return *CGameManager::Instance(); }

}  // namespace

CEndScene::CEndScene(int32_t argument) {
  s_.kind = argument & 0xFF;
  Construct();
}

CEndScene::~CEndScene() {
  CSprite::ReleaseTexture(picture_);
  CSprite::ReleaseTexture(endMark_);
  CSprite::ReleaseTexture(gameOver_);
}

void CEndScene::LoadScene() {
  Gm().RefreshSettings();
  if (s_.kind == 0) {
    sprite_.LoadTexture("DATA/Sprite/CG08.bxa", 1024, 768, picture_, kColourKey);
    sprite_.LoadTexture("DATA/Sprite/fin.pxa", 300, 192, endMark_, kColourKey);
  } else {
    sprite_.LoadTexture("DATA/Sprite/Gameover.pxa", 1024, 920, gameOver_, kColourKey);
  }
  music_.Close("BGM");
  if (s_.kind == 0) {
    music_.Open("DATA/Sound/Title.wav", "BGM");
    music_.Play("BGM", 0);
  }
  s_.shownFrames = 0;
  s_.phase = 1;
  s_.fade = 255;
  s_.logoHeight = 300.0f;
  s_.logoSpeed = 0.1f;
}

void CEndScene::Action() {
  CGameManager& gm = Gm();
  // The track is played without a repeat, so it is rewound and restarted here whenever its status
  // falls to 0.
  if (s_.kind == 0 && music_.Status("BGM") == 0) {
    music_.SeekToStart("BGM");
    music_.Play("BGM", 0);
  }
  const bool confirm = gm.IsButtonDown(0) || gm.IsMouseClicked(0);
  if (s_.phase == 1) {
    s_.fade -= 2;
    // Steps of 2 bring the fade from 255 to 3 in 126 calls, and the remainder is cut to 0.
    if (s_.fade < 5) {
      s_.fade = 0;
      s_.phase = 2;
    }
  } else if (s_.phase == 2) {
    ++s_.shownFrames;
    if (s_.kind == 0) {
      // A confirm during the first 720 frames is ignored and not remembered; the game-over screen
      // needs only 180.
      if (s_.shownFrames > 720 && confirm) s_.phase = 0;
    } else {
      // The logo falls from 300 pixels up and bounces, losing a fifth of its speed each time.
      if (s_.logoHeight != 0.0f || s_.logoSpeed != 0.0f) s_.logoSpeed -= 5.0f;
      s_.logoHeight += s_.logoSpeed;
      if (s_.logoHeight < 0.0f) {
        s_.logoHeight = 0.0f;
        // An impact at -50 rebounds at 40. Once a rebound is below 0.1 both values are 0, and the
        // pull above stops.
        s_.logoSpeed *= -0.8f;
        if (s_.logoSpeed < 0.1f) s_.logoSpeed = 0.0f;
      }
      if (s_.shownFrames > 180 && confirm) s_.phase = 0;
    }
  } else if (s_.phase == 0) {
    s_.fade += 1;
    if (s_.fade > 255) {
      s_.fade = 255;
      Finish();
    }
  }
  EndAction();
}

void CEndScene::Finish() {
  CGameManager& gm = Gm();
  // Both kinds reach level 1. Only the ending goes on to 2, the ClearLevel at which
  // CDifficultyScene offers a fourth option.
  gm.RaiseClearLevel(1);
  if (s_.kind == 0) {
    for (int k = 10; k <= 15; ++k) {
      if (gm.Settings()[setting::PictureSeen + k] == 0) gm.MarkPictureSeen(k);
    }
    gm.RaiseClearLevel(2);
  }
  // Everything is in the settings file before the final result shows.
  gm.WriteSettings();
  gm.RequestScene(16, CGameManager::PackSceneArgument(0, 0, 0, s_.kind == 0 ? 4 : 0));
}

void CEndScene::Draw() {
  CGameManager& gm = Gm();
  if (s_.kind == 0) {
    sprite_.DrawSprite(&picture_, SpriteCell(0, 0, 1024, 768, 0, 0, 255));
    // The end mark is invisible up to frame 120, has alpha 2 at frame 121 and is opaque from frame
    // 248.
    const int alpha = s_.shownFrames <= 120 ? 0 : std::min(2 * s_.shownFrames - 240, 255);
    sprite_.DrawSprite(&endMark_, SpriteCell(0, 0, 300, 192, 704, 538, alpha));
  } else {
    sprite_.DrawSprite(&gameOver_, SpriteCell(0, 0, 1024, 768, 0, 0, 255));
    // At height 300 the logo's top is at -138, so its 128 rows start above the screen.
    sprite_.DrawSprite(&gameOver_, SpriteCell(0, 768, 800, 128, 110, 162.0f - s_.logoHeight, 255));
    sprite_.DrawSprite(&gameOver_, SpriteCell(0, 896, 264, 24, 380, 738, std::min(2 * s_.shownFrames, 255)));
  }
  gm.SetFadeLevel(s_.fade);
  gm.DrawFade();
}
