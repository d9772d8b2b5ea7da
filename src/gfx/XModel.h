// A model file as the game sees it: the frame hierarchy with names and local matrices, the mesh containers
// with their materials in file order, skin bones with offset matrices, and the animation sets in file order.
// Everything is in the game's left-handed, row-vector convention.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Platform.h"

namespace gfx {

struct XMaterial {
  platform::MeshMaterial colours;  // texture handle left 0; the owner loads `textureName`
  std::string textureName;         // as written in the file, empty for none
};

struct XBone {
  std::string name;
  platform::Mat4 offset = platform::Mat4::Identity();  // mesh space to the bone's space
};

// One mesh of the file: subsets[k] holds the triangles of material k (possibly none).
struct XContainer {
  std::string name;
  int frame = 0;  // the frame that holds it
  platform::MeshData mesh;
  std::vector<XMaterial> materials;  // at least one
  std::vector<XBone> bones;          // empty when the mesh has no skin
};

struct XFrame {
  std::string name;
  platform::Mat4 local = platform::Mat4::Identity();
  int parent = -1, firstChild = -1, nextSibling = -1;
  std::vector<int> containers;
};

struct XVectorKey {
  double time = 0;  // ticks
  glm::vec3 value{0.0f};
};

// The rotation as a quaternion whose glm matrix (column vectors) is the row-vector matrix's transpose.
struct XRotationKey {
  double time = 0;
  glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct XChannel {
  int frame = -1;
  std::vector<XVectorKey> scale, position;
  std::vector<XRotationKey> rotation;
};

struct XAnimationSet {
  std::string name;
  double ticksPerSecond = 4800;
  double lengthTicks = 0;  // time of the last key
  std::vector<XChannel> channels;
  double LengthSeconds() const { return ticksPerSecond > 0 ? lengthTicks / ticksPerSecond : 0.0; }
};

struct XModel {
  std::vector<XFrame> frames;  // frames[0] is the root
  std::vector<XContainer> containers;
  std::vector<XAnimationSet> sets;

  int FindFrame(const std::string& name) const;
};

}  // namespace gfx
