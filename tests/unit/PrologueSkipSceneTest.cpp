/*
 * Drives scene 14, a yes/no question, with simulated keys and pointer, then checks which scene it
 * requests and which save slots it changes. The input tests first wait for phase 2 and set up a
 * new game, so they start from known slots. Confirming a choice takes the phase to 0, and the
 * scene change is requested some frames later.
 */
#include <gtest/gtest.h>

#include "save/SaveBlock.h"
#include "scenes/PrologueSkipScene.h"
#include "unit/FrontEndFixture.h"

using front_end_test::FrontEndTest;
namespace key = platform::key;

namespace {

class PrologueSkipTest : public FrontEndTest {
 protected:
  const PrologueSkipState& S() { return SceneAs<CPrologueSkipScene>()->State(); }
  void StartRunning() {
    Start(14);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(RunUntil([&] { return S().phase == 2; }, 100));
    // A fresh game as the difficulty choice leaves it.
    gm().StartNewGame();
    gm().SetDifficulty(1);
  }
};

TEST_F(PrologueSkipTest, FadesInTenLevelsAFrame) {
  Start(14);
  RunUntil([&] { return S().phase == 2; }, 100);
  EXPECT_EQ(Frame(), 26);
}

TEST_F(PrologueSkipTest, SkippingMarksThePrologueAndGoesToTheFirstChapterCard) {
  StartRunning();
  Press(key::Left);  // yes
  Run(3);
  ASSERT_EQ(S().confirmChoice, 0);
  Press(key::Return);
  Run(3);
  ASSERT_EQ(S().phase, 0);
  ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 100));
  EXPECT_EQ(gm().RequestedId(), 11);
  EXPECT_EQ(gm().RequestedArgument(), 0);
  EXPECT_EQ(gm().Slot(slot::Flag(0)), 1);
  EXPECT_EQ(gm().Slot(slot::Flag(8)), 1);
  EXPECT_EQ(gm().Slot(slot::Flag(1)), 0);
  EXPECT_EQ(gm().Slot(slot::StockSlot(0)), 1);
  EXPECT_EQ(gm().Slot(slot::Difficulty), 1);
}

TEST_F(PrologueSkipTest, PlayingThePrologueStartsStoryZeroAndChangesNothing) {
  StartRunning();
  Pointer(600, 430);  // the no button (522-670, 413-453)
  // Hovering alone must select the button before the click confirms it.
  Run(2);
  ASSERT_EQ(S().confirmChoice, 1);
  Click(0);
  Run(3);
  ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 100));
  EXPECT_EQ(gm().RequestedId(), 8);
  EXPECT_EQ(gm().RequestedArgument(), 0);
  EXPECT_EQ(gm().Slot(slot::Flag(0)), 0);
  EXPECT_EQ(gm().Slot(slot::StockSlot(0)), 0);
}

// With confirmChoice at -1, confirm, cancel and the right button must all leave the phase at 2.
// The last key press repeats this after a choice was made and dropped.
TEST_F(PrologueSkipTest, NoChoiceNoExitAndNoWayBack) {
  StartRunning();
  Press(key::Z);
  Press(key::X);
  Click(1);
  Run(4);
  EXPECT_EQ(S().phase, 2);
  Pointer(400, 430);  // over yes, then away: the choice is dropped again
  Run(2);
  EXPECT_EQ(S().confirmChoice, 0);
  Pointer(100, 100);
  Run(2);
  EXPECT_EQ(S().confirmChoice, -1);
  Press(key::Z);
  Run(3);
  EXPECT_EQ(S().phase, 2);
}

}  // namespace
