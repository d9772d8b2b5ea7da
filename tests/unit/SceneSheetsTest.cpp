// The images the scene table names for decoding ahead are the ones the scene loads as it is built: told
// while the title (which shares no sheet with them) fades out, every one is taken by the build.
#include <gtest/gtest.h>

#include "gfx/TextureCache.h"
#include "scenes/SceneTable.h"
#include "unit/FrontEndFixture.h"

namespace {

class SceneSheetsTest : public front_end_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    CGameManager::SetSceneSheets(scenes::SceneSheets);
  }
  void TearDown() override {
    CGameManager::SetSceneSheets(nullptr);
    FrontEndTest::TearDown();
  }
};

TEST_F(SceneSheetsTest, EveryImageNamedAheadIsLoadedWhenTheSceneIsBuilt) {
  Start(1);
  // As the desktop device: pictures are decoded (a device without texels skips those DATA/images.sum lists).
  app_->hp.render.SetHoldsTexels(true);
  Run(2);
  ASSERT_EQ(gm().CurrentSceneId(), 1);
  for (int id : {5, 8}) {
    SCOPED_TRACE(id);
    std::vector<gfx::ImageRequest> named;
    scenes::SceneSheets(id, 0, named);
    EXPECT_GT(named.size(), 10u);
    gm().ExpectScene(id, 0);
    EXPECT_GT(CTextureCache::Instance()->Keep().AheadWaiting(), 0u);
    gm().RequestScene(id, 0);
    Run(1);
    ASSERT_EQ(gm().CurrentSceneId(), id);
    EXPECT_EQ(gm().AheadUnused(), 0);
    gm().RequestScene(1, 0);
    Run(1);
  }
}

TEST_F(SceneSheetsTest, WithoutTheTableNothingIsDecodedAhead) {
  CGameManager::SetSceneSheets(nullptr);
  Start(3);
  Run(2);
  gm().ExpectScene(5, 0);
  EXPECT_EQ(CTextureCache::Instance()->Keep().AheadWaiting(), 0u);
}

}  // namespace
