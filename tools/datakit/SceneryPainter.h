// Full-screen pictures: story backgrounds, the title and menu backgrounds, the town map by time, weather and
// season, and the event pictures. A scene is named by a spec of colon-separated words, e.g.
// "street:night:clear:summer", "field:day:wet:winter", "pattern:parchment", "cg:3"; data/scenery.tsv lists
// which file gets which spec, data/cg.tsv what each event picture shows, data/townmap.tsv the map's places.
#pragma once

#include <string>

#include "Job.h"
#include "Kit.h"

namespace datakit {

class SceneryPainter {
 public:
  static void AddJobs(const Kit& kit, JobList& jobs);
  // Paints the scene at the given size (the scenes are laid out for 1024 x 768 and scaled otherwise).
  static Canvas Paint(const Kit& kit, const std::string& spec, int width, int height);
};

}  // namespace datakit
