#include "gfx/Math.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

namespace gfx {

glm::mat4 ToGlm(const platform::Mat4& m) {
  glm::mat4 g;
  std::memcpy(&g[0][0], m.m, sizeof m.m);
  return g;
}

platform::Mat4 FromGlm(const glm::mat4& g) {
  platform::Mat4 m;
  std::memcpy(m.m, &g[0][0], sizeof m.m);
  return m;
}

platform::Mat4 Multiply(const platform::Mat4& a, const platform::Mat4& b) { return FromGlm(ToGlm(b) * ToGlm(a)); }

platform::Mat4 LookAtLH(const glm::vec3& eye, const glm::vec3& at, const glm::vec3& up) {
  return FromGlm(glm::lookAtLH(eye, at, up));
}

platform::Mat4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar) {
  return FromGlm(glm::perspectiveLH_ZO(fovY, aspect, zNear, zFar));
}

// Left-handed rotations as seen looking along the axis towards the origin: positive angles turn clockwise.
platform::Mat4 RotationX(float r) {
  float c = std::cos(r), s = std::sin(r);
  return platform::Mat4{{1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1}};
}

platform::Mat4 RotationY(float r) {
  float c = std::cos(r), s = std::sin(r);
  return platform::Mat4{{c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1}};
}

platform::Mat4 RotationZ(float r) {
  float c = std::cos(r), s = std::sin(r);
  return platform::Mat4{{c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

platform::Mat4 Scaling(float x, float y, float z) {
  return platform::Mat4{{x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1}};
}

platform::Mat4 Translation(float x, float y, float z) {
  return platform::Mat4{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1}};
}

platform::Mat4 Inverse(const platform::Mat4& m) { return FromGlm(glm::inverse(ToGlm(m))); }

glm::vec3 TransformPoint(const glm::vec3& v, const platform::Mat4& m) {
  glm::vec4 r = ToGlm(m) * glm::vec4(v, 1.0f);
  return glm::vec3(r);
}

}  // namespace gfx
