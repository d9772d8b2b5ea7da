// A view: eye, point looked at and up direction with a perspective projection, applied to the device.
#pragma once

#include <glm/glm.hpp>

#include "platform/Platform.h"

class CCameraBase {
 public:
  CCameraBase() = default;
  virtual ~CCameraBase() = default;

  // View = left-handed look-at, projection = left-handed perspective; both set on the device.
  virtual void Apply();
  // The inverse of the device's view rotation: turns a quad in the xy plane to face the camera.
  platform::Mat4 BillboardOrientation() const;

  platform::Mat4 view = platform::Mat4::Identity();
  platform::Mat4 projection = platform::Mat4::Identity();
  float fieldOfView = 0.5235988f;
  float aspect = 0.6666667f;
  float nearClip = 0.1f;
  float farClip = 40.0f;
  glm::vec3 eye{2.0f, 5.0f, 0.0f};
  glm::vec3 at{0.0f, 0.0f, 0.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};
