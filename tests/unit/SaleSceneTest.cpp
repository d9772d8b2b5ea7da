// The sale day's flow: fade and phase machine, exits with their arguments, the clock and the speed, the
// closing sign, the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "save/SaveBlock.h"
#include "scenes/SceneTable.h"
#include "scenes/sale/SaleManager.h"
#include "scenes/sale/SaleScene.h"
#include "unit/FrontEndFixture.h"

using namespace slot;
namespace key = platform::key;

namespace {

CScene* MakeSale(int32_t a) { return new CSaleScene(a); }

class SaleSceneTest : public front_end_test::FrontEndTest {
 protected:
  void Open(int32_t argument = 0, int timeOfDay = 0) {
    // The real table with the sale day at id 5.
    for (int i = 0; i < kSceneIdCount; ++i) table_[i] = scenes::SceneTable()[i];
    table_[5] = MakeSale;
    Start(5, argument);
    CGameManager::SetSceneTable(table_);
    gm().Slot(TimeOfDay) = timeOfDay;
    Run(1);
    ASSERT_NE(Scene(), nullptr);
  }
  void TearDown() override {
    FrontEndTest::TearDown();
    CGameManager::SetSceneTable(scenes::SceneTable());
  }
  CSaleScene* Scene() { return SceneAs<CSaleScene>(); }
  const SaleSceneState& S() { return Scene()->State(); }
  CSaleManager& M() { return *Scene()->Manager(); }

  SceneConstructor table_[kSceneIdCount] = {};
};

}  // namespace

TEST_F(SaleSceneTest, FadesInToPreparation) {
  Open();
  EXPECT_EQ(S().fadeState, 1);
  EXPECT_EQ(S().salePhase, 0);
  EXPECT_EQ(S().tutorialDay, 0);
  // 255 down by 5 a frame: below 5 after 51 frames of fading.
  ASSERT_TRUE(RunUntil([&] { return S().fadeState == 2; }, 60));
  EXPECT_LT(gm().GetFadeLevel(), 5);
  EXPECT_EQ(M().s.menuState, sale::kMenuWalking);
  EXPECT_FLOAT_EQ(S().closingSign.y, -504);
}

TEST_F(SaleSceneTest, ResultsConfirmedInTheMorningStartTheAfternoonSale) {
  Open(0, 0);
  ASSERT_TRUE(RunUntil([&] { return S().fadeState == 2; }, 60));
  // Time is up with the shop empty: the sign drops 24 frames to y 96, turns 15 frames of 5, fades by 2.
  Scene()->MutableState().timeUp = 1;
  Run(24);
  EXPECT_FLOAT_EQ(S().closingSign.y, 96);
  Run(75);
  EXPECT_EQ(S().closingFrame, 15);
  EXPECT_EQ(S().closingSign.alpha, 255);
  ASSERT_TRUE(RunUntil([&] { return S().salePhase == 2; }, 200));
  EXPECT_EQ(S().closingSign.alpha, 0);
  EXPECT_TRUE(M().s.resultsReady);
  // Confirm on every stage skips it; the results cannot be left before the wait has passed 89.
  int presses = 0;
  while (gm().CurrentSceneId() == 5 && presses < 40) {
    Press(key::Z);
    Run(3);
    ++presses;
    if (M().s.resultsWait <= 89) EXPECT_NE(S().fadeState, 0);
  }
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 5 && Count("scene 5 0x00000000") == 2; }, 120));
  EXPECT_EQ(gm().Slot(TimeOfDay), 1);
  EXPECT_EQ(gm().Slot(DayCount), 1);
}

TEST_F(SaleSceneTest, TutorialOverLeadsToStoryEight) {
  Open(1);
  EXPECT_EQ(S().tutorialDay, 1);
  ASSERT_TRUE(RunUntil([&] { return S().fadeState == 2; }, 60));
  M().s.tutorial.tutorialStep = 14;
  M().s.tutorial.stepDone = 1;
  ASSERT_TRUE(RunUntil([&] { return S().fadeState == 0; }, 5));
  EXPECT_EQ(S().exitCode, 3);
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 8; }, 80));
  EXPECT_EQ(Count("scene 8 0x00000008"), 1);
}

TEST_F(SaleSceneTest, SpeedGivesTicksOnlyWhileTheShopIsOpenAndTheClockHoldsAt5399) {
  Open();
  ASSERT_TRUE(RunUntil([&] { return S().fadeState == 2; }, 60));
  gm().Slot(SaleSpeed) = 2;
  Run(1);
  EXPECT_EQ(S().ticksThisFrame, 1);  // not open yet
  M().s.shopOpen = 1;
  Scene()->MutableState().salePhase = 1;
  M().s.menuState = sale::kMenuNone;
  Run(1);
  EXPECT_EQ(S().ticksThisFrame, 10);
  EXPECT_EQ(S().clockTicks, 10);
  ASSERT_TRUE(RunUntil([&] { return S().timeUp; }, 600));
  EXPECT_EQ(S().clockTicks, 5399);
  EXPECT_EQ(Count("mci play TimeUp notify"), 1);
  Run(5);
  EXPECT_EQ(S().clockTicks, 5399);
  EXPECT_EQ(S().ticksThisFrame, 10);  // leaving customers still walk ten steps a frame
}

TEST_F(SaleSceneTest, CameraAndPointerOnTheFloor) {
  float eye[3], at[3];
  CSaleScene::CameraEye(45, 22, eye);
  EXPECT_NEAR(eye[0], -15.556f, 1e-3);
  EXPECT_FLOAT_EQ(eye[1], 14);
  EXPECT_NEAR(eye[2], -15.556f, 1e-3);
  CSaleScene::CameraAt(0, at);
  EXPECT_FLOAT_EQ(at[0], 3);
  CSaleScene::CameraAt(2, at);
  EXPECT_FLOAT_EQ(at[0], 0.5f);
  // The screen centre looks at the look-at point.
  float p[3];
  ASSERT_TRUE(CSaleScene::FloorPoint(eye, at, 512, 384, p));
  EXPECT_NEAR(p[0], 0.5f, 1e-3);
  EXPECT_NEAR(p[2], 1.0f, 1e-3);
  float left, top;
  CSaleScene::SignCell(9, 2, left, top);
  EXPECT_FLOAT_EQ(left, 384);
  EXPECT_FLOAT_EQ(top, 576 * 5);
}

TEST_F(SaleSceneTest, HoldingThePriceMenusPlusRepeatsAfterThirtyFrames) {
  Open();
  ASSERT_TRUE(RunUntil([&] { return S().fadeState == 2; }, 60));
  gm().SetStockSlot(150, 5);
  M().s.menuState = sale::kMenuPrice;
  M().s.chosenItem = 150;
  M().s.pricePercent = 100;
  M().s.panelAlpha = 255;
  Pointer(490, 378);  // on the on-screen "+" (467, 368, 48 x 20)
  Run(2);
  // The left button down for 80 polls: the click gives + 1, then every frame held past 30 gives + 1.
  buttons_.push_back({0, Frame() + 1, Frame() + 81});
  Run(85);
  EXPECT_EQ(M().s.menuState, sale::kMenuPrice);
  EXPECT_EQ(M().s.pricePercent, 100 + 1 + (80 - 30));
}
