// The frame shown in a window of another size: scaled with its aspect kept, black bars beside it, the
// pointer mapped back; the screenshot stays the 1024 x 768 frame.
#include <SDL.h>

#include "RenderFixture.h"
#include "gfx/Sprite.h"

namespace render_test {
namespace {

class WindowScalingTest : public RenderTest {
 protected:
  // Resizes the window and lets the window system take the resize events, as the main loop would.
  void Resize(int w, int h) {
    SDL_SetWindowSize(platform_->Window().Handle(), w, h);
    platform::WindowEvent e;
    for (int i = 0; i < 100; ++i) platform_->Window().TakeEvent(e);
  }
  // A frame of four coloured quarters, presented, and the window's pixels read back.
  Frame PresentQuarters(Frame& frame) {
    CSprite sprite;
    const uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    std::vector<TextureRecord> textures;
    for (uint32_t c : colours) textures.push_back(MakeTexture(4, 4, [c](int, int) { return c; }));
    frame = Draw([&] {
      for (int q = 0; q < 4; ++q) {
        SpriteRecord r;
        r.srcRight = r.srcBottom = 4;
        r.scaleX = 128;  // 512 x 384 each
        r.scaleY = 96;
        r.x = float((q % 2) * 512);
        r.y = float((q / 2) * 384);
        sprite.DrawSprite(&textures[q], r);
      }
    });
    for (TextureRecord& t : textures) CSprite::ReleaseTexture(t);
    Frame window;
    EXPECT_TRUE(Device().ReadWindow(window.width, window.height, window.rgba));
    return window;
  }
};

TEST_F(WindowScalingTest, AWiderWindowShowsTheFramePillarboxed) {
  Device().SetShowsWindow(true);
  Resize(800, 450);  // 16:9: the picture is 600 x 450 from x 100
  Frame frame;
  const Frame window = PresentQuarters(frame);
  ASSERT_EQ(window.width, 800);
  ASSERT_EQ(window.height, 450);
  const platform::sdl::PixelRect picture = Device().Picture();
  EXPECT_EQ(picture.x, 100);
  EXPECT_EQ(picture.w, 600);
  // Bars: black to the picture's edge on both sides, top to bottom.
  for (int y : {0, 225, 449}) {
    for (int x : {0, 50, 98, 702, 750, 799}) EXPECT_TRUE(window.Near(x, y, 0x000000)) << x << "," << y;
  }
  // The quarters, scaled: red top-left, green top-right, blue bottom-left, white bottom-right.
  EXPECT_TRUE(window.Near(102, 2, 0xFF0000));
  EXPECT_TRUE(window.Near(395, 220, 0xFF0000));
  EXPECT_TRUE(window.Near(405, 220, 0x00FF00));
  EXPECT_TRUE(window.Near(697, 2, 0x00FF00));
  EXPECT_TRUE(window.Near(102, 447, 0x0000FF));
  EXPECT_TRUE(window.Near(697, 447, 0xFFFFFF));
  // The frame itself (what --screenshot writes) is untouched by the window's size.
  EXPECT_EQ(frame.width, 1024);
  EXPECT_EQ(frame.height, 768);
  EXPECT_TRUE(frame.Near(0, 0, 0xFF0000));
  EXPECT_TRUE(frame.Near(1023, 767, 0xFFFFFF));
  if (HasFailure()) window.Save(OutPath("pillarbox.png"));
}

TEST_F(WindowScalingTest, ATallerWindowShowsTheFrameLetterboxedAndMapsThePointerBack) {
  Device().SetShowsWindow(true);
  Resize(640, 600);  // the picture is 640 x 480 from y 60
  Frame frame;
  const Frame window = PresentQuarters(frame);
  ASSERT_EQ(window.height, 600);
  for (int x : {0, 320, 639}) {
    for (int y : {0, 58, 541, 599}) EXPECT_TRUE(window.Near(x, y, 0x000000)) << x << "," << y;
  }
  EXPECT_TRUE(window.Near(2, 62, 0xFF0000));
  EXPECT_TRUE(window.Near(637, 537, 0xFFFFFF));
  // The pointer at the window's centre is the frame's centre.
  const platform::sdl::PixelRect picture = Device().Picture();
  const auto centre = platform::sdl::MapPointer(picture, 1024, 768, 640, 600, 640, 600, 320, 300);
  EXPECT_EQ(centre.x, 512);
  EXPECT_EQ(centre.y, 384);
  if (HasFailure()) window.Save(OutPath("letterbox.png"));
}

TEST_F(WindowScalingTest, FullscreenTogglesAndTheFrameStaysWhole) {
  Device().SetShowsWindow(true);
  platform::sdl::SdlWindow& w = platform_->Window();
  EXPECT_FALSE(w.Fullscreen());
  w.SetFullscreen(true);
  EXPECT_TRUE(w.Fullscreen());
  EXPECT_TRUE(SDL_GetWindowFlags(w.Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  w.SetFullscreen(false);
  EXPECT_FALSE(w.Fullscreen());
  EXPECT_FALSE(SDL_GetWindowFlags(w.Handle()) & SDL_WINDOW_FULLSCREEN);
  int cw = 0, ch = 0;
  SDL_GetWindowSize(w.Handle(), &cw, &ch);
  EXPECT_EQ(cw, 1024);  // the windowed size comes back
  EXPECT_EQ(ch, 768);
  Frame frame;
  PresentQuarters(frame);
  EXPECT_TRUE(frame.Near(1023, 767, 0xFFFFFF));
}

TEST_F(WindowScalingTest, F11AndAltEnterToggleFullscreenAndNeverReachTheGame) {
  platform::sdl::SdlWindow& w = platform_->Window();
  auto press = [](SDL_Scancode code, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
  };
  auto gameEvents = [&] {
    int n = 0;
    platform::WindowEvent e;
    for (int i = 0; i < 50; ++i)
      n += w.TakeEvent(e) && (e.type == platform::EventType::KeyDown || e.type == platform::EventType::KeyUp);
    return n;
  };
  press(SDL_SCANCODE_F11, KMOD_NONE);
  EXPECT_EQ(gameEvents(), 0);
  EXPECT_TRUE(w.Fullscreen());
  press(SDL_SCANCODE_RETURN, KMOD_LALT);
  EXPECT_EQ(gameEvents(), 0);
  EXPECT_FALSE(w.Fullscreen());
  press(SDL_SCANCODE_RETURN, KMOD_NONE);  // Enter alone is the game's confirm key
  EXPECT_EQ(gameEvents(), 2);
  EXPECT_FALSE(w.Fullscreen());
}

}  // namespace
}  // namespace render_test
