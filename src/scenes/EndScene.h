// The close of a game. Kind 0, the full ending: the final picture and an end mark; afterwards six more
// gallery pictures are unlocked and the clear level becomes 2. Kind 1, the game over when the shop cannot
// pay: a falling, bouncing logo. Both raise the clear level to at least 1 and lead to the final result.
#pragma once

#include <cstdint>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/Sprite.h"

struct EndState {
  int32_t kind = 0;   // 0 full ending, 1 game over
  int32_t phase = 1;  // 1 fading in, 2 showing, 0 fading out
  int32_t fade = 255;
  int32_t shownFrames = 0;
  float logoHeight = 300.0f;
  float logoSpeed = 0.1f;
};

class CEndScene : public CScene {
 public:
  explicit CEndScene(int32_t argument);
  ~CEndScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const EndState& State() const { return s_; }

 private:
  void Finish();

  EndState s_;
  CSoundChannels music_;
  CSprite sprite_;
  TextureRecord picture_, endMark_, gameOver_;
};
