#include "runner/TraceFile.h"

#include <cinttypes>

namespace runner {

TraceFile::~TraceFile() {
  if (file_) std::fclose(file_);
}

bool TraceFile::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void TraceFile::Line(const std::string& text) {
  if (!file_) return;
  std::fprintf(file_, "%" PRId64 " %s\n", frame_, text.c_str());
  std::fflush(file_);  // a crash still leaves everything up to the last event
}

}  // namespace runner
