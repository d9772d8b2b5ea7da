/*
 * Takes one visitor along the street and, if it comes to shop, past the display places to the
 * register and out again. Update is the driver: its first call after Initialise draws up the
 * shopping list, then each call runs stepsPerFrame steps, which Step hands to the routine for the
 * current stage. The list is targetSlot, ended by -1, with currentTarget as the position in it.
 * Decide takes goods off the places and adds up spent, salePointsOwed and rushPoints, which reach
 * the game manager only in Pay. Whether anything was spent decides between the register and
 * leaving empty-handed.
 */
#include "scenes/sale/Customer.h"

#include <cmath>

#include "app/Random.h"
#include "game/GameManager.h"
#include "gfx/SkinMeshCache.h"
#include "save/SaveBlock.h"

namespace {

CGameManager& Gm() { return *CGameManager::Instance(); }
// Returns a reference, so an assignment or += on the result changes the game's record itself.
int32_t& S(int i) { return Gm().Slot(i); }
float F(int i) { return SlotFloat(Gm().Block().State, i); }

// Places whose shoppers stand behind the centre table or at the front shelf, and leave around its right end.
bool BehindTable(int place) { return place == 11 || place == 12 || place > 16; }

}  // namespace

Visitor1::Visitor1() : model_(nullptr), shadow_(nullptr) {
  for (int t = 0; t < customer::kMaxTargets; ++t) {
    targetSlot[t] = -1;
    targetX[t] = targetZ[t] = 0;
    targetFacing[t] = 0;
    targetLiking[t] = 0;
    boughtItem[t] = -1;
  }
}

Visitor1::~Visitor1() = default;

// Spawn must be set beforehand, as the pose starts from it. Setting life to 0 is what makes the
// next Update build a new shopping list.
void Visitor1::Initialise() {
  life = 0;
  shadow_.SetMesh(kShadowFile);
  pose = ModelPose{};
  pose.position = spawn;
  pose.scale = {10, 10, 10};
  pose.alpha = 255;
  pose.rotation.y = 90;
  shadowPose = pose;
  spent = salePointsOwed = rushPoints = walkSteps = boughtCount = lookCounter = registerCounter = 0;
  currentTarget = 0;
  for (int t = 0; t < customer::kMaxTargets; ++t) {
    targetX[t] = targetZ[t] = 0;
    targetSlot[t] = -1;
    targetFacing[t] = 0;
    boughtItem[t] = -1;
  }
  stage = kStreet;
}

// Hands each emotion over once and leaves `code` alone when none is pending. A second Feel before
// the pick-up replaces the first.
bool Visitor1::TakeEmotion(int& code) {
  if (!emotionPending) return false;
  emotionPending = 0;
  code = emotion;
  return true;
}

void Visitor1::Animate(int track) {
  animationTrack = track;
  if (CAnimator* a = model_.Animator()) a->ChangeTrack(track);
}

void Visitor1::Feel(int code) {
  emotion = code;
  emotionPending = 1;
}

// A negative life means the visitor is gone and nothing runs any more. The list is built before
// the animation periods are set because building it also loads the model.
void Visitor1::Update() {
  if (life < 0) return;
  if (life == 0) BuildShoppingList();
  if (stepsPerFrame != previousStepsPerFrame && stepsPerFrame > 0) {
    if (CAnimator* a = model_.Animator()) {
      a->SetPeriod(0, 0.5f / float(stepsPerFrame));
      a->SetPeriod(1, 0.5f / float(stepsPerFrame));
    }
  }
  // Cleared once per frame, not per step, so the arrival at the register stays visible to the
  // caller after this Update.
  arrived = 0;
  for (int i = 0; i < stepsPerFrame && life >= 0; ++i) Step();
  ++life;
  // Life counts frames, whatever the number of steps in each. Walking past 11 on either side of
  // the street also ends the visitor.
  if (life > kMaxLife || pose.position.x < -11.0f || pose.position.x > 11.0f) life = -1;
}

