// Asked at the start of a new game once any ending has been reached: skip the prologue (its stories count as
// played, the player gets what it would have given, and the first chapter card follows) or play it.
#pragma once

#include <cstdint>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/Sprite.h"

struct PrologueSkipState {
  int32_t phase = 1;  // 1 fading in, 2 running, 0 fading out
  int32_t fade = 255;
  int32_t confirmChoice = -1;  // 0 yes (skip), 1 no (play the prologue), -1 none
};

class CPrologueSkipScene : public CScene {
 public:
  explicit CPrologueSkipScene(int32_t argument);
  ~CPrologueSkipScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const PrologueSkipState& State() const { return s_; }

 private:
  PrologueSkipState s_;
  CSoundChannels music_;
  CSprite sprite_;
  TextureRecord background_, box_;
};
