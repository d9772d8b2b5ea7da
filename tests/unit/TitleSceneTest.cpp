#include <gtest/gtest.h>

#include "scenes/TitleScene.h"
#include "unit/FrontEndFixture.h"

using front_end_test::FrontEndTest;
namespace key = platform::key;

namespace {

constexpr const char* kEnter = "mci play CursorEnter from 0 notify";
constexpr const char* kCancel = "mci play Cancel from 0 notify";
// Every overlapped cursor sound asks for the state of its first alias.
constexpr const char* kMove = "mci status CursorMove mode";

class TitleTest : public FrontEndTest {
 protected:
  const TitleState& S() { return SceneAs<CTitleScene>()->State(); }
  // Fade-in and logo drop skipped with a confirm, slide-in skipped with a second one: the menu runs.
  void ToMenu() {
    Start();
    ASSERT_TRUE(RunUntil([&] { return S().phase == 2; }, 200));
    Press(key::Z);
    Run(3);
    Press(key::Z);
    Run(3);
    ASSERT_EQ(S().menuSlide[4], 0);
    ASSERT_EQ(S().selected, -1);
  }
};

TEST_F(TitleTest, ThirtyBlackFramesThenFiftyOneFramesOfFadeIn) {
  Start();
  Run(30);
  EXPECT_EQ(S().fade, 255);
  Run(1);
  EXPECT_EQ(S().fade, 250);
  Run(49);
  EXPECT_EQ(S().fade, 5);
  EXPECT_EQ(S().phase, 1);
  Run(1);  // frame 81
  EXPECT_EQ(S().fade, 0);
  EXPECT_EQ(S().phase, 2);
}

TEST_F(TitleTest, LogoFallsBouncesAndRestsOnItsLine) {
  Start();
  RunUntil([&] { return S().phase == 2; }, 200);
  float lowest = -1000.0f;
  bool bounced = false;
  Run(150, [&](int64_t) {
    lowest = std::max(lowest, S().logoY);
    if (S().logoVelocity < 0.0f) bounced = true;
  });
  EXPECT_EQ(lowest, 59.0f);
  EXPECT_TRUE(bounced);
  EXPECT_EQ(S().logoX, 17.0f);
}

TEST_F(TitleTest, ConfirmDuringTheLogoDropSkipsItAndASecondShowsTheWholeMenu) {
  Start();
  RunUntil([&] { return S().phase == 2; }, 200);
  Run(5);
  ASSERT_LT(S().introFrames, 10);
  EXPECT_EQ(Count(kEnter), 0);
  Press(key::Return);
  Run(1);  // polled in this frame, seen by the next action
  EXPECT_LT(S().introFrames, 200);
  Run(1);
  EXPECT_EQ(S().introFrames, 200);
  EXPECT_EQ(Count(kEnter), 1);
  // The slide-in starts with the delay entry: one entry moves per frame, 80 pixels at a time.
  Run(1);
  EXPECT_EQ(S().menuSlide[0], 788);
  EXPECT_EQ(S().menuSlide[1], 868);
  EXPECT_EQ(S().logoY, 59.0f);
  Press(key::Z);
  Run(2);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(S().menuSlide[i], 0) << i;
}

TEST_F(TitleTest, WithoutInputTheMenuSlidesInElevenFramesPerEntry) {
  Start();
  RunUntil([&] { return S().phase == 2; }, 200);
  RunUntil([&] { return S().introFrames == 199; }, 300);
  int frames = 0;  // the frame that reaches 200 is the first of the slide
  RunUntil(
      [&] {
        ++frames;
        return S().menuSlide[4] == 0;
      },
      100);
  EXPECT_EQ(frames, 55);
}

TEST_F(TitleTest, HoldingDownMovesOneItemEveryElevenFramesAndWraps) {
  ToMenu();
  Hold(key::Down);
  std::vector<std::pair<int64_t, int>> changes;  // (frame, new selection)
  int last = S().selected;
  Run(60, [&](int64_t f) {
    if (S().selected != last) changes.emplace_back(f, last = S().selected);
  });
  ASSERT_EQ(changes.size(), 6u);
  const int expected[6] = {1, 2, 3, 4, 1, 2};
  for (size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].second, expected[i]) << i;
    if (i > 0) {
      EXPECT_EQ(changes[i].first - changes[i - 1].first, 11) << i;
    }
  }
  // The first arrow only highlights item 1, silently; every later move sounds.
  EXPECT_EQ(Count(kMove), 5);
}

TEST_F(TitleTest, WithNoArrowHeldTheWaitRunsOutTwiceAsFast) {
  // After a one-frame press, a second one-frame press is read only from the sixth frame on.
  struct Case {
    int gap;  // frames between the action that moved and the action that sees the next press
    bool moves;
  } cases[] = {{5, false}, {6, true}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    ToMenu();
    Press(key::Down);
    Run(2);  // the action of the second frame sees it
    ASSERT_EQ(S().selected, 1);
    ASSERT_EQ(S().inputWait, 10);
    Run(c.gap - 2);
    Press(key::Down);
    Run(2);
    EXPECT_EQ(S().selected == 2, c.moves) << "gap " << c.gap;
  }
}

