// Story scripts: every data/story/<name>.txt (UTF-8) becomes DATA/Story/<name>.sna in Shift-JIS (code
// page 932), the encoding the script reader expects.
#pragma once

#include <string>

#include "Job.h"
#include "Kit.h"

namespace datakit {

class StoryFiles {
 public:
  static void AddJobs(const Kit& kit, JobList& jobs);
  // Converts UTF-8 text to code page 932; throws naming the line of the first character it cannot encode.
  static std::string ToShiftJis(const std::string& utf8, const std::string& where);
};

}  // namespace datakit
