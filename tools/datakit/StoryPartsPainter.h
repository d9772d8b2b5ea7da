// The story scene's small sheets that come from tables rather than cell layouts: the emotion balloons
// (data/emotions.tsv) and the name plates (data/nameplates.tsv with the names of data/characters.tsv).
#pragma once

#include "Job.h"
#include "Kit.h"

namespace datakit {

class StoryPartsPainter {
 public:
  static void AddJobs(const Kit& kit, JobList& jobs);
  static Canvas Emotions(const Kit& kit);
  static Canvas NamePlates(const Kit& kit);
};

}  // namespace datakit
