// The abstract emotion balloon of the sale day: a small camera-facing picture above a customer or the
// assistant that plays a few cells, holds, fades and is removed by its manager.
#pragma once

#include <glm/glm.hpp>

class CCameraBase;

class CEmotionBase {
 public:
  CEmotionBase() = default;
  virtual ~CEmotionBase() = default;
  CEmotionBase(const CEmotionBase&) = delete;
  CEmotionBase& operator=(const CEmotionBase&) = delete;

  // `owner` is the position of the figure the balloon belongs to; it is read at every draw.
  virtual void Initialise(const glm::vec3* owner) = 0;
  virtual void Update() = 0;
  virtual void Draw(const CCameraBase* camera) = 0;
  virtual void Kill() = 0;

  virtual int Life() const = 0;
  // The owner is going away: from now on the balloon stays where the owner was last.
  virtual void ReleaseOwner(const glm::vec3* owner) = 0;
};
