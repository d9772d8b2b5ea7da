// Runs the jobs of the data kit into an output directory, optionally also writing contact sheets.
#pragma once

#include <string>

#include "Job.h"

namespace datakit {

class Kit;

struct RunOptions {
  std::string outDir;      // DATA/ is created inside it
  std::string contactDir;  // empty: no contact sheets
  int threads = 0;         // 0: one per hardware thread
  std::string only;        // non-empty: run only jobs whose path contains this text
};

class Generator {
 public:
  // Every job of the kit, in a fixed order.
  static JobList AllJobs(const Kit& kit);
  // Returns the number of files written; throws std::runtime_error on the first failing job.
  static int Run(const JobList& jobs, const RunOptions& options);
};

// PNG bytes of a picture (8-bit RGBA).
std::vector<uint8_t> EncodePng(const Canvas& canvas);

}  // namespace datakit
