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
