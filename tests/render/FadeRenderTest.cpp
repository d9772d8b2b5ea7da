// The black fade overlay over a white screen: 255 black, 0 invisible, only the low byte counts.
#include <filesystem>

#include "RenderFixture.h"
#include "gfx/FadeOverlay.h"

namespace render_test {
namespace {

class FadeRenderTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    before_ = std::filesystem::current_path();
    std::filesystem::create_directories(dir_ + "/DATA/Sprite");
    WritePng("DATA/Sprite/fead.bxa", 1024, 768, [](int, int) { return 0xFF000000u; });
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(before_);
    RenderTest::TearDown();
  }
  std::filesystem::path before_;
};

TEST_F(FadeRenderTest, OverlayCoversTheScreenAtItsLevel) {
  struct Case {
    int level;
    int grey;  // what a white screen shows through the overlay
  } cases[] = {{255, 0}, {0, 255}, {128, 127}, {256, 255}, {511, 0}};
  CSprite sprite;
  TextureRecord white = MakeTexture(4, 4, [](int, int) { return 0xFFFFFFFFu; });
  SpriteRecord back;
  back.srcRight = back.srcBottom = 4;
  back.scaleX = 256;
  back.scaleY = 192;
  CFadeOverlay fade;
  for (const Case& c : cases) {
    Frame f = Draw([&] {
      sprite.DrawSprite(&white, back);
      fade.Draw(c.level);
    });
    for (auto [x, y] : {std::pair{0, 0}, {512, 384}, {1023, 767}}) {
      EXPECT_NEAR(int(f.At(x, y) & 0xFF), c.grey, 2) << "level " << c.level << " at " << x << "," << y;
    }
  }
  EXPECT_EQ(fade.Sheet().width, 1024.0f);
  CSprite::ReleaseTexture(white);
}

}  // namespace
}  // namespace render_test
