// Sprites on the OpenGL device: placement by pivot, rotation, source rectangles, alpha and colour keys.
#include <cmath>

#include "RenderFixture.h"
#include "gfx/Sprite.h"

namespace render_test {
namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

class SpriteRenderTest : public RenderTest {};

TEST_F(SpriteRenderTest, PivotLandsOnPosition) {
  CSprite sprite;
  TextureRecord tex = MakeTexture(280, 96, [](int, int) { return kRed; });
  SpriteRecord r;
  r.srcRight = 280;
  r.srcBottom = 96;
  r.centreX = 140;
  r.centreY = 48;
  r.x = 212;
  r.y = 456;
  Frame f = Draw([&] { sprite.DrawSprite(&tex, r); });
  // Top-left corner at (72, 408), bottom-right pixel at (351, 503).
  EXPECT_TRUE(f.Near(72, 408, 0xFF0000));
  EXPECT_TRUE(f.Near(351, 503, 0xFF0000));
  EXPECT_TRUE(f.Near(71, 408, 0x000000));
  EXPECT_TRUE(f.Near(72, 407, 0x000000));
  EXPECT_TRUE(f.Near(352, 503, 0x000000));
  EXPECT_TRUE(f.Near(351, 504, 0x000000));
  CSprite::ReleaseTexture(tex);
}

TEST_F(SpriteRenderTest, RotatesClockwiseAboutPivot) {
  CSprite sprite;
  // White with a blue 8 x 8 patch in the top-left corner.
  TextureRecord tex = MakeTexture(200, 100, [](int x, int y) { return x < 8 && y < 8 ? kBlue : kWhite; });
  SpriteRecord r;
  r.srcRight = 200;
  r.srcBottom = 100;
  r.centreX = 100;
  r.centreY = 50;
  r.x = 500;
  r.y = 400;
  r.rotation = 0.5f;
  Frame f = Draw([&] { sprite.DrawSprite(&tex, r); });
  const float c = std::cos(0.5f), s = std::sin(0.5f);
  const float lx = 4 - 100, ly = 4 - 50;  // the patch centre relative to the pivot
  const int px = int(std::lround(500 + lx * c - ly * s)), py = int(std::lround(400 + lx * s + ly * c));
  EXPECT_TRUE(f.Near(px, py, 0x0000FF, 24)) << std::hex << f.At(px, py);
  EXPECT_TRUE(f.Near(500, 400, 0xFFFFFF));
  // Unrotated, the patch would sit at (404, 354): now that is outside the picture or white.
  EXPECT_FALSE(f.Near(404, 354, 0x0000FF, 24));
  CSprite::ReleaseTexture(tex);
}

TEST_F(SpriteRenderTest, UpwardRectangleGrowsUpFromPosition) {
  CSprite sprite;
  // Row r has red = 4 r, so the row shown at a pixel can be read back.
  TextureRecord tex =
      MakeTexture(64, 64, [](int, int y) { return 0xFF000000u | uint32_t(4 * y) << 16 | 0x80; });
  SpriteRecord r;
  r.srcLeft = 0;
  r.srcTop = 64;
  r.srcRight = 40;
  r.srcBottom = 32;  // above the top: rows 32..63, lower edge at the position
  r.x = 300;
  r.y = 300;
  Frame f = Draw([&] { sprite.DrawSprite(&tex, r); });
  EXPECT_TRUE(f.Near(310, 299, 0x000080, 255) && ((f.At(310, 299) >> 16) & 0xFF) >= 4 * 62);
  EXPECT_NEAR(int((f.At(310, 268) >> 16) & 0xFF), 4 * 32, 6);
  EXPECT_TRUE(f.Near(310, 267, 0x000000));  // nothing above the 32 rows
  EXPECT_TRUE(f.Near(310, 300, 0x000000));  // nothing below the position
  CSprite::ReleaseTexture(tex);
}

TEST_F(SpriteRenderTest, FractionalSourceEdgesTruncate) {
  CSprite sprite;
  TextureRecord tex = MakeTexture(32, 32, [](int x, int) { return x == 0 ? kRed : kBlue; });
  SpriteRecord r;
  r.srcLeft = 0.7f;  // pixel 0
  r.srcTop = 0;
  r.srcRight = 10.9f;  // pixel 10: ten columns wide
  r.srcBottom = 8;
  r.x = 100;
  r.y = 100;
  Frame f = Draw([&] { sprite.DrawSprite(&tex, r); });
  EXPECT_TRUE(f.Near(100, 104, 0xFF0000, 40));  // column 0 is included
  EXPECT_TRUE(f.Near(109, 104, 0x0000FF, 40));
  EXPECT_TRUE(f.Near(110, 104, 0x000000));
  CSprite::ReleaseTexture(tex);
}

TEST_F(SpriteRenderTest, OnlyTheLowByteOfAlphaCounts) {
  struct Case {
    int32_t alpha;
    int expectedRed;
  } cases[] = {{255, 255}, {0, 0}, {256, 0}, {511, 255}, {128, 128}, {-1, 255}};
  CSprite sprite;
  TextureRecord tex = MakeTexture(16, 16, [](int, int) { return kRed; });
  for (const Case& c : cases) {
    SpriteRecord r;
    r.srcRight = 16;
    r.srcBottom = 16;
    r.x = 40;
    r.y = 40;
    r.alpha = c.alpha;
    Frame f = Draw([&] { sprite.DrawSprite(&tex, r); });
    EXPECT_NEAR(int(f.At(48, 48) >> 16), c.expectedRed, 2) << "alpha " << c.alpha;
  }
  CSprite::ReleaseTexture(tex);
}

TEST_F(SpriteRenderTest, ColourKeyMakesOnlyTheExactColourTransparent) {
  // 8 x 8 blocks: exact key green, green one bit off, and a plain red block; the image is 24 x 8 but the
  // texture 64 x 32, so the rest of the texture must be transparent and nothing stretched.
  const std::string file = WritePng("keyed.pxa", 24, 8, [](int x, int) {
    return x < 8 ? 0xFF00FF00u : x < 16 ? 0xFF00FF01u : kRed;
  });
  CSprite sprite;
  TextureRecord tex;
  ASSERT_EQ(sprite.LoadTexture(file, 64, 32, tex, 0xFF00FF00), 0);
  EXPECT_EQ(tex.width, 64.0f);
  EXPECT_EQ(tex.height, 32.0f);
  TextureRecord white = MakeTexture(4, 4, [](int, int) { return kWhite; });
  SpriteRecord back;
  back.srcRight = 4;
  back.srcBottom = 4;
  back.scaleX = back.scaleY = 100;  // a white field under everything
  SpriteRecord r;
  r.srcRight = 64;
  r.srcBottom = 32;
  r.x = 100;
  r.y = 100;
  Frame f = Draw([&] {
    sprite.DrawSprite(&white, back);
    sprite.DrawSprite(&tex, r);
  });
  EXPECT_TRUE(f.Near(104, 104, 0xFFFFFF)) << std::hex << f.At(104, 104);  // keyed: background shows
  EXPECT_TRUE(f.Near(112, 104, 0x00FF01)) << std::hex << f.At(112, 104);  // one bit off: opaque
  EXPECT_TRUE(f.Near(120, 104, 0xFF0000));                                // at its own size
  EXPECT_TRUE(f.Near(140, 104, 0xFFFFFF));                                // beyond the image: transparent
  EXPECT_TRUE(f.Near(104, 120, 0xFFFFFF));
  CSprite::ReleaseTexture(tex);
  CSprite::ReleaseTexture(white);
}

TEST_F(SpriteRenderTest, TextureCacheLoadsAtImageSize) {
  const std::string file = WritePng("picture.bxa", 48, 20, [](int, int) { return kBlue; });
  CTextureCache* cache = CTextureCache::Instance();
  TextureRecord* t = cache->GetTexture(file, 0xFF00FF00);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 48.0f);
  EXPECT_EQ(t->height, 20.0f);
  EXPECT_EQ(cache->GetTexture(file, 0xFF0000FF), t);  // cached: the new key is ignored
  EXPECT_EQ(cache->FindTexture(file), t);
  EXPECT_EQ(cache->GetTexture(dir_ + "/missing.bxa", 0), nullptr);
  EXPECT_EQ(cache->Count(), 1u);
}

}  // namespace
}  // namespace render_test
