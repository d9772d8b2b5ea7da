// The shop assistant: circling and its draw every 31 ticks, wandering and resting, a refill trip through
// the stockroom with its tracks and balloons, a trip that finds nothing, and the duster on the hand bone.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/Random.h"
#include "game/GameManager.h"
#include "gfx/SkinMeshCache.h"
#include "gfx/SkinModel.h"
#include "save/SaveBlock.h"
#include "scenes/sale/Assistant.h"
#include "scenes/sale/OpenPhase.h"
#include "scenes/sale/VisitorBalloon.h"
#include "scenes/sale/VisitorBalloonManager.h"
#include "support/HeadlessApp.h"
#include "unit/ModelTestSupport.h"

using namespace slot;

namespace {

// Each test gets a fresh headless app with empty shelves and a sale state that COpenPhase::Reset
// has filled, so it can place just the goods it needs and step her by hand.
class SaleAssistant : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.ok);
    st = app.gm().Block().State;
    for (int i = 0; i < kPlaceCount; ++i) st[ShelfItem + i] = st[ShelfCount + i] = st[ShelfPlaced + i] = 0;
    open.Reset(s);
  }
  // Writes the goods straight into the state slots, with the floor's z going to ShelfY. Stock
  // belongs to the item and not to the place, so two places with one item share the last stock
  // value given.
  void Place(int i, int item, float x, float z, int count, int placed, int stock) {
    st[ShelfItem + i] = item;
    SetSlotFloat(st, ShelfX(i), x);
    SetSlotFloat(st, ShelfY(i), z);
    st[ShelfCount + i] = count;
    st[ShelfPlaced + i] = placed;
    st[ShelfPricePercent + i] = 100;
    st[ShelfClass + i] = 2;
    st[StockSlot(item)] = stock;
  }
  bool Tick(int shopSize = 3) { return assistant::Step(s, open.o, shopSize); }

  testing_support::HeadlessApp app;
  int32_t* st = nullptr;
  sale::SaleManagerState s;
  COpenPhase open;
};

TEST_F(SaleAssistant, ResetPutsHerAboveTheCentreCircling) {
  EXPECT_EQ(s.assistantPose.position, glm::vec3(2, 1, -2));
  EXPECT_EQ(s.assistantPose.rotation.y, 180.0f);
  EXPECT_EQ(s.assistantState, assistant::kCircling);
  EXPECT_EQ(s.boxPose.alpha, 0);
  EXPECT_EQ(s.dusterPose.alpha, 0);
  EXPECT_EQ(s.seatedPose.position, glm::vec3(4.3f, 0, -1.3f));
  EXPECT_EQ(s.seatedPose.rotation.y, 100.0f);
}

TEST_F(SaleAssistant, CirclingTurnsThenMovesForwardAndDrawsEveryThirtyFirstTick) {
  SeedRandom(11);
  std::mt19937 ref(11);
  Tick(1);
  EXPECT_FLOAT_EQ(s.assistantPose.rotation.y, 178.8f);
  // The step uses the heading after the turn, at 0.05 a tick: sin of 178.8 degrees is about 0.021
  // and cos about -1, so she goes from (2, -2) to about (1.999, -1.950). Moving before turning
  // would leave x at 2.
  const float yaw = 178.8f * 0.017453292f;
  EXPECT_NEAR(s.assistantPose.position.x, 2 - 0.05f * std::sin(yaw), 1e-5);
  EXPECT_NEAR(s.assistantPose.position.z, -2 - 0.05f * std::cos(yaw), 1e-5);
  EXPECT_EQ(open.o.assistantTrack, 3);
  // With the tick above this makes 30. Had one of them drawn, Random() would already be an output
  // ahead of the reference.
  for (int t = 2; t <= 30; ++t) Tick(1);
  EXPECT_EQ(Random(), ref()) << "no draw before the 31st tick";
  open.Reset(s);
  Tick(0);
  EXPECT_FLOAT_EQ(s.assistantPose.rotation.y, 178.2f) << "tighter circle in the smallest shop";
}

