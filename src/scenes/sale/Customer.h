// The one kind of customer. On its first update it draws up a shopping list of up to five display places
// and takes its figure and budget; then, one step per tick, it walks in from the street (or only passes by,
// or stops to look), walks to each place, decides there whether to take one unit, pays at the register and
// leaves. All decisions use the game's random generator in a fixed order.
#pragma once

#include <cstdint>

#include "gfx/ModelPose.h"
#include "gfx/SkinModel.h"
#include "gfx/StaticModel.h"
#include "scenes/sale/CustomerBase.h"
#include "scenes/sale/CustomerTables.h"

class Visitor1 : public CVisitorBase {
 public:
  enum Entry {
    kEnterFromRight = 0,
    kEnterFromLeft,
    kPassLeft,
    kPassRight,
    kStopWalkingLeft,
    kStopWalkingRight
  };
  enum Stage { kStreet = 0, kShopping = 1, kLeavingPaid = 3, kToRegister = 4, kLeavingEmpty = 5 };
  static constexpr int kMaxLife = 2500;
  static constexpr const char* kShadowFile = "DATA/XFile/cr_kage_01.xsy";

  Visitor1();
  ~Visitor1() override;

  void Initialise() override;
  void Update() override;
  void Draw() override;
  void Kill() override { life = -1; }

  int Life() const override { return life; }
  bool Arrived() const override { return arrived != 0; }
  void SetClosing(bool c) override { closing = c ? 1 : 0; }
  void SetStepsPerFrame(int ticks) override {
    previousStepsPerFrame = stepsPerFrame;
    stepsPerFrame = ticks;
  }
  bool TakeEmotion(int& code) override;
  const glm::vec3* Position() const override { return &pose.position; }

  // The parts of an update, public for tests.
  void BuildShoppingList();  // the first update's list, figure and budget
  void Step();               // one tick of the stage machine
  void Decide();             // at a place, after 61 steps of looking
  void Pay();                // at the register

  // The parts of the purchase roll.
  static int LikingModifier(int liking, int difficulty);
  static int PriceModifier(int goodsClass, int marketEvent, int pricePercent);
  // The roll a purchase needs for a class of goods (0 food, 1 equipment, 2 sundries).
  static int RollNeeded(int goodsClass);

  ModelPose pose;
  ModelPose shadowPose;
  glm::vec3 spawn{0.0f};
  int32_t life = 0;
  int32_t entryKind = 0;
  int32_t stage = kStreet;
  int32_t visitorType = 0;
  int32_t spent = 0;
  int32_t salePointsOwed = 0;
  int32_t rushPoints = 0;
  int32_t budget = 0;
  int32_t walkSteps = 0;
  int32_t stepsPerFrame = 0, previousStepsPerFrame = 0;
  int32_t emotion = 0;
  uint8_t emotionPending = 0;
  uint8_t arrived = 0;
  uint8_t closing = 0;
  uint8_t detour = 0;
  int32_t targetSlot[customer::kMaxTargets];
  float targetX[customer::kMaxTargets], targetZ[customer::kMaxTargets];
  int32_t targetFacing[customer::kMaxTargets];
  int32_t targetLiking[customer::kMaxTargets];
  int32_t boughtItem[customer::kMaxTargets];
  int32_t boughtCount = 0;
  int32_t currentTarget = 0;
  int32_t lookCounter = 0;
  int32_t registerCounter = 0;
  const char* modelFile = nullptr;
  int32_t animationTrack = -1;  // the track last asked for: 0 standing, 1 walking

 private:
  void Move(int axis, int direction);  // one 0.05 step along x (axis 0) or z (1), turning to face it
  void Animate(int track);
  void StepStreet();
  void StepShopping();
  void StepToRegister();
  void StepLeavingPaid();
  void StepLeavingEmpty();
  void NextTarget();
  void Feel(int code);

  CSkinModel model_;
  CStaticModel shadow_;
};
