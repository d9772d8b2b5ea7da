// Feeds arbitrary bytes to the INI store as a settings file, a save slot and a slot summary, and checks that
// what was read is in range and survives being written and read again.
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
  Check(summary.block.State[slot::DayCount] == -1 || summary.block.State[slot::DayCount] >= 1);

  CConfigData config("/nonexistent/tembrow-fuzz/Setting.sav");
  config.LoadText(text);
  return 0;
}