TEST_F(SaleAssistant, DrawChoosesWanderSpotOrRest) {
  bool wandered = false, rested = false, stayed = false;
  for (uint32_t seed = 1; seed < 60; ++seed) {
    open.Reset(s);
    // Both are set for each seed because a rest leaves a cooldown of 120 and a wander changes the
    // spot, and either could colour the next seed's outcome.
    s.wanderSpot = 0;
    s.restCooldown = 0;
    SeedRandom(seed);
    std::mt19937 ref(seed);
    for (int t = 0; t < 31; ++t) Tick(3);
    // The 31st tick makes the first draw after seeding, so h repeats her choice: 1 to 4 is a
    // wander to that spot, 16 to 24 a rest, and 5 to 15 nothing. A 0 is expected to leave her
    // circling here, where wanderSpot is 0, while the next test starts from wanderSpot 3 and
    // expects 0 to send her off.
    const int h = int(ref() % 25);
    if (h >= 1 && h < 5) {
      const float spots[5][2] = {{-3.5f, 3}, {-5, -1.5f}, {-0.5f, -4}, {3.5f, 3}, {0, -1}};
      EXPECT_EQ(s.assistantState, assistant::kWandering) << seed;
      EXPECT_EQ(s.wanderSpot, h);
      EXPECT_EQ(s.targetX, spots[h][0]);
      EXPECT_EQ(s.targetZ, spots[h][1]);
      wandered = true;
    } else if (h > 15) {
      EXPECT_EQ(s.assistantState, assistant::kResting) << seed;
      // The rest lasts 60 further ticks with no change of state; the 61st ends it and sets the
      // cooldown.
      for (int t = 0; t < 60; ++t) Tick(3);
      EXPECT_EQ(open.o.assistantTrack, 1);
      EXPECT_EQ(s.assistantState, assistant::kResting);
      Tick(3);
      EXPECT_EQ(s.assistantState, assistant::kCircling);
      EXPECT_EQ(s.restCooldown, 120);
      rested = true;
    } else {
      EXPECT_EQ(s.assistantState, assistant::kCircling) << seed << " draw " << h;
      stayed = true;
    }
  }
  EXPECT_TRUE(wandered);
  EXPECT_TRUE(rested);
  EXPECT_TRUE(stayed);
}

TEST_F(SaleAssistant, SpotTheShopSizeLacksKeepsThePreviousTarget) {
  for (uint32_t seed = 1; seed < 200; ++seed) {
    SeedRandom(seed);
    std::mt19937 ref(seed);
    // Looks for a seed whose first output is a multiple of 25, since just that draw asks for spot
    // 0. The test returns after the first such seed.
    if (ref() % 25 != 0) continue;
    open.Reset(s);
    s.wanderSpot = 3;
    // These are spot 3's coordinates. In shop size 0 the draw still records spot 0 and starts the
    // wander, but the target must stay at (3.5, 3) and not become spot 0's (-3.5, 3).
    s.targetX = 3.5f, s.targetZ = 3;
    SeedRandom(seed);
    for (int t = 0; t < 31; ++t) Tick(0);
    EXPECT_EQ(s.assistantState, assistant::kWandering);
    EXPECT_EQ(s.wanderSpot, 0);
    EXPECT_EQ(s.targetX, 3.5f);
    EXPECT_EQ(s.targetZ, 3.0f);
    return;
  }
  FAIL() << "no seed draws spot 0";
}

