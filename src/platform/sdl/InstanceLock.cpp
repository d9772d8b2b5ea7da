/*
 * Takes a non-blocking exclusive flock on a per-name file and keeps the descriptor open, since
 * closing it gives the lock up.
 */
#include "platform/sdl/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::sdl {

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

std::string InstanceLock::PathFor(const std::string& name) {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  std::string base = dir && *dir ? dir : "/tmp";
  std::string file = name;
  // A slash would point into another directory: "a/b" becomes "a_b.lock".
  for (char& c : file) {
    if (c == '/') c = '_';
  }
  return base + "/" + file + ".lock";
}

bool InstanceLock::Acquire(const std::string& name) {
  // One object holds one lock: once it has one, later calls succeed whatever the name.
  if (fd_ >= 0) return true;
  int fd = open(PathFor(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

}  // namespace platform::sdl
