// The one kind of emotion balloon: cell animation from DATA/Sprite/VisitorEmotion.pxa chosen by a code 0-11,
// drawn as a billboard over its owner. Aged once per tick by the emotion manager.
#pragma once

#include <cstdint>

#include "gfx/Billboard.h"
#include "gfx/ModelPose.h"
#include "scenes/sale/VisitorBalloonBase.h"

class Emotion1 : public CEmotionBase {
 public:
  static constexpr const char* kSheet = "DATA/Sprite/VisitorEmotion.pxa";
  static constexpr int kHold = 30;

  // The fields of one balloon code.
  struct CodeValues {
    int cellX, cellY, frames, ticksPerFrame;
    bool loops;
    bool lowered;  // the height offset is -0.3 whatever it was created with
  };
  static constexpr int kCodeCount = 12;
  static const CodeValues kCodes[kCodeCount];

  Emotion1() = default;
  void Initialise(const glm::vec3* owner) override;
  void Update() override;
  void Draw(const CCameraBase* camera) override;
  void Kill() override { life = -1; }
  int Life() const override { return life; }
  void ReleaseOwner(const glm::vec3* gone) override;

  // The billboard placement a draw uses (for tests and the draw itself).
  BillboardPlacement Placement() const;

  ModelPose pose;
  const glm::vec3* owner = nullptr;
  glm::vec3 ownerCopy{0.0f};  // where a released owner was last
  int32_t life = 0;
  int32_t code = 0;
  float heightOffset = 0.0f;
  int32_t cellX = 0, cellY = 0;
  int32_t frame = 0, frameCount = 0, ticksPerFrame = 0;
  int32_t hold = kHold;

 private:
  CBillboard billboard_;
};
