// Small named pictures used across the sheets: weather, parts of the day, arrows and player buttons, the
// clock's pieces, the page-end marker, weather cards. A name may carry parameters after colons
// ("cardface:2:0.5:あした").
#pragma once

#include <string>

#include "Kit.h"

namespace datakit {

class IconPainter {
 public:
  // Paints the icon into the rectangle; throws (naming the icon) when the name is unknown.
  static void Draw(const Kit& kit, Canvas& canvas, Rect box, const std::string& name, const std::string& style);
};

}  // namespace datakit
