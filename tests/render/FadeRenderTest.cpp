// The game manager's fade overlay on the desktop back end, over a white screen: 255 black, 0 invisible,
// only the low byte counts. Uses the stand-in DATA of the build.
#include <filesystem>

#include "RenderFixture.h"
#include "app/Application.h"
#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "scenes/SceneTable.h"

namespace render_test {
namespace {

TEST(FadeRenderTest, OverlayCoversTheScreenAtTheFadeLevel) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(TEMBROW_BUILD_DIR) / "DATA/Sprite/fead.bxa";
  ASSERT_TRUE(fs::exists(data)) << data << ": the build generates DATA";
  const fs::path before = fs::current_path();
  fs::current_path(TEMBROW_BUILD_DIR);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto desktop = platform::sdl::SdlPlatform::Create(true, error);
  ASSERT_TRUE(desktop) << error;
  ASSERT_TRUE(app::InitApplication(desktop->GetBackends(), scenes::SceneTable()));
  CGameManager* gm = CGameManager::Instance();
  CRender* render = CRender::Instance();
  std::vector<uint8_t> white(16 * 4, 255);
  TextureRecord sheet{desktop->Render().CreateTexture(4, 4, white.data()), 4, 4};
  CSprite sprite;
  SpriteRecord back;
  back.srcRight = back.srcBottom = 4;
  back.scaleX = 256;
  back.scaleY = 192;
  struct Case {
    int level;
    int grey;  // what the white screen shows through the overlay
  } cases[] = {{255, 0}, {0, 255}, {128, 127}, {256, 255}, {511, 0}};
  for (const Case& c : cases) {
    render->SetViewport(0, 0, 1024, 768);
    render->BeginFrame();
    sprite.DrawSprite(&sheet, back);
    gm->SetFadeLevel(c.level);
    gm->DrawFade();
    render->EndFrame();
    render->Present();
    Frame f;
    ASSERT_TRUE(desktop->Render().ReadBack(f.width, f.height, f.rgba));
    for (auto [x, y] : {std::pair{0, 0}, {512, 384}, {1023, 767}}) {
      EXPECT_NEAR(int(f.At(x, y) & 0xFF), c.grey, 3) << "level " << c.level << " at " << x << "," << y;
    }
  }
  CSprite::ReleaseTexture(sheet);
  app::ShutdownApplication();
  services::Install(platform::Backends{});
  desktop.reset();
  fs::current_path(before);
}

}  // namespace
}  // namespace render_test