TEST_F(SaleAssistant, WanderingReachesTheSpotDustsAndComesBack) {
  for (int spot = 0; spot < 5; ++spot) {
    const float spots[5][2] = {{-3.5f, 3}, {-5, -1.5f}, {-0.5f, -4}, {3.5f, 3}, {0, -1}};
    open.Reset(s);
    for (int t = 0; t < 17 * spot; ++t) Tick(3);  // start from different headings
    // Spots 2, 3 and 4 have run 34, 51 and 68 ticks by now, past the 31st-tick draw, so she may
    // have changed state. State, counter and target are therefore forced here, after the ticking.
    s.assistantState = assistant::kWandering;
    s.assistantCounter = 0;
    s.targetX = spots[spot][0], s.targetZ = spots[spot][1];
    int ticks = 0;
    bool dusted = false;
    // The limit turns an endless wander into a failed check and not a hanging test. ticks runs on
    // into the return loop below, whose limit is a total of 6000.
    while (s.assistantState == assistant::kWandering && ticks < 3000) {
      Tick(3);
      ++ticks;
      // Full duster alpha marks the dusting part of the wander. The counter is read after the
      // tick, and track 7 gives way to track 3 when it reaches 100.
      if (s.dusterPose.alpha == 255) {
        dusted = true;
        EXPECT_EQ(open.o.assistantTrack, s.assistantCounter < 100 ? 7 : 3);
      }
    }
    EXPECT_TRUE(dusted) << "spot " << spot;
    EXPECT_EQ(s.assistantState, assistant::kReturning) << "spot " << spot;
    EXPECT_EQ(s.dusterPose.alpha, 0);
    while (s.assistantState == assistant::kReturning && ticks < 6000) {
      Tick(3);
      ++ticks;
    }
    EXPECT_EQ(s.assistantState, assistant::kCircling) << "spot " << spot;
  }
}

TEST_F(SaleAssistant, RefillTripFetchesFromTheStockroomAndFillsThePlace) {
  Place(7, 150, 4.5f, 3.5f, 1, 5, 10);
  open.Reset(s);
  // The cursor names a floor cell by its lower corner: cell (4, 3) picks the place whose centre is
  // (4.5, 3.5).
  s.floorCursorX = 4, s.floorCursorZ = 3;
  COpenPhase::Input in;
  in.confirm = true;
  open.UpdateFrame(s, in, false, true);
  ASSERT_EQ(s.assistantState, assistant::kFetching);
  EXPECT_EQ(s.orderPlace, 7);
  EXPECT_EQ(s.assistantEmotion, 0);
  EXPECT_EQ(s.targetX, 4.5f);
  EXPECT_EQ(s.targetZ, 3.5f);
  int ticks = 0, stockroomTick = -1;
  int emotions[3] = {-1, -1, -1};
  bool sawFive = false, sawSix = false, carried = false;
  while (ticks < 5000) {
    // Cleared before each tick so that a code seen afterwards was raised by that very tick;
    // otherwise an old code would be noted again and overwrite its tick number.
    s.assistantEmotion = -1;
    const bool refilled = Tick(3);
    ++ticks;
    if (s.assistantEmotion == 5) emotions[0] = ticks;
    if (s.assistantEmotion == 7) emotions[1] = ticks;
    if (open.o.assistantTrack == 5) sawFive = true;
    if (open.o.assistantTrack == 6) sawSix = true;
    // The counter first reading 1 while she is still fetching is taken as her first tick in the
    // stockroom. Counting that one, the 10th tick is 9 later and the 120th is 119 later, as
    // checked below.
    if (stockroomTick < 0 && s.assistantCounter == 1 && s.assistantState == assistant::kFetching)
      stockroomTick = ticks;
    if (s.assistantState == assistant::kCarrying) {
      carried = true;
      EXPECT_EQ(s.boxPose.alpha, 255);
    }
    if (refilled) break;
  }
  ASSERT_GT(stockroomTick, 0);
  EXPECT_GT(s.assistantPose.position.x, 0.0f);
  EXPECT_EQ(emotions[0], stockroomTick + 9) << "searching from the stockroom's 10th tick";
  EXPECT_EQ(emotions[1], stockroomTick + 119) << "found at its 120th";
  EXPECT_TRUE(sawFive);
  EXPECT_TRUE(sawSix);
  EXPECT_TRUE(carried);
  EXPECT_EQ(st[ShelfCount + 7], 5) << "refilled from stock";
  EXPECT_EQ(st[StockSlot(150)], 10) << "refilling moves no stock";
  EXPECT_EQ(s.assistantState, assistant::kReturning);
  EXPECT_EQ(s.boxPose.alpha, 0);
  CEmotionManager balloons;
  s.assistantEmotion = 7;
  assistant::EmitEmotion(s, &balloons);
  EXPECT_EQ(s.assistantEmotion, -1);
  ASSERT_EQ(balloons.Count(), 1);
  EXPECT_EQ(static_cast<Emotion1*>(balloons.At(0))->code, 7);
  EXPECT_EQ(static_cast<Emotion1*>(balloons.At(0))->heightOffset, 0.0f);
  EXPECT_NEAR(s.assistantPose.position.x, 4.5f, 0.04f);
  EXPECT_NEAR(s.assistantPose.position.y, 1.5f, 0.011f);
  while (s.assistantState == assistant::kReturning && ticks < 8000) {
    Tick(3);
    ++ticks;
  }
  EXPECT_EQ(s.assistantState, assistant::kCircling);
}

