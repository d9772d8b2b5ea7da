// Textures filled later: a reserved texture gets its texels from another thread, through the device's
// upload thread or, without one, on the game's thread at its first use; either way every use sees exactly
// the texels a texture made at once holds. A sheet the shipped list knows, decoded ahead, loads as such a
// texture and draws the same frame as one decoded at its load.
#include <chrono>
#include <fstream>
#include <thread>

#include "RenderFixture.h"
#include "gfx/ImageSums.h"
#include "gfx/Sprite.h"
#include "gfx/TextureLoader.h"

namespace render_test {
namespace {

class FilledLaterTest : public RenderTest {
 protected:
  static std::vector<uint8_t> Pattern(int w, int h, int seed) {
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 31 + seed * 7 + i / 4093);
    return rgba;
  }
  std::vector<uint8_t> Level0(platform::TextureHandle t) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(Device().ReadTextureLevel(t, 0, w, h, rgba));
    return rgba;
  }
  // Reserved textures filled from another thread (one after a delay, one with no texels) against textures
  // made at once: the same level 0 and the same frame when drawn.
  void CheckFilledFromAnotherThread() {
    const int w = 96, h = 40;
    const std::vector<uint8_t> a = Pattern(w, h, 1), b = Pattern(w, h, 2);
    const platform::TextureHandle now = Device().CreateTexture(w, h, a.data());
    const platform::TextureHandle later = Device().ReserveTexture(w, h);
    const platform::TextureHandle slow = Device().ReserveTexture(w, h);
    const platform::TextureHandle none = Device().ReserveTexture(w, h);
    ASSERT_TRUE(now && later && slow && none);
    std::thread filler([&] {
      Device().FillTexture(later, platform::Texels::Copy(a));
      Device().FillTexture(none, {});
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      Device().FillTexture(slow, platform::Texels::Copy(b));
    });
    EXPECT_EQ(Level0(later), a);  // waits for the texels
    EXPECT_EQ(Level0(none), std::vector<uint8_t>(a.size(), 0));
    auto frameOf = [&](platform::TextureHandle t) {
      TextureRecord r{t, float(w), float(h)};
      SpriteRecord s;
      s.srcRight = w;
      s.srcBottom = h;
      s.x = 100;
      s.y = 100;
      s.scaleX = s.scaleY = 3;  // magnified: filtered between texels
      CSprite sprite;
      return Draw([&] { sprite.DrawSprite(&r, s); }).rgba;
    };
    EXPECT_EQ(frameOf(later), frameOf(now));
    Device().ReleaseTexture(slow);  // waits for its texels before it goes
    filler.join();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    Device().ReleaseTexture(now);
    Device().ReleaseTexture(later);
    Device().ReleaseTexture(none);
    EXPECT_EQ(Device().ReserveTexture(0, 4), 0u);
    EXPECT_EQ(Device().ReserveTexture(1 << 20, 4), 0u);  // past the largest texture, as CreateTexture
  }
};

TEST_F(FilledLaterTest, TheUploadThreadFillsReservedTexturesWithExactlyTheirTexels) {
  ASSERT_TRUE(Device().FillsLater());
  EXPECT_TRUE(Device().UploadsOffThread());  // SDL's offscreen driver shares a context with a hidden window
  CheckFilledFromAnotherThread();
}

TEST_F(FilledLaterTest, WithoutAnUploadThreadTheFirstUseUploadsThem) {
  Device().SetUploadContext(nullptr, nullptr);
  ASSERT_TRUE(Device().FillsLater());
  EXPECT_FALSE(Device().UploadsOffThread());
  CheckFilledFromAnotherThread();
}

// A sheet whose bytes the shipped list knows, announced ahead: its load hands out a texture at once, and the
// frame drawn with it equals the one drawn with the same sheet decoded at its load (bytes the list does not
// know). A sheet nobody announced, and a listed one not decoded ahead, load as before.
TEST_F(FilledLaterTest, ListedSheetsDecodedAheadLoadAtOnceAndDrawTheirOwnTexels) {
  const std::string listed = WritePng("listed.pxa", 300, 200, [](int x, int y) {
    return (x / 7 + y / 5) % 3 == 0 ? 0xFF00FF00u : 0xFF000000u | uint32_t(x * 601 + y * 3);
  });
  const std::string unlisted = WritePng("unlisted.pxa", 300, 200, [](int x, int y) {
    return (x / 7 + y / 5) % 3 == 0 ? 0xFF00FF00u : 0xFF000000u | uint32_t(x * 601 + y * 3);
  });
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(gfx::ReadFileBytes(listed, bytes));
  std::vector<uint8_t> other = bytes;
  other.push_back(0);  // the same picture, other bytes: not in the list
  std::ofstream(unlisted, std::ios::binary).write(reinterpret_cast<const char*>(other.data()), other.size());
  const gfx::ImageSums shipped = gfx::ImageSums::Shipped();
  gfx::ImageSums list;
  list.Add(bytes);
  gfx::ImageSums::SetShipped(list);
  gfx::TextureKeep& keep = CTextureCache::Instance()->Keep();
  auto frameOf = [&](const std::string& file, bool ahead) {
    if (ahead) keep.Expect({{file, 512, 256, 0xFF00FF00u}});
    CSprite sprite;
    TextureRecord t;
    EXPECT_EQ(sprite.LoadTexture(file, 512, 256, t, 0xFF00FF00u), 0);
    EXPECT_EQ(keep.AheadWaiting(), 0u);
    EXPECT_EQ(Device().ReservedTextures(), ahead && file == listed ? 1 : 0);  // filled later, not yet used
    SpriteRecord s;
    s.srcRight = 512;
    s.srcBottom = 256;
    s.x = 40;
    s.y = 60;
    s.scaleX = s.scaleY = 1.5f;
    const std::vector<uint8_t> rgba = Draw([&] { sprite.DrawSprite(&t, s); }).rgba;
    CSprite::ReleaseTexture(t);
    keep.SetBudget(0);  // nothing kept: the next load decodes again
    keep.SetBudget(gfx::TextureKeep::kDefaultBudget);
    return rgba;
  };
  const std::vector<uint8_t> decodedHere = frameOf(unlisted, false);
  EXPECT_EQ(frameOf(unlisted, true), decodedHere);
  EXPECT_EQ(frameOf(listed, true), decodedHere);
  EXPECT_EQ(frameOf(listed, false), decodedHere);
  gfx::ImageSums::SetShipped(shipped);
}

}  // namespace
}  // namespace render_test
