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

class CSkinMesh {
 public:
  // Loads the file (path relative to the working directory) on the device. A failure shows its message and
  // returns none; a texture that cannot be loaded shows its message and leaves that material untextured.
  static std::unique_ptr<CSkinMesh> Load(const std::string& file, platform::IRenderDevice* device);
  ~CSkinMesh();
  CSkinMesh(const CSkinMesh&) = delete;
  CSkinMesh& operator=(const CSkinMesh&) = delete;

  // combined(root) = local(root) x world, and down the hierarchy child = local(child) x combined(parent).
  void UpdateHierarchy(const platform::Mat4& world);
  // Draws every container (a frame's, then its siblings', then its children's) with the opacity 0-255.
  void Draw(int alpha);

  const SkinFrame* FindFrame(const std::string& name) const;
  std::vector<SkinFrame>& Frames() { return frames_; }
  const std::vector<SkinContainer>& Containers() const { return containers_; }
  const std::vector<gfx::XAnimationSet>& AnimationSets() const { return sets_; }
  bool HasController() const { return !sets_.empty(); }
  // The animated frames' bind poses, prepared once at load for every instance's animator.
  const CAnimator::Bind& AnimationBind() const { return bind_; }

  // Material slots numbered over the containers in file order (a one-mesh file: its materials' order).
  int MaterialCount() const;
  // Puts a texture on a material slot (0 = untextured); out-of-range slots are ignored. The mesh does not
  // own textures put there.
  void SetMaterialTexture(int slot, platform::TextureHandle texture);
  platform::TextureHandle MaterialTexture(int slot) const;

 private:
  CSkinMesh() = default;
  void DrawContainer(const SkinContainer& c, int alpha);

  platform::IRenderDevice* device_ = nullptr;
  std::vector<SkinFrame> frames_;
  std::vector<SkinContainer> containers_;
  std::vector<gfx::XAnimationSet> sets_;
  std::vector<platform::TextureHandle> ownTextures_;
  std::vector<platform::Mat4> palette_;
  CAnimator::Bind bind_;
  std::vector<std::pair<int, platform::Mat4>> walk_;  // UpdateHierarchy's stack, kept between calls
};

namespace gfx {
// The texture stage as mesh draws left it: a material of a plain (unskinned) container without a texture
// keeps whatever texture was set before it.
platform::TextureHandle& LastMeshTexture();
}  // namespace gfx
