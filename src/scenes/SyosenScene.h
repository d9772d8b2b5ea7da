// The result of a sales contest against a rival: which contest is judged follows from the story flags, the
// rival's total is drawn, both totals roll in to a drum roll and settle digit by digit from the lowest, a
// stamp marks winner and loser, and the story that tells the outcome follows.
#pragma once

#include <cstdint>
#include <memory>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/TextureLoader.h"
#include "scenes/ui/SceneTextures.h"

class CSprite;

struct SyosenSceneState {
  int32_t resultState = 1;  // 1 fading in, 2 showing, 0 fading out
  int32_t frameCount = 0;   // frames since the showing began
  int32_t contestKind = 0;  // 1-4, 0 when no contest matches
  int32_t rivalTotal = 0;
  int32_t shownTotals[2] = {};  // player, rival
  int32_t revealPhase = 0;      // 0 before the roll, 1 rolling, 2 stamp falling, 3 done
  int32_t playerLost = 0;
  int32_t stampAlpha = 0;
  float stampScale = 10.0f;
};

class CSyosenScene : public CScene {
 public:
  explicit CSyosenScene(int32_t argument);
  ~CSyosenScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const SyosenSceneState& State() const { return s_; }

  // The contest the flags point to (1-4, 0 for none) and the rival's base total.
  static int ContestKind(const int32_t* state, int32_t& rivalBase);
  // The story that tells the outcome (0 for kind 0).
  static int OutcomeStory(int kind, bool lost, const int32_t* state);
  // The number shown for a total v at frame f of the roll (f >= 120; draws one random number up to f 400).
  static int32_t RollingValue(int frame, int32_t v);

 private:
  void Leave();

  SyosenSceneState s_;
  bool left_ = false;
  CSoundChannels music_;
  std::unique_ptr<CSprite> sprite_;
  TextureRecord background_{}, base_{}, allParts_{}, chara_{};
  CSceneTextures textures_;  // releases the records above when the scene ends
};