void Visitor1::BuildShoppingList() {
  const int32_t* s = Gm().Block().State;
  struct Candidate {
    int place;
    float x, z;
    int liking;
  };
  Candidate candidates[slot::kPlaceCount];
  int count = 0;
  // Indexed by liking + 2, so likings -2 to 2 fill entries 0 to 4.
  int likingCount[5] = {};
  for (int i = 0; i < slot::kPlaceCount; ++i) {
    const int item = s[slot::ShelfItem + i];
    if (item == 0) continue;
    Candidate& c = candidates[count++];
    c.place = i;
    c.x = SlotFloat(s, slot::ShelfX(i));
    c.z = SlotFloat(s, slot::ShelfY(i));
    c.liking = customer::Liking(visitorType, item);
    ++likingCount[c.liking + 2];
  }
  const int difficulty = s[slot::Difficulty];
  const int limit = difficulty == -1 ? 5 : difficulty == 2 ? 2 : 3;
  int duplicates = 0, refusals = 0;
  // t moves on only when a place is accepted; a duplicate or a refusal draws again for the same t.
  // Both counters run over the whole list and are not reset per target.
  for (int t = 0; t < customer::kMaxTargets && count > 0;) {
    // After the first target the list stops one short of the filled places: with four filled it
    // ends at three targets. Too many duplicates end it as well, which also lets the loop finish
    // when a single place is filled.
    if ((t > 0 && count == t + 1) || duplicates >= limit) {
      for (int k = t; k < customer::kMaxTargets; ++k) targetSlot[k] = -1;
      break;
    }
    const Candidate& c = candidates[Random() % uint32_t(count)];
    // Written before the draw is accepted. A rejected entry is overwritten by the next draw or
    // turned into -1 when the list is cut, so it never stays in the list.
    targetSlot[t] = c.place;
    targetX[t] = c.x;
    targetZ[t] = c.z;
    bool duplicate = false;
    for (int k = 0; k < t; ++k) {
      if (targetSlot[k] == c.place) duplicate = true;
    }
    if (!duplicate) {
      const int item = s[slot::ShelfItem + c.place];
      // The same item on another place is usually passed over: it survives with a chance of 31 in
      // 100 for class 0 and 11 in 100 otherwise, tested against each earlier target that holds it.
      const int threshold = s[slot::ShelfClass + c.place] == 0 ? 30 : 10;
      for (int k = 0; k < t && !duplicate; ++k) {
        if (s[slot::ShelfItem + targetSlot[k]] == item && int(Random() % 100) > threshold) duplicate = true;
      }
    }
    if (duplicate) {
      ++duplicates;
      continue;
    }
    int accept;
    const int L = c.liking;
    // Acceptance depends on the best liking still open. While a place of liking 2 remains, a
    // neutral one passes 21 times in 100; once only neutral and disliked ones are left, it passes
    // 71 times in 100.
    if (likingCount[4] > 0) {
      accept = L == -2 ? -50 : L == -1 ? -30 : L == 0 ? 20 : L == 1 ? 70 : 99;
    } else if (likingCount[3] > 0) {
      accept = L == -2 ? -30 : L == -1 ? -10 : L == 0 ? 50 : L == 1 ? 80 : 100;
    } else if (likingCount[0] > 0 || likingCount[1] > 0) {
      accept = L == -2 ? 0 : L == -1 ? 20 : L == 0 ? 70 : 100;
    } else {
      accept = 100;
    }
    // Each refusal adds 2 to later chances, so the loop must end: even -50 reaches 100 after 75
    // refusals.
    if (accept + 2 * refusals < int(Random() % 100)) {
      ++refusals;
      continue;
    }
    // An accepted place no longer counts as open, which eases the acceptance of the remaining
    // ones.
    --likingCount[L + 2];
    // The shopper stands one unit off the place and faces it: before the first group at z - 1
    // looking toward +z, beside places 13-16 at x + 1 looking toward -x, otherwise at z + 1
    // looking toward -z.
    if (c.place < 9 || c.place == 11 || c.place == 12) {
      targetZ[t] = c.z - 1;
      targetFacing[t] = 180;
    } else if (c.place <= 16 && c.place >= 13) {
      targetX[t] = c.x + 1;
      targetFacing[t] = 90;
    } else {
      targetZ[t] = c.z + 1;
      targetFacing[t] = 0;
    }
    targetLiking[t] = L;
    // Visitor types above 5 may stop early, with a chance of 15, 30, 45 and 60 percent after the
    // first four targets.
    if (t < 4 && visitorType > 5 && int(Random() % 100) < (t + 1) * 15) {
      for (int k = t + 1; k < customer::kMaxTargets; ++k) targetSlot[k] = -1;
      break;
    }
    ++t;
  }
  // Nothing on the places (the shop cannot open like that): a shopper walks on along the street.
  if (targetSlot[0] == -1) {
    if (entryKind == kEnterFromRight) entryKind = kPassLeft;
    if (entryKind == kEnterFromLeft) entryKind = kPassRight;
  }
  // A number is drawn only for types that use one, so the others do not advance the random
  // sequence.
  const uint32_t draw = customer::TypeDraws(visitorType) ? Random() : 0;
  const customer::TypeValues type = customer::TypeOf(visitorType, draw);
  modelFile = type.model;
  model_.SetMesh(modelFile);
  budget = type.budget;
  // A trend value of 2 gives e = 1 and a budget factor of 1.1, while -2 gives 0.95, so a fall
  // weighs half as much as a rise. The difficulty factor is applied on top, and each conversion
  // drops the fraction.
  const float e = SlotFloat(s, slot::Trend + 1) / 2.0f;
  if (e > 0) budget = int32_t((e * 0.1f + 1.0f) * float(budget));
  if (e < 0) budget = int32_t((e * 0.05f + 1.0f) * float(budget));
  if (difficulty < 0) budget = int32_t(float(budget) * 1.2f);
  if (difficulty > 0) budget = int32_t(float(budget) * 0.9f);
  stage = kStreet;
  Animate(1);
}

