// Static meshes shared by file name, owned until shutdown.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "gfx/StaticMesh.h"

class CStaticMeshCache : public Singleton<CStaticMeshCache> {
 public:
  CStaticMeshCache() = default;

  // The cached entry, else loads it on the device with `colour` as its textures' colour key (a key given
  // for a file already cached is ignored). Without a device: none. A failed load has shown its message,
  // caches nothing and returns none.
  CStaticMesh* Get(const std::string& file, uint32_t colour, platform::IRenderDevice* device);
  // The entry if cached, else none; never loads.
  CStaticMesh* Find(const std::string& file);
  std::size_t Count() const { return entries_.size(); }

 private:
  std::map<std::string, std::unique_ptr<CStaticMesh>> entries_;
};
