// Feeds arbitrary bytes to the INI store as a settings file, a save slot and a slot summary, and checks that
// every value read lies in the range the save block documents for it (a table of its own here, not the
// loader's), and that what was read survives being written and read again.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "save/ConfigData.h"
#include "save/IniDocument.h"
#include "save/SaveData.h"
#include "save/SaveData2.h"

namespace {
void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The documented range of every checked slot after loading, written out from the save block's slot table
// rather than taken from the loader, so a check missing from the loader shows here.
struct Range {
  int first, last;  // slots
  int32_t low, high;
};
constexpr Range kIntRanges[] = {
    {0, 204, 0, 99},          {205, 409, 0, 99},        {410, 410, 0, INT32_MAX}, {412, 412, 0, 2},
    {476, 496, 0, 99},        {497, 517, 0, 99},        {518, 538, 0, 250},       {539, 559, 0, 2},
    {560, 563, 0, 3},         {567, 567, 0, 2},         {568, 570, 0, 2},         {571, 571, 0, 2},
    {573, 576, 0, 3},         {577, 577, 0, 5},         {578, 579, 0, 3},         {580, 580, 0, INT32_MAX},
    {647, 647, 0, 8},         {648, 648, 0, 2},         {649, 649, 0, 6},         {650, 652, 0, 4},
    {653, 655, 0, 21},        {656, 658, 0, INT32_MAX}, {659, 661, 0, 5},         {662, 664, 0, 2},
    {665, 665, 0, INT32_MAX}, {922, 922, 0, 999999},    {923, 925, 0, 59},        {1076, 1076, 0, 100},
    {1077, 1090, 0, 14},      {1091, 1091, 0, 100},     {1092, 1105, 0, 14},      {1106, 1106, -1, 2},
    {1113, 1193, 0, 1},       {1194, 1194, 0, 5},       {1195, 1195, 0, 3},       {1196, 1196, 0, 0},
};
struct FloatRange {
  int first, last;
  float low, high;
};
constexpr FloatRange kFloatRanges[] = {
    {434, 475, -10000.0f, 10000.0f}, {564, 564, 0.0f, 100.0f}, {581, 582, -20.0f, 20.0f}};

// Every loaded value inside its documented range.
void CheckRanges(const int32_t* s) {
  for (const Range& r : kIntRanges) {
    for (int i = r.first; i <= r.last; ++i) Check(s[i] >= r.low && s[i] <= r.high);
  }
  for (const FloatRange& r : kFloatRanges) {
    for (int i = r.first; i <= r.last; ++i) {
      const float f = SlotFloat(s, i);
      Check(std::isfinite(f) && f >= r.low && f <= r.high);
    }
  }
  Check(s[411] == -1 || (s[411] >= 1 && s[411] <= 9999));  // DayCount: an empty slot or a day
  for (int i = 413; i <= 433; ++i) Check(s[i] == 0 || (s[i] >= 124 && s[i] <= 204));  // ShelfItem
  for (int k = 0; k < 3; ++k) {                                                       // Equipment
    Check(s[1107 + 2 * k] >= 124 && s[1107 + 2 * k] <= 139);
    Check(s[1108 + 2 * k] >= 140 && s[1108 + 2 * k] <= 149);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The document writes back every line it read, and its own output is a fixed point.
  IniDocument doc;
  doc.Parse(text);
  const std::string once = doc.Text();
  doc.Parse(once);
  Check(doc.Text() == once);

  CSaveData save;
  save.LoadText(text);
  CheckRanges(save.block.State);
  // Validating again changes nothing.
  SaveBlock validated = save.block;
  ValidateLoadedState(validated.State);
  Check(std::memcmp(validated.State, save.block.State, sizeof(int32_t) * slot::kStateCount) == 0);
  // Writing and reading again gives the same file: "%f" text reads back to a float that prints the same.
  const std::string first = save.SaveText();
  CSaveData again;
  again.LoadText(first);
  Check(again.SaveText() == first);

  CSaveData2 summary("/nonexistent/tembrow-fuzz/summary.sav");
  summary.LoadText(text);
  CheckRanges(summary.block.State);
  Check(summary.block.State[slot::DayCount] == -1 || summary.block.State[slot::DayCount] >= 1);

  CConfigData config("/nonexistent/tembrow-fuzz/Setting.sav");
  config.LoadText(text);
  return 0;
}
