// The abstract sale-day customer: created by a spawn step, advanced once per frame by the visitor manager
// and removed by it once its life is -1.
#pragma once

#include <glm/glm.hpp>

class CVisitorBase {
 public:
  CVisitorBase() = default;
  virtual ~CVisitorBase() = default;
  CVisitorBase(const CVisitorBase&) = delete;
  CVisitorBase& operator=(const CVisitorBase&) = delete;

  virtual void Initialise() = 0;
  virtual void Update() = 0;
  virtual void Draw() = 0;
  virtual void Kill() = 0;

  // What the manager reads and sets between the virtual calls.
  virtual int Life() const = 0;
  virtual bool Arrived() const = 0;
  virtual void SetClosing(bool closing) = 0;
  virtual void SetStepsPerFrame(int ticks) = 0;
  // A balloon waiting to be shown: its code, and the position it floats over; clears the request.
  virtual bool TakeEmotion(int& code) = 0;
  virtual const glm::vec3* Position() const = 0;
};
