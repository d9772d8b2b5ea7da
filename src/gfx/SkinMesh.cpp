#include "gfx/SkinMesh.h"

#include "app/Services.h"
#include "gfx/Math.h"
#include "gfx/TextureLoader.h"
#include "gfx/XModelLoader.h"

namespace gfx {
platform::TextureHandle& LastMeshTexture() {
  static platform::TextureHandle texture = 0;
  return texture;
}
}  // namespace gfx

std::unique_ptr<CSkinMesh> CSkinMesh::Load(const std::string& file, platform::IRenderDevice* device) {
  if (!device) return nullptr;
  gfx::XModel model;
  std::string error;
  if (!gfx::LoadXModel(file, model, error)) {
    services::Message("メッシュの読み込みに失敗", file);
    return nullptr;
  }
  std::unique_ptr<CSkinMesh> mesh(new CSkinMesh());
  mesh->device_ = device;
  for (const gfx::XFrame& f : model.frames) {
    SkinFrame frame;
    frame.name = f.name;
    frame.local = frame.bindLocal = f.local;
    frame.parent = f.parent;
    frame.firstChild = f.firstChild;
    frame.nextSibling = f.nextSibling;
    frame.containers = f.containers;
    mesh->frames_.push_back(std::move(frame));
  }
  bool linked = true;
  for (gfx::XContainer& x : model.containers) {
    SkinContainer c;
    c.name = x.name;
    c.frame = x.frame;
    for (const gfx::XMaterial& m : x.materials) {
      platform::MeshMaterial material = m.colours;
      material.texture = 0;
      if (!m.textureName.empty()) {
        // Texture names are used as written, relative to the working directory, without a colour key.
        TextureRecord record;
        if (gfx::CreateTextureFromFile(m.textureName, 0, 0, 0, record)) {
          material.texture = record.texture;
          mesh->ownTextures_.push_back(record.texture);
        } else {
          services::Message("テクスチャの読み込みに失敗", m.textureName);
        }
      }
      c.materials.push_back(material);
      c.textureNames.push_back(m.textureName);
    }
    c.skinned = !x.bones.empty();
    if (x.bones.size() > size_t(platform::kMaxMeshBones)) linked = false;
    for (const gfx::XBone& b : x.bones) {
      c.boneOffsets.push_back(b.offset);
      c.boneFrames.push_back(model.FindFrame(b.name));
    }
    c.mesh = linked ? device->CreateMesh(x.mesh) : 0;
    mesh->containers_.push_back(std::move(c));
  }
  mesh->sets_ = std::move(model.sets);
  mesh->bind_ = CAnimator::PrepareBind(mesh->sets_, mesh->frames_);
  if (!linked) {
    services::Message("ボーン変換行列の初期化に失敗", file);
    return nullptr;
  }
  mesh->UpdateHierarchy(platform::Mat4::Identity());
  return mesh;
}

CSkinMesh::~CSkinMesh() {
  if (!device_) return;
  for (const SkinContainer& c : containers_) {
    if (c.mesh) device_->ReleaseMesh(c.mesh);
  }
  for (platform::TextureHandle t : ownTextures_) device_->ReleaseTexture(t);
}

void CSkinMesh::UpdateHierarchy(const platform::Mat4& world) {
  if (frames_.empty()) return;
  // Iterative walk: (frame, parent matrix); siblings share the parent's matrix, children take the frame's.
  std::vector<std::pair<int, platform::Mat4>>& stack = walk_;
  stack.assign(1, {0, world});
  while (!stack.empty()) {
    auto [f, parent] = stack.back();
    stack.pop_back();
    SkinFrame& frame = frames_[f];
    frame.combined = gfx::Multiply(frame.local, parent);
    if (frame.nextSibling >= 0) stack.push_back({frame.nextSibling, parent});
    if (frame.firstChild >= 0) stack.push_back({frame.firstChild, frame.combined});
  }
}

void CSkinMesh::Draw(int alpha) {
  if (frames_.empty()) return;
  // A frame's containers, then its siblings, then its children.
  std::vector<int> stack{0};  // small: a few frames deep
  while (!stack.empty()) {
    const int f = stack.back();
    stack.pop_back();
    const SkinFrame& frame = frames_[f];
    for (int c : frame.containers) DrawContainer(containers_[c], alpha);
    if (frame.firstChild >= 0) stack.push_back(frame.firstChild);
    if (frame.nextSibling >= 0) stack.push_back(frame.nextSibling);
  }
}

void CSkinMesh::DrawContainer(const SkinContainer& c, int alpha) {
  const float a = float(alpha) / 255.0f;
  platform::MeshDraw draw;
  draw.mesh = c.mesh;
  if (c.skinned) {
    palette_.resize(c.boneOffsets.size());
    for (size_t i = 0; i < c.boneOffsets.size(); ++i) {
      const int bf = c.boneFrames[i];
      palette_[i] = bf >= 0 ? gfx::Multiply(c.boneOffsets[i], frames_[bf].combined) : frames_[c.frame].combined;
    }
    draw.world = platform::Mat4::Identity();
    draw.bones = palette_.data();
    draw.boneCount = int(palette_.size());
  } else {
    draw.world = frames_[c.frame].combined;
  }
  platform::TextureHandle& stage = gfx::LastMeshTexture();
  for (size_t m = 0; m < c.materials.size(); ++m) {
    draw.subset = int(m);
    draw.material = c.materials[m];
    if (c.skinned) {
      for (float& v : draw.material.ambient) v = 1.0f;
      stage = draw.material.texture;
    } else {
      if (draw.material.texture) stage = draw.material.texture;
      draw.material.texture = stage;
    }
    draw.material.diffuse[3] = a;
    if (draw.mesh) device_->DrawMesh(draw);
  }
}

const SkinFrame* CSkinMesh::FindFrame(const std::string& name) const {
  for (const SkinFrame& f : frames_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

int CSkinMesh::MaterialCount() const {
  int n = 0;
  for (const SkinContainer& c : containers_) n += int(c.materials.size());
  return n;
}

void CSkinMesh::SetMaterialTexture(int slot, platform::TextureHandle texture) {
  for (SkinContainer& c : containers_) {
    if (slot >= 0 && slot < int(c.materials.size())) {
      c.materials[slot].texture = texture;
      return;
    }
    slot -= int(c.materials.size());
  }
}

platform::TextureHandle CSkinMesh::MaterialTexture(int slot) const {
  for (const SkinContainer& c : containers_) {
    if (slot >= 0 && slot < int(c.materials.size())) return c.materials[slot].texture;
    slot -= int(c.materials.size());
  }
  return 0;
}
