// The few values of the open-phase controls and the assistant that the sale manager's record does not hold:
// the animation tracks last asked for, the place panel's slide and the speed button's hover.
#pragma once

#include <cstdint>

namespace open_phase {

struct OpenPhaseState {
  int32_t assistantTrack = 3;      // 0-7
  int32_t seatedTrack = 0;         // 0 waiting, 1 serving
  int32_t placePanelOffset = 300;  // x offset of the place panel, 300 down to 0 by 20
  uint8_t speedHover = 0;          // the pointer is on the speed button
  int32_t cursorKind = 0;  // floor cursor: 0 hidden (blocked cell), 1 over a shelf cell, 2 over the floor
};

}  // namespace open_phase
