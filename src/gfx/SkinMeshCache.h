// Skinned meshes shared by file name, owned until shutdown.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "app/Singleton.h"
#include "gfx/SkinMesh.h"

class CSkinMeshCache : public Singleton<CSkinMeshCache> {
 public:
  CSkinMeshCache() = default;

  // The cached entry, else loads it on the device (skinned meshes ignore `colour`). Without a device: none.
  // A failed load has shown its message, caches nothing and returns none.
  CSkinMesh* Get(const std::string& file, uint32_t colour, platform::IRenderDevice* device);
  // The entry if cached, else none; never loads.
  CSkinMesh* Find(const std::string& file);
  std::size_t Count() const { return entries_.size(); }

 private:
  std::map<std::string, std::unique_ptr<CSkinMesh>> entries_;
};
