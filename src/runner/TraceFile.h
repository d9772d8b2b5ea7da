// The trace: one line per event, "F text", where F is the frame running or about to run (0 during start-up).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Platform.h"

namespace runner {

class TraceFile : public platform::ITraceSink {
 public:
  TraceFile() = default;
  ~TraceFile() override;
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;

  bool Open(const std::string& path);  // false when the file cannot be created
  void SetFrame(int64_t frame) { frame_ = frame; }
  void Line(const std::string& text) override;

 private:
  std::FILE* file_ = nullptr;
  int64_t frame_ = 0;
};

}  // namespace runner
