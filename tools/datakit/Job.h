// One file of the DATA tree and how to make it. Jobs are independent of each other, so the generator may run
// them in any order and on any thread and still write the same bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace datakit {

struct Job {
  std::string path;   // relative to the output directory, e.g. "DATA/Sprite/title.bxa"
  std::string group;  // contact-sheet group ("title", "story", "sound", ...)
  // Exactly one of these is set: a picture (written as PNG) or raw file bytes.
  std::function<Canvas()> image;
  std::function<std::vector<uint8_t>()> bytes;
  bool avoidBlack = false;  // the game keys this picture with pure black
};

using JobList = std::vector<Job>;

}  // namespace datakit
