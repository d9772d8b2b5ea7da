// The chapter card: a title banner drops in from the top and bounces to rest, the chapter sound plays, the
// chapter's character picture, title and number fade in, and after a fixed time the card fades out to the
// town map. It takes no input.
#pragma once

#include <cstdint>
#include <memory>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/Sprite.h"

class CChapterScene : public CScene {
 public:
  static constexpr int kChapterCount = 7;  // chapters 0-6

  explicit CChapterScene(int32_t argument);
  ~CChapterScene() override;
  CChapterScene(const CChapterScene&) = delete;
  CChapterScene& operator=(const CChapterScene&) = delete;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  // For tests.
  int Phase() const { return phase_; }
  int Fade() const { return fade_; }
  float DropHeight() const { return dropHeight_; }
  float DropSpeed() const { return dropSpeed_; }
  int RestFrames() const { return restFrames_; }
  int PictureAlpha() const { return pictureAlpha_; }

  // The town map's argument after a chapter: its help pages after chapters 0 and 1.
  static int32_t TownMapArgument(int chapter);

 private:
  int phase_ = 1;  // 1 fading in, 2 running, 0 fading out
  int fade_ = 255;
  int chapter_ = 0;
  float dropHeight_ = 600.0f;
  float dropSpeed_ = 0.1f;
  int restFrames_ = 0;
  int pictureAlpha_ = 0;

  std::unique_ptr<CSprite> sprite_;
  CSoundChannels sounds_;
  TextureRecord backTexture_, partsTexture_, charaTexture_;
};
