/*
 * Draws one instance of a cached mesh: it builds the world matrix, advances its own animator and
 * hands both to the mesh. The mesh is shared and holds a single pose, so SetPose and Draw must
 * follow each other directly, or another instance's pose would be drawn.
 */
#include "gfx/SkinModel.h"

#include "gfx/Math.h"
#include "gfx/Render.h"
#include "gfx/SkinMeshCache.h"

namespace {
constexpr float kDegrees = 0.017453292f;
}

CSkinModel::CSkinModel(platform::IRenderDevice* device) : device_(device) {
  if (!device_) {
    CRender* render = CRender::Instance();
    device_ = render ? render->Device() : nullptr;
  }
}

void CSkinModel::SetMesh(const std::string& file) {
  CSkinMeshCache* cache = CSkinMeshCache::Instance();
  mesh_ = cache ? cache->Find(file) : nullptr;
  animator_.reset();
  // The animator is given a pointer to the mesh's own sets, so it is rebuilt whenever the mesh
  // changes.
  if (mesh_ && mesh_->HasController()) animator_ = std::make_unique<CAnimator>(&mesh_->AnimationSets());
}

platform::Mat4 CSkinModel::WorldMatrix(const ModelPose& p) {
  using gfx::Multiply;
  // YawPitchRoll turns by roll about z, then pitch about x, then yaw about y.
  const platform::Mat4 ypr = Multiply(Multiply(gfx::RotationZ(p.rotation.z * kDegrees), gfx::RotationX(p.rotation.x * kDegrees)),
                                      gfx::RotationY(p.rotation.y * kDegrees));
  platform::Mat4 w = Multiply(gfx::RotationZ(p.extraRotation.z * kDegrees), gfx::RotationX(p.extraRotation.x * kDegrees));
  w = Multiply(w, gfx::RotationY(p.extraRotation.y * kDegrees));
  w = Multiply(w, ypr);
  w = Multiply(w, gfx::Scaling(p.scale.x, p.scale.y, p.scale.z));
  // Written over the translation row after scaling, so the scale does not move the position.
  w.m[12] = p.position.x;
  w.m[13] = p.position.y;
  w.m[14] = p.position.z;
  return w;
}

void CSkinModel::Draw(const ModelPose& pose) {
  if (!mesh_) return;
  world_ = WorldMatrix(pose);
  if (animator_) animator_->Advance(kSecondsPerDraw);
  mesh_->SetPose(animator_.get(), world_);
  mesh_->Draw(pose.alpha);
}
