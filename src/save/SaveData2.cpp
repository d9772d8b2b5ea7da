/*
 * Handles just the version and five leading values of a slot file, using the same section names as
 * CSaveData, so the two lists must agree.
 */
#include "save/SaveData2.h"

#include "save/SaveData.h"

CSaveData2::CSaveData2(const std::string& fileName) {
  SetDefaults();
  Load(fileName);
}

void CSaveData2::SetDefaults() {
  block = SaveBlock{};
  block.State[slot::DayCount] = -1;
}

void CSaveData2::Serialize(const std::string& fileName, int mode) {
  int32_t version = 1;
  AccessInt(mode, fileName, "Ver", "", &version);
  AccessInt(mode, fileName, "aa", "", &block.State[slot::DayCount]);
  AccessInt(mode, fileName, "ac", "", &block.State[slot::TimeOfDay]);
  AccessInt(mode, fileName, "ca0", "", &block.State[slot::PlayHours]);
  AccessInt(mode, fileName, "ca1", "", &block.State[slot::PlayMinutes]);
  AccessInt(mode, fileName, "cf", "", &block.State[slot::Difficulty]);
  // The validation gets the full state array, in which the slots not read here still hold their
  // defaults.
  if (mode == kRead) ValidateLoadedState(block.State);
}

void ReadSlotSummaries(SlotSummary out[6]) {
  for (int i = 0; i < CSaveData::kSlotFileCount; ++i) {
    // A new object for each file starts from the defaults, so no value carries over from the
    // previous slot.
    CSaveData2 summary(CSaveData::kSlotFiles[i]);
    summary.Save(CSaveData::kSlotFiles[i]);
    const int32_t* s = summary.block.State;
    out[i] = {s[slot::DayCount], s[slot::TimeOfDay], s[slot::PlayHours], s[slot::PlayMinutes],
              s[slot::Difficulty]};
  }
}
