// Emotion balloons: frame counts of a plain and a looping code, the hold and fade, removal by the manager,
// the cells and heights a draw uses, and balloons that outlive their owner.
#include <gtest/gtest.h>

#include "scenes/sale/VisitorBalloon.h"
#include "scenes/sale/VisitorBalloonManager.h"

namespace {

// Numbers of the updates, counted from 1, at which each thing first happened; -1 if it never did.
struct Timeline {
  int lastFrameUpdate = -1, holdEndUpdate = -1, fadeStartUpdate = -1, deadUpdate = -1;
};

Timeline RunCode(int code, int maxUpdates = 400) {
  glm::vec3 owner{1, 0, 2};
  Emotion1 b;
  b.Initialise(&owner);
  b.code = code;
  Timeline t;
  for (int n = 1; n <= maxUpdates && b.life >= 0; ++n) {
    // Read before the update, so that the drop is credited to the update that made it.
    const int alpha = b.pose.alpha;
    b.Update();
    if (t.lastFrameUpdate < 0 && b.frame == b.frameCount) t.lastFrameUpdate = n;
    if (t.holdEndUpdate < 0 && b.hold == 0) t.holdEndUpdate = n;
    if (t.fadeStartUpdate < 0 && b.pose.alpha < alpha) t.fadeStartUpdate = n;
    if (b.life < 0) t.deadUpdate = n;
  }
  return t;
}

TEST(SaleBalloon, PlainBalloonAnimatesHoldsThirtyUpdatesAndFades) {
  // The last cell comes up in update 31, and that update already takes the first of the 30 hold
  // steps, so the hold ends in 60. Fading fills 61 to 85.
  const Timeline t = RunCode(2);
  EXPECT_EQ(t.lastFrameUpdate, 31);
  EXPECT_EQ(t.holdEndUpdate, 60);
  EXPECT_EQ(t.fadeStartUpdate, 61);
  EXPECT_EQ(t.deadUpdate, 85);
  // Three cells of ten updates: the last cell in update 31 too, the hold from there.
  EXPECT_EQ(RunCode(4).lastFrameUpdate, 31);
  // Code 3 reaches its last cell ten updates sooner, and its end moves by the same ten, from 85 to
  // 75.
  EXPECT_EQ(RunCode(3).lastFrameUpdate, 21);
  EXPECT_EQ(RunCode(3).deadUpdate, 75);
}

TEST(SaleBalloon, LoopingBalloonCyclesUntilItsSixtyFirstUpdate) {
  glm::vec3 owner{0, 0, 0};
  Emotion1 b;
  b.Initialise(&owner);
  b.code = 5;
  int frames[70] = {};
  for (int n = 1; n <= 61; ++n) {
    b.Update();
    frames[n] = b.frame;
    if (n <= 60) {
      EXPECT_EQ(b.hold, Emotion1::kHold) << "update " << n;
    }
  }
  EXPECT_EQ(frames[10], 0);
  EXPECT_EQ(frames[11], 1);
  EXPECT_EQ(frames[21], 2);
  EXPECT_EQ(frames[31], 0) << "wrapped";
  EXPECT_EQ(b.hold, Emotion1::kHold - 1);
  // The hold starts at update 61 in place of 31, so fade and end come 30 later than for code 2.
  const Timeline t = RunCode(5);
  EXPECT_EQ(t.fadeStartUpdate, 91);
  EXPECT_EQ(t.deadUpdate, 115);
}

TEST(SaleBalloon, CodeFieldsAndPlacement) {
  glm::vec3 owner{1, 0.5f, 2};
  Emotion1 b;
  b.Initialise(&owner);
  EXPECT_EQ(b.pose.position, owner);
  EXPECT_EQ(b.pose.scale, glm::vec3(10, 10, 10));
  EXPECT_EQ(b.pose.rotation.y, 90.0f);
  b.code = 1;
  b.heightOffset = 0.7f;
  for (int n = 0; n < 11; ++n) b.Update();
  EXPECT_EQ(b.frame, 2);
  EXPECT_FLOAT_EQ(b.heightOffset, -0.3f) << "code 1 floats lower whatever it was made with";
  BillboardPlacement p = b.Placement();
  EXPECT_FLOAT_EQ(p.x, 1.5f);
  EXPECT_FLOAT_EQ(p.y, 0.5f + 1.3f - 0.3f);
  EXPECT_FLOAT_EQ(p.z, 2);
  EXPECT_EQ(p.u, 2 * 64.0f);
  EXPECT_EQ(p.v, 64.0f);
  EXPECT_EQ(p.width, 64.0f);
  EXPECT_EQ(p.colour, 0xFFFFFFFFu);
  // The owner moves: the balloon follows.
  owner.x = 3;
  EXPECT_FLOAT_EQ(b.Placement().x, 3.5f);

  Emotion1 wide;
  wide.Initialise(&owner);
  wide.code = 7;
  // Code 7 uses other offsets than code 1: no sideways shift, 1.0 above the owner's y of 0.5, and
  // cells 80 wide starting at u 256, so frame 1 is at 336.
  wide.heightOffset = 0;
  for (int n = 0; n < 31; ++n) wide.Update();
  p = wide.Placement();
  EXPECT_EQ(wide.frame, 1);
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 1.5f);
  EXPECT_EQ(p.u, 256 + 80.0f);
  EXPECT_EQ(p.v, 256.0f);
  EXPECT_EQ(p.width, 80.0f);
  EXPECT_EQ(p.height, 64.0f);
}

TEST(SaleBalloon, ManagerRemovesFadedBalloonsAndKeepsOrder) {
  glm::vec3 a{0, 0, 0}, c{1, 0, 0};
  CEmotionManager m;
  m.Create(&a, 2, 0.7f);
  for (int n = 0; n < 40; ++n) m.UpdateAll();
  m.Create(&c, 10, 0.0f);
  ASSERT_EQ(m.Count(), 2);
  // Brings the first balloon to 84 updates and the second to 44, so the next update removes just
  // one.
  for (int n = 40; n < 84; ++n) m.UpdateAll();
  EXPECT_EQ(m.Count(), 2);
  m.UpdateAll();  // the first one's 85th update
  ASSERT_EQ(m.Count(), 1);
  // Made with 0.0, so like code 1 above, code 10 sets its own height.
  EXPECT_FLOAT_EQ(static_cast<Emotion1*>(m.At(0))->heightOffset, -0.3f);
  m.At(0)->Kill();
  m.UpdateAll();
  EXPECT_EQ(m.Count(), 0);
}

TEST(SaleBalloon, BalloonOfAReleasedOwnerStaysWhereTheOwnerWas) {
  auto owner = std::make_unique<glm::vec3>(4, 0, -1);
  CEmotionManager m;
  m.Create(owner.get(), 4, 0.7f);
  m.UpdateAll();
  // The release must come before the owner is freed, because the balloon follows its owner by
  // pointer. From here it keeps (4, 0, -1); reading the overwritten owner would give 9.5 and not
  // 4.5.
  m.ReleaseOwner(owner.get());
  *owner = {9, 9, 9};
  owner.reset();
  const BillboardPlacement p = static_cast<Emotion1*>(m.At(0))->Placement();
  EXPECT_FLOAT_EQ(p.x, 4.5f);
  EXPECT_FLOAT_EQ(p.z, -1);
}

TEST(SaleBalloon, UnknownCodeIsRemovedAtItsFirstUpdate) {
  glm::vec3 owner{0, 0, 0};
  CEmotionManager m;
  m.Create(&owner, 12, 0);
  m.UpdateAll();
  EXPECT_EQ(m.Count(), 0);
}

}  // namespace
