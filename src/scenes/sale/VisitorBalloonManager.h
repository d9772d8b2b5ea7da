// Owns every live balloon of the sale scene in creation order; ages them once per tick and removes those
// that have faded.
#pragma once

#include <memory>
#include <vector>

#include "scenes/sale/VisitorBalloonBase.h"

class CEmotionManager {
 public:
  CEmotionManager() = default;
  ~CEmotionManager() = default;
  CEmotionManager(const CEmotionManager&) = delete;
  CEmotionManager& operator=(const CEmotionManager&) = delete;

  // Creates a balloon over `owner` with a code and height offset (customers 0.7, the assistant 0).
  CEmotionBase* Create(const glm::vec3* owner, int code, float heightOffset);
  void Add(std::unique_ptr<CEmotionBase> balloon);
  // Update of every balloon with life >= 0, then the dead ones are deleted.
  void UpdateAll();
  // Draw of every balloon with life >= 1, facing the camera.
  void DrawAll(const CCameraBase* camera);
  // Balloons of an owner that is being deleted keep its last position.
  void ReleaseOwner(const glm::vec3* owner);

  int Count() const { return int(balloons_.size()); }
  CEmotionBase* At(int i) const { return balloons_[i].get(); }

 private:
  std::vector<std::unique_ptr<CEmotionBase>> balloons_;
};
