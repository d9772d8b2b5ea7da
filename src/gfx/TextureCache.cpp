#include "gfx/TextureCache.h"

#include "gfx/Render.h"

CTextureCache::~CTextureCache() {
  CRender* render = CRender::Instance();
  platform::IRenderDevice* device = render ? render->Device() : nullptr;
  if (device) {
    for (auto& entry : records_) device->ReleaseTexture(entry.second.texture);
  }
}

TextureRecord* CTextureCache::FindTexture(const std::string& file) {
  auto it = records_.find(file);
  return it == records_.end() ? nullptr : &it->second;
}
