// The animator: independent instances, track changes, cross-fade length, loop period, pause.
#include <gtest/gtest.h>

#include "gfx/Animator.h"
#include "gfx/SkinModel.h"
#include "unit/ModelTestSupport.h"

namespace {

// Two tracks that turn frame "Body" about y: track 0 from 0 to 90 degrees, track 1 from 180 to 270, each
// over one second of its own time.
class AnimatorFixture : public model_test::ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    Write("turn.xsy", model_test::SkinnedPlate("", model_test::TurnSet("A", 0, 90, 4800) + model_test::TurnSet("B", 180, 270, 4800)));
    ASSERT_NE(CSkinMeshCache::Instance()->Get("turn.xsy", 0, device()), nullptr);
  }
  // Heading of frame "Body" after the last draw, in degrees 0..360 (x axis turned by the frame).
  static float Heading(const CSkinModel& model) {
    const platform::Mat4& m = model.Mesh()->FindFrame("Body")->combined;
    float deg = std::atan2(-m.m[2], m.m[0]) * 57.29578f;
    return deg < 0 ? deg + 360 : deg;
  }
};

TEST_F(AnimatorFixture, TwoInstancesOfOneFileAnimateIndependently) {
  CSkinModel a(device()), b(device());
  a.SetMesh("turn.xsy");
  b.SetMesh("turn.xsy");
  ASSERT_NE(a.Animator(), nullptr);
  ASSERT_NE(a.Animator(), b.Animator());
  ModelPose pose;
  for (int i = 0; i < 10; ++i) a.Draw(pose);
  b.Draw(pose);
  EXPECT_NEAR(a.Animator()->Controller(0).position, 10 * 0.0125, 1e-6);
  EXPECT_NEAR(b.Animator()->Controller(0).position, 0.0125, 1e-6);  // speed 1 until a period is set
  // b's draw posed the shared frames from b's own state: 0.0125 s into track 0.
  EXPECT_NEAR(Heading(b), 90 * 0.0125f, 0.05f);
  a.Draw(pose);
  EXPECT_NEAR(Heading(a), 90 * 11 * 0.0125f, 0.05f);
}

TEST_F(AnimatorFixture, ChangeTrackToTheCurrentTrackDoesNotRestartIt) {
  CSkinModel m(device());
  m.SetMesh("turn.xsy");
  ModelPose pose;
  for (int i = 0; i < 8; ++i) m.Draw(pose);
  const double before = m.Animator()->Controller(0).position;
  m.Animator()->ChangeTrack(0);
  EXPECT_DOUBLE_EQ(m.Animator()->Controller(0).position, before);
  EXPECT_FALSE(m.Animator()->Controller(1).enabled);
  EXPECT_FLOAT_EQ(m.Animator()->GetTrack(0)->runningTime, 8 * 0.0125f);
}

TEST_F(AnimatorFixture, ABlendOfTwoTenthsOfASecondLastsSixteenDraws) {
  CSkinModel m(device());
  m.SetMesh("turn.xsy");
  ModelPose pose;
  for (int i = 0; i < 20; ++i) m.Draw(pose);
  CAnimator& an = *m.Animator();
  an.ChangeTrack(1);
  EXPECT_EQ(an.CurrentTrack(), 1);
  EXPECT_EQ(an.PreviousTrack(), 0);
  EXPECT_EQ(an.Controller(1).set, 0);
  EXPECT_EQ(an.Controller(0).set, 1);
  EXPECT_DOUBLE_EQ(an.Controller(0).position, 0.0);
  for (int draw = 1; draw <= 15; ++draw) {
    m.Draw(pose);
    ASSERT_TRUE(an.Controller(1).enabled) << "draw " << draw;
    EXPECT_NEAR(an.Controller(0).weight, draw / 16.0f, 1e-4f);
    EXPECT_NEAR(an.Controller(1).weight, 1 - draw / 16.0f, 1e-4f);
  }
  // Halfway through the blend the pose lies between the two tracks' poses.
  m.Draw(pose);
  m.Draw(pose);
  EXPECT_FALSE(an.Controller(1).enabled);
  EXPECT_FLOAT_EQ(an.Controller(0).weight, 1.0f);
}

TEST_F(AnimatorFixture, PeriodOfAThirdLoopsInAboutTwentySevenDraws) {
  CSkinModel m(device());
  m.SetMesh("turn.xsy");
  m.Animator()->SetPeriod(0, 1.0f / 3.0f);
  EXPECT_NEAR(m.Animator()->GetTrack(0)->speed, 3.0f, 1e-5f);
  EXPECT_NEAR(m.Animator()->Controller(0).speed, 3.0f, 1e-5f);
  ModelPose pose;
  float last = -1;
  int wrapped = -1;
  for (int draw = 1; draw <= 40 && wrapped < 0; ++draw) {
    m.Draw(pose);
    const float h = Heading(m);
    if (h < last) wrapped = draw;
    last = h;
  }
  EXPECT_EQ(wrapped, 27);  // 26 draws of 0.0125 s are 0.325 s, the 27th passes 1/3
}

TEST_F(AnimatorFixture, APausedAnimatorHoldsItsPose) {
  CSkinModel m(device());
  m.SetMesh("turn.xsy");
  ModelPose pose;
  for (int i = 0; i < 5; ++i) m.Draw(pose);
  const float held = Heading(m);
  m.Animator()->SetPaused(true);
  for (int i = 0; i < 5; ++i) m.Draw(pose);
  EXPECT_NEAR(Heading(m), held, 1e-4f);
  m.Animator()->SetPaused(false);
  m.Draw(pose);
  EXPECT_GT(Heading(m), held);
}

TEST_F(AnimatorFixture, AMeshWithoutAnimationGetsNoAnimator) {
  Write("still.xsy", model_test::SkinnedPlate());
  ASSERT_NE(CSkinMeshCache::Instance()->Get("still.xsy", 0, device()), nullptr);
  CSkinModel m(device());
  m.SetMesh("still.xsy");
  EXPECT_EQ(m.Animator(), nullptr);
  m.SetMesh("never-loaded.xsy");
  EXPECT_EQ(m.Mesh(), nullptr);
  m.Draw(ModelPose{});  // draws nothing, no crash
}

}  // namespace