// Axis 0 is x, anything else z. The yaw is set to match the direction walked, so callers that stop
// must set their own facing afterwards.
void Visitor1::Move(int axis, int direction) {
  if (axis == 0) {
    pose.position.x += customer::kStep * float(direction);
    pose.rotation.y = direction < 0 ? 90.0f : -90.0f;
  } else {
    pose.position.z += customer::kStep * float(direction);
    pose.rotation.y = direction < 0 ? 0.0f : 180.0f;
  }
}

void Visitor1::Step() {
  switch (stage) {
    case kStreet:
      StepStreet();
      break;
    case kShopping:
      StepShopping();
      break;
    case kToRegister:
      StepToRegister();
      break;
    case kLeavingPaid:
      StepLeavingPaid();
      break;
    case kLeavingEmpty:
      StepLeavingEmpty();
      break;
    default:
      break;
  }
}

void Visitor1::StepStreet() {
  const float x = pose.position.x;
  switch (entryKind) {
    case kEnterFromRight:
      if (x > 0) {
        Move(0, -1);
        // Closing turns away only those still on the street; whoever has reached the middle is
        // already shopping.
        if (closing) entryKind = kPassLeft;
      } else {
        stage = kShopping;
        pose.rotation.y = 0;
      }
      break;
    case kEnterFromLeft:
      if (x < 0) {
        Move(0, +1);
        if (closing) entryKind = kPassRight;
      } else {
        stage = kShopping;
        pose.rotation.y = 0;
      }
      break;
    case kPassLeft:
      Move(0, -1);
      break;
    case kPassRight:
      Move(0, +1);
      break;
    case kStopWalkingLeft:
    case kStopWalkingRight:
      ++lookCounter;
      // Walks 70 steps, stands looking toward the shop for steps 71 to 199, then walks on.
      if (lookCounter < 71 || lookCounter > 199) {
        Move(0, entryKind == kStopWalkingLeft ? -1 : +1);
        Animate(1);
      } else {
        pose.rotation.y = 0;
        Animate(0);
      }
      break;
    default:
      break;
  }
}

