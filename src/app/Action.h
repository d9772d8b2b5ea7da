// Base of everything updated once per frame: registered with the task manager from construction to
// destruction under a fixed priority; lower priorities run first.
#pragma once

class CAction {
 public:
  explicit CAction(int priority);
  virtual ~CAction();
  CAction(const CAction&) = delete;
  CAction& operator=(const CAction&) = delete;

  virtual void Action() = 0;

  bool IsActionEnabled() const { return actionEnabled_; }
  void EnableAction(bool enabled) { actionEnabled_ = enabled; }
  int ActionPriority() const { return actionPriority_; }

 private:
  bool actionEnabled_;
  int actionPriority_;
};
