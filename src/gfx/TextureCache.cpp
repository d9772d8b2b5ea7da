/*
 * Serves textures by file name from records_, and on a miss takes what the keep has prepared ahead
 * or decodes the file at once. Expect should come before the GetTexture calls it prepares for.
 */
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

void CTextureCache::Expect(const std::vector<gfx::ImageRequest>& requests) {
  std::vector<gfx::ImageRequest> toDecode;
  for (const gfx::ImageRequest& r : requests) {
    // Only requests at the image's own size are answered by records_; sized ones belong to the
    // keep and are passed on even if the file is cached.
    if ((r.width <= 0 || r.height <= 0) && records_.count(r.file)) continue;  // cached already
    toDecode.push_back(r);
  }
  keep_.Expect(toDecode);
}

TextureRecord* CTextureCache::GetTexture(const std::string& file, uint32_t colourKey) {
  if (TextureRecord* cached = FindTexture(file)) return cached;
  if (!Device()) return nullptr;
  TextureRecord record;
  std::vector<uint8_t> bytes;
  platform::Texels rgba;
  int width = 0, height = 0;
  const gfx::ImageRequest request{file, 0, 0, colourKey};
  // `made` ends the search for a texture and `decoded` tells whether it succeeded. A failed early
  // decode gives made without decoded and goes to the message; a decoded image without a texture
  // leaves made false and is decoded here.
  bool made = false, decoded = false;
  const bool read = gfx::ReadFileBytes(file, bytes);
  // Made while an earlier load waited (a failed decode fails here as it would have).
  if (read && keep_.TakeUploaded(request, bytes, decoded, record)) made = !decoded || record.texture != 0;
  if (read && !made && keep_.FillLater(request, bytes, record)) made = decoded = true;
  if (!read || (made && !decoded) ||
      (!made && (!keep_.Decode(request, bytes, width, height, rgba) ||
                 !gfx::UploadTexture(width, height, rgba, record)))) {
    services::Message("テクスチャの読み込みに失敗", file);
    return nullptr;
  }
  return &(records_[file] = record);
}
