// The story scene's cast: portrait bodies with a window where the face shows through, speaker bodies, the
// expression sheets, emotion balloons and name plates, all drawn from data/characters.tsv and
// data/expressions.tsv.
#pragma once

#include <map>
#include <string>

#include "Job.h"
#include "Kit.h"

namespace datakit {

struct Character {
  int id = 0;
  std::string key, name, sheet, build, hairstyle, accessory;
  int faceTop = 0, sheetRow = 0;
  Rgba hair, skin, eyes, outfit, outfit2, accent;
  bool HasFaceSheet() const { return sheet != "-"; }
};

class PortraitPainter {
 public:
  static void AddJobs(const Kit& kit, JobList& jobs);
  static std::vector<Character> Cast(const Kit& kit);
  static const Character& Find(const Kit& kit, const std::string& key);

  // The 512 x 768 body with a transparent window over the face; speaker: the highlighted variant.
  static Canvas Body(const Kit& kit, const Character& ch, bool speaker);
  // One 512 x 272 expression cell.
  static Canvas Face(const Kit& kit, const Character& ch, int expression);
  // Face cell under body, as the story scene draws a portrait.
  static Canvas Composite(const Kit& kit, const Character& ch, int expression);
  // A portrait of "key" or "key:expression" in a sheet cell. Options: crop=full|bust|head, card=<style>.
  static void PaintInto(const Kit& kit, Canvas& canvas, Rect box, const std::string& spec,
                        const std::map<std::string, std::string>& options);
};

}  // namespace datakit
