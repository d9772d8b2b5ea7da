// One save slot file: every saved value of the game-state record, one section per key, in a fixed order.
// Holds a save block of its own while the file is read or written. After reading, the values go through
// ValidateLoadedState, so a hand-edited or damaged file can never put an out-of-range index into the game.
#pragma once

#include <string>

#include "save/IniManager.h"
#include "save/SaveBlock.h"

class CSaveData : public CIniManager {
 public:
  static constexpr int kSlotFileCount = 6;
  // The five manual slots, then the autosave.
  static const char* const kSlotFiles[kSlotFileCount];

  // The defaults of a file's missing keys, then Load(fileName).
  explicit CSaveData(const std::string& fileName);
  // The defaults only; no file is read.
  CSaveData();
  void Serialize(const std::string& fileName, int mode) override;
  void SetDefaults();

  // Mode kRead: the entry's whole text as a decimal number; a missing entry, text with anything left over,
  // or a number beyond the float range gives 0.0. Mode kWrite writes "%f".
  void AccessFloat(int mode, const std::string& fileName, const std::string& section,
                   const std::string& entry, float* value);

  SaveBlock block{};

 private:
  void AccessSlot(int mode, const std::string& fileName, const std::string& section, const std::string& entry,
                  int i);
};

// Parses a whole decimal number (sign, digits with an optional point, optional exponent) to a finite float.
bool ParseDecimalFloat(const std::string& text, float& out);
