// Feeds arbitrary bytes to the .x model loader (text, binary and compressed files alike) and checks that a
// model it accepts is whole: every index names a vertex, every subset lies inside the index list, every frame
// link and container number points inside the model, and every skin influence names a bone of its mesh.
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/XModelLoader.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  gfx::XModel model;
  std::string error;
  if (!gfx::LoadXModelFromMemory(bytes, model, error)) {
    Check(!error.empty());
    return 0;
  }
  const int frames = int(model.frames.size());
  Check(frames > 0);
  for (const gfx::XFrame& f : model.frames) {
    Check(f.parent >= -1 && f.parent < frames);
    Check(f.firstChild >= -1 && f.firstChild < frames);
    Check(f.nextSibling >= -1 && f.nextSibling < frames);
    for (int c : f.containers) Check(c >= 0 && c < int(model.containers.size()));
  }
  for (const gfx::XContainer& c : model.containers) {
    Check(c.frame >= 0 && c.frame < frames);
    Check(!c.materials.empty() && c.mesh.subsets.size() == c.materials.size());
    for (uint32_t i : c.mesh.indices) Check(i < c.mesh.vertices.size());
    for (const platform::MeshSubset& s : c.mesh.subsets) {
      Check(s.indexCount % 3 == 0 && uint64_t(s.firstIndex) + s.indexCount <= c.mesh.indices.size());
    }
    for (const platform::MeshVertex& v : c.mesh.vertices) {
      for (int k = 0; k < 4; ++k)
        Check(v.boneWeight[k] == 0.0f || c.bones.empty() || v.boneIndex[k] < c.bones.size());
    }
  }
  for (const gfx::XAnimationSet& s : model.sets) {
    for (const gfx::XChannel& ch : s.channels) Check(ch.frame >= 0 && ch.frame < frames);
  }
  return 0;
}
