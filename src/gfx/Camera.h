// The steerable camera: a scene sets a target and an offset; Update moves the eye towards target + offset
// (mode 0 halves the remaining distance each frame, modes 3 and 4 jump, any other mode stays frozen).
#pragma once

#include "gfx/CameraBase.h"

class CCamera : public CCameraBase {
 public:
  void Update();

  int mode = 3;
  glm::vec3 target{0.0f, 0.0f, 0.0f};
  glm::vec3 offset{0.0f, 3.0f, -10.0f};
};
