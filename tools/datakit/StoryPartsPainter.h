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
  // Fails (naming the table row) when data/explanations.tsv names a file other than the one its number
  // opens, or a picture whose sheet is missing or titled differently.
  static void CheckExplanations(const Kit& kit);
};

}  // namespace datakit
