/*
 * Drives the shop assistant as a state machine whose whole memory is the sale manager's record, so
 * the functions keep nothing between calls. Step advances the state by one tick, moving her pose
 * and choosing her animation track. Order breaks into the idle states and sends her through
 * fetching, carrying and returning back to circling, or through the nothing-left state when no
 * unit is free. The states share assistantCounter, so a state that counts relies on finding it at
 * zero. Attach places the duster and box from the hand bone, while Step alone decides whether they
 * are visible; EmitEmotion passes on the emotion that Order or Step left pending.
 */
#include "scenes/sale/Assistant.h"

#include <cmath>

#include "app/Random.h"
#include "game/GameManager.h"
#include "gfx/SkinMesh.h"
#include "gfx/SkinModel.h"
#include "save/SaveBlock.h"
#include "scenes/sale/ShopInterior.h"
#include "scenes/sale/VisitorBalloonManager.h"

namespace assistant {
namespace {

constexpr float kDegrees = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// Yaw 0 walks toward -z and yaw 90 toward -x, hence the subtractions. Heading uses the same
// convention, so a yaw taken from it can be walked directly.
void Forward(ModelPose& p, float distance) {
  const float yaw = p.rotation.y * kDegrees;
  p.position.x -= distance * std::sin(yaw);
  p.position.z -= distance * std::cos(yaw);
}

// Keeps a yaw within (-180, 180], so a turn never has to unwind whole circles.
float Wrap(float yaw) {
  while (yaw > 180.0f) yaw -= 360.0f;
  while (yaw <= -180.0f) yaw += 360.0f;
  return yaw;
}

// Tests a square, not a circle, and ignores height. With d = 0.04 the square is 0.08 across, wider
// than a 0.05 step, so a walk aimed straight at its centre cannot jump over it.
bool Near(const ModelPose& p, float x, float z, float d) {
  return std::fabs(p.position.x - x) < d && std::fabs(p.position.z - z) < d;
}

// Units of the place's item in stock but on no place.
int FreeStock(CGameManager& gm, int place) {
  // The sum runs over every place holding the same item, the asked place included. With 5 in stock
  // and 2 and 1 on two places, 2 are free.
  const int32_t* st = gm.Block().State;
  const int item = st[slot::ShelfItem + place];
  int shown = 0;
  for (int i = 0; i < slot::kPlaceCount; ++i) {
    if (st[slot::ShelfItem + i] == item) shown += st[slot::ShelfCount + i];
  }
  return gm.StockOf(item) - shown;
}

void Show(ModelPose& p, bool shown) { p.alpha = shown ? 255 : 0; }

}  // namespace

// The differences run from the target back to the viewer because yaw 0 looks toward -z. From (0,
// 0) to (-1, 0) this is atan2(1, 0), which is 90.
float Heading(float x, float z, float px, float pz) { return std::atan2(x - px, z - pz) * kRadiansToDegrees; }

// Turns the shorter way round. One correction by 360 is enough because Step wraps the yaw after
// each tick: at yaw 170 with -170 wanted, the goal becomes 190 and the turn goes up, not back
// through 0. Without `take` the yaw never settles but swings around the goal by up to one step.
void TurnToward(ModelPose& pose, float px, float pz, float step, bool take) {
  float& yaw = pose.rotation.y;
  float wanted = Heading(pose.position.x, pose.position.z, px, pz);
  if (wanted - yaw > 180.0f) wanted -= 360.0f;
  if (wanted - yaw < -180.0f) wanted += 360.0f;
  if (take && std::fabs(wanted - yaw) <= 5.0f) {
    yaw = wanted;
  } else {
    yaw += wanted > yaw ? step : -step;
  }
}

float AssistantPeriod(int k) {
  switch (k) {
    case 1:
      return 1.0f;
    case 2:
      return 0.5f;
    case 5:
      return 2.0f / 3.0f;
    case 7:
      return 5.0f / 3.0f;
    default:
      return 1.0f / 3.0f;
  }
}

void Reset(sale::SaleManagerState& s, open_phase::OpenPhaseState& o) {
  s.assistantPose.position = {2, 1, -2};
  s.assistantPose.rotation = {0, 180, 0};
  s.assistantPose.scale = {10, 10, 10};
  s.assistantPose.alpha = 255;
  s.assistantState = kCircling;
  s.assistantCounter = 0;
  s.turnTicks = 0;
  Show(s.boxPose, false);
  Show(s.dusterPose, false);
  s.boxPose.scale = s.dusterPose.scale = {10, 10, 10};
  o.assistantTrack = 3;
}

// Fetching, carrying and nothing-left refuse, since the record holds just one orderPlace and one
// target. Order does not check this itself, so ask here first.
bool TakesOrders(const sale::SaleManagerState& s) {
  const int st = s.assistantState;
  return st == kCircling || st == kWandering || st == kReturning || st == kResting;
}

// May interrupt dusting, so the duster is hidden here. Emotion 0 is a real code that waits for
// EmitEmotion; only -1 means none.
void Order(sale::SaleManagerState& s, int place, float x, float z) {
  s.assistantState = kFetching;
  s.assistantCounter = 0;
  s.turnTicks = 0;
  s.targetX = x;
  s.targetZ = z;
  s.orderPlace = place;
  s.assistantEmotion = 0;
  Show(s.dusterPose, false);
}

// x, y and z are references into the pose, so a Forward or TurnToward call is seen at once by the
// tests after it.
bool Step(sale::SaleManagerState& s, open_phase::OpenPhaseState& o, int shopSize) {
  ModelPose& p = s.assistantPose;
  float& x = p.position.x;
  float& y = p.position.y;
  float& z = p.position.z;
  bool refilled = false;
  switch (s.assistantState) {
    case kCircling: {
      // Walking 0.05 per 1.8 degrees closes a circle of radius about 1.6 in 200 ticks; 1.2 degrees
      // widens it to about 2.4 in 300 ticks.
      p.rotation.y += shopSize == 0 ? -1.8f : -1.2f;
      Forward(p, 0.05f);
      if (s.restCooldown > 0) --s.restCooldown;
      o.assistantTrack = 3;
      // Every 31 ticks a draw of 0-24 picks what comes next: 0-4 a dusting spot other than the
      // last one, 16-24 a rest if the cooldown has run out, anything else more circling. The
      // counter is already zero here, as both following states need.
      if (++s.assistantCounter == 31) {
        s.assistantCounter = 0;
        const int h = int(Random() % 25);
        if (h != s.wanderSpot && h < 5) {
          static const float kSpots[5][2] = {{-3.5f, 3}, {-5, -1.5f}, {-0.5f, -4}, {3.5f, 3}, {0, -1}};
          static const int kSizeNeeded[5] = {1, 2, 3, 0, 0};
          if (shopSize >= kSizeNeeded[h]) {
            s.targetX = kSpots[h][0];
            s.targetZ = kSpots[h][1];
          }
          s.wanderSpot = h;
          s.assistantState = kWandering;
        }
        if (h > 15 && s.restCooldown == 0) s.assistantState = kResting;
      }
      break;
    }
    case kFetching:
      // The walk aims at (5, -4) and ends once she is past it on both axes; from then on the
      // counter times the rest of the fetch.
      if (!(x > 5 && z < -4)) {
        const float wanted = Heading(x, z, 5, -4);
        if (std::fabs(Wrap(wanted - p.rotation.y)) <= 5.0f) {
          p.rotation.y = wanted;
          Forward(p, 0.05f);
        } else {
          // The longer she has been turning, the tighter the turn: 10 turns of 1 degree at first,
          // 19 of 1.3 degrees (24.7 in all) after 60 ticks. Each small turn is followed by 1/n of
          // the step, so a tick still covers 0.05.
          ++s.turnTicks;
          int n = 10;
          float e = 0;
          if (s.turnTicks > 60) {
            n = 19, e = 0.3f;
          } else if (s.turnTicks > 30) {
            n = 15, e = 0.2f;
          } else if (s.turnTicks > 10) {
            n = 12, e = 0.1f;
          }
          for (int i = 0; i < n; ++i) {
            TurnToward(p, 5, -4, 1 + e, true);
            Forward(p, 0.05f / float(n));
          }
        }
        o.assistantTrack = 3;
        break;
      }
      ++s.assistantCounter;
      y += s.assistantCounter % 40 > 19 ? 0.005f : -0.005f;
      if (s.assistantCounter == 1) o.assistantTrack = 5;
      if (s.assistantCounter == 10) {
        s.assistantEmotion = 5;
        o.assistantTrack = 5;
      }
      if (s.assistantCounter == 120) {
        Show(s.boxPose, true);
        s.assistantEmotion = 7;
        o.assistantTrack = 6;
        // Stock is judged at this tick, not when the order was given, so units put out in the
        // meantime count as used. With none free the box shown above is hidden again within the
        // same tick.
        if (FreeStock(*CGameManager::Instance(), s.orderPlace) <= 0) {
          s.assistantCounter = 0;
          s.assistantState = kNothingLeft;
          s.assistantEmotion = 10;
          Show(s.boxPose, false);
        }
      } else if (s.assistantCounter >= 121) {
        // Turns up to 5 degrees a tick while rising. It need not end exact, because carrying sets
        // the precise heading on each step.
        for (int i = 0; i < 5; ++i) TurnToward(p, s.targetX, s.targetZ, 1, false);
        y += 0.015f;
        if (y > 2.5f) s.assistantState = kCarrying;
      }
      break;
    case kCarrying:
      if (!Near(p, s.targetX, s.targetZ, 0.04f)) {
        p.rotation.y = Heading(x, z, s.targetX, s.targetZ);
        Forward(p, 0.04f);
        o.assistantTrack = 6;
      } else if (y > 1.5f) {
        // She arrives above 1.5, so this descent runs first and holds the counter at zero; the 61
        // ticks before the refill therefore start only once she is down.
        y -= 0.01f;
        s.assistantCounter = 0;
      } else if (++s.assistantCounter == 61) {
        shop_interior::RefillPlace(*CGameManager::Instance(), s.orderPlace);
        Show(s.boxPose, false);
        s.assistantState = kReturning;
        s.assistantCounter = 0;
        // Returning walks straight ahead without steering, so the yaw toward the middle has to be
        // set before that state begins.
        p.rotation.y = Heading(x, z, 0, -2);
        Show(s.dusterPose, false);
        refilled = true;
      }
      break;
    case kWandering:
      if (!Near(p, s.targetX, s.targetZ, 0.04f)) {
        // Five degrees a tick at 0.05 a tick turn on a circle of radius 0.57: a spot closer than that off to
        // her side would be circled for ever, so close to it she heads straight for it. This mend of the
        // plain turn rule is deliberate and stays (an audit of the sale day confirmed it);
        // SaleAssistant.LongDayOfCirclingWanderingAndRestingStaysInTheShop fails without it.
        const float dx = s.targetX - x, dz = s.targetZ - z;
        if (dx * dx + dz * dz < 0.36f) {
          p.rotation.y = Heading(x, z, s.targetX, s.targetZ);
        } else {
          for (int i = 0; i < 5; ++i) TurnToward(p, s.targetX, s.targetZ, 1, true);
        }
        Forward(p, 0.05f);
        o.assistantTrack = 3;
        break;
      }
      // The counter stays at zero during the walk, so this runs once, on arrival. Near an edge she
      // turns outward: at (-3.5, 3) z is over 1 and yaw 180 faces +z. At (-5, -1.5) no case
      // applies and she keeps the yaw she came with.
      if (s.assistantCounter == 0) {
        o.assistantTrack = 7;
        Show(s.dusterPose, true);
        if (z > 1) {
          p.rotation.y = 180;
        } else if (z < -5) {
          p.rotation.y = 0;
        } else if (x < -6) {
          p.rotation.y = 90;
        }
      }
      ++s.assistantCounter;
      if (s.assistantCounter == 100) o.assistantTrack = 3;
      if (s.assistantCounter == 121) {
        s.assistantState = kReturning;
        s.assistantCounter = 0;
        p.rotation.y = Heading(x, z, 0, -2);
        Show(s.dusterPose, false);
      }
      break;
    case kReturning:
      o.assistantTrack = 3;
      Forward(p, 0.05f);
      if (Near(p, 0, -2, 1.0f)) s.assistantState = kCircling;
      break;
    case kResting:
      o.assistantTrack = 1;
      if (++s.assistantCounter == 61) {
        s.assistantState = kCircling;
        s.assistantCounter = 0;
        // The cooldown is counted down only while circling, so at least 120 circling ticks lie
        // between two rests.
        s.restCooldown = 120;
      }
      break;
    case kNothingLeft:
      o.assistantTrack = 2;
      if (++s.assistantCounter == 121) {
        s.assistantCounter = 0;
        s.assistantState = kReturning;
        p.rotation.y = Heading(x, z, 0, -3);
      }
      break;
    default:
      break;
  }
  // TurnToward's single correction depends on this wrap, as circling alone would lower the yaw
  // without end.
  p.rotation.y = Wrap(p.rotation.y);
  return refilled;
}

void EmitEmotion(sale::SaleManagerState& s, CEmotionManager* emotions) {
  if (s.assistantEmotion == -1) return;
  if (emotions) emotions->Create(&s.assistantPose.position, s.assistantEmotion, 0.0f);
  s.assistantEmotion = -1;
}

// Elements 12-14 of the combined matrix are the bone's position and 8-10 its third axis, which
// gives the duster its yaw and tilt. The 0.001 factor cancels out in the angles. Call it after
// Step, since the box copies her current rotation.
void Attach(sale::SaleManagerState& s, const CSkinMesh* mesh) {
  const SkinFrame* hand = mesh ? mesh->FindFrame(kHandFrame) : nullptr;
  if (!hand) return;
  const platform::Mat4& m = hand->combined;
  const glm::vec3 bone{m.m[12], m.m[13], m.m[14]};
  const glm::vec3 forward = glm::vec3{m.m[8], m.m[9], m.m[10]} * 0.001f;
  s.dusterPose.position = bone;
  s.dusterPose.rotation = {
      0, std::atan2(forward.x, forward.z) * kRadiansToDegrees,
      -std::atan2(forward.y, std::sqrt(forward.x * forward.x + forward.z * forward.z)) * kRadiansToDegrees};
  s.dusterPose.scale = {10, 10, 10};
  s.boxPose.position = bone - glm::vec3{0, 0.8f, 0};
  s.boxPose.rotation = s.assistantPose.rotation;
  s.boxPose.scale = {10, 10, 10};
}

void SetPeriods(int ticks, CSkinModel* keeper, CSkinModel* seated, CSkinModel* assistantModel,
                CSkinModel* box) {
  // Keeps the divisions below from dividing by zero. Shorter periods go with more ticks per frame:
  // at 3 ticks the assistant's track 1 drops from 1 to 1/3.
  if (ticks < 1) ticks = 1;
  const float t = float(ticks);
  if (keeper && keeper->Animator()) {
    for (int k = 0; k < 3; ++k) keeper->Animator()->SetPeriod(k, 1.0f / 3.0f / t);
  }
  if (seated && seated->Animator()) {
    for (int k = 0; k < 2; ++k) seated->Animator()->SetPeriod(k, 1.0f / t);
  }
  if (assistantModel && assistantModel->Animator()) {
    for (int k = 0; k < 8; ++k) assistantModel->Animator()->SetPeriod(k, AssistantPeriod(k) / t);
  }
  if (box && box->Animator()) box->Animator()->SetPeriod(0, 2.0f / t);
}

}  // namespace assistant
