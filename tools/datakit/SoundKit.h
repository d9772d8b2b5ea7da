// Every sound of the DATA tree: effects from the recipes of data/sounds.tsv and music loops from the lines
// of data/music.tsv. ".wav" files are written as WAV, ".mp3" files as MP3.
#pragma once

#include <string>
#include <vector>

#include "Job.h"
#include "Kit.h"

namespace datakit {

class SoundKit {
 public:
  static void AddJobs(const Kit& kit, JobList& jobs);
  // Samples of one effect (a recipe row of data/sounds.tsv).
  static std::vector<float> Effect(const Row& row);
  // Samples of one music loop (a row of data/music.tsv).
  static std::vector<float> Music(const Row& row);
};

}  // namespace datakit