TEST_F(SaleAssistant, TripForAnItemWithNoFreeStockEndsWithBalloonTen) {
  // Stock counts the units on the shelves too. Both of the item's two units already lie on place
  // 5, so 2 - 2 = 0 are free for place 6.
  Place(5, 150, 2.5f, 3.5f, 2, 5, 2);
  Place(6, 150, 3.5f, 3.5f, 0, 5, 2);
  assistant::Order(s, 6, 3.5f, 3.5f);
  int ticks = 0;
  while (s.assistantState == assistant::kFetching && ticks < 5000) {
    Tick(3);
    ++ticks;
  }
  ASSERT_EQ(s.assistantState, assistant::kNothingLeft);
  EXPECT_EQ(s.assistantEmotion, 10);
  EXPECT_EQ(s.boxPose.alpha, 0);
  for (int t = 0; t < 120; ++t) Tick(3);
  EXPECT_EQ(open.o.assistantTrack, 2);
  EXPECT_EQ(s.assistantState, assistant::kNothingLeft);
  Tick(3);
  EXPECT_EQ(s.assistantState, assistant::kReturning);
  while (s.assistantState == assistant::kReturning && ticks < 9000) {
    Tick(3);
    ++ticks;
  }
  EXPECT_EQ(s.assistantState, assistant::kCircling);
  EXPECT_EQ(st[ShelfCount + 6], 0);
}

TEST_F(SaleAssistant, OrdersAreRefusedWhileBusy) {
  Place(5, 150, 2.5f, 3.5f, 1, 5, 10);
  s.floorCursorX = 2, s.floorCursorZ = 3;
  COpenPhase::Input in;
  in.confirm = true;
  for (int state : {1, 2, 7}) {
    s.assistantState = state;
    s.orderPlace = 0;
    open.UpdateFrame(s, in, false, true);
    EXPECT_EQ(s.assistantState, state);
    EXPECT_EQ(s.orderPlace, 0);
  }
  for (int state : {0, 4, 5, 6}) {
    s.assistantState = state;
    open.UpdateFrame(s, in, false, true);
    EXPECT_EQ(s.assistantState, assistant::kFetching) << "from state " << state;
  }
  s.assistantState = 0;
  open.UpdateFrame(s, in, false, false);
  EXPECT_EQ(s.assistantState, 0) << "the tutorial before step 12 gives no orders";
}

TEST_F(SaleAssistant, TurnTakesTheShortWayAndSnapsWhenClose) {
  ModelPose p;
  p.position = {0, 0, 0};
  p.rotation.y = 170;
  assistant::TurnToward(p, 1, 0, 1, true);  // wanted -90: the short way is up through 180
  EXPECT_FLOAT_EQ(p.rotation.y, 171);
  // Three degrees short of -90 the pose lands on it exactly, where a plain one-degree step would
  // have stopped at -88.
  p.rotation.y = -87;
  assistant::TurnToward(p, 1, 0, 1, true);
  EXPECT_FLOAT_EQ(p.rotation.y, -90);
  EXPECT_FLOAT_EQ(assistant::Heading(0, 0, -1, 0), 90);
  EXPECT_FLOAT_EQ(assistant::Heading(0, 0, 0, 1), 180);
}

