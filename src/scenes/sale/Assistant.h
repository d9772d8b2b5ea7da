// The shop assistant: she circles in the middle of the shop, wanders to a spot to dust or rests, and on a
// refill order flies to the stockroom, brings a box and refills a display place from stock. One step per tick
// on the sale manager's record; the duster and the box follow her right hand.
//
// The sale manager's EmitAssistantEmotion (the scene's step after the manager's update) is this file's
// EmitEmotion(s, emotion manager): it shows the pending balloon and clears it.
#pragma once

#include "scenes/sale/OpenPhaseState.h"
#include "scenes/sale/SaleManager.h"

class CEmotionManager;
class CSkinModel;
class CSkinMesh;

namespace assistant {

enum State : int32_t {
  kCircling = 0,
  kFetching = 1,
  kCarrying = 2,
  kWandering = 4,
  kReturning = 5,
  kResting = 6,
  kNothingLeft = 7,
};
constexpr const char* kHandFrame = "Frame48_R_yubi_01";

// At (2, 1, -2), yaw 180, circling; box and duster hidden.
void Reset(sale::SaleManagerState& s, open_phase::OpenPhaseState& o);
// True in the states in which she takes a refill order (0, 4, 5, 6).
bool TakesOrders(const sale::SaleManagerState& s);
// A refill order for a place, to be brought to (x, z).
void Order(sale::SaleManagerState& s, int place, float x, float z);
// One tick; true when a place was refilled in it (the caller counts refills).
bool Step(sale::SaleManagerState& s, open_phase::OpenPhaseState& o, int shopSize);

// The yaw (degrees) that faces (px, pz) from (x, z), and one turn of `step` degrees toward it, taken when
// within 5 degrees if `take`.
float Heading(float x, float z, float px, float pz);
void TurnToward(ModelPose& pose, float px, float pz, float step, bool take);

// The pending balloon (assistantEmotion, -1 none) over her head, height offset 0; cleared either way.
void EmitEmotion(sale::SaleManagerState& s, CEmotionManager* emotions);
// The duster at the hand bone, the box 0.8 below it; unchanged when the mesh has no such bone.
void Attach(sale::SaleManagerState& s, const CSkinMesh* assistantMesh);
// Track periods divided by the ticks per frame (any model may be missing).
void SetPeriods(int ticks, CSkinModel* keeper, CSkinModel* seated, CSkinModel* assistantModel,
                CSkinModel* box);
// Base period of the assistant's track k.
float AssistantPeriod(int k);

}  // namespace assistant
