/*
 * Loads sprite sheets into texture slots, releases them and turns sprite records into device
 * draws. Loads and releases go through the texture cache's keep while the cache exists, and
 * straight to the loader or device otherwise. The device is looked up at each use, but whether the
 * drawer is valid is settled once, at construction.
 */
#include "gfx/Sprite.h"

#include "app/Services.h"
#include "gfx/Math.h"
#include "gfx/Render.h"
#include "gfx/TextureCache.h"

namespace {
platform::IRenderDevice* Device() {
  CRender* render = CRender::Instance();
  return render ? render->Device() : nullptr;
}
}  // namespace

CSprite::CSprite() {
  valid_ = Device() != nullptr;
  if (!valid_) services::Message("スプライトの作成に失敗しました", "");
}

int CSprite::LoadTexture(const std::string& file, int width, int height, TextureRecord& slot,
                         uint32_t colourKey) {
  // Empties the slot without releasing what it held, so a filled slot has to go through
  // ReleaseTexture first.
  slot = TextureRecord{};
  CTextureCache* cache = CTextureCache::Instance();
  const bool loaded = width > 0 && height > 0 &&
                      (cache ? cache->Keep().Load(file, width, height, colourKey, slot)
                             : gfx::CreateTextureFromFile(file, width, height, colourKey, slot));
  if (!loaded) {
    slot = TextureRecord{};
    services::Message("ﾃｸｽﾁｬの作成に失敗", file);
    return 1;
  }
  return 0;
}

std::vector<bool> CSprite::LoadTextures(const std::vector<SpriteSheet>& sheets) {
  CTextureCache* cache = CTextureCache::Instance();
  const bool checks = cache && cache->Keep().ChecksOnly();
  if (cache) {
    std::vector<gfx::ImageRequest> requests;
    for (const SpriteSheet& s : sheets) {
      requests.push_back(gfx::ImageRequest{s.file, s.width, s.height, s.colourKey, s.checkOnly});
    }
    // Announces the whole list, in loading order, before the first load, so that later sheets can
    // be decoded while earlier ones are handled.
    cache->Expect(requests);
  }
  std::vector<bool> checked;
  for (const SpriteSheet& s : sheets) {
    // Checking needs both the sheet's flag and a keep that only checks. The latter is true only
    // with a cache, so the check below never meets a null one.
    if (!(s.checkOnly && checks)) {
      LoadTexture(s.file, s.width, s.height, *s.slot, s.colourKey);
      checked.push_back(false);
      continue;
    }
    *s.slot = TextureRecord{};
    const bool passed = s.width > 0 && s.height > 0 && cache->Keep().Check(s.file, s.width, s.height, s.colourKey);
    if (!passed) services::Message("ﾃｸｽﾁｬの作成に失敗", s.file);
    checked.push_back(passed);
  }
  return checked;
}

void CSprite::ReleaseTexture(TextureRecord& slot) {
  if (slot.texture) {
    // A sheet loaded through the texture cache's keep goes back to it for the next load of the same file.
    CTextureCache* cache = CTextureCache::Instance();
    // A texture the keep took back must not be released on the device here, since the keep may
    // hand it out again.
    const bool kept = cache && cache->Keep().Release(slot.texture);
    if (!kept) {
      if (platform::IRenderDevice* device = Device()) device->ReleaseTexture(slot.texture);
    }
  }
  slot = TextureRecord{};
}

platform::SpriteDraw CSprite::MakeDraw(const TextureRecord& texture, const SpriteRecord& r) {
  platform::SpriteDraw d;
  d.texture = texture.texture;
  d.textureWidth = static_cast<int>(texture.width);
  d.textureHeight = static_cast<int>(texture.height);
  // Truncation toward zero, as a float-to-integer conversion does.
  d.srcLeft = static_cast<int>(r.srcLeft);
  d.srcTop = static_cast<int>(r.srcTop);
  d.srcRight = static_cast<int>(r.srcRight);
  d.srcBottom = static_cast<int>(r.srcBottom);
  d.centreX = r.centreX;
  d.centreY = r.centreY;
  // Row vectors: rotate first, then scale; the position goes into the translation row.
  platform::Mat4 m = gfx::Multiply(gfx::RotationZ(r.rotation), gfx::Scaling(r.scaleX, r.scaleY, r.scaleZ));
  m.m[12] = r.x;
  m.m[13] = r.y;
  d.transform = m;
  // Opacity goes into the top byte over white: 128 gives 0x80FFFFFF, while 256 wraps to 0 and is
  // fully transparent.
  d.colour = (static_cast<uint32_t>(r.alpha) & 0xFFu) << 24 | 0x00FFFFFFu;
  return d;
}

void CSprite::DrawSprite(const TextureRecord* texture, const SpriteRecord& record, bool) {
  if (!valid_ || !texture || !texture->texture) return;
  if (platform::IRenderDevice* device = Device()) device->DrawSprite(MakeDraw(*texture, record));
}
