// Sprites, texture loading and the texture cache on the headless device, which records every draw.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "app/Services.h"
#include "gfx/Billboard.h"
#include "gfx/DecodeAhead.h"
#include "gfx/ImageSums.h"
#include "gfx/Math.h"
#include "gfx/Render.h"
#include "gfx/Sprite.h"
#include "gfx/TextureCache.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/Files.h"
#include "support/HeadlessApp.h"

namespace {

namespace fs = std::filesystem;

// Where a point given relative to the source rectangle's top-left lands on screen.
glm::vec3 Land(const platform::SpriteDraw& d, float sx, float sy) {
  return gfx::TransformPoint(glm::vec3(sx - d.centreX, sy - d.centreY, 0), d.transform);
}

TEST(SpriteDrawTest, PivotAndTransformPlaceTheRectangle) {
  struct Case {
    float cx, cy, x, y, scaleX, scaleY, rotation;
    float pointX, pointY;  // a point of the source rectangle
    float wantX, wantY;    // where it lands
  } cases[] = {
      {140, 48, 212, 456, 1, 1, 0, 0, 0, 72, 408},         // the top-left corner
      {140, 48, 212, 456, 1, 1, 0.1f, 140, 48, 212, 456},  // the pivot stays put when rotated
      {0, 0, 100, 100, 2, 3, 0, 10, 10, 120, 130},         // scaled about the pivot
      // Rotated a quarter turn clockwise, then scaled: (10, 0) turns to (0, 10), then y is tripled.
      {0, 0, 100, 100, 2, 3, float(M_PI / 2), 10, 0, 100, 130},
  };
  for (const Case& c : cases) {
    SpriteRecord r;
    r.srcRight = 280;
    r.srcBottom = 96;
    r.centreX = c.cx;
    r.centreY = c.cy;
    r.x = c.x;
    r.y = c.y;
    r.scaleX = c.scaleX;
    r.scaleY = c.scaleY;
    r.rotation = c.rotation;
    const glm::vec3 p = Land(CSprite::MakeDraw(TextureRecord{1, 512, 512}, r), c.pointX, c.pointY);
    EXPECT_NEAR(p.x, c.wantX, 1e-3) << c.rotation;
    EXPECT_NEAR(p.y, c.wantY, 1e-3) << c.rotation;
  }
}

TEST(SpriteDrawTest, SourceEdgesTruncateTowardZero) {
  SpriteRecord r;
  r.srcLeft = 0.7f;
  r.srcTop = -0.5f;
  r.srcRight = 10.9f;
  r.srcBottom = 264 - 47.9f;  // an upward rectangle keeps its order
  const platform::SpriteDraw d = CSprite::MakeDraw(TextureRecord{3, 780, 580}, r);
  EXPECT_EQ(d.srcLeft, 0);
  EXPECT_EQ(d.srcTop, 0);
  EXPECT_EQ(d.srcRight, 10);
  EXPECT_EQ(d.srcBottom, 216);
  EXPECT_EQ(d.textureWidth, 780);
  EXPECT_EQ(d.textureHeight, 580);
  EXPECT_EQ(d.texture, 3u);
}

TEST(SpriteDrawTest, OnlyTheLowByteOfAlphaReachesTheColour) {
  struct Case {
    int32_t alpha;
    uint32_t colour;
  } cases[] = {{255, 0xFFFFFFFF},   {0, 0x00FFFFFF},  {256, 0x00FFFFFF},
               {0x1FF, 0xFFFFFFFF}, {-1, 0xFFFFFFFF}, {128, 0x80FFFFFF}};
  for (const Case& c : cases) {
    SpriteRecord r;
    r.alpha = c.alpha;
    EXPECT_EQ(CSprite::MakeDraw(TextureRecord{1, 4, 4}, r).colour, c.colour) << c.alpha;
  }
}

TEST(BillboardDrawTest, WorldIsRotationsScaleTurnOrientationThenPosition) {
  BillboardPlacement p;
  p.scaleX = 2;
  p.scaleY = 3;
  p.rotationZ = 90;  // degrees
  p.x = 10;
  p.y = 0;
  p.z = 5;
  p.u = 32;
  p.v = 16;
  p.width = 64;
  p.height = 32;
  p.colour = 0x80FF0000;
  TextureRecord texture{9, 256, 128};
  const platform::BillboardDraw d = CBillboard::MakeDraw(&texture, p);
  // (0.5, 0) is scaled to (1, 0), then turned a quarter to (0, 1), then moved.
  const glm::vec3 a = gfx::TransformPoint(glm::vec3(0.5f, 0, 0), d.world);
  EXPECT_NEAR(a.x, 10, 1e-4);
  EXPECT_NEAR(a.y, 1, 1e-4);
  EXPECT_NEAR(a.z, 5, 1e-4);
  EXPECT_NEAR(d.uOffset, 0.125f, 1e-6);
  EXPECT_NEAR(d.vOffset, 0.125f, 1e-6);
  EXPECT_NEAR(d.uScale, 0.25f, 1e-6);
  EXPECT_NEAR(d.vScale, 0.25f, 1e-6);
  EXPECT_EQ(d.texture, 9u);
  EXPECT_EQ(d.colour, 0x80FF0000u);
  // The orientation (the camera's turn) applies after the quad's own rotation and before the position.
  p.rotationZ = 0;
  p.scaleX = p.scaleY = 1;
  p.orientation = gfx::RotationY(float(M_PI / 2));
  const glm::vec3 b = gfx::TransformPoint(glm::vec3(0.5f, 0, 0), CBillboard::MakeDraw(&texture, p).world);
  EXPECT_NEAR(b.x, 10, 1e-4);
  EXPECT_NEAR(b.z, 5 - 0.5f, 1e-4);
  // Without a texture the quad is drawn in its colour alone.
  EXPECT_EQ(CBillboard::MakeDraw(nullptr, p).texture, 0u);
}

// Encoded test images.
std::vector<uint8_t> Png(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = pixel(x, y);
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
      p[3] = c >> 24;
    }
  }
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* o = static_cast<std::vector<uint8_t>*>(context);
        o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, w, h, 4, rgba.data(), w * 4);
  return out;
}

uint32_t Texel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
  return uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

TEST(TextureImageTest, ColourKeyClearsExactlyTheKeyColour) {
  const std::vector<uint8_t> png = Png(3, 1, [](int x, int) {
    return x == 0 ? 0xFF00FF00u : x == 1 ? 0xFF00FF01u : 0xFE00FF00u;  // key, one bit off, alpha off
  });
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(gfx::DecodeTextureImage(png, 3, 1, 0xFF00FF00, rgba));
  EXPECT_EQ(Texel(rgba, 3, 0, 0), 0x00000000u);
  EXPECT_EQ(Texel(rgba, 3, 1, 0), 0xFF00FF01u);
  EXPECT_EQ(Texel(rgba, 3, 2, 0), 0xFE00FF00u);
  ASSERT_TRUE(gfx::DecodeTextureImage(png, 3, 1, 0, rgba));  // a key of 0 keys nothing
  EXPECT_EQ(Texel(rgba, 3, 0, 0), 0xFF00FF00u);
}

