// The program's own icon for the desktop (menus, task bar, the package): the shop under its red roof with
// the striped awning, and a coin, on a dusk-coloured tile. Painted afresh at each size, so small ones stay
// sharp.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace datakit {

// The sizes installed (pixels, square).
const std::vector<int>& AppIconSizes();
Canvas PaintAppIcon(int size);
// Writes tembrow-N.png for every size into dir; throws when a file cannot be written.
void WriteAppIcons(const std::string& dir);

}  // namespace datakit
