/*
 * Valid gates Create, so stored meshes have their indices and subset ranges in bounds. Record
 * checks a draw against its stored mesh and gathers it in current_, and Present moves that list to
 * presented_. Palette storage circulates from dropped records through spareBones_ back to Record.
 */
#include "platform/headless/HeadlessMesh.h"

namespace platform::headless {

bool HeadlessMeshes::Valid(const MeshData& data) {
  if (data.vertices.empty() || data.subsets.empty() || data.indices.size() % 3 != 0) return false;
  for (uint32_t i : data.indices) {
    if (i >= data.vertices.size()) return false;
  }
  for (const MeshSubset& s : data.subsets) {
    // Summed in 64 bits: a firstIndex of 0xFFFFFFFF plus a count of 3 would wrap to 2 in 32 bits
    // and could pass.
    if (s.indexCount % 3 != 0 || uint64_t(s.firstIndex) + s.indexCount > data.indices.size()) return false;
  }
  for (const MeshVertex& v : data.vertices) {
    for (int k = 0; k < 4; ++k) {
      if (v.boneWeight[k] != 0.0f && v.boneIndex[k] >= kMaxMeshBones) return false;
    }
  }
  return true;
}

MeshHandle HeadlessMeshes::Create(const MeshData& data) {
  if (!Valid(data)) return 0;
  MeshHandle handle = next_++;
  meshes_[handle] = data;
  return handle;
}

bool HeadlessMeshes::Record(const MeshDraw& draw) {
  const MeshData* mesh = Mesh(draw.mesh);
  if (!mesh || draw.subset < 0 || draw.subset >= int(mesh->subsets.size())) return false;
  if (draw.boneCount < 0 || draw.boneCount > kMaxMeshBones ||
      (draw.boneCount > 0 && !draw.bones && !draw.deferredBones)) {
    return false;
  }
  DrawRecord r;
  r.mesh = draw.mesh;
  r.subset = draw.subset;
  r.world = draw.world;
  r.boneCount = draw.boneCount;
  // A deferred palette wins over bones, and sharing it keeps it alive; plain bones are copied
  // because their pointer lasts only for the call.
  if (draw.deferredBones) {
    r.deferred = draw.deferredBones;
  } else {
    if (!spareBones_.empty()) {
      r.copied = std::move(spareBones_.back());
      spareBones_.pop_back();
    }
    r.copied.assign(draw.bones, draw.bones + draw.boneCount);
  }
  r.material = draw.material;
  current_.push_back(std::move(r));
  return true;
}

void HeadlessMeshes::Present() {
  presented_.swap(current_);
  // After the swap current_ holds the frame presented before, whose palettes are now free for
  // reuse.
  Recycle(current_);
}

void HeadlessMeshes::Recycle(std::vector<DrawRecord>& records) {
  for (DrawRecord& r : records) {
    if (r.copied.capacity()) spareBones_.push_back(std::move(r.copied));
  }
  records.clear();
}

const MeshData* HeadlessMeshes::Mesh(MeshHandle mesh) const {
  auto it = meshes_.find(mesh);
  return it == meshes_.end() ? nullptr : &it->second;
}

namespace {
void RowTransform(const float in[3], const Mat4& m, float out[3]) {
  // The position counts as having w = 1, so m[12] to m[14] are added whole. The arrays must not
  // overlap, since out[0] is written before in[0] is read again.
  for (int j = 0; j < 3; ++j) out[j] = in[0] * m.m[j] + in[1] * m.m[4 + j] + in[2] * m.m[8 + j] + m.m[12 + j];
}
}  // namespace

bool HeadlessMeshes::SkinnedPosition(const MeshData& mesh, const DrawRecord& draw, uint32_t index,
                                     float out[3]) {
  if (index >= mesh.vertices.size()) return false;
  const MeshVertex& v = mesh.vertices[index];
  float p[3] = {v.position[0], v.position[1], v.position[2]};
  const std::vector<Mat4>& bones = draw.Bones();
  if (!bones.empty()) {
    float sum[3] = {0, 0, 0};
    for (int k = 0; k < 4; ++k) {
      if (v.boneWeight[k] == 0.0f) continue;
      if (v.boneIndex[k] >= bones.size()) return false;
      float t[3];
      RowTransform(v.position, bones[v.boneIndex[k]], t);
      // Weights 0.75 and 0.25 on bones that move x by 4 and 8 take x = 1 to 0.75 * 5 + 0.25 * 9 =
      // 6.
      for (int j = 0; j < 3; ++j) sum[j] += v.boneWeight[k] * t[j];
    }
    for (int j = 0; j < 3; ++j) p[j] = sum[j];
  }
  RowTransform(p, draw.world, out);
  return true;
}

}  // namespace platform::headless