void Visitor1::StepShopping() {
  const int s = targetSlot[currentTarget];
  const float tx = targetX[currentTarget], tz = targetZ[currentTarget];
  float& x = pose.position.x;
  float& z = pose.position.z;
  // Looks at the place for 61 steps before deciding. Decide moves on to the next target or stage,
  // so it runs once per target.
  if (std::fabs(tx - x) < 0.1f && std::fabs(tz - z) < 0.1f) {
    pose.rotation.y = float(targetFacing[currentTarget]);
    Animate(0);
    if (++lookCounter == 61) Decide();
    return;
  }
  // From the entrance the walk goes along z first and then along x. In the band between z 0.5 and
  // 1 it first sidesteps, right to x = 2 for places behind the table or left to x = -2.5 for
  // places 13-16, before going deeper.
  if (currentTarget == 0) {
    if ((s == 11 || s == 12 || s > 16) && z > 0.5f && z < 1.0f && x < 2.0f) {
      Move(0, +1);
    } else if (s >= 13 && s <= 16 && z > 0.5f && z < 1.0f && x > -2.5f) {
      Move(0, -1);
    } else if (z > tz) {
      Move(1, -1);
    } else if (x > tx) {
      Move(0, -1);
    } else if (x < tx) {
      Move(0, +1);
    }
    return;
  }
  ++walkSteps;
  const int p = targetSlot[currentTarget - 1];
  const bool toBack = s == 11 || s == 12 || s > 16;
  // The first matching rule wins, so the sidesteps that depend on the previous place p must stay
  // ahead of the general z-then-x walk. Those limited by walkSteps lapse after 20 or 40 steps and
  // hand over to it.
  if (walkSteps < 20 && p == 1) {
    Move(0, +1);
  } else if (((p >= 5 && p <= 10) || p > 16) && tx < x - 0.04f && s >= 13 && s <= 16) {
    Move(0, -1);
  } else if (p >= 5 && p <= 8 && x - 0.04f > 2.5f && toBack) {
    Move(0, -1);
  } else if (walkSteps < 40 && (p == 12 || p == 18) && z < tz) {
    Move(0, -1);
  } else if (walkSteps < 20 && ((p == 9 && z > tz) || (p == 11 && z < tz))) {
    Move(0, -1);
  } else if (walkSteps < 20 && ((p == 10 && z > tz) || (p == 19 && z < tz))) {
    Move(0, +1);
  } else if (z > tz) {
    Move(1, -1);
  } else if (z < tz) {
    Move(1, +1);
  } else if (x - 0.04f > tx) {
    Move(0, -1);
  } else if (x + 0.04f < tx) {
    Move(0, +1);
  }
  // Snapping to the target stops the strict comparisons above from stepping back and forth across
  // it.
  if (std::fabs(tz - z) < 0.05f) z = tz;
  if (std::fabs(tx - x) < 0.05f) x = tx;
}

int Visitor1::LikingModifier(int L, int D) {
  switch (L) {
    case 0:
      return D > 0 ? -5 : D < 0 ? 5 : 0;
    case 1:
      return D < 0 ? 10 : 5;
    case 2:
      return D < 0 ? 20 : D == 0 ? 15 : 10;
    case -1:
      return D == 2 ? -50 : D == 1 ? -20 : D == 0 ? -10 : -5;
    case -2:
      return D == 2 ? -100 : D == 1 ? -50 : D == 0 ? -30 : -15;
    default:
      return 0;
  }
}

// Points for the asked percentage against the reference that the class and market event set. Below
// it, each percent earns the bonus; above it, the factor applies to the whole excess, not just the
// part over the limit. By default 109 gives -18 but 110 gives -30. For class 0 under event 1 the
// reference is 160, so 150 gives +20.
int Visitor1::PriceModifier(int c, int event, int percent) {
  struct Case {
    int reference, bonus, smallLimit, smallFactor, largeFactor;
  };
  Case k{100, 2, 9, 2, 3};
  if (c == 0 && event == 1) k = {160, 2, 10, 2, 3};
  if (c == 0 && event == 2) k = {210, 2, 10, 2, 3};
  if (c == 0 && event == 3) k = {60, 1, 15, 1, 3};
  if (c == 0 && event == 4) k = {20, 4, 20, 1, 3};
  if (c == 1 && event == 5) k = {130, 3, 10, 1, 2};
  if (c == 1 && event == 6) k = {160, 4, 10, 1, 2};
  if (c == 1 && event == 7) k = {60, 2, 10, 1, 3};
  if (c == 1 && event == 8) k = {40, 3, 10, 1, 3};
  const int d = percent - k.reference;
  if (d < 0) return k.bonus * -d;
  if (d == 0) return 0;
  return d <= k.smallLimit ? -k.smallFactor * d : -k.largeFactor * d;
}

