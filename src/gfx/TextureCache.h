// Textures shared by file name (the 3D pictures and billboards), owned until shutdown.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "gfx/TextureKeep.h"
#include "gfx/TextureLoader.h"
#include "platform/Platform.h"

class CTextureCache : public Singleton<CTextureCache> {
 public:
  CTextureCache() = default;
  ~CTextureCache();
  CTextureCache(const CTextureCache&) = delete;
  CTextureCache& operator=(const CTextureCache&) = delete;

  // The cached record, else loads the file at its own image size with the colour key (a key given for a
  // file already cached is ignored). A failure shows "テクスチャの読み込みに失敗" captioned with the file
  // name, caches nothing and returns none; without a device it returns none at once.
  TextureRecord* GetTexture(const std::string& file, uint32_t colourKey);
  // Starts decoding ahead the images about to be loaded, by GetTexture (0 x 0 requests, skipped when cached)
  // or by sprites through the keep (sized requests); see gfx::TextureKeep::Expect.
  void Expect(const std::vector<gfx::ImageRequest>& requests);
  // The record if the file is cached, else none; never loads.
  TextureRecord* FindTexture(const std::string& file);
  std::size_t Count() const { return records_.size(); }
  // Sprite sheets kept across scene switches (CSprite loads and releases through it while the cache lives).
  gfx::TextureKeep& Keep() { return keep_; }

 protected:
  std::map<std::string, TextureRecord> records_;
  gfx::TextureKeep keep_;
};
