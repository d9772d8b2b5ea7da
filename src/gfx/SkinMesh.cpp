/*
 * Loads a model file into frames, containers and a shared rig, then poses and draws it. SetPose
 * only records controller state and a world matrix and marks the frames stale; Resolve works the
 * matrices out when a reader or Draw needs them. If the device defers bone palettes and no plain
 * container draws, Draw hands over a snapshot of the pose instead, which is evaluated when a
 * draw's bones are first asked for.
 */
#include "gfx/SkinMesh.h"

#include "app/Services.h"
#include "gfx/Math.h"
#include "gfx/TextureLoader.h"
#include "gfx/XModelLoader.h"

namespace gfx {
// One value shared by every mesh. CStaticMesh::Draw writes it too, so the order in which meshes
// are drawn decides what an untextured plain material shows.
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
  // Holding the mesh here with its device set means that the early return further down runs the
  // destructor, which releases the meshes and textures made so far.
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
      // The handle stays 0 unless the load below succeeds, so a failed texture costs only this
      // material and the loading goes on.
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
    // One container with too many bones fails the whole load. The flag stays false, so this and
    // later containers make no device mesh, and the message comes after the loop.
    if (x.bones.size() > size_t(platform::kMaxMeshBones)) linked = false;
    for (const gfx::XBone& b : x.bones) {
      c.boneOffsets.push_back(b.offset);
      c.boneFrames.push_back(model.FindFrame(b.name));
    }
    c.mesh = linked ? device->CreateMesh(x.mesh) : 0;
    mesh->containers_.push_back(std::move(c));
  }
  auto rig = std::make_shared<SkinRig>();
  for (const SkinFrame& f : mesh->frames_) {
    rig->bindLocal.push_back(f.bindLocal);
    rig->firstChild.push_back(f.firstChild);
    rig->nextSibling.push_back(f.nextSibling);
  }
  rig->sets = std::move(model.sets);
  // Reads the sets from the rig, so it must follow the move above; model.sets no longer holds
  // them.
  rig->bind = CAnimator::PrepareBind(rig->sets, mesh->frames_);
  mesh->allSkinned_ = true;
  for (const SkinContainer& c : mesh->containers_) {
    rig->skins.push_back({c.frame, c.boneOffsets, c.boneFrames});
    // A container without a device mesh is passed over, since it draws nothing and so needs no
    // frame matrix.
    if (c.mesh && !c.skinned) mesh->allSkinned_ = false;
  }
  mesh->rig_ = std::move(rig);
  if (!linked) {
    services::Message("ボーン変換行列の初期化に失敗", file);
    return nullptr;
  }
  // Poses the frames at once, so they hold bind-pose matrices even if nobody calls SetPose before
  // looking at them.
  mesh->SetPose(nullptr, platform::Mat4::Identity());
  mesh->Resolve();
  return mesh;
}

namespace gfx {

// Starts from the bind matrices and replaces those of frames that some set animates and that got a
// weight above 0 in this sample. If the prepared bind does not have one pose per frame, the whole
// skeleton stays in its bind pose.
void EvaluatePose(const SkinRig& rig, const SkinPose& pose, PoseScratch& scratch, std::vector<platform::Mat4>& local,
                  std::vector<platform::Mat4>& combined) {
  const int n = int(rig.bindLocal.size());
  local = rig.bindLocal;
  if (pose.animated && !rig.sets.empty() && int(rig.bind.pose.size()) == n) {
    CAnimator::Sample(rig.sets, pose.controller, rig.bind, scratch.sum, scratch.weight);
    for (int f = 0; f < n; ++f) {
      if (rig.bind.animated[f] && scratch.weight[f] > 0.0f) local[f] = CAnimator::Compose(scratch.sum[f]);
    }
  }
  combined.resize(n);
  if (n == 0) return;
  // Iterative walk: (frame, parent frame or -1 for the world); siblings share the parent, children take
  // the frame.
  std::vector<std::pair<int, int>>& stack = scratch.walk;
  // A frame's matrix is stored before its children are pushed, so combined[parent] is ready when
  // they come off. With frame 1 as child of 0 and frame 2 as sibling of 1, the entries are (0,-1),
  // (1,0), (2,0), and both 1 and 2 multiply by combined[0].
  stack.assign(1, {0, -1});
  while (!stack.empty()) {
    const auto [f, parent] = stack.back();
    stack.pop_back();
    combined[f] = Multiply(local[f], parent < 0 ? pose.world : combined[parent]);
    if (rig.nextSibling[f] >= 0) stack.push_back({rig.nextSibling[f], parent});
    if (rig.firstChild[f] >= 0) stack.push_back({rig.firstChild[f], f});
  }
}

void BonePalette(const SkinRig& rig, int container, const std::vector<platform::Mat4>& combined,
                 std::vector<platform::Mat4>& palette) {
  const SkinRig::Skin& skin = rig.skins[container];
  palette.resize(skin.boneOffsets.size());
  for (size_t i = 0; i < skin.boneOffsets.size(); ++i) {
    const int bf = skin.boneFrames[i];
    // The fallback uses the container frame's matrix alone; the bone's offset is not applied.
    palette[i] = bf >= 0 ? Multiply(skin.boneOffsets[i], combined[bf]) : combined[skin.frame];
  }
}

}  // namespace gfx

