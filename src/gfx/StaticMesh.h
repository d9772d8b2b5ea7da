// A static model file (the static cache's entry): every mesh of the file joined into one, placed by its
// frames, with its materials (ambient = diffuse) and one texture per material, loaded from DATA/XFile/ with
// a colour key. A texture that cannot be loaded fails the whole load.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

class CStaticMesh {
 public:
  // The path is the program directory (the working directory the runner set) followed by `file`.
  static std::unique_ptr<CStaticMesh> Load(const std::string& file, uint32_t colourKey,
                                           platform::IRenderDevice* device);
  ~CStaticMesh();
  CStaticMesh(const CStaticMesh&) = delete;
  CStaticMesh& operator=(const CStaticMesh&) = delete;

  // Draws every subset with the world matrix and the opacity 0-255.
  void Draw(const platform::Mat4& world, int alpha);

  const std::vector<platform::MeshMaterial>& Materials() const { return materials_; }
  platform::MeshHandle Mesh() const { return mesh_; }

 private:
  CStaticMesh() = default;

  platform::IRenderDevice* device_ = nullptr;
  platform::MeshHandle mesh_ = 0;
  std::vector<platform::MeshMaterial> materials_;
};