TEST(TextureImageTest, ImageSitsUnscaledInATextureOfTheAskedSize) {
  const std::vector<uint8_t> png = Png(4, 2, [](int x, int y) { return 0xFF000000u | uint32_t(x * 16 + y); });
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(gfx::DecodeTextureImage(png, 8, 4, 0xFF00FF00, rgba));  // larger: the rest is transparent
  ASSERT_EQ(rgba.size(), 8u * 4 * 4);
  EXPECT_EQ(Texel(rgba, 8, 3, 1), 0xFF000031u);
  EXPECT_EQ(Texel(rgba, 8, 4, 0), 0u);
  EXPECT_EQ(Texel(rgba, 8, 0, 2), 0u);
  ASSERT_TRUE(gfx::DecodeTextureImage(png, 2, 1, 0, rgba));  // smaller: cut, not shrunk
  EXPECT_EQ(Texel(rgba, 2, 1, 0), 0xFF000010u);
  int w = 0, h = 0;
  EXPECT_TRUE(gfx::ReadImageSize(png, w, h));
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_FALSE(gfx::DecodeTextureImage(junk, 4, 4, 0, rgba));
  EXPECT_FALSE(gfx::ReadImageSize(junk, w, h));
}

TEST(TextureImageTest, PngsThatClaimMoreThanTheyHoldAreRefusedBeforeDecoding) {
  const std::vector<uint8_t> png = Png(4, 2, [](int x, int) { return 0xFF000000u | uint32_t(x); });
  EXPECT_TRUE(gfx::PngFitsItsFile(png));
  auto chunk = [&](const std::vector<uint8_t>& file, const char* type) {
    for (size_t at = 8; at + 8 <= file.size();) {
      const size_t length =
          size_t(file[at]) << 24 | size_t(file[at + 1]) << 16 | size_t(file[at + 2]) << 8 | file[at + 3];
      if (std::memcmp(&file[at + 4], type, 4) == 0) return at;
      at += length + 12;
    }
    return size_t(0);
  };
  // An IDAT chunk that claims two gigabytes (the decoder grew its buffer to that before reading).
  std::vector<uint8_t> longChunk = png;
  const size_t idat = chunk(png, "IDAT");
  ASSERT_NE(idat, 0u);
  longChunk[idat] = 0x7F;
  // A header that claims 30000 x 30000 pixels over a few bytes of data.
  std::vector<uint8_t> huge = png;
  const size_t ihdr = chunk(png, "IHDR");
  ASSERT_NE(ihdr, 0u);
  for (size_t k : {ihdr + 8, ihdr + 12}) {
    huge[k] = 0;
    huge[k + 1] = 0;
    huge[k + 2] = 0x75;
    huge[k + 3] = 0x30;
  }
  std::vector<uint8_t> rgba;
  for (const auto* bad : {&longChunk, &huge}) {
    EXPECT_FALSE(gfx::PngFitsItsFile(*bad));
    EXPECT_FALSE(gfx::DecodeTextureImage(*bad, 4, 2, 0, rgba));
  }
  EXPECT_TRUE(gfx::PngFitsItsFile({'B', 'M', 0, 0}));  // not a PNG: left to the decoder
}

// Pictures of other formats are held to what their file can hold too. The first case is a fuzzer's find: 24
// bytes the decoder takes for a run-length grey TGA of 35848 x 61888 pixels (it asked for 1.2 GB).
TEST(TextureImageTest, ImagesOfAnyFormatThatClaimMoreThanTheyHoldAreRefusedBeforeDecoding) {
  auto tga = [](uint8_t type, int w, int h, std::vector<uint8_t> data) {
    std::vector<uint8_t> b = {
        0,  0,   type, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8),
        32, 0x28};
    b.insert(b.end(), data.begin(), data.end());
    return b;
  };
  const std::vector<uint8_t> texels = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255};
  const std::vector<uint8_t> fuzzed = {0x00, 0x00, 0x0b, 0xc1, 0x13, 0x01, 0x00, 0x78,
                                       0x00, 0x52, 0x08, 0x8c, 0xc0, 0xf1, 0x80, 0x13,
                                       0x10, 0x0b, 0xc1, 0x13, 0x0b, 0xc1, 0x13, 0x10};
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool fits;
  } cases[] = {
      {"fuzzed run-length TGA", fuzzed, false},
      {"run-length TGA of 5000 x 5000 in one packet", tga(10, 5000, 5000, {0xFF, 1, 2, 3, 255}), false},
      {"TGA wider than 8192", tga(2, 8193, 1, texels), false},
      {"plain 2 x 2 TGA", tga(2, 2, 2, texels), true},
      // 16-bit PNMs (maximum above 255): the fuzzer's 13 bytes made the decoder read past its buffer.
      {"fuzzed 16-bit PNM",
       {0x50, 0x36, 0x36, 0x35, 0x35, 0x0a, 0x36, 0x35, 0x0a, 0x35, 0x36, 0x35, 0x37},
       false},
      {"1 x 1 16-bit PNM",
       {'P', '6', ' ', '1', ' ', '1', ' ', '6', '5', '5', '3', '5', '\n', 0, 1, 0, 2, 0, 3},
       false},
      {"1 x 1 8-bit PNM", {'P', '6', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 1, 2, 3}, true},
      {"run-length 64 x 64 TGA in one packet per row",
       [&] {
         std::vector<uint8_t> rows;
         for (int r = 0; r < 64; ++r) rows.insert(rows.end(), {0xBF, 9, 9, 9, 255});
         return tga(10, 64, 64, rows);
       }(),
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(gfx::ImageFitsItsFile(c.bytes), c.fits) << c.what;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_EQ(gfx::DecodeForTexture(c.bytes, w, h, 0, rgba), c.fits) << c.what;
  }
  EXPECT_TRUE(gfx::ImageFitsItsFile({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}));
  // PNM headers whose size the decoder's header reader gets wrong (fuzzer finds: runaway digits, no digits)
  // are no image, not one of 0 or fewer pixels.
  for (const std::string& header : {std::string("P6") + std::string(60, '6'), std::string("P6 x y 255\n")}) {
    const std::vector<uint8_t> bytes(header.begin(), header.end());
    int w = 7, h = 7;
    EXPECT_FALSE(gfx::ReadImageSize(bytes, w, h)) << header << ": " << w << " x " << h;
    EXPECT_EQ(w, 7);
    std::vector<uint8_t> rgba;
    int dw = 0, dh = 0;
    EXPECT_FALSE(gfx::DecodeForTexture(bytes, dw, dh, 0, rgba)) << header;
  }
  const std::string pnm = "P6 2 1 255\n\x01\x02\x03\x04\x05\x06";
  int w = 0, h = 0;
  EXPECT_TRUE(gfx::ReadImageSize(std::vector<uint8_t>(pnm.begin(), pnm.end()), w, h));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 1);
}

class SpriteDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::ScratchDir("sprite_device");
    hp_.window.SetEcho(false);
    services::Install(hp_.GetBackends(&trace_));
    ASSERT_EQ(CRender::Create()->Initialise("t", "t", 1024, 768, false), 0);
    CTextureCache::Create();
  }
  void TearDown() override {
    CTextureCache::Destroy();
    CRender::Destroy();
    services::Install(platform::Backends{});
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return p.string();
  }

  fs::path dir_;
  platform::headless::HeadlessPlatform hp_;
  testing_support::MemoryTrace trace_;
};

TEST_F(SpriteDeviceTest, LoadTextureTakesTheGivenSizeWhateverTheExtension) {
  const std::string file = Write("sheet.pxa", Png(20, 10, [](int, int) { return 0xFFFF0000u; }));
  CSprite sprite;
  TextureRecord slot;
  ASSERT_EQ(sprite.LoadTexture(file, 64, 32, slot, 0xFF00FF00), 0);
  ASSERT_NE(hp_.render.Texture(slot.texture), nullptr);
  EXPECT_EQ(hp_.render.Texture(slot.texture)->width, 64);
  EXPECT_EQ(hp_.render.Texture(slot.texture)->height, 32);
  EXPECT_EQ(slot.width, 64.0f);
  CSprite::ReleaseTexture(slot);
  EXPECT_EQ(slot.texture, 0u);
  // The texture cache keeps the released sheet for the next load; destroying the cache releases it.
  EXPECT_EQ(CTextureCache::Instance()->Keep().KeptCount(), 1u);
  CTextureCache::Destroy();
  EXPECT_EQ(hp_.render.TextureCount(), 0u);
}

TEST_F(SpriteDeviceTest, AReleasedSheetComesBackForTheSameFileSizeAndKeyOnly) {
  const std::string file = Write("sheet.pxa", Png(20, 10, [](int, int) { return 0xFFFF0000u; }));
  CSprite sprite;
  TextureRecord a, b, c;
  ASSERT_EQ(sprite.LoadTexture(file, 64, 32, a, 0xFF00FF00), 0);
  const platform::TextureHandle first = a.texture;
  CSprite::ReleaseTexture(a);
  ASSERT_EQ(sprite.LoadTexture(file, 64, 32, a, 0xFF00FF00), 0);
  EXPECT_EQ(a.texture, first);
  EXPECT_EQ(a.width, 64.0f);
  EXPECT_EQ(hp_.render.TextureCount(), 1u);
  // In use, it is not handed out twice; another size or key is another texture.
  ASSERT_EQ(sprite.LoadTexture(file, 64, 32, b, 0xFF00FF00), 0);
  EXPECT_NE(b.texture, first);
  CSprite::ReleaseTexture(a);
  ASSERT_EQ(sprite.LoadTexture(file, 32, 32, c, 0xFF00FF00), 0);
  EXPECT_NE(c.texture, first);
  CSprite::ReleaseTexture(c);
  ASSERT_EQ(sprite.LoadTexture(file, 64, 32, c, 0xFF000000), 0);
  EXPECT_NE(c.texture, first);
  EXPECT_EQ(hp_.render.TextureCount(), 4u);
  EXPECT_EQ(CTextureCache::Instance()->Keep().KeptCount(), 2u);
}

TEST_F(SpriteDeviceTest, AChangedFileIsDecodedAfreshAndAMissingOneFailsAsBefore) {
  const std::string file = Write("sheet.pxa", Png(20, 10, [](int, int) { return 0xFFFF0000u; }));
  CSprite sprite;
  TextureRecord slot;
  ASSERT_EQ(sprite.LoadTexture(file, 64, 32, slot, 0xFF00FF00), 0);
  const platform::TextureHandle first = slot.texture;
  CSprite::ReleaseTexture(slot);
  Write("sheet.pxa", Png(20, 10, [](int x, int) { return x ? 0xFFFF0000u : 0xFF0000FFu; }));
  ASSERT_EQ(sprite.LoadTexture(file, 64, 32, slot, 0xFF00FF00), 0);
  EXPECT_NE(slot.texture, first);
  CSprite::ReleaseTexture(slot);
  fs::remove(file);
  EXPECT_NE(sprite.LoadTexture(file, 64, 32, slot, 0xFF00FF00), 0);
  EXPECT_EQ(slot.texture, 0u);
  EXPECT_TRUE(trace_.Contains("message " + file + "|ﾃｸｽﾁｬの作成に失敗"));
  const std::string junk = Write("junk.pxa", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  EXPECT_NE(sprite.LoadTexture(junk, 64, 32, slot, 0xFF00FF00), 0);
  EXPECT_EQ(CTextureCache::Instance()->Keep().Bytes(), 0u);  // the headless device keeps no texels

}

TEST_F(SpriteDeviceTest, ANewTexturePastTheBudgetReleasesTheLatestReleasedFirst) {
  hp_.render.SetHoldsTexels(true);  // as the desktop device: kept textures cost their texels
  gfx::TextureKeep& keep = CTextureCache::Instance()->Keep();
  keep.SetBudget(2u * 64 * 32 * 4);
  CSprite sprite;
  TextureRecord slots[4];
  std::string files[4];
  for (int i = 0; i < 4; ++i) {
    files[i] = Write("s" + std::to_string(i) + ".pxa", Png(8, 8, [i](int, int) { return 0xFF000000u | i; }));
  }
  for (int i = 0; i < 3; ++i) ASSERT_EQ(sprite.LoadTexture(files[i], 64, 32, slots[i], 0xFF00FF00), 0);
  const platform::TextureHandle first = slots[0].texture, second = slots[1].texture, third = slots[2].texture;
  for (int i = 0; i < 3; ++i) CSprite::ReleaseTexture(slots[i]);  // released in load order, as scenes do
  EXPECT_EQ(keep.KeptCount(), 3u);  // a scene built again takes them all back
  ASSERT_EQ(sprite.LoadTexture(files[0], 64, 32, slots[0], 0xFF00FF00), 0);
  EXPECT_EQ(slots[0].texture, first);
  // A texture not kept makes room first: the latest released (the third) goes, then the second, until the
  // new one fits.
  ASSERT_EQ(sprite.LoadTexture(files[3], 64, 32, slots[3], 0xFF00FF00), 0);
  EXPECT_EQ(hp_.render.Texture(third), nullptr);
  EXPECT_EQ(hp_.render.Texture(second), nullptr);
  EXPECT_EQ(keep.KeptCount(), 0u);
  ASSERT_EQ(sprite.LoadTexture(files[1], 64, 32, slots[1], 0xFF00FF00), 0);
  EXPECT_EQ(hp_.render.TextureCount(), 3u);  // all in use: past the budget, nothing left to release
  EXPECT_EQ(keep.Bytes(), 3u * 64 * 32 * 4);
  keep.SetBudget(0);
  EXPECT_EQ(hp_.render.TextureCount(), 3u);
}

TEST_F(SpriteDeviceTest, FailedLoadShowsItsMessageAndLeavesTheSlotEmpty) {
  CSprite sprite;
  TextureRecord slot{77, 1, 1};
  EXPECT_NE(sprite.LoadTexture((dir_ / "missing.pxa").string(), 64, 32, slot, 0xFF00FF00), 0);
  EXPECT_EQ(slot.texture, 0u);
  EXPECT_TRUE(trace_.Contains("message " + (dir_ / "missing.pxa").string() + "|ﾃｸｽﾁｬの作成に失敗"));
  // Drawing the empty slot draws nothing.
  CRender::Instance()->BeginFrame();
  sprite.DrawSprite(&slot, SpriteRecord{});
  sprite.DrawSprite(nullptr, SpriteRecord{});
  EXPECT_TRUE(hp_.render.Current().sprites.empty());
}

TEST_F(SpriteDeviceTest, CacheLoadsOnceAtTheImageSizeAndIgnoresALaterKey) {
  const std::string file = Write("room.bxa", Png(48, 20, [](int, int) { return 0xFF00FF00u; }));
  CTextureCache* cache = CTextureCache::Instance();
  EXPECT_EQ(cache->FindTexture(file), nullptr);
  TextureRecord* t = cache->GetTexture(file, 0xFF00FF00);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 48.0f);
  EXPECT_EQ(t->height, 20.0f);
  EXPECT_EQ(cache->GetTexture(file, 0), t);
  EXPECT_EQ(hp_.render.TextureCount(), 1u);
  EXPECT_EQ(cache->GetTexture((dir_ / "none.bxa").string(), 0), nullptr);
  EXPECT_TRUE(trace_.Contains("message " + (dir_ / "none.bxa").string() + "|テクスチャの読み込みに失敗"));
  EXPECT_EQ(cache->Count(), 1u);
}

