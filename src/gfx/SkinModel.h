// One drawn instance of a cached skinned mesh: its own world matrix and animator. Each draw advances the
// animation by 0.0125 s (60 ticks of 4800 per second), whatever the frame rate.
#pragma once

#include <memory>
#include <string>

#include "gfx/Animator.h"
#include "gfx/ModelPose.h"
#include "gfx/SkinMesh.h"

class CSkinModel {
 public:
  static constexpr float kSecondsPerDraw = 0.0125f;

  // Without a device the renderer's device is used.
  explicit CSkinModel(platform::IRenderDevice* device = nullptr);

  // Takes the mesh from the skinned cache (never loads) and builds the animator from its animation sets;
  // a file that is not cached leaves the model empty (it draws nothing).
  void SetMesh(const std::string& file);
  // World = Rz(extra z) Rx(extra x) Ry(extra y) YPR(yaw = rotation y, pitch = rotation x, roll = rotation z)
  // S(scale), translation = position; then advance, update the hierarchy and draw at the pose's alpha.
  void Draw(const ModelPose& pose);

  static platform::Mat4 WorldMatrix(const ModelPose& pose);

  CSkinMesh* Mesh() const { return mesh_; }
  CAnimator* Animator() const { return animator_.get(); }  // none when the mesh has no animation
  const platform::Mat4& World() const { return world_; }

 private:
  platform::IRenderDevice* device_ = nullptr;
  CSkinMesh* mesh_ = nullptr;
  platform::Mat4 world_ = platform::Mat4::Identity();
  std::unique_ptr<CAnimator> animator_;
};
