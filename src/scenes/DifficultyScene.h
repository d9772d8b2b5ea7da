// The first step of a new game: three difficulty levels (four once the full ending has been reached), a
// yes/no question, then the new game starts and the prologue follows, or the question whether to skip it
// when an ending has been reached before.
#pragma once

#include <cstdint>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/Sprite.h"

struct DifficultyState {
  int32_t phase = 1;  // 1 fading in, 2 running, 0 fading out
  int32_t fade = 255;
  int32_t selected = -1;  // option 0-3, -1 none
  uint8_t confirmOpen = 0;
  int32_t confirmChoice = -1;  // 0 yes, 1 no, -1 none
  int32_t next = 0;            // after the fade-out: 1 back to the title, 8 start the game
};

class CDifficultyScene : public CScene {
 public:
  explicit CDifficultyScene(int32_t argument);
  ~CDifficultyScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const DifficultyState& State() const { return s_; }
  // 3 options, or 4 once ClearLevel is 2.
  static int OptionCount();
  // Top of option i's frame.
  static int OptionY(int option, int count);

 private:
  void RunChoice();

  DifficultyState s_;
  CSoundChannels music_;
  CSprite sprite_;
  TextureRecord background_, parts_;
};
