// The shop drawn by the OpenGL back end: the room, shelves, the shopkeeper and a customer in mid-walk, lit by
// light 0 from the sale-day camera. Pixels are probed against frames drawn without the customer or light.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

#include "ShopScene.h"

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  int Luma(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
  }
  int Diff(const Shot& o, int x, int y) const {
    int d = 0;
    for (int k = 0; k < 3; ++k) d += std::abs(rgba[(size_t(y) * width + x) * 4 + k] - o.rgba[(size_t(y) * width + x) * 4 + k]);
    return d;
  }
};

class Shop3d : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(scene.Start(error, TEMBROW_BUILD_DIR)) << error;
  }
  Shot Take(bool customers = true) {
    scene.Frame(customers);
    Shot s;
    EXPECT_TRUE(scene.Device().ReadBack(s.width, s.height, s.rgba));
    return s;
  }
  void Save(const Shot& s, const std::string& name) {
    const char* out = std::getenv("TEMBROW_RENDER_OUT");
    const std::string dir = out ? out : (std::filesystem::path(TEMBROW_BUILD_DIR) / "render3d").string();
    std::filesystem::create_directories(dir);
    stbi_write_png((std::filesystem::path(dir) / name).c_str(), s.width, s.height, 4, s.rgba.data(), s.width * 4);
  }
  shop_scene::ShopScene scene;
};

TEST_F(Shop3d, TheShopIsDrawnWithTheCustomerInMidWalk) {
  for (int i = 0; i < 10; ++i) scene.Frame();  // a few steps into the walk
  const Shot shot = Take();
  Save(shot, "shop.png");
  const Shot empty = Take(false);
  Save(empty, "shop_empty.png");
  int x = 0, y = 0;
  // The customer's body (about 1.1 above her feet at (-0.5, 0, 1)) covers what the empty room shows there.
  ASSERT_TRUE(scene.Project({-0.5f, 1.1f, 1.0f}, x, y));
  EXPECT_GT(shot.Diff(empty, x, y), 40) << "at " << x << "," << y;
  // Far from her the two frames agree (nothing else moved but the shopkeeper and the customer).
  ASSERT_TRUE(scene.Project({5.0f, 0.0f, -4.0f}, x, y));
  EXPECT_LT(shot.Diff(empty, x, y), 10);
  // The floor in the middle of the room is lit, not the clear colour.
  ASSERT_TRUE(scene.Project({2.0f, 0.0f, -1.0f}, x, y));
  EXPECT_GT(shot.Luma(x, y), 60);
  // Draw calls: every material subset of every model is one call.
  EXPECT_GT(scene.Device().DrawCallsLastFrame(), 30);
}

TEST_F(Shop3d, LightZeroLightsTheRoom) {
  const Shot lit = Take();
  platform::DirectionalLight off;
  off.enabled = false;
  scene.Device().SetLight(off);
  const Shot dark = Take();
  Save(dark, "shop_unlit.png");
  int x = 0, y = 0;
  ASSERT_TRUE(scene.Project({2.0f, 0.0f, -1.0f}, x, y));
  // Without light 0 only the global ambient (0x111111) and the emissive colours remain.
  EXPECT_GT(lit.Luma(x, y), 3 * dark.Luma(x, y) + 10);
}

TEST_F(Shop3d, SkinningOnTheGpuMovesTheWalkingFigureAndAPausedOneStandsStill) {
  const Shot first = Take();  // also applies the camera that Project uses
  int x = 0, y = 0;
  ASSERT_TRUE(scene.Project({-0.5f, 0.5f, 1.0f}, x, y));  // her legs
  auto changedPixels = [&](const Shot& a, const Shot& b) {
    int n = 0;
    for (int dy = -40; dy <= 40; ++dy) {
      for (int dx = -25; dx <= 25; ++dx) n += a.Diff(b, x + dx, y + dy) > 30;
    }
    return n;
  };
  for (int i = 0; i < 9; ++i) scene.Frame();
  const Shot later = Take();
  EXPECT_GT(changedPixels(first, later), 20);  // legs and arms swung
  scene.Customers()[0]->Animator()->SetPaused(true);
  scene.Frame();
  const Shot held = Take();
  const Shot held2 = Take();
  EXPECT_EQ(changedPixels(held, held2), 0);
}

}  // namespace
