// One drawn instance of a cached static mesh with its own world matrix.
#pragma once

#include <string>

#include "gfx/ModelPose.h"
#include "gfx/StaticMesh.h"

class CStaticModel {
 public:
  explicit CStaticModel(platform::IRenderDevice* device = nullptr);

  // Takes the mesh from the static cache (never loads); a file that is not cached draws nothing.
  void SetMesh(const std::string& file);
  // World = Rz(extra z) Rx(extra x) Ry(extra y) S(scale) YPR(yaw = rotation y, pitch = rotation z,
  // roll = rotation x), translation = position: unlike skinned models the scale comes before the heading and
  // rotation x tilts about z.
  void Draw(const ModelPose& pose);

  static platform::Mat4 WorldMatrix(const ModelPose& pose);

  CStaticMesh* Mesh() const { return mesh_; }
  const platform::Mat4& World() const { return world_; }

 private:
  platform::IRenderDevice* device_ = nullptr;
  CStaticMesh* mesh_ = nullptr;
  platform::Mat4 world_ = platform::Mat4::Identity();
};