int Visitor1::RollNeeded(int c) { return c == 0 ? 35 : c == 1 ? 80 : 60; }

void Visitor1::Decide() {
  CGameManager& gm = Gm();
  const int s = targetSlot[currentTarget];
  const int m = S(slot::ShelfItem + s);
  const int c = S(slot::ShelfClass + s);
  const int price = gm.PlacePrice(s);
  const int L = targetLiking[currentTarget];
  const int D = S(slot::Difficulty);
  // The shelf is read at this moment, so a place that sold out after the list was made is noticed
  // here.
  if (S(slot::ShelfCount + s) == 0) {
    Feel(5);
  } else if (budget - spent < price) {
    Feel(1);
    // A shopper short of money who has spent over half the budget gives up the rest of the list.
    // With 1000 to spend, 600 gone and a price of 500, the next entry becomes -1 and NextTarget
    // ends the tour.
    if (budget / 2 < spent && currentTarget < 4) targetSlot[currentTarget + 1] = -1;
  } else {
    // The sum must reach RollNeeded. A draw of 30 for class 0 with liking 1 at difficulty 0 and an
    // even price makes 35 before the item's own modifier, just enough if that is 0.
    int roll = int(Random() % 100);
    roll += LikingModifier(L, D);
    roll += PriceModifier(c, S(slot::MarketEvent), S(slot::ShelfPricePercent + s));
    roll += customer::ItemModifier(m);
    if (visitorType == customer::kTutorialType) roll = 100;
    const bool wanted = visitorType == customer::kTutorialType || roll >= RollNeeded(c);
    if (!wanted) {
      Feel(L < 0 ? 5 : 4);
    } else {
      // Provisional until boughtCount goes up: if the purchase falls through, the next one
      // overwrites this entry.
      boughtItem[boughtCount] = m;
      bool givesUp = false;
      for (int k = 0; k < boughtCount; ++k) {
        // Each unit of the same item already bought gives a 59 in 100 chance of leaving this one.
        if (boughtItem[k] == m && Random() % 100 > 40) {
          givesUp = true;
          break;
        }
      }
      if (givesUp) {
        // The unit leaves the place now, but the money arrives only in Pay. Nothing is added to
        // the totals unless TakeUnit succeeds.
        Feel(L < 0 ? 5 : 4);
      } else if (gm.TakeUnit(s)) {
        ++boughtCount;
        spent += price;
        salePointsOwed += gm.GetSalePoints(m);
        rushPoints += c == 0 ? 2 : c == 1 ? 10 : 7;
        Feel(L == 2 ? 6 : 2);
      }
    }
  }
  NextTarget();
}

void Visitor1::NextTarget() {
  ++currentTarget;
  if (currentTarget == customer::kMaxTargets || targetSlot[currentTarget] == -1 || closing) {
    // Steps back to the last place visited, because the detour and the route to the register are
    // chosen from it.
    --currentTarget;
    if (spent == 0) {
      stage = kLeavingEmpty;
      detour = BehindTable(targetSlot[currentTarget]) ? 1 : 0;
    } else {
      stage = kToRegister;
    }
    Animate(1);
    return;
  }
  lookCounter = 0;
  walkSteps = 0;
  Animate(1);
}