// A pose handed to a device that defers bone palettes: the frames' matrices, worked out on the first ask.
class CSkinMesh::Evaluation {
 public:
  // Copies the pose and shares the rig, so a later SetPose or the end of the mesh does not change
  // what this evaluates.
  Evaluation(std::shared_ptr<const SkinRig> rig, const SkinPose& pose) : rig_(std::move(rig)), pose_(pose) {}
  const SkinRig& Rig() const { return *rig_; }
  // All palettes of one Draw share this object, so the hierarchy is walked once however many
  // containers ask.
  const std::vector<platform::Mat4>& Combined() const {
    if (!done_) {
      gfx::PoseScratch scratch;
      std::vector<platform::Mat4> local;
      gfx::EvaluatePose(*rig_, pose_, scratch, local, combined_);
      done_ = true;
    }
    return combined_;
  }

 private:
  std::shared_ptr<const SkinRig> rig_;
  SkinPose pose_;
  mutable std::vector<platform::Mat4> combined_;
  mutable bool done_ = false;
};

// One container's palette, built on the first call of Bones and kept. It holds the evaluation, and
// through it the rig, for as long as a draw holds the palette.
class CSkinMesh::DeferredPalette : public platform::IBonePalette {
 public:
  DeferredPalette(std::shared_ptr<const Evaluation> pose, int container) : pose_(std::move(pose)), container_(container) {}
  const std::vector<platform::Mat4>& Bones() const override {
    if (!done_) {
      gfx::BonePalette(pose_->Rig(), container_, pose_->Combined(), bones_);
      done_ = true;
    }
    return bones_;
  }

 private:
  std::shared_ptr<const Evaluation> pose_;
  int container_;
  mutable std::vector<platform::Mat4> bones_;
  mutable bool done_ = false;
};

// The device must outlive the mesh. Only textures made in Load are released; those put in by
// SetMaterialTexture are not in ownTextures_.
CSkinMesh::~CSkinMesh() {
  if (!device_) return;
  for (const SkinContainer& c : containers_) {
    if (c.mesh) device_->ReleaseMesh(c.mesh);
  }
  for (platform::TextureHandle t : ownTextures_) device_->ReleaseTexture(t);
}

// Copies both controller tracks, so the animator may advance afterwards without moving this pose.
// Without a controller the old tracks stay in place but are ignored, because animated is false.
void CSkinMesh::SetPose(const CAnimator* animator, const platform::Mat4& world) {
  pose_.animated = animator && animator->HasController();
  if (pose_.animated) {
    pose_.controller[0] = animator->Controllers()[0];
    pose_.controller[1] = animator->Controllers()[1];
  }
  pose_.world = world;
  stale_ = true;
}

// Const so that readers can trigger it. The rig was built from frames_ in the same order, so index
// f means the same frame in both.
void CSkinMesh::Resolve() const {
  if (!stale_) return;
  stale_ = false;
  gfx::EvaluatePose(*rig_, pose_, scratch_, local_, combined_);
  for (size_t f = 0; f < frames_.size(); ++f) {
    frames_[f].local = local_[f];
    frames_[f].combined = combined_[f];
  }
}

void CSkinMesh::Draw(int alpha) {
  if (frames_.empty()) return;
  // A device that draws nothing takes the pose itself while nobody has looked at the frames: the skeleton
  // is worked out only if somebody asks for a draw's bones.
  std::shared_ptr<const Evaluation> deferred;
  // Once somebody has looked at the frames the matrices exist and are used directly. The deferred
  // path leaves stale_ set, so a later FindFrame still works them out.
  if (stale_ && allSkinned_ && device_->DefersBonePalettes()) {
    deferred = std::make_shared<Evaluation>(rig_, pose_);
  } else {
    Resolve();
  }
  // A frame's containers, then its siblings, then its children.
  std::vector<int>& stack = drawWalk_;
  stack.assign(1, 0);
  while (!stack.empty()) {
    const int f = stack.back();
    stack.pop_back();
    const SkinFrame& frame = frames_[f];
    for (int c : frame.containers) DrawContainer(c, alpha, deferred);
    // Last in, first out: the child goes in first so that the sibling comes off before it. If
    // frame 1 has child 3 and sibling 2, and 2 has child 4, the order is 1, 2, 4, 3.
    if (frame.firstChild >= 0) stack.push_back(frame.firstChild);
    if (frame.nextSibling >= 0) stack.push_back(frame.nextSibling);
  }
}

void CSkinMesh::DrawContainer(int index, int alpha, const std::shared_ptr<const Evaluation>& deferred) {
  const SkinContainer& c = containers_[index];
  const float a = float(alpha) / 255.0f;
  platform::MeshDraw draw;
  draw.mesh = c.mesh;
  if (c.skinned) {
    if (deferred) {
      if (c.mesh) draw.deferredBones = std::make_shared<DeferredPalette>(deferred, index);
    } else {
      gfx::BonePalette(*rig_, index, combined_, palette_);
      // Points into palette_, which the next skinned container overwrites, so the pointer serves
      // only the draws of this container.
      draw.bones = palette_.data();
    }
    // The palette already contains the world matrix through the root frame; passing it here as
    // well would apply it twice.
    draw.world = platform::Mat4::Identity();
    draw.boneCount = int(c.boneOffsets.size());
  } else {
    draw.world = frames_[c.frame].combined;
  }
  platform::TextureHandle& stage = gfx::LastMeshTexture();
  for (size_t m = 0; m < c.materials.size(); ++m) {
    draw.subset = int(m);
    draw.material = c.materials[m];
    // A skinned material sets the stage even to 0, while a plain one without a texture inherits
    // it. The stage is updated even when the container has no mesh to draw.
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

// Returns the first frame of that name. The pointer leads into frames_, so its matrices change
// with a later pose once that is resolved.
const SkinFrame* CSkinMesh::FindFrame(const std::string& name) const {
  Resolve();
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

// Walks the containers, taking off each one's material count. With 2 and 3 materials, slot 3
// becomes 1 and hits the second container's material 1. A negative slot only gets smaller and
// never matches.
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
