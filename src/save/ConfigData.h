// The settings file DATA/SAVE/Setting.sav: 37 integers that outlive any single game (the two volumes, the
// pictures and music tracks unlocked for the gallery, the highest ending reached). Index order = file order
// = the order of the game manager's settings copy (see setting:: in SaveBlock.h).
#pragma once

#include <cstdint>
#include <string>

#include "save/IniManager.h"
#include "save/SaveBlock.h"

class CConfigData : public CIniManager {
 public:
  static constexpr const char* kFileName = "DATA/SAVE/Setting.sav";
  static constexpr int kCount = slot::kSettingsCount;

  // The defaults (volumes 3, everything else 0), then Load(fileName).
  explicit CConfigData(const std::string& fileName);
  // Keys aa, ab, ba0-ba15, ca0-ca17, da in that order, each a section with one unnamed entry.
  void Serialize(const std::string& fileName, int mode) override;
  void SetDefaults();

  int32_t values[kCount];

  int32_t& MusicVolume() { return values[setting::MusicVolume]; }
  int32_t& SoundVolume() { return values[setting::SoundVolume]; }
  int32_t& PictureSeen(int k) { return values[setting::PictureSeen + k]; }
  int32_t& MusicHeard(int k) { return values[setting::MusicHeard + k]; }
  int32_t& ClearLevel() { return values[setting::ClearLevel]; }
};
