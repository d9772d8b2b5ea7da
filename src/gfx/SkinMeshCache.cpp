/*
 * Loads a skinned mesh on the first request for its exact file name and hands out pointers the map
 * owns; a failed file is tried again next time.
 */
#include "gfx/SkinMeshCache.h"

CSkinMesh* CSkinMeshCache::Get(const std::string& file, uint32_t, platform::IRenderDevice* device) {
  if (!device) return nullptr;
  if (CSkinMesh* cached = Find(file)) return cached;
  std::unique_ptr<CSkinMesh> mesh = CSkinMesh::Load(file, device);
  if (!mesh) return nullptr;
  return (entries_[file] = std::move(mesh)).get();
}

CSkinMesh* CSkinMeshCache::Find(const std::string& file) {
  auto it = entries_.find(file);
  return it == entries_.end() ? nullptr : it->second.get();
}
