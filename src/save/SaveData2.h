// The summary of a save slot that the save screen shows: day, part of the day, play time and difficulty,
// the first six sections of a slot file. Writing it back touches only those sections.
#pragma once

#include <cstdint>
#include <string>

#include "save/IniManager.h"
#include "save/SaveBlock.h"

class CSaveData2 : public CIniManager {
 public:
  // DayCount -1 (an empty slot) and 0 for the others, then Load(fileName).
  explicit CSaveData2(const std::string& fileName);
  // Keys Ver, aa, ac, ca0, ca1, cf.
  void Serialize(const std::string& fileName, int mode) override;
  void SetDefaults();

  SaveBlock block{};
};

// What the save screen shows of one slot file.
struct SlotSummary {
  int32_t dayCount, timeOfDay, playHours, playMinutes, difficulty;
};

// The summary pass of the save screen: for save1-save5 and the autosave in that order, read the summary and
// write it straight back (a missing file thereby becomes an empty slot holding the six summary sections).
void ReadSlotSummaries(SlotSummary out[6]);
