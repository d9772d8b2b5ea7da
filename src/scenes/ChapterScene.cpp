/*
 * Runs the chapter card as a small state machine that Action advances by one step per call and
 * Draw only displays. The phase goes from 1 to 2 to 0, and the end of phase 0 requests the next
 * scene. All timing is counted in calls, not in seconds.
 */
#include "scenes/ChapterScene.h"

#include <algorithm>

#include "game/GameManager.h"

namespace {
constexpr uint32_t kColourKey = 0xFF00FF00;

}  // namespace

// Only the low byte of the argument is the chapter, so the value lies between 0 and 255.
CChapterScene::CChapterScene(int32_t argument) : chapter_(argument & 0xFF) { Construct(); }

CChapterScene::~CChapterScene() {
  CSprite::ReleaseTexture(backTexture_);
  CSprite::ReleaseTexture(partsTexture_);
  CSprite::ReleaseTexture(charaTexture_);
}

int32_t CChapterScene::TownMapArgument(int chapter) {
  if (chapter == 0) return 2;  // the four-page help set
  if (chapter == 1) return 4;  // the one-page set
  return 0;
}

void CChapterScene::LoadScene() {
  CGameManager::Instance()->RefreshSettings();
  sprite_ = std::make_unique<CSprite>();
  sprite_->LoadTexture("DATA/Sprite/ChapterBack.pxa", 1024, 768, backTexture_, kColourKey);
  sprite_->LoadTexture("DATA/Sprite/ChapterParts.pxa", 1358, 640, partsTexture_, kColourKey);
  sprite_->LoadTexture("DATA/Sprite/ChapterChara.pxa", 2400, 1200, charaTexture_, kColourKey);
  sounds_.Close("BGM");
  phase_ = 1;
  fade_ = 255;
  dropHeight_ = 600.0f;
  dropSpeed_ = 0.1f;
  restFrames_ = 0;
  pictureAlpha_ = 0;
}

void CChapterScene::Action() {
  CGameManager* gm = CGameManager::Instance();
  if (phase_ == 1) {
    fade_ -= 3;
    // Steps of 3 take the fade from 255 to 3 in 84 calls, and the rest is cut to 0. Phase 2 then
    // starts within the same call.
    if (fade_ < 5) {
      fade_ = 0;
      phase_ = 2;
    }
  }
  if (phase_ == 2) {
    // The banner falls, bounces with two thirds of its speed lost each time, and rests once a bounce is slow.
    if (!(dropHeight_ == 0.0f && dropSpeed_ == 0.0f)) dropSpeed_ -= 0.7f;
    dropHeight_ += dropSpeed_;
    if (dropHeight_ < 0.0f) {
      dropHeight_ = 0.0f;
      // A hit at speed -20 rebounds at 13. Rebounds under 0.5 become 0, which also stops the pull
      // above and lets the rest count begin.
      dropSpeed_ *= -0.65f;
      if (dropSpeed_ < 0.5f) dropSpeed_ = 0.0f;
    }
    if (dropHeight_ == 0.0f && dropSpeed_ == 0.0f) {
      ++restFrames_;
      // The equality test plays the sound once, while the pictures gain 2 alpha per call from here
      // and are opaque 128 calls later.
      if (restFrames_ == 60) gm->PlaySound("New_chapter");
      if (restFrames_ >= 60) pictureAlpha_ = std::min(pictureAlpha_ + 2, 255);
    }
    if (restFrames_ > 300) phase_ = 0;
  } else if (phase_ == 0) {
    fade_ += 2;
    if (fade_ >= 256) {
      fade_ = 255;
      gm->RequestScene(3, CGameManager::PackSceneArgument(0, 0, 0, TownMapArgument(chapter_)));
    }
  }
  EndAction();
}

void CChapterScene::Draw() {
  sprite_->DrawSprite(&backTexture_, SpriteCell(0, 0, 1024, 768, 0, 0));
  // At the starting height of 600 the banner's top is at -580, so its 512 rows are all above the
  // screen.
  sprite_->DrawSprite(&partsTexture_, SpriteCell(0, 0, 680, 512, 45, 20.0f - dropHeight_));
  // A chapter beyond 6 has no cells on the sheets and shows the banner alone. Character pictures
  // are six to a row, so chapter 6 starts the second row at (0, 600).
  if (chapter_ < kChapterCount) {
    const float cx = 400.0f * (chapter_ % 6), cy = 600.0f * (chapter_ / 6);
    sprite_->DrawSprite(&charaTexture_, SpriteCell(cx, cy, 400, 600, 624, 156, pictureAlpha_));
    const float ty = 80.0f * chapter_;
    sprite_->DrawSprite(&partsTexture_, SpriteCell(680, ty, 560, 80, 84, 214, pictureAlpha_));
    const float ny = 40.0f * chapter_;
    sprite_->DrawSprite(&partsTexture_, SpriteCell(1240, ny, 118, 40, 305, 420, pictureAlpha_));
  }
  CGameManager* gm = CGameManager::Instance();
  gm->SetFadeLevel(fade_);
  gm->DrawFade();
}
