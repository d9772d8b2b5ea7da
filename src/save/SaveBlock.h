// The save block: the item catalogue followed by the game-state slots 0-1196, and the run-time slots that
// continue the same integer array (settings copy 1197-1233, fade and money pop-up 1244-1248).
#pragma once

#include <cstdint>

namespace slot {
constexpr int kStateCount = 1197;
constexpr int kArrayCount = 1249;  // the state slots plus the run-time slots that follow them

constexpr int PlayHours = 922;
constexpr int PlayMinutes = 923;
constexpr int PlaySeconds = 924;
constexpr int PlayFrames = 925;
constexpr int NewDay = 1196;  // lowest byte only

// Run-time slots after the saved ones (never written to a save file).
constexpr int SettingsBase = 1197;  // the 37 values of the settings copy, 1197-1233
constexpr int kSettingsCount = 37;
constexpr int FontHandle = 1243;    // reserved; the font lives in its own member
constexpr int FadeLevel = 1244;
constexpr int ClockAngle = 1245;
constexpr int MoneyPopupAmount = 1246;
constexpr int MoneyPopupFrames = 1247;
constexpr int MoneyPopupAlpha = 1248;
}  // namespace slot

struct CatalogueEntry {
  int32_t field[6];
};

// Only State[0..kStateCount-1] is saved; the rest of the array carries the settings copy and the fade and
// pop-up values, which continue the same numbering.
struct SaveBlock {
  CatalogueEntry Catalogue[205];
  int32_t State[slot::kArrayCount];
};

// True for the slots that hold the bit pattern of a 32-bit float (display-place positions, the sale meter
// and the two trends); every other slot is a plain signed integer.
inline bool IsFloatSlot(int i) { return (i >= 434 && i <= 475) || i == 564 || i == 581 || i == 582; }
