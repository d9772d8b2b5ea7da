/*
 * Drives the difficulty choice through simulated keys and mouse and checks its state, its drawing
 * and the scene it asks for next. Except for the fade-in test, each test first waits for phase 2.
 * Confirming an option opens a dialog, whose answer either closes it or sets phase 0; the fade-out
 * then runs until a scene change is requested, and only then are the new game's values expected.
 */
#include <gtest/gtest.h>

#include "save/SaveBlock.h"
#include "scenes/DifficultyScene.h"
#include "unit/FrontEndFixture.h"

using front_end_test::FrontEndTest;
namespace key = platform::key;

namespace {

class DifficultyTest : public FrontEndTest {
 protected:
  const DifficultyState& S() { return SceneAs<CDifficultyScene>()->State(); }
  void StartRunning(int clearLevel) {
    // The settings are written before Start so that the scene finds the clear level when it opens.
    WriteSettingsFile({{"da", clearLevel}});
    Start(12);
    ASSERT_TRUE(RunUntil([&] { return S().phase == 2; }, 200));
  }
  // A key held for two polls: down and pressed together in one action, which the first choice needs.
  void Tap(int scancode) {
    Press(scancode, 2);
    Run(4);
  }
};

TEST_F(DifficultyTest, FadesInThreeLevelsAFrame) {
  Start(12);
  Run(1);
  EXPECT_EQ(S().fade, 252);
  // 255 / 3 = 85 steps end the fade, the first of them taken by the single run above.
  RunUntil([&] { return S().phase == 2; }, 200);
  EXPECT_EQ(Frame(), 84);
  EXPECT_EQ(S().fade, 0);
}

TEST_F(DifficultyTest, ChosenLevelStartsANewGameAndLeadsOnByClearLevel) {
  // Option n stores difficulty n - 1, so option 0 gives -1. Clear level 0 leads to scene 8, the
  // others to 14; option 3 needs clear level 2 to exist.
  struct Case {
    int clearLevel, downs, difficulty, nextScene;
  } cases[] = {{0, 1, 0, 8}, {1, 2, 1, 14}, {2, 3, 2, 14}, {0, 0, -1, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("ClearLevel " + std::to_string(c.clearLevel) + ", option " + std::to_string(c.downs));
    // Each case needs a fresh game, so the fixture is rebuilt inside the test.
    TearDown();
    SetUp();
    StartRunning(c.clearLevel);
    gm().Slot(slot::Money) = 123;
    Tap(key::Down);  // the first arrow selects option 0
    for (int i = 0; i < c.downs; ++i) Tap(key::Down);
    ASSERT_EQ(S().selected, c.downs);
    Tap(key::Z);
    ASSERT_TRUE(S().confirmOpen);
    EXPECT_EQ(S().confirmChoice, 0);
    Tap(key::Z);
    ASSERT_EQ(S().phase, 0);
    // 8 stands here in every case; the 14 appears only in the request made after the fade-out.
    EXPECT_EQ(S().next, 8);
    // Nothing of the game changes until the fade-out is over.
    EXPECT_EQ(gm().Slot(slot::Money), 123);
    ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 200));
    EXPECT_EQ(gm().RequestedId(), c.nextScene);
    EXPECT_EQ(gm().RequestedArgument(), 0);
    EXPECT_EQ(gm().Slot(slot::Money), 10000);
    EXPECT_EQ(gm().Slot(slot::Difficulty), c.difficulty);
  }
}

TEST_F(DifficultyTest, TheFourthOptionOnlyAfterTheFullEnding) {
  StartRunning(1);
  EXPECT_EQ(CDifficultyScene::OptionCount(), 3);
  // The first press selects option 0, the next two reach option 2 and the fourth changes nothing.
  for (int i = 0; i < 4; ++i) Tap(key::Down);
  EXPECT_EQ(S().selected, 2);  // stops at the last option
  TearDown();
  SetUp();
  StartRunning(2);
  EXPECT_EQ(CDifficultyScene::OptionCount(), 4);
  // Four options sit closer together: option 3 is at y 482.
  Pointer(500, 490);
  Run(2);
  EXPECT_EQ(S().selected, 3);
  Pointer(500, 400);  // option 2 at y 370
  Run(2);
  EXPECT_EQ(S().selected, 2);
  // Option 2 ends before 460 and option 3 begins at 482; the gap clears the earlier selection.
  Pointer(500, 460);  // between options 2 and 3
  Run(2);
  EXPECT_EQ(S().selected, -1);
}

TEST_F(DifficultyTest, AOneFramePressDoesNotMakeTheFirstChoice) {
  StartRunning(0);
  Press(key::Down, 1);
  Run(4);
  EXPECT_EQ(S().selected, -1);
  Tap(key::Up);
  EXPECT_EQ(S().selected, 0);
}

TEST_F(DifficultyTest, ConfirmingWithNothingSelectedDoesNothing) {
  StartRunning(0);
  Tap(key::Z);
  Click(0);
  Run(3);
  EXPECT_FALSE(S().confirmOpen);
  EXPECT_EQ(S().phase, 2);
}

TEST_F(DifficultyTest, RightClickClosesTheDialogAndThenReturnsToTheTitle) {
  StartRunning(0);
  Pointer(500, 300);  // option 1 (292-364)
  Run(2);
  ASSERT_EQ(S().selected, 1);
  Click(0);
  Run(3);
  ASSERT_TRUE(S().confirmOpen);
  EXPECT_EQ(S().confirmChoice, -1);  // opened with the mouse: no answer yet
  // The first right click only closes the dialog; the second, with none open, leaves for scene 1.
  Click(1);
  Run(3);
  EXPECT_FALSE(S().confirmOpen);
  EXPECT_EQ(S().phase, 2);
  Click(1);
  Run(3);
  EXPECT_EQ(S().phase, 0);
  EXPECT_EQ(S().next, 1);
  ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 200));
  EXPECT_EQ(gm().RequestedId(), 1);
}

TEST_F(DifficultyTest, NoInTheDialogClosesItWithCancel) {
  StartRunning(0);
  Tap(key::Down);
  Tap(key::Z);
  ASSERT_TRUE(S().confirmOpen);
  Tap(key::Right);
  EXPECT_EQ(S().confirmChoice, 1);
  const int cancels = Count("mci play Cancel from 0 notify");
  Tap(key::Z);
  EXPECT_FALSE(S().confirmOpen);
  EXPECT_EQ(S().phase, 2);
  EXPECT_EQ(Count("mci play Cancel from 0 notify"), cancels + 1);
}

TEST_F(DifficultyTest, DrawsTheOptionsAndTheHighlightWhereTheyBelong) {
  StartRunning(0);
  Tap(key::Down);
  const auto& sprites = app_->hp.render.LastPresented().sprites;
  int frames = 0, highlights = 0;
  for (const auto& d : sprites) {
    // The source cell identifies an option's frame; the frames are expected in draw order from the
    // top, at y 168, 292 and 416.
    if (d.srcLeft == 0 && d.srcTop == 48 && d.srcRight == 480) {
      EXPECT_EQ(d.transform.m[12], 272.0f);
      EXPECT_EQ(d.transform.m[13], 168.0f + 124.0f * static_cast<float>(frames));
      ++frames;
    }
    if (d.srcLeft == 480 && d.srcTop == 48) {
      ++highlights;
      EXPECT_EQ(d.transform.m[13], 167.0f);  // one pixel above option 0
    }
  }
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(highlights, 1);
}

}  // namespace
