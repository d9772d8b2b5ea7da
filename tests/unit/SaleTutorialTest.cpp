// The tutorial's text box on the generated scripts: the delays at a step's start, paging to the last page,
// the step counter and the hint picture after it, and the end of the tutorial at step 15.
#include <gtest/gtest.h>

#include "save/SaveBlock.h"
#include "scenes/sale/SaleManager.h"
#include "scenes/sale/TutorialBox.h"
#include "unit/FrontEndFixture.h"

namespace tb = tutorial_box;

namespace {

class SaleTutorialTest : public front_end_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    Start();
  }
  // Plays a step's pages with an advance on every frame after the delay; the frames until the step moved on.
  int PlayStep(sale::TutorialBoxState& t) {
    bool sound = false;
    for (int f = 1; f < 1000; ++f) {
      if (tb::Update(t, true, sound)) return f;
    }
    return -1;
  }
};

}  // namespace

TEST_F(SaleTutorialTest, StepStartDelaysTheBoxAndTheFirstAdvance) {
  sale::TutorialBoxState t;
  tb::StartStep(t);
  ASSERT_GT(t.page.textLength, 10);
  EXPECT_EQ(t.page.currentPage, 0);
  EXPECT_FALSE(tb::Visible(t));
  bool sound = false;
  tb::Update(t, true, sound);
  EXPECT_FALSE(tb::Visible(t));  // two frames before the box shows
  tb::Update(t, true, sound);
  EXPECT_TRUE(tb::Visible(t));
  tb::Update(t, true, sound);
  tb::Update(t, true, sound);
  EXPECT_LT(t.counters.revealed, t.page.textLength);  // advances of the first four frames do nothing
  tb::Update(t, true, sound);
  EXPECT_EQ(t.counters.revealed, t.page.textLength);  // the fifth shows the whole page
  tb::Update(t, true, sound);
  EXPECT_EQ(t.page.currentPage, 1);
  EXPECT_EQ(t.counters.revealed, 0);
  EXPECT_EQ(t.counters.emotionDelay, 10);
}

TEST_F(SaleTutorialTest, LastPageEndsTheStepAndShowsTheHintPicture) {
  sale::TutorialBoxState t;
  tb::StartStep(t);
  const int frames = PlayStep(t);
  ASSERT_GT(frames, 0);
  EXPECT_EQ(t.tutorialStep, 1);
  EXPECT_GE(t.page.lastPage, 1);
  EXPECT_EQ(t.pointerTarget, 0);
  EXPECT_EQ(t.hintStage, 1);
  EXPECT_FALSE(tb::Visible(t));  // odd steps show no box
  // The hint fades in by 10, waits for confirm, then flies off for 29 frames.
  int n = 0;
  while (tb::UpdateHint(t, false) && t.hintStage == 1) ++n;
  EXPECT_EQ(n + 1, 26);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(tb::UpdateHint(t, false));
  EXPECT_TRUE(tb::UpdateHint(t, true));
  for (int i = 0; i < 28; ++i) EXPECT_TRUE(tb::UpdateHint(t, false));
  EXPECT_FALSE(tb::UpdateHint(t, false));
  EXPECT_EQ(t.pointerTarget, -1);
  EXPECT_FLOAT_EQ(t.hintX, -11 * 29);
}

TEST_F(SaleTutorialTest, HintPicturesFollowOnlyStepsZeroTwoEightAndTwelve) {
  const int expected[15] = {0, -1, 1, -1, -1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1};
  for (int step = 0; step < 15; ++step) EXPECT_EQ(tb::PointerTargetAfter(step), expected[step]) << step;
}

TEST_F(SaleTutorialTest, DismissingStepFourteenEndsTheTutorial) {
  sale::TutorialBoxState t;
  t.tutorialStep = 14;
  tb::StartStep(t);
  ASSERT_GT(t.page.textLength, 0);
  ASSERT_GT(PlayStep(t), 0);
  EXPECT_EQ(t.tutorialStep, sale::kTutorialOver);
  EXPECT_EQ(t.pointerTarget, -1);
}

TEST_F(SaleTutorialTest, ManagerMovesFromOddStepsOnItsOwnChecks) {
  CSaleManager m;
  m.Initialise(true, false);
  EXPECT_TRUE(m.TutorialAt(0));
  m.FinishTutorialStep(0);  // even steps end by their text only
  EXPECT_TRUE(m.TutorialAt(0));
  m.s.tutorial.tutorialStep = 9;
  m.FinishTutorialStep(7);  // not the running step
  EXPECT_TRUE(m.TutorialAt(9));
  m.FinishTutorialStep(9);
  EXPECT_TRUE(m.TutorialAt(10));
  EXPECT_EQ(m.s.tutorial.boxDelay, 2);  // the next text step started
  EXPECT_EQ(m.s.tutorial.page.currentPage, 0);
}

TEST_F(SaleTutorialTest, StepElevenEndsOnlyAfterTheFirstPaymentAsTheRegisterAnimationRunsOut) {
  CSaleManager m;
  m.Initialise(true, false);
  m.s.tutorial.tutorialStep = 11;
  m.s.shopOpen = 1;
  m.s.menuState = sale::kMenuNone;
  sale::SaleFrameInput in;
  in.running = true;
  in.salePhase = 1;
  // The customer stands at the register: the animation runs but she has not paid yet.
  m.s.registerTimer = 4;
  m.Update(in);
  EXPECT_TRUE(m.TutorialAt(11));
  EXPECT_EQ(m.s.registerTimer, 3);
  m.s.registerTimer = 0;
  m.Update(in);
  EXPECT_TRUE(m.TutorialAt(11));
  // She paid; the animation with more than 4 frames left still holds the step.
  CGameManager::Instance()->Slot(slot::Money) += 120;
  m.s.registerTimer = 10;
  m.Update(in);
  EXPECT_TRUE(m.TutorialAt(11));
  // At 4 frames left (after this frame's tick) the animation is cut and the step ends.
  m.s.registerTimer = 5;
  m.Update(in);
  EXPECT_TRUE(m.TutorialAt(12));
  EXPECT_EQ(m.s.registerTimer, 0);
}
