// Textures shared by file name, owned until shutdown.
#pragma once

#include <map>
#include <string>

#include "app/Singleton.h"
#include "platform/Platform.h"

struct TextureRecord {
  platform::TextureHandle texture = 0;
  float width = 0.0f;
  float height = 0.0f;
};

class CTextureCache : public Singleton<CTextureCache> {
 public:
  CTextureCache() = default;
  ~CTextureCache();
  // The record if the file is cached, else none; never loads.
  TextureRecord* FindTexture(const std::string& file);

 protected:
  std::map<std::string, TextureRecord> records_;
};
