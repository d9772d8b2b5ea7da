#include "gfx/TextureCache.h"

#include "app/Services.h"
#include "gfx/Render.h"

namespace {
platform::IRenderDevice* Device() {
  CRender* render = CRender::Instance();
  return render ? render->Device() : nullptr;
}
}  // namespace

CTextureCache::~CTextureCache() {
  if (platform::IRenderDevice* device = Device()) {
    for (auto& entry : records_) device->ReleaseTexture(entry.second.texture);
  }
}

TextureRecord* CTextureCache::FindTexture(const std::string& file) {
  auto it = records_.find(file);
  return it == records_.end() ? nullptr : &it->second;
}

TextureRecord* CTextureCache::GetTexture(const std::string& file, uint32_t colourKey) {
  if (TextureRecord* cached = FindTexture(file)) return cached;
  if (!Device()) return nullptr;
  TextureRecord record;
  if (!gfx::CreateTextureFromFile(file, 0, 0, colourKey, record)) {
    services::Message("テクスチャの読み込みに失敗", file);
    return nullptr;
  }
  return &(records_[file] = record);
}
