// The OpenGL device itself: batching that changes nothing visible, read-back of the presented frame,
// billboards, clears and viewports.
#include <algorithm>
#include <random>

#include "RenderFixture.h"
#include "gfx/Billboard.h"
#include "gfx/Math.h"
#include "gfx/Sprite.h"

namespace render_test {
namespace {

class DeviceRenderTest : public RenderTest {};

// 2000 overlapping half-transparent sprites from 8 textures in random order; `wild` also rotates and scales
// them up to 3.5 times, so that most of them overlap.
void DrawScatter(CSprite& sprite, const std::vector<TextureRecord>& textures, bool wild) {
  std::mt19937 rng(7);
  for (int i = 0; i < 2000; ++i) {
    SpriteRecord r;
    r.srcRight = 32;
    r.srcBottom = 32;
    r.centreX = r.centreY = 16;
    r.x = float(rng() % 1024);
    r.y = float(rng() % 768);
    if (wild) {
      r.rotation = float(rng() % 628) / 100.0f;
      r.scaleX = r.scaleY = 0.5f + float(rng() % 300) / 100.0f;
    }
    r.alpha = 1 + int(rng() % 255);  // every sprite reaches the device
    sprite.DrawSprite(&textures[rng() % textures.size()], r);
  }
}

TEST_F(DeviceRenderTest, BatchingKeepsEveryPixelAndCutsDrawCalls) {
  CSprite sprite;
  std::vector<TextureRecord> textures;
  for (int t = 0; t < 8; ++t) {
    const uint32_t colour =
        0xFF000000u | uint32_t(t * 32) << 16 | uint32_t(255 - t * 30) << 8 | uint32_t(t * 13);
    textures.push_back(
        MakeTexture(32, 32, [&](int x, int y) { return (x + y) % 8 < 4 ? colour : 0x80FFFFFFu; }));
  }
  for (bool wild : {false, true}) {
    Device().SetBatching(false);
    Frame single = Draw([&] { DrawScatter(sprite, textures, wild); });
    const int singleCalls = Device().DrawCallsLastFrame();
    Device().SetBatching(true);
    Frame batched = Draw([&] { DrawScatter(sprite, textures, wild); });
    const int batchedCalls = Device().DrawCallsLastFrame();
    EXPECT_EQ(singleCalls, 2000);
    // Sprites of 32 pixels scattered over the screen: at most a tenth of the draws. Mostly overlapping ones
    // still save draws, and never change a pixel.
    EXPECT_LE(batchedCalls * (wild ? 2 : 10), singleCalls) << "wild " << wild;
    EXPECT_TRUE(single.rgba == batched.rgba) << "batched frame differs, wild " << wild;
    if (single.rgba != batched.rgba) {
      single.Save(OutPath("single.png"));
      batched.Save(OutPath("batched.png"));
    }
  }
  for (TextureRecord& t : textures) CSprite::ReleaseTexture(t);
}

TEST_F(DeviceRenderTest, ReadBackReturnsThePresentedFrameWhileTheNextIsDrawn) {
  CSprite sprite;
  TextureRecord red = MakeTexture(4, 4, [](int, int) { return 0xFFFF0000u; });
  SpriteRecord r;
  r.srcRight = r.srcBottom = 4;
  r.scaleX = 256;
  r.scaleY = 192;
  Frame f = Draw([&] { sprite.DrawSprite(&red, r); });
  EXPECT_TRUE(f.Near(0, 0, 0xFF0000));
  EXPECT_TRUE(f.Near(1023, 767, 0xFF0000));
  EXPECT_EQ(f.width, 1024);
  EXPECT_EQ(f.height, 768);
  EXPECT_EQ(f.rgba[3], 255);
  // The next frame begins (cleared to black): the read-back still gives the presented red frame.
  CRender::Instance()->BeginFrame();
  Frame again;
  ASSERT_TRUE(Device().ReadBack(again.width, again.height, again.rgba));
  EXPECT_TRUE(again.Near(512, 384, 0xFF0000));
  CRender::Instance()->EndFrame();
  CRender::Instance()->Present();
  ASSERT_TRUE(Device().ReadBack(again.width, again.height, again.rgba));
  EXPECT_TRUE(again.Near(512, 384, 0x000000));
  CSprite::ReleaseTexture(red);
}

TEST_F(DeviceRenderTest, TopRowComesFirst) {
  CSprite sprite;
  TextureRecord blue = MakeTexture(4, 4, [](int, int) { return 0xFF0000FFu; });
  SpriteRecord r;
  r.srcRight = r.srcBottom = 4;
  r.x = 10;
  r.y = 0;  // the top rows of the screen
  Frame f = Draw([&] { sprite.DrawSprite(&blue, r); });
  EXPECT_TRUE(f.Near(11, 1, 0x0000FF));
  EXPECT_TRUE(f.Near(11, 766, 0x000000));
  CSprite::ReleaseTexture(blue);
}

TEST_F(DeviceRenderTest, BillboardShowsItsPixelRectangle) {
  // Left half red, right half blue; the placement shows the left half only.
  TextureRecord tex = MakeTexture(64, 32, [](int x, int) { return x < 32 ? 0xFFFF0000u : 0xFF0000FFu; });
  Device().SetTransform(platform::TransformKind::View, platform::Mat4::Identity());
  Device().SetTransform(platform::TransformKind::Projection, platform::Mat4::Identity());
  BillboardPlacement p;
  p.z = 0.5f;
  p.u = 0;
  p.v = 0;
  p.width = 32;
  p.height = 32;
  Frame f = Draw([&] { Device().DrawBillboard(CBillboard::MakeDraw(&tex, p)); });
  // The 1 x 1 quad spans clip space -0.5..0.5: pixels 256..767 across and 192..575 down.
  EXPECT_TRUE(f.Near(300, 300, 0xFF0000));
  EXPECT_TRUE(f.Near(700, 500, 0xFF0000));
  EXPECT_TRUE(f.Near(250, 300, 0x000000));
  EXPECT_TRUE(f.Near(512, 580, 0x000000));
  // Turned 90 degrees about z and tinted: still inside the same square, colour multiplied.
  p.rotationZ = 90;
  p.colour = 0xFF808080;
  f = Draw([&] { Device().DrawBillboard(CBillboard::MakeDraw(&tex, p)); });
  EXPECT_TRUE(f.Near(512, 384, 0x800000, 12)) << std::hex << f.At(512, 384);
  CSprite::ReleaseTexture(tex);
}

// The chain PrepareMipmaps builds on the CPU against the driver's glGenerateMipmap, level by level. The
// 512 x 512 case holds every pair of byte values side by side in red and one above the other in green.
TEST_F(DeviceRenderTest, MipChainsAreTheDriversTexelForTexel) {
  std::mt19937 rng(11);
  const auto random = [&](int, int) { return uint32_t(rng()); };
  const auto everyPair = [&](int x, int y) {
    const uint32_t i = uint32_t(x / 2), j = uint32_t(y / 2);
    const uint32_t red = x % 2 ? j : i, green = y % 2 ? j : i;
    return (uint32_t(rng()) & 0xFF0000FFu) | red << 16 | green << 8;
  };
  struct Case {
    int w, h;
    std::function<uint32_t(int, int)> pixel;
  };
  const Case cases[] = {{512, 512, everyPair}, {1, 1, random},  {2, 2, random},    {4, 1, random},
                        {1, 8, random},        {64, 8, random}, {8, 64, random},   {128, 128, random},
                        {256, 128, random},    {96, 40, random}};  // 96 x 40: the driver builds it
  for (const Case& c : cases) {
    std::vector<uint32_t> texels;
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) texels.push_back(c.pixel(x, y));
    }
    const auto same = [&](int x, int y) { return texels[size_t(y) * c.w + x]; };
    TextureRecord mine = MakeTexture(c.w, c.h, same), driver = MakeTexture(c.w, c.h, same);
    Device().PrepareMipmaps(mine.texture);
    Device().SetDriverMipmaps(true);
    Device().PrepareMipmaps(driver.texture);
    Device().SetDriverMipmaps(false);
    int levels = 0;
    for (int level = 0;; ++level) {
      int w = 0, h = 0, dw = 0, dh = 0;
      std::vector<uint8_t> a, b;
      const bool hasMine = Device().ReadTextureLevel(mine.texture, level, w, h, a);
      const bool hasDriver = Device().ReadTextureLevel(driver.texture, level, dw, dh, b);
      ASSERT_EQ(hasMine, hasDriver) << c.w << "x" << c.h << " level " << level;
      if (!hasMine) break;
      ++levels;
      ASSERT_EQ(w, dw);
      ASSERT_EQ(h, dh);
      size_t differing = 0;
      for (size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
      EXPECT_EQ(differing, 0u) << c.w << "x" << c.h << " level " << level << " (" << w << "x" << h << ")";
    }
    int expected = 1;
    for (int side = std::max(c.w, c.h); side > 1; side /= 2) ++expected;
    EXPECT_EQ(levels, expected) << c.w << "x" << c.h;
    CSprite::ReleaseTexture(mine);
    CSprite::ReleaseTexture(driver);
  }
}

TEST_F(DeviceRenderTest, ViewportRejectsRectanglesOutsideTheBackBuffer) {
  EXPECT_TRUE(Device().SetViewport(0, 0, 1024, 768, 0.0f, 1.0f));
  EXPECT_FALSE(Device().SetViewport(0, 0, 1025, 768, 0.0f, 1.0f));
  EXPECT_FALSE(Device().SetViewport(0, 0, 1024, 768, 0.5f, 0.2f));
  EXPECT_FALSE(Device().SetViewport(-1, 0, 100, 100, 0.0f, 1.0f));
}

}  // namespace
}  // namespace render_test