// Guards the mend that sends her straight to a dusting spot inside her turning circle (within 0.6): with
// the plain turn rule alone she circles such a spot for ever and a wander never ends.
TEST_F(SaleAssistant, LongDayOfCirclingWanderingAndRestingStaysInTheShop) {
  for (int size = 0; size <= 3; ++size) {
    open.Reset(s);
    SeedRandom(100 + size);
    int run = 0, longest = 0, previous = -1;
    bool seen[8] = {};
    for (int t = 0; t < 30000; ++t) {
      Tick(size);
      seen[s.assistantState] = true;
      // run counts repeats, so the first tick in a state is 0 and the limit of 600 below allows at
      // most 600 ticks in one stay. Circling is left out of longest, since its length depends on
      // the draws.
      run = s.assistantState == previous ? run + 1 : 0;
      previous = s.assistantState;
      if (s.assistantState != assistant::kCircling) longest = std::max(longest, run);
      ASSERT_LT(std::fabs(s.assistantPose.position.x), 8.0f) << "size " << size << " tick " << t;
      ASSERT_LT(std::fabs(s.assistantPose.position.z), 8.0f) << "size " << size << " tick " << t;
    }
    EXPECT_TRUE(seen[assistant::kWandering]);
    EXPECT_TRUE(seen[assistant::kResting]);
    EXPECT_TRUE(seen[assistant::kReturning]);
    EXPECT_LT(longest, 600) << "size " << size;
  }
}

class SaleAssistantBone : public model_test::ModelFixture {};

TEST_F(SaleAssistantBone, DusterSitsAtTheHandBoneFacingItsForwardAndTheBoxBelow) {
  std::string file = model_test::SkinnedPlate();
  // Each mention of the name is changed, so that the bone and whatever refers to it still agree.
  // The search can go on from at + 1 because the new name does not contain the old one.
  for (size_t at = file.find("Body"); at != std::string::npos; at = file.find("Body", at + 1)) {
    file.replace(at, 4, "Frame48_R_yubi_01");
  }
  Write("hand.xsy", file);
  ASSERT_NE(CSkinMeshCache::Instance()->Get("hand.xsy", 0, device()), nullptr);
  CSkinModel m(device());
  m.SetMesh("hand.xsy");
  sale::SaleManagerState s;
  s.assistantPose.position = {4, 5, 6};
  s.assistantPose.rotation = {0, 90, 0};
  s.assistantPose.scale = {10, 10, 10};
  // Draw poses the mesh before Attach reads its bone. The plate is at (4, 5, 6) with yaw 90, and
  // the duster must take both from the bone.
  m.Draw(s.assistantPose);
  assistant::Attach(s, m.Mesh());
  EXPECT_NEAR(s.dusterPose.position.x, 4, 1e-4);
  EXPECT_NEAR(s.dusterPose.position.y, 5, 1e-4);
  EXPECT_NEAR(s.dusterPose.position.z, 6, 1e-4);
  EXPECT_NEAR(s.dusterPose.rotation.y, 90, 1e-3);
  EXPECT_NEAR(s.dusterPose.rotation.z, 0, 1e-3);
  EXPECT_NEAR(s.boxPose.position.y, 4.2f, 1e-4);
  EXPECT_EQ(s.boxPose.rotation, s.assistantPose.rotation);

  // A figure without that bone leaves the attachments where they were.
  Write("plain.xsy", model_test::SkinnedPlate());
  ASSERT_NE(CSkinMeshCache::Instance()->Get("plain.xsy", 0, device()), nullptr);
  CSkinModel plain(device());
  plain.SetMesh("plain.xsy");
  ModelPose elsewhere;
  // Posed away from the first figure, so that attachments wrongly taken from this mesh would leave
  // x 4.
  elsewhere.position = {-3, 0, 0};
  plain.Draw(elsewhere);
  assistant::Attach(s, plain.Mesh());
  EXPECT_NEAR(s.dusterPose.position.x, 4, 1e-4);
  assistant::Attach(s, nullptr);
  EXPECT_NEAR(s.boxPose.position.y, 4.2f, 1e-4);
}

}  // namespace