// Waits (up to ten seconds) until the workers have decoded the request.
bool Ready(const gfx::DecodeAhead& ahead, const gfx::ImageRequest& request) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ahead.Ready(request) && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  return ahead.Ready(request);
}

std::vector<uint8_t> Bytes(const std::string& file) {
  std::vector<uint8_t> b;
  EXPECT_TRUE(gfx::ReadFileBytes(file, b));
  return b;
}

TEST_F(SpriteDeviceTest, TexelsDecodedAheadAreTheTexelsDecodedHere) {
  const std::string file = Write("a.pxa", Png(20, 10, [](int x, int y) {
    return x == y ? 0xFF00FF00u : 0xFF000000u | uint32_t(x * 7 + y * 300);
  }));
  const std::string junk = Write("junk.pxa", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  gfx::DecodeAhead ahead(2);
  const std::vector<gfx::ImageRequest> requests = {{file, 64, 32, 0xFF00FF00u}, {file, 0, 0, 0}, {junk, 8, 8, 0}};
  ahead.Start(requests);
  ahead.Start(requests);  // each is queued once
  EXPECT_EQ(ahead.Waiting(), 3u);
  const std::vector<uint8_t> bytes = Bytes(file);
  for (const gfx::ImageRequest& r : requests) ASSERT_TRUE(Ready(ahead, r));
  for (const gfx::ImageRequest& r : {requests[0], requests[1]}) {
    SCOPED_TRACE(r.width);
    std::vector<uint8_t> here;
    platform::Texels there;
    int w = r.width, h = r.height, aw = r.width, ah = r.height;
    ASSERT_TRUE(gfx::DecodeForTexture(bytes, w, h, r.colourKey, here));
    ASSERT_EQ(ahead.Take(r, bytes, there, aw, ah), gfx::DecodeAhead::Outcome::Decoded);
    EXPECT_EQ(aw, w);
    EXPECT_EQ(ah, h);
    EXPECT_EQ(there.ToVector(), here);
    EXPECT_EQ(ahead.Take(r, bytes, there, aw, ah), gfx::DecodeAhead::Outcome::None);  // taken once
  }
  platform::Texels rgba;
  int w = 8, h = 8;
  EXPECT_EQ(ahead.Take(requests[2], Bytes(junk), rgba, w, h), gfx::DecodeAhead::Outcome::Failed);
  EXPECT_EQ(ahead.Waiting(), 0u);
  EXPECT_EQ(ahead.HeldBytes(), 0u);
}

TEST_F(SpriteDeviceTest, WhatTheWorkerReadDiffersOrCouldNotReadIsLeftToTheLoad) {
  const std::string file = Write("a.pxa", Png(4, 4, [](int, int) { return 0xFF112233u; }));
  const std::string missing = (dir_ / "missing.pxa").string();
  gfx::DecodeAhead ahead(1);
  ahead.Start({{file, 4, 4, 0}, {missing, 4, 4, 0}});
  ASSERT_TRUE(Ready(ahead, {file, 4, 4, 0}));
  ASSERT_TRUE(Ready(ahead, {missing, 4, 4, 0}));
  std::vector<uint8_t> changed = Bytes(file);
  platform::Texels rgba;
  changed.back() ^= 1;
  int w = 4, h = 4;
  EXPECT_EQ(ahead.Take({file, 4, 4, 0}, changed, rgba, w, h), gfx::DecodeAhead::Outcome::None);
  EXPECT_EQ(ahead.Take({missing, 4, 4, 0}, Bytes(file), rgba, w, h), gfx::DecodeAhead::Outcome::None);
  EXPECT_TRUE(rgba.empty());
  EXPECT_EQ(ahead.HeldBytes(), 0u);
}

// The first finished image in the order asked for, never the one given as `except`, nor one whose file
// could not be read (its load settles it); waiting ends at once for an image nobody decodes.
TEST_F(SpriteDeviceTest, TheFirstFinishedImageIsTakenExceptTheOneALoadWaitsFor) {
  const std::string a = Write("a.pxa", Png(4, 4, [](int, int) { return 0xFF112233u; }));
  const std::string b = Write("b.pxa", Png(2, 2, [](int, int) { return 0xFF445566u; }));
  const std::string missing = (dir_ / "missing.pxa").string();
  gfx::DecodeAhead ahead(2);
  const gfx::ImageRequest ra{a, 4, 4, 0}, rb{b, 0, 0, 0}, rm{missing, 4, 4, 0};
  ahead.Start({rm, ra, rb});
  ASSERT_TRUE(Ready(ahead, ra) && Ready(ahead, rb) && Ready(ahead, rm));
  EXPECT_TRUE(ahead.WaitForOrAnother({a, 8, 8, 0}));  // not asked for
  EXPECT_TRUE(ahead.WaitForOrAnother(ra));            // finished
  gfx::ImageRequest got;
  std::vector<uint8_t> bytes;
  platform::Texels rgba;
  gfx::DecodeAhead::Outcome outcome = gfx::DecodeAhead::Outcome::None;
  int w = 0, h = 0;
  ASSERT_TRUE(ahead.TakeFirstDone(got, bytes, outcome, rgba, w, h, &ra));
  EXPECT_EQ(got.file, b);
  EXPECT_EQ(outcome, gfx::DecodeAhead::Outcome::Decoded);
  EXPECT_EQ(bytes, Bytes(b));
  EXPECT_EQ(w, 2);  // a 0 x 0 request: the image's own size
  EXPECT_EQ(rgba.size(), 2u * 2 * 4);
  EXPECT_FALSE(ahead.TakeFirstDone(got, bytes, outcome, rgba, w, h, &ra));
  ASSERT_TRUE(ahead.TakeFirstDone(got, bytes, outcome, rgba, w, h));
  EXPECT_EQ(got.file, a);
  EXPECT_FALSE(ahead.TakeFirstDone(got, bytes, outcome, rgba, w, h));
  EXPECT_EQ(ahead.Waiting(), 1u);  // the missing file's, for its load
  EXPECT_EQ(ahead.Take(rm, Bytes(a), rgba, w, h), gfx::DecodeAhead::Outcome::None);
}

TEST_F(SpriteDeviceTest, DecodedTexelsWaitWithinTheBudgetAndAQueuedImageGoesBackToTheLoad) {
  std::string files[3];
  for (int i = 0; i < 3; ++i) {
    files[i] = Write("s" + std::to_string(i) + ".pxa", Png(8, 8, [i](int, int) { return 0xFF000000u | i; }));
  }
  const std::size_t one = 64 * 32 * 4;
  gfx::DecodeAhead ahead(2, one);  // room for one decoded image
  ahead.Start({{files[0], 64, 32, 0}, {files[1], 64, 32, 0}, {files[2], 64, 32, 0}});
  platform::Texels rgba;
  int w = 64, h = 32;
  ASSERT_TRUE(Ready(ahead, {files[0], 64, 32, 0}));
  // The first holds the budget until taken, so the second has not started: the load decodes it itself.
  EXPECT_EQ(ahead.Take({files[1], 64, 32, 0}, Bytes(files[1]), rgba, w, h), gfx::DecodeAhead::Outcome::None);
  EXPECT_EQ(ahead.HeldBytes(), one);
  EXPECT_EQ(ahead.Take({files[0], 64, 32, 0}, Bytes(files[0]), rgba, w, h), gfx::DecodeAhead::Outcome::Decoded);
  EXPECT_EQ(rgba.size(), one);
  ASSERT_TRUE(Ready(ahead, {files[2], 64, 32, 0}));  // the third, now that the first is taken
  EXPECT_EQ(ahead.Take({files[2], 64, 32, 0}, Bytes(files[2]), rgba, w, h), gfx::DecodeAhead::Outcome::Decoded);
  // Cleared, nothing waits; a worker still decoding throws its result away.
  ahead.Start({{files[0], 64, 32, 0}, {files[1], 64, 32, 0}});
  ahead.Clear();
  EXPECT_EQ(ahead.Waiting(), 0u);
  EXPECT_EQ(ahead.Take({files[0], 64, 32, 0}, Bytes(files[0]), rgba, w, h), gfx::DecodeAhead::Outcome::None);
}

// What an attached image's sink hears: how often, and the texels of the last time.
struct SinkLog {
  std::mutex mutex;
  std::condition_variable heard;
  int calls = 0;
  std::vector<uint8_t> rgba;
  gfx::DecodeAhead::Sink Sink() {
    return [this](platform::Texels texels) {
      std::lock_guard<std::mutex> lock(mutex);
      ++calls;
      rgba = texels.ToVector();
      heard.notify_all();
    };
  }
  bool Wait() {  // up to ten seconds for the first call
    std::unique_lock<std::mutex> lock(mutex);
    return heard.wait_for(lock, std::chrono::seconds(10), [&] { return calls > 0; });
  }
};

// An attached image's texels go to its sink once, whether it was done, being decoded or still queued when
// attached, always decoded from the bytes the load read; it is no longer waiting to be taken.
TEST_F(SpriteDeviceTest, AnAttachedImageGoesToItsSinkOnceAsTheLoadsBytesDecode) {
  const std::string a = Write("a.pxa", Png(20, 10, [](int x, int y) { return 0xFF000000u | uint32_t(x * 9 + y * 500); }));
  const std::string b = Write("b.pxa", Png(20, 10, [](int x, int) { return x < 10 ? 0xFF00FF00u : 0xFF0000FFu; }));
  const std::string junk = Write("junk.pxa", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  struct Case {
    const char* what;
    bool waitDone;       // attach once decoded, or at once (queued or being decoded)
    std::string loadOf;  // the bytes the load read
    bool decodes;
  } cases[] = {{"done", true, a, true},
               {"on the way", false, a, true},
               {"the worker read other bytes", true, b, true},
               {"the load's bytes do not decode", true, junk, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const gfx::ImageRequest r{a, 32, 16, 0xFF00FF00u};
    gfx::DecodeAhead ahead(1);
    EXPECT_FALSE(ahead.Has(r));
    SinkLog log;
    EXPECT_FALSE(ahead.Attach(r, Bytes(a), log.Sink()));  // nothing queued for it
    ahead.Start({{b, 8, 8, 0}, r});
    EXPECT_TRUE(ahead.Has(r));
    if (c.waitDone) ASSERT_TRUE(Ready(ahead, r));
    ASSERT_TRUE(ahead.Attach(r, Bytes(c.loadOf), log.Sink()));
    if (c.waitDone) {
      std::lock_guard<std::mutex> lock(log.mutex);
      EXPECT_EQ(log.calls, 1);  // handed over before Attach returned
    }
    ASSERT_TRUE(log.Wait());
    EXPECT_FALSE(ahead.Has(r));
    EXPECT_EQ(ahead.Waiting(), 1u);  // b's image, for its load
    std::vector<uint8_t> here;
    int w = 32, h = 16;
    EXPECT_EQ(gfx::DecodeForTexture(Bytes(c.loadOf), w, h, r.colourKey, here), c.decodes);
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.rgba, c.decodes ? here : std::vector<uint8_t>{});
  }
}

// With the budget full of texels waiting for their loads an attached image still goes (a load may wait for
// it before it takes the others); Clear leaves it, and one no worker started still reaches its sink.
TEST_F(SpriteDeviceTest, AttachedImagesPassTheBudgetOutliveClearAndAlwaysReachTheirSinks) {
  std::string files[3];
  for (int i = 0; i < 3; ++i) {
    files[i] = Write("s" + std::to_string(i) + ".pxa", Png(8, 8, [i](int, int) { return 0xFF000000u | i; }));
  }
  const std::size_t one = 64 * 32 * 4;
  const gfx::ImageRequest r0{files[0], 64, 32, 0}, r1{files[1], 64, 32, 0}, r2{files[2], 64, 32, 0};
  {
    gfx::DecodeAhead ahead(1, one);  // room for one decoded image
    ahead.Start({r0, r1, r2});
    ASSERT_TRUE(Ready(ahead, r0));  // r1 now waits for the budget
    SinkLog log;
    ASSERT_TRUE(ahead.Attach(r2, Bytes(files[2]), log.Sink()));
    ASSERT_TRUE(log.Wait());
    EXPECT_EQ(log.rgba.size(), one);
    EXPECT_FALSE(ahead.Ready(r1));
    EXPECT_EQ(ahead.Clear(), 2u);  // r0 and r1, not the attached one
  }
  for (int round = 0; round < 20; ++round) {
    SinkLog log;
    {
      gfx::DecodeAhead ahead(1);
      ahead.Start({r0, r1, r2});
      ASSERT_TRUE(ahead.Attach(r2, Bytes(files[2]), log.Sink()));
    }  // gone before or after a worker took it
    std::lock_guard<std::mutex> lock(log.mutex);
    ASSERT_EQ(log.calls, 1);
    EXPECT_TRUE(log.rgba.empty() || log.rgba.size() == one);
  }
}

TEST_F(SpriteDeviceTest, OnlySheetsTheKeepWillNotServeAreDecodedAheadAndTheClaimedOnesStay) {
  hp_.render.SetHoldsTexels(true);
  gfx::TextureKeep& keep = CTextureCache::Instance()->Keep();
  keep.SetBudget(2u * 64 * 32 * 4);
  std::string files[5];
  for (int i = 0; i < 5; ++i) {
    files[i] = Write("s" + std::to_string(i) + ".pxa", Png(8, 8, [i](int, int) { return 0xFF000000u | i; }));
  }
  CSprite sprite;
  TextureRecord a, b, c, d, e;
  ASSERT_EQ(sprite.LoadTexture(files[0], 64, 32, a, 0), 0);
  ASSERT_EQ(sprite.LoadTexture(files[1], 64, 32, b, 0), 0);
  ASSERT_EQ(sprite.LoadTexture(files[3], 64, 32, d, 0), 0);
  const platform::TextureHandle first = a.texture, second = b.texture, fourth = d.texture;
  CSprite::ReleaseTexture(a);
  CSprite::ReleaseTexture(b);
  CSprite::ReleaseTexture(d);
  // The coming loads claim the first and the second. The new third makes room from what nobody claimed:
  // the fourth goes at once, and the budget stays exceeded rather than release a sheet those same loads
  // would decode again. Only the third is decoded ahead.
  const std::vector<gfx::ImageRequest> order = {{files[2], 64, 32, 0}, {files[0], 64, 32, 0}, {files[1], 64, 32, 0}};
  keep.Expect(order);
  EXPECT_EQ(keep.AheadWaiting(), 1u);
  EXPECT_EQ(hp_.render.Texture(fourth), nullptr);
  EXPECT_NE(hp_.render.Texture(first), nullptr);
  EXPECT_NE(hp_.render.Texture(second), nullptr);
  // A load nobody announced makes room as far as it can, and still not from the claimed ones.
  ASSERT_EQ(sprite.LoadTexture(files[4], 64, 32, e, 0), 0);
  EXPECT_NE(hp_.render.Texture(first), nullptr);
  EXPECT_NE(hp_.render.Texture(second), nullptr);
  sprite.LoadTextures({{files[2], 64, 32, &c, 0}, {files[0], 64, 32, &a, 0}, {files[1], 64, 32, &b, 0}});
  EXPECT_EQ(a.texture, first);
  EXPECT_EQ(b.texture, second);
  EXPECT_NE(c.texture, 0u);
  EXPECT_EQ(keep.AheadWaiting(), 0u);  // each was taken by its load
  EXPECT_EQ(keep.Bytes(), 4u * 64 * 32 * 4);
  // Claims end when the scene is built: an announced load that did not come leaves its sheet to the budget.
  CSprite::ReleaseTexture(a);
  keep.Expect({{files[0], 64, 32, 0}});
  keep.ForgetAhead();
  keep.SetBudget(0);
  EXPECT_EQ(hp_.render.Texture(first), nullptr);
  EXPECT_EQ(keep.KeptCount(), 0u);
}

TEST_F(SpriteDeviceTest, SheetsLoadedTogetherFailInTurnWithTheirMessages) {
  hp_.render.SetHoldsTexels(true);
  const std::string good = Write("good.pxa", Png(20, 10, [](int, int) { return 0xFFFF0000u; }));
  const std::string junk = Write("junk.pxa", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  const std::string missing = (dir_ / "missing.pxa").string();
  const std::string late = (dir_ / "late.pxa").string();
  CSprite sprite;
  TextureRecord slots[4];
  // The last file appears only after the workers were asked for it (they may have read nothing yet or
  // found nothing): it is read when its turn comes, as without the workers.
  CTextureCache::Instance()->Expect({{late, 16, 16, 0}});
  Write("late.pxa", Png(4, 4, [](int, int) { return 0xFF0000FFu; }));
  sprite.LoadTextures({{good, 64, 32, &slots[0], 0xFF00FF00u},
                       {missing, 64, 32, &slots[1], 0xFF00FF00u},
                       {junk, 64, 32, &slots[2], 0xFF00FF00u},
                       {late, 16, 16, &slots[3], 0}});
  EXPECT_NE(slots[0].texture, 0u);
  EXPECT_EQ(slots[1].texture, 0u);
  EXPECT_EQ(slots[2].texture, 0u);
  ASSERT_NE(slots[3].texture, 0u);
  EXPECT_EQ(hp_.render.Texture(slots[3].texture)->width, 16);
  auto lineOf = [&](const std::string& file) {
    const std::string text = "message " + file + "|ﾃｸｽﾁｬの作成に失敗";
    for (size_t i = 0; i < trace_.lines.size(); ++i) {
      if (trace_.lines[i].find(text) != std::string::npos) return int(i);
    }
    return -1;
  };
  ASSERT_GE(lineOf(missing), 0);
  EXPECT_EQ(lineOf(junk), lineOf(missing) + 1);
  EXPECT_EQ(CTextureCache::Instance()->Keep().Bytes(), (64u * 32 + 16 * 16) * 4);
}

// Sheets the workers finished become textures before their loads come (as while a load waits for a worker
// still decoding another): each load takes its texture; one whose file changed since is decoded afresh, one
// that failed to decode fails at its own load with its message, and what no load took goes with ForgetAhead.
TEST_F(SpriteDeviceTest, SheetsFinishedAheadBecomeTexturesThatTheirLoadsTake) {
  hp_.render.SetHoldsTexels(true);
  const std::string a = Write("a.pxa", Png(20, 10, [](int, int) { return 0xFFFF0000u; }));
  const std::string b = Write("b.pxa", Png(8, 8, [](int, int) { return 0xFF0000FFu; }));
  const std::string junk = Write("junk.pxa", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  const std::string changed = Write("changed.pxa", Png(6, 6, [](int, int) { return 0xFF00FFFFu; }));
  const std::string unused = Write("unused.pxa", Png(4, 4, [](int, int) { return 0xFFFFFFFFu; }));
  const std::string own = Write("own.pxa", Png(12, 6, [](int, int) { return 0xFF808080u; }));  // the cache's
  gfx::TextureKeep& keep = CTextureCache::Instance()->Keep();
  CTextureCache::Instance()->Expect({{a, 32, 16, 0xFF00FF00u},
                                     {b, 8, 8, 0},
                                     {junk, 16, 16, 0},
                                     {changed, 8, 8, 0},
                                     {unused, 4, 4, 0},
                                     {own, 0, 0, 0xFF00FF00u}});
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (keep.UploadedAhead() < 6 && std::chrono::steady_clock::now() < until) {
    if (!keep.UploadOneAhead()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(keep.UploadedAhead(), 6u);
  EXPECT_EQ(keep.AheadWaiting(), 0u);
  EXPECT_EQ(hp_.render.TextureCount(), 5u);  // none for the junk
  std::set<platform::TextureHandle> made;
  for (platform::TextureHandle h = 1; h < 64; ++h) {
    if (hp_.render.Texture(h)) made.insert(h);
  }
  keep.Expect({{a, 32, 16, 0xFF00FF00u}});    // asked for again: nothing to decode
  EXPECT_EQ(keep.AheadWaiting(), 0u);
  Write("changed.pxa", Png(6, 6, [](int x, int) { return x ? 0xFF00FFFFu : 0xFF000000u; }));
  CSprite sprite;
  TextureRecord slots[4];
  EXPECT_EQ(sprite.LoadTexture(a, 32, 16, slots[0], 0xFF00FF00u), 0);
  EXPECT_EQ(sprite.LoadTexture(b, 8, 8, slots[1], 0), 0);
  EXPECT_NE(sprite.LoadTexture(junk, 16, 16, slots[2], 0), 0);
  EXPECT_TRUE(trace_.Contains("message " + junk + "|ﾃｸｽﾁｬの作成に失敗"));
  EXPECT_EQ(sprite.LoadTexture(changed, 8, 8, slots[3], 0), 0);
  ASSERT_NE(hp_.render.Texture(slots[0].texture), nullptr);
  EXPECT_EQ(hp_.render.Texture(slots[0].texture)->width, 32);
  EXPECT_EQ(slots[3].width, 8.0f);
  EXPECT_TRUE(made.count(slots[0].texture) && made.count(slots[1].texture));  // taken as they were made
  EXPECT_FALSE(made.count(slots[3].texture));                                  // made again from the new file
  const TextureRecord* cached = CTextureCache::Instance()->GetTexture(own, 0xFF00FF00u);
  ASSERT_NE(cached, nullptr);
  EXPECT_TRUE(made.count(cached->texture));
  EXPECT_EQ(cached->width, 12.0f);
  EXPECT_EQ(cached->height, 6.0f);
  // a, b and the cache's taken, the changed file's first texture released for a new one, the unused one
  // still there.
  EXPECT_EQ(hp_.render.TextureCount(), 5u);
  EXPECT_EQ(keep.UploadedAhead(), 1u);
  EXPECT_EQ(keep.Bytes(), (32u * 16 + 8 * 8 + 8 * 8) * 4);
  EXPECT_EQ(keep.ForgetAhead(), 1u);
  EXPECT_EQ(hp_.render.TextureCount(), 4u);
  for (TextureRecord& t : slots) CSprite::ReleaseTexture(t);
}

TEST(ImageSumsTest, AnyChangeToTheBytesChangesTheSum) {
  std::vector<uint8_t> base = Png(40, 30, [](int x, int y) { return 0xFF000000u | uint32_t(x * 5 + y * 7); });
  ASSERT_GT(base.size(), 70u);
  const uint64_t sum = gfx::ImageSum(base.data(), base.size());
  EXPECT_EQ(gfx::ImageSum(base.data(), base.size()), sum);
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
  } cases[] = {
      {"first bit", [](std::vector<uint8_t>& b) { b[0] ^= 1; }},
      {"a middle byte", [](std::vector<uint8_t>& b) { b[b.size() / 2] += 1; }},
      {"the last byte", [](std::vector<uint8_t>& b) { b.back() ^= 0x80; }},
      {"a byte in the tail of a 32-byte block", [](std::vector<uint8_t>& b) { b[b.size() - 33] ^= 4; }},
      {"two words swapped", [](std::vector<uint8_t>& b) { std::swap_ranges(b.begin() + 8, b.begin() + 16, b.begin() + 40); }},
      {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
      {"one byte more", [](std::vector<uint8_t>& b) { b.push_back(0); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> changed = base;
    c.change(changed);
    ASSERT_NE(changed, base) << c.what;
    EXPECT_NE(gfx::ImageSum(changed.data(), changed.size()), sum) << c.what;
  }
}

TEST(ImageSumsTest, TheListReadsBackItsLinesAndSkipsOthers) {
  const fs::path dir = testing_support::ScratchDir("image_sums");
  const std::vector<uint8_t> a = Png(4, 4, [](int, int) { return 0xFFFF0000u; });
  const std::vector<uint8_t> b = Png(8, 2, [](int, int) { return 0xFF00FF00u; });
  std::vector<uint8_t> c = a;
  c.back() ^= 1;
  std::ofstream(dir / "images.sum") << gfx::ImageSums::Line(a, "DATA/a.pxa") << "\nnot a line\n\n"
                                    << gfx::ImageSums::Line(b, "DATA/b b.pxa") << "\n";
  gfx::ImageSums list;
  ASSERT_TRUE(list.Read((dir / "images.sum").string()));
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_TRUE(list.Decodes(a));
  EXPECT_TRUE(list.Decodes(b));
  EXPECT_FALSE(list.Decodes(c));
  EXPECT_FALSE(list.Decodes({}));
  EXPECT_FALSE(list.Read((dir / "none.sum").string()));
  fs::remove_all(dir);
}

// The headless device takes a listed picture on the list's word: to show it, the list also names a file that
// does not decode. Bytes not listed (a corrupt copy, a changed file) are decoded and fail or load as before,
// with their message at their load; a device that keeps texels decodes everything.
TEST_F(SpriteDeviceTest, PicturesTheListKnowsLoadWithoutDecodingAndOtherBytesAreDecoded) {
  const std::vector<uint8_t> good = Png(20, 10, [](int, int) { return 0xFFFF0000u; });
  std::vector<uint8_t> cut(good.begin(), good.end() - 30);  // its last pixels and the end chunk gone
  const std::string listed = Write("listed.pxa", good), trusted = Write("trusted.pxa", cut);
  std::vector<uint8_t> changedBytes = good;
  changedBytes[changedBytes.size() / 2] ^= 0x55;  // inside the packed pixels
  const std::string changed = Write("changed.pxa", changedBytes), other = Write("other.pxa", Png(6, 6, [](int, int) { return 0xFF0000FFu; }));
  const gfx::ImageSums shipped = gfx::ImageSums::Shipped();
  gfx::ImageSums list;
  list.Add(good);
  list.Add(cut);
  gfx::ImageSums::SetShipped(list);
  struct Case {
    std::string file;
    bool holdsTexels;
    bool loads;
  } cases[] = {{listed, false, true}, {trusted, false, true},  {changed, false, false},
               {other, false, true},  {trusted, true, false},  {listed, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + (c.holdsTexels ? " holding texels" : ""));
    hp_.render.SetHoldsTexels(c.holdsTexels);
    trace_.lines.clear();
    CSprite sprite;
    TextureRecord slot, own;
    EXPECT_EQ(sprite.LoadTexture(c.file, 32, 16, slot, 0xFF00FF00u) == 0, c.loads);
    EXPECT_EQ(trace_.Contains("message " + c.file + "|ﾃｸｽﾁｬの作成に失敗"), !c.loads);
    TextureRecord* cached = CTextureCache::Instance()->GetTexture(c.file, 0);  // at the picture's own size
    EXPECT_EQ(cached != nullptr, c.loads);
    EXPECT_EQ(trace_.Contains("message " + c.file + "|テクスチャの読み込みに失敗"), !c.loads);
    if (c.loads) {
      ASSERT_NE(hp_.render.Texture(slot.texture), nullptr);
      EXPECT_EQ(hp_.render.Texture(slot.texture)->width, 32);
      EXPECT_EQ(hp_.render.Texture(cached->texture)->width, c.file == other ? 6 : 20);
      EXPECT_EQ(hp_.render.Texture(cached->texture)->height, c.file == other ? 6 : 10);
    }
    CSprite::ReleaseTexture(slot);
    CTextureCache::Destroy();
    CTextureCache::Create();
  }
  gfx::ImageSums::SetShipped(shipped);
}

// A sheet the scene may not show is only checked where the device holds texels: it fails at its turn with the
// load's message, and otherwise makes no texture. A file whose bytes a texture or an earlier check decoded is
// not decoded again (not even ahead); without a shipped list others are decoded ahead. Headless, it loads.
TEST_F(SpriteDeviceTest, SheetsOnlyCheckedFailAsLoadsDoAndMakeNoTexture) {
  const gfx::ImageSums shipped = gfx::ImageSums::Shipped();
  gfx::ImageSums::SetShipped(gfx::ImageSums{});
  const std::string good = Write("good.pxa", Png(20, 10, [](int, int) { return 0xFFFF0000u; }));
  const std::string other = Write("other.pxa", Png(6, 6, [](int, int) { return 0xFF0000FFu; }));
  const std::string junk = Write("junk.pxa", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  const std::string missing = (dir_ / "missing.pxa").string();
  for (const bool holds : {true, false}) {
    SCOPED_TRACE(holds ? "holding texels" : "headless");
    hp_.render.SetHoldsTexels(holds);
    trace_.lines.clear();
    gfx::TextureKeep& keep = CTextureCache::Instance()->Keep();
    CSprite sprite;
    TextureRecord slots[5];
    const std::vector<bool> checked = sprite.LoadTextures({{other, 16, 16, &slots[0], 0, false},
                                                           {good, 64, 32, &slots[1], 0, true},
                                                           {missing, 64, 32, &slots[2], 0, true},
                                                           {junk, 64, 32, &slots[3], 0, true},
                                                           {other, 16, 16, &slots[4], 0, true}});
    EXPECT_EQ(checked, (holds ? std::vector<bool>{false, true, false, false, true}
                              : std::vector<bool>{false, false, false, false, false}));
    EXPECT_NE(slots[0].texture, 0u);
    EXPECT_EQ(slots[1].texture != 0, !holds);
    EXPECT_EQ(slots[4].texture != 0, !holds);
    EXPECT_EQ(slots[2].texture, 0u);
    EXPECT_EQ(slots[3].texture, 0u);
    EXPECT_EQ(hp_.render.TextureCount(), holds ? 1u : 3u);
    std::vector<std::string> messages;
    for (const std::string& l : trace_.lines) {
      if (l.rfind("message ", 0) == 0) messages.push_back(l);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"message " + missing + "|ﾃｸｽﾁｬの作成に失敗",
                                                  "message " + junk + "|ﾃｸｽﾁｬの作成に失敗"}));
    if (holds) {
      // The good sheet was decoded once by its check, the other is a texture: neither is decoded ahead
      // again; a file not known is. A changed file is decoded afresh at its check.
      keep.ForgetAhead();  // the missing file's read, which its check did not take
      keep.Expect({{good, 64, 32, 0, true}, {other, 16, 16, 0, true}});
      EXPECT_EQ(keep.AheadWaiting(), 0u);
      keep.Expect({{good, 32, 32, 0, true}});
      EXPECT_EQ(keep.AheadWaiting(), 1u);
      keep.ForgetAhead();
      Write("good.pxa", {'n', 'o', 'w', ' ', 'j', 'u', 'n', 'k'});
      EXPECT_FALSE(keep.Check(good, 64, 32, 0));
      // A listed picture passes on the list's word (the list here names junk bytes to show it).
      gfx::ImageSums list;
      list.Add({'n', 'o', 'w', ' ', 'j', 'u', 'n', 'k'});
      gfx::ImageSums::SetShipped(list);
      EXPECT_TRUE(keep.Check(good, 64, 32, 0));
      gfx::ImageSums::SetShipped(gfx::ImageSums{});
      Write("good.pxa", Png(20, 10, [](int, int) { return 0xFFFF0000u; }));
    }
    for (TextureRecord& t : slots) CSprite::ReleaseTexture(t);
    CTextureCache::Destroy();
    CTextureCache::Create();
  }
  gfx::ImageSums::SetShipped(shipped);
}

TEST(SpriteNoDeviceTest, WithoutARendererNothingLoadsOrDraws) {
  testing_support::MemoryTrace trace;
  platform::Backends b;
  b.trace = &trace;
  services::Install(b);
  CSprite sprite;
  EXPECT_FALSE(sprite.Valid());
  EXPECT_TRUE(trace.Contains("message |スプライトの作成に失敗しました"));
  CTextureCache cache;
  EXPECT_EQ(cache.GetTexture("DATA/Sprite/none.bxa", 0), nullptr);
  services::Install(platform::Backends{});
}

}  // namespace