TEST_F(TitleTest, ConfirmWithNothingHighlightedDoesNothing) {
  ToMenu();
  Pointer(900, 50);
  Run(2);
  const int enters = Count(kEnter);
  Press(key::Z);
  Click(0);
  Run(4);
  EXPECT_EQ(S().phase, 2);
  EXPECT_FALSE(S().confirmOpen);
  EXPECT_EQ(Count(kEnter), enters);
}

TEST_F(TitleTest, PointerOverlapPicksTheFirstPlate) {
  ToMenu();
  // Plates are 96 high at a spacing of 76: y 500 lies on plates 1 (408-504) and 2 (484-580).
  Pointer(200, 500);
  Run(2);
  EXPECT_EQ(S().selected, 1);
  Pointer(200, 540);
  Run(2);
  EXPECT_EQ(S().selected, 2);
  Pointer(20, 540);
  Run(2);
  EXPECT_EQ(S().selected, -1);
}

TEST_F(TitleTest, ChoosingLoadRequestsTheSaveScreenAfterTheHopAndFade) {
  ToMenu();
  Pointer(200, 540);
  Run(2);
  ASSERT_EQ(S().selected, 2);
  Click(0);
  Run(3);  // down in the poll of the first frame, a click for the third frame's action
  ASSERT_EQ(S().phase, 0);
  ASSERT_EQ(S().destination, 7);
  std::vector<float> hops;
  int frames = 0;
  bool requested = RunUntil(
      [&] {
        ++frames;
        if (frames <= 20) hops.push_back(S().hopOffset);
        return gm().ChangeRequested();
      },
      100);
  ASSERT_TRUE(requested);
  EXPECT_EQ(frames, 65);
  EXPECT_EQ(gm().RequestedId(), 7);
  EXPECT_EQ(gm().RequestedArgument(), 0);
  // Up two pixels a frame for nine frames, back down over ten.
  EXPECT_EQ(hops[0], -2.0f);
  EXPECT_EQ(hops[8], -18.0f);
  EXPECT_EQ(hops[9], -20.0f);
  EXPECT_EQ(hops[18], -2.0f);
  EXPECT_EQ(hops[19], 0.0f);
}

TEST_F(TitleTest, QuitPanelIgnoresKeyboardCancelClosesOnRightClickAndYesQuits) {
  ToMenu();
  Press(key::Up);  // highlights item 1
  Run(12);
  Press(key::Up);  // wraps to item 4
  Run(12);
  ASSERT_EQ(S().selected, 4);
  Press(key::Z);
  Run(2);
  ASSERT_TRUE(S().confirmOpen);
  EXPECT_EQ(S().confirmChoice, -1);
  Run(12);
  Press(key::X);
  Run(4);
  EXPECT_TRUE(S().confirmOpen);
  const int cancels = Count(kCancel);
  Click(1);
  Run(3);
  EXPECT_FALSE(S().confirmOpen);
  EXPECT_EQ(Count(kCancel), cancels + 1);
  EXPECT_EQ(S().inputWait, 20);

  // Closing tests the pointer again, and the pointer is off the menu: nothing is highlighted any more.
  Run(25);
  EXPECT_EQ(S().selected, -1);
  Press(key::Up);
  Run(12);
  Press(key::Up);
  Run(12);
  Press(key::Z);
  Run(2);
  ASSERT_TRUE(S().confirmOpen);
  Run(12);
  Press(key::Right);  // no choice yet: goes to yes
  Run(2);
  EXPECT_EQ(S().confirmChoice, 0);
  Run(12);
  Press(key::Z);
  Run(2);
  EXPECT_EQ(S().phase, 0);
  EXPECT_EQ(S().destination, 17);
  EXPECT_TRUE(S().confirmOpen);  // stays on screen while fading
  Run(200);
  EXPECT_TRUE(QuitPosted());
  EXPECT_EQ(S().fade, 255);
}

TEST_F(TitleTest, SwingRocksForFortyFramesAfterANewHighlight) {
  ToMenu();
  Pointer(200, 430);
  Run(2);
  ASSERT_EQ(S().selected, 1);
  float maxSwing = 0.0f;
  Run(38, [&](int64_t) { maxSwing = std::max(maxSwing, S().swing); });
  EXPECT_GT(maxSwing, 0.0f);
  Run(2);
  EXPECT_EQ(S().swing, 0.0f);
  EXPECT_EQ(CTitleScene::SwingDegrees(10.9f), 10);
  EXPECT_EQ(CTitleScene::SwingDegrees(20.5f), 9);
  EXPECT_EQ(CTitleScene::SwingDegrees(-7.5f), -7);
}

}  // namespace
