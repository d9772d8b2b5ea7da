// The headless side of the mesh operations: keeps every mesh's vertices and indices and records each mesh
// draw of the frame (with its bone palette: a copy, or the deferred palette it was handed, worked out when
// first asked for), so tests can check what would be drawn, and where, without a GPU. SkinnedPosition
// applies a recorded draw to a vertex exactly as the GPU path does.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/Platform.h"

namespace platform::headless {

class HeadlessMeshes {
 public:
  struct DrawRecord {
    MeshHandle mesh = 0;
    int subset = 0;
    Mat4 world = Mat4::Identity();
    MeshMaterial material;
    int boneCount = 0;
    // The draw's bone palette (boneCount matrices; empty for a plain draw).
    const std::vector<Mat4>& Bones() const { return deferred ? deferred->Bones() : copied; }

    std::vector<Mat4> copied;
    std::shared_ptr<const IBonePalette> deferred;
  };

  MeshHandle Create(const MeshData& data);
  void Release(MeshHandle mesh) { meshes_.erase(mesh); }
  // False (and nothing recorded) for an unknown mesh or subset or a palette past kMaxMeshBones.
  bool Record(const MeshDraw& draw);
  void BeginFrame() { Recycle(current_); }
  void Present();

  const MeshData* Mesh(MeshHandle mesh) const;
  std::size_t Count() const { return meshes_.size(); }
  const std::vector<DrawRecord>& Current() const { return current_; }
  const std::vector<DrawRecord>& LastPresented() const { return presented_; }
  // Where vertex `index` of the draw's mesh lands in world space.
  static bool SkinnedPosition(const MeshData& mesh, const DrawRecord& draw, uint32_t index, float out[3]);

  // Checks a mesh as CreateMesh does (shared with the GL device).
  static bool Valid(const MeshData& data);

 private:
  std::map<MeshHandle, MeshData> meshes_;
  MeshHandle next_ = 1;
  std::vector<DrawRecord> current_, presented_;
  // Bone palettes of records gone, kept with their storage so a frame's draws allocate nothing.
  void Recycle(std::vector<DrawRecord>& records);
  std::vector<std::vector<Mat4>> spareBones_;
};

}  // namespace platform::headless
