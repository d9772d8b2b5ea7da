/*
 * Moves the eye and the look-at point by the same rule, one step per call.
 */
#include "gfx/Camera.h"

void CCamera::Update() {
  glm::vec3 wantedEye = target + offset;
  glm::vec3 wantedAt = target;
  if (mode == 3 || mode == 4) {
    eye = wantedEye;
    at = wantedAt;
  } else if (mode == 0) {
    // No elapsed time enters, so the pace follows the call rate: a gap of 8 becomes 4, 2, then 1.
    eye = eye + (wantedEye - eye) * 0.5f;
    at = at + (wantedAt - at) * 0.5f;
  }
}
