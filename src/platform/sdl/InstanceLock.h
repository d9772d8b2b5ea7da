// The single-instance lock: a lock file named after the window title in $XDG_RUNTIME_DIR (else /tmp), held
// with flock for as long as the program runs.
#pragma once

#include <string>

namespace platform::sdl {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another process holds the lock. A lock file that cannot be opened does not stop the game.
  bool Acquire(const std::string& name);
  static std::string PathFor(const std::string& name);

 private:
  int fd_ = -1;
};

}  // namespace platform::sdl
