// Base of everything drawn once per frame between the begin and end of the device scene; registered with
// the task manager from construction to destruction, disabled until its owner enables it.
#pragma once

class CDraw {
 public:
  explicit CDraw(int priority);
  virtual ~CDraw();
  CDraw(const CDraw&) = delete;
  CDraw& operator=(const CDraw&) = delete;

  virtual void Draw() = 0;

  bool IsDrawEnabled() const { return drawEnabled_; }
  void EnableDraw(bool enabled) { drawEnabled_ = enabled; }
  int DrawPriority() const { return drawPriority_; }

 private:
  bool drawEnabled_;
  int drawPriority_;
};
