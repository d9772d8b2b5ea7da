/*
 * Looks a static mesh up by file name and loads it when missing; the map owns the mesh, so the
 * plain pointer handed out is borrowed.
 */
#include "gfx/StaticMeshCache.h"

CStaticMesh* CStaticMeshCache::Get(const std::string& file, uint32_t colour, platform::IRenderDevice* device) {
  if (!device) return nullptr;
  if (CStaticMesh* cached = Find(file)) return cached;
  std::unique_ptr<CStaticMesh> mesh = CStaticMesh::Load(file, colour, device);
  if (!mesh) return nullptr;
  return (entries_[file] = std::move(mesh)).get();
}

CStaticMesh* CStaticMeshCache::Find(const std::string& file) {
  auto it = entries_.find(file);
  return it == entries_.end() ? nullptr : it->second.get();
}
