// The score screen after a game: three panels land one after another (the difficulty played, the shop's
// final guild rank, the kind of ending), then a drum roll runs a scrambled seven-digit counter that stops on
// the shop's sales of the last nine days. A confirm returns to the title screen.
#pragma once

#include <cstdint>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/Sprite.h"

struct FinalResultState {
  int32_t phase = 1;  // 1 fading in, 2 running, 0 fading out
  int32_t fade = 255;
  int32_t stage[4] = {};  // 0-60: the delay, then the three panels
  int32_t rollFrames = 0;
  int32_t endingKind = 0;  // 0-4
  int32_t shownTotal = 0;
};

class CFinalResultScene : public CScene {
 public:
  explicit CFinalResultScene(int32_t argument);
  ~CFinalResultScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const FinalResultState& State() const { return s_; }

  // The rank panel 2 shows: the place + 1 among the first ten, otherwise the rank number itself (100 for a
  // shop that is not ranked), as the guild's ranking page shows it.
  static int ShownRank(int rankPosition);
  // The counter's seven digits, most significant first.
  static void SevenDigits(int32_t value, int out[7]);

 private:
  void DrawPanelElement(int panel, float l, float t, float w, float h, float x, float y);

  FinalResultState s_;
  CSoundChannels music_;
  CSprite sprite_;
  TextureRecord background_, parts_;
};
