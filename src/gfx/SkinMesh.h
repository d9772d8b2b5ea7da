// A skinned model file loaded as a frame hierarchy (the skinned cache's entry): frames with names, local and
// combined matrices; mesh containers with materials, textures and skin bones on the device; the file's
// animation sets. Instances (CSkinModel) share it, each with its own animator.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/Animator.h"
#include "gfx/XModel.h"
#include "platform/Platform.h"

struct SkinFrame {
  std::string name;
  platform::Mat4 local = platform::Mat4::Identity();      // as animated last
  platform::Mat4 bindLocal = platform::Mat4::Identity();  // as in the file
  platform::Mat4 combined = platform::Mat4::Identity();   // world matrix of the last hierarchy update
  int parent = -1, firstChild = -1, nextSibling = -1;
  std::vector<int> containers;
};

struct SkinContainer {
  std::string name;
  int frame = 0;
  platform::MeshHandle mesh = 0;  // 0 when the device holds no meshes: the container draws nothing
  std::vector<platform::MeshMaterial> materials;
  std::vector<std::string> textureNames;
  std::vector<platform::Mat4> boneOffsets;
  std::vector<int> boneFrames;  // frame index of each bone, -1 when the hierarchy has no such frame
  bool skinned = false;
};

// What a pose is made from, fixed once the file is loaded. Shared with the deferred bone palettes of draws,
// which may be asked for after the mesh is gone.
struct SkinRig {
  std::vector<platform::Mat4> bindLocal;
  std::vector<int> firstChild, nextSibling;
  std::vector<gfx::XAnimationSet> sets;
  CAnimator::Bind bind;
  struct Skin {
    int frame = 0;
    std::vector<platform::Mat4> boneOffsets;
    std::vector<int> boneFrames;
  };
  std::vector<Skin> skins;  // one per container
};

// One drawn pose: the animator's controller state (none for a mesh without animation) and the world matrix.
struct SkinPose {
  bool animated = false;
  CAnimator::ControllerTrack controller[2];
  platform::Mat4 world = platform::Mat4::Identity();
};

namespace gfx {
// Every frame's local and combined matrix for a pose: local = the bind matrix, or the animator's sample of a
// frame some set animates; combined(root) = local(root) x world, child = local(child) x combined(parent).
// `scratch` is reused between calls.
struct PoseScratch {
  std::vector<CAnimator::Srt> sum;
  std::vector<float> weight;
  std::vector<std::pair<int, int>> walk;
};
void EvaluatePose(const SkinRig& rig, const SkinPose& pose, PoseScratch& scratch, std::vector<platform::Mat4>& local,
                  std::vector<platform::Mat4>& combined);
// A skinned container's bone palette from the combined matrices: bone offset x its frame's combined matrix
// (a bone without a frame takes the container's frame).
void BonePalette(const SkinRig& rig, int container, const std::vector<platform::Mat4>& combined,
                 std::vector<platform::Mat4>& palette);
}  // namespace gfx

class CSkinMesh {
 public:
  // Loads the file (path relative to the working directory) on the device. A failure shows its message and
  // returns none; a texture that cannot be loaded shows its message and leaves that material untextured.
  static std::unique_ptr<CSkinMesh> Load(const std::string& file, platform::IRenderDevice* device);
  ~CSkinMesh();
  CSkinMesh(const CSkinMesh&) = delete;
  CSkinMesh& operator=(const CSkinMesh&) = delete;

  // The pose of the next draw: the animator's state (none: the bind pose) and the world matrix. The frames'
  // matrices follow it (gfx::EvaluatePose); they are worked out when the frames are looked at or drawn
  // (a device that defers bone palettes is handed the pose instead).
  void SetPose(const CAnimator* animator, const platform::Mat4& world);
  // Draws every container (a frame's, then its siblings', then its children's) with the opacity 0-255.
  void Draw(int alpha);

  // The frames as posed by the last SetPose.
  const SkinFrame* FindFrame(const std::string& name) const;
  std::vector<SkinFrame>& Frames() {
    Resolve();
    return frames_;
  }
  const std::vector<SkinContainer>& Containers() const { return containers_; }
  const std::vector<gfx::XAnimationSet>& AnimationSets() const { return rig_->sets; }
  bool HasController() const { return !rig_->sets.empty(); }
  // The animated frames' bind poses, prepared once at load for every instance's animator.
  const CAnimator::Bind& AnimationBind() const { return rig_->bind; }

  // Material slots numbered over the containers in file order (a one-mesh file: its materials' order).
  int MaterialCount() const;
  // Puts a texture on a material slot (0 = untextured); out-of-range slots are ignored. The mesh does not
  // own textures put there.
  void SetMaterialTexture(int slot, platform::TextureHandle texture);
  platform::TextureHandle MaterialTexture(int slot) const;

 private:
  class Evaluation;
  class DeferredPalette;
  CSkinMesh() = default;
  // Works the frames' matrices out for the pose set last, once.
  void Resolve() const;
  void DrawContainer(int index, int alpha, const std::shared_ptr<const Evaluation>& deferred);

  platform::IRenderDevice* device_ = nullptr;
  mutable std::vector<SkinFrame> frames_;
  std::vector<SkinContainer> containers_;
  std::shared_ptr<SkinRig> rig_;
  std::vector<platform::TextureHandle> ownTextures_;
  bool allSkinned_ = false;  // every container that draws is skinned: no draw needs a frame's matrix
  SkinPose pose_;
  mutable bool stale_ = false;  // frames_ not yet worked out for pose_
  mutable gfx::PoseScratch scratch_;
  mutable std::vector<platform::Mat4> local_, combined_;
  std::vector<platform::Mat4> palette_;
  std::vector<int> drawWalk_;  // Draw's stack, kept between calls
};

namespace gfx {
// The texture stage as mesh draws left it: a material of a plain (unskinned) container without a texture
// keeps whatever texture was set before it.
platform::TextureHandle& LastMeshTexture();
}  // namespace gfx
