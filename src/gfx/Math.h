// Matrix helpers in the game's convention (row vectors, left-handed, depth 0..1), built on GLM.
// A platform::Mat4 and a glm::mat4 share one memory layout: the row-vector matrix M is stored as GLM's
// column-vector matrix M^T, so D3D-style products A * B become GLM's B * A.
#pragma once

#include <glm/glm.hpp>

#include "platform/Platform.h"

namespace gfx {

glm::mat4 ToGlm(const platform::Mat4& m);
platform::Mat4 FromGlm(const glm::mat4& m);

// Row-vector product: the result applies a first, then b.
platform::Mat4 Multiply(const platform::Mat4& a, const platform::Mat4& b);
platform::Mat4 LookAtLH(const glm::vec3& eye, const glm::vec3& at, const glm::vec3& up);
platform::Mat4 PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
platform::Mat4 RotationX(float radians);
platform::Mat4 RotationY(float radians);
platform::Mat4 RotationZ(float radians);
platform::Mat4 Scaling(float x, float y, float z);
platform::Mat4 Translation(float x, float y, float z);
platform::Mat4 Inverse(const platform::Mat4& m);
// v * M for a point (w = 1), without the perspective divide.
glm::vec3 TransformPoint(const glm::vec3& v, const platform::Mat4& m);

}  // namespace gfx