void Visitor1::StepToRegister() {
  const int s = targetSlot[currentTarget];
  const float x = pose.position.x, z = pose.position.z;
  bool atRegister = false;
  // Two routes to the same spot near x = 2.5, chosen by the side of the shop the last place is on.
  // Once there no rule moves the shopper, so each further step counts as waiting.
  if (s < 11) {
    if (z > 1.5f) {
      Move(1, -1);
    } else if (x < 2.4f) {
      Move(0, +1);
    } else if (x > 2.6f) {
      Move(0, -1);
    } else if (z > -1.5f) {
      Move(1, -1);
    } else {
      atRegister = true;
    }
  } else {
    if (x > 4.5f) {
      Move(0, +1);
    } else if (z > -2.5f && x < 2.4f) {
      Move(1, -1);
    } else if (z < -2.6f && x < 2.4f) {
      Move(1, +1);
    } else if (x < 2.4f) {
      Move(0, +1);
    } else if (z < -1.6f) {
      Move(1, +1);
    } else {
      atRegister = true;
    }
  }
  if (atRegister) {
    pose.rotation.y = -90;
    if (registerCounter == 0) arrived = 1;
    ++registerCounter;
    Animate(0);
  }
  // The test on arrived puts payment in a later frame than the arrival, even if one frame runs
  // more than 60 steps. Changing the stage makes Pay run once.
  if (registerCounter > 60 && !arrived) {
    Pay();
    stage = kLeavingPaid;
    Animate(1);
  }
}

void Visitor1::Pay() {
  CGameManager& gm = Gm();
  gm.AddMoneyWithPopup(spent);
  gm.AddContestSales(spent);
  S(slot::Ranking(0, 0)) += spent;
  gm.RestartSound("Sale");
  // Difficulty 2 keeps 70 percent of the points but at least one: a single point would otherwise
  // be cut to 0.
  if (S(slot::Difficulty) == 2) {
    salePointsOwed = int32_t(float(salePointsOwed) * 0.7f);
    if (salePointsOwed < 1) salePointsOwed = 1;
  }
  gm.AddGuildPoints(salePointsOwed);
  // Only the low byte of the slot tells whether a rush is on. During one the meter gains nothing;
  // otherwise it stops at 100.
  if ((S(slot::RushActive) & 0xFF) == 0) {
    float meter = F(slot::SaleMeter) + float(rushPoints);
    if (meter > 100.0f) meter = 100.0f;
    SetSlotFloat(gm.Block().State, slot::SaleMeter, meter);
  }
}

void Visitor1::StepLeavingPaid() {
  const float x = pose.position.x, z = pose.position.z;
  // Right of the middle the shopper walks out to z = 2.5, then left to x = 0, then out to z = 5
  // and off to the left until Update ends the visit.
  if (x <= 0) {
    if (z >= 5) {
      Move(0, -1);
    } else {
      Move(1, +1);
    }
  } else if (z >= 2.5f) {
    Move(0, -1);
  } else {
    Move(1, +1);
  }
}

void Visitor1::StepLeavingEmpty() {
  const float x = pose.position.x, z = pose.position.z;
  // Tested first, so that past z = 3 the centring below no longer applies. On the street the
  // visitor carries on in the direction it came.
  if (z >= 3) {
    if (z >= 5) {
      if (entryKind == kEnterFromRight) Move(0, -1);
      if (entryKind == kEnterFromLeft) Move(0, +1);
    } else {
      Move(1, +1);
    }
  } else if (detour) {
    // From behind the table the way out leads right to x = 2 first; clearing detour then lets the
    // normal way to the middle take over.
    if (x < 2) {
      Move(0, +1);
    } else {
      detour = 0;
    }
  } else if (z < 2.5f) {
    Move(1, +1);
  } else if (x > 0.1f) {
    Move(0, -1);
  } else if (x < -0.1f) {
    Move(0, +1);
  } else {
    Move(1, +1);
  }
}

void Visitor1::Draw() {
  // Before the first Update no model has been chosen yet, and a finished visitor has life -1;
  // neither is drawn.
  if (life < 1) return;
  model_.Draw(pose);
  shadowPose = pose;
  shadowPose.position.y += 0.1f;
  shadow_.Draw(shadowPose);
}
