#include "gfx/Math.h"

#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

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

// GLM's ToGlm(b) * ToGlm(a) written out: column j of the product is b's columns weighted by a's column j,
// multiplied and added in GLM's order ((c0 + c1) + c2) + c3, so every element comes out bit for bit as GLM's.
platform::Mat4 Multiply(const platform::Mat4& a, const platform::Mat4& b) {
  platform::Mat4 out;
#if defined(__SSE__)
  const __m128 b0 = _mm_loadu_ps(b.m), b1 = _mm_loadu_ps(b.m + 4), b2 = _mm_loadu_ps(b.m + 8),
               b3 = _mm_loadu_ps(b.m + 12);
  for (int j = 0; j < 4; ++j) {
    const float* c = a.m + 4 * j;
    __m128 r = _mm_mul_ps(b0, _mm_set1_ps(c[0]));
    r = _mm_add_ps(r, _mm_mul_ps(b1, _mm_set1_ps(c[1])));
    r = _mm_add_ps(r, _mm_mul_ps(b2, _mm_set1_ps(c[2])));
    r = _mm_add_ps(r, _mm_mul_ps(b3, _mm_set1_ps(c[3])));
    _mm_storeu_ps(out.m + 4 * j, r);
  }
#else
  for (int j = 0; j < 4; ++j) {
    const float* c = a.m + 4 * j;
    for (int r = 0; r < 4; ++r) out.m[4 * j + r] = b.m[r] * c[0] + b.m[4 + r] * c[1] + b.m[8 + r] * c[2] + b.m[12 + r] * c[3];
  }
#endif
  return out;
}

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
