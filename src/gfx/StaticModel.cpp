/*
 * Places a mesh borrowed from the static cache and draws it with a world matrix built from the
 * pose. SetMesh only looks the file up, so the mesh must be in the cache before that call, or Draw
 * does nothing.
 */
#include "gfx/StaticModel.h"

#include "gfx/Math.h"
#include "gfx/Render.h"
#include "gfx/StaticMeshCache.h"

namespace {
constexpr float kDegrees = 0.017453292f;
}

CStaticModel::CStaticModel(platform::IRenderDevice* device) : device_(device) {
  if (!device_) {
    CRender* render = CRender::Instance();
    device_ = render ? render->Device() : nullptr;
  }
}

void CStaticModel::SetMesh(const std::string& file) {
  CStaticMeshCache* cache = CStaticMeshCache::Instance();
  mesh_ = cache ? cache->Find(file) : nullptr;
}

platform::Mat4 CStaticModel::WorldMatrix(const ModelPose& p) {
  using gfx::Multiply;
  // YawPitchRoll with pitch = rotation z and roll = rotation x: roll about z by x, pitch about x by z, yaw.
  const platform::Mat4 ypr = Multiply(Multiply(gfx::RotationZ(p.rotation.x * kDegrees), gfx::RotationX(p.rotation.z * kDegrees)),
                                      gfx::RotationY(p.rotation.y * kDegrees));
  platform::Mat4 w = Multiply(gfx::RotationZ(p.extraRotation.z * kDegrees), gfx::RotationX(p.extraRotation.x * kDegrees));
  w = Multiply(w, gfx::RotationY(p.extraRotation.y * kDegrees));
  w = Multiply(w, gfx::Scaling(p.scale.x, p.scale.y, p.scale.z));
  w = Multiply(w, ypr);
  // The factors so far only rotate and scale, so the translation cells can be overwritten. Written
  // last, the position is neither scaled nor turned: x = 5 with scale 2 still lands at 5.
  w.m[12] = p.position.x;
  w.m[13] = p.position.y;
  w.m[14] = p.position.z;
  return w;
}

void CStaticModel::Draw(const ModelPose& pose) {
  if (!mesh_) return;
  world_ = WorldMatrix(pose);
  mesh_->Draw(world_, pose.alpha);
}
