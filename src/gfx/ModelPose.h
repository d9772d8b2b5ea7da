// Where and how a model is drawn: position, rotation in degrees (y is the heading), scale, opacity, and an
// extra rotation (degrees about z, x and y) applied before everything else.
#pragma once

#include <glm/glm.hpp>

struct ModelPose {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};  // degrees about x, y, z
  glm::vec3 scale{1.0f};
  int alpha = 255;                 // 0 to 255
  glm::vec3 extraRotation{0.0f};   // degrees about z, x, y (in that order of the fields)
};
