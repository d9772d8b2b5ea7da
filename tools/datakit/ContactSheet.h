// Contact sheets: every picture of a group shrunk onto one PNG with its file name, over a checkerboard so
// transparent areas show, for looking the kit over at a glance.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Canvas.h"

namespace datakit {

class ContactSheet {
 public:
  // Thread-safe; order fixes the place on the sheet.
  void Add(const std::string& group, const std::string& path, const Canvas& picture, size_t order);
  // Writes <dir>/<group>.png for every group.
  void Write(const std::string& dir) const;

 private:
  struct Entry {
    size_t order;
    std::string path;
    int width, height;
    Canvas thumb;
  };
  mutable std::mutex mutex_;
  std::map<std::string, std::vector<Entry>> groups_;
};

}  // namespace datakit
