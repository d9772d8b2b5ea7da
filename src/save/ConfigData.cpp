/*
 * Gives the settings their defaults and ties each one to its key; one Serialize serves every mode,
 * which it hands on to AccessInt.
 */
#include "save/ConfigData.h"

CConfigData::CConfigData(const std::string& fileName) {
  // The values array has no initialiser, so the defaults go in before Load runs.
  SetDefaults();
  Load(fileName);
}

void CConfigData::SetDefaults() {
  for (int32_t& v : values) v = 0;
  MusicVolume() = 3;
  SoundVolume() = 3;
}

void CConfigData::Serialize(const std::string& fileName, int mode) {
  AccessInt(mode, fileName, "aa", "", &values[setting::MusicVolume]);
  AccessInt(mode, fileName, "ab", "", &values[setting::SoundVolume]);
  for (int k = 0; k < setting::kPictureCount; ++k) {
    AccessInt(mode, fileName, "ba" + std::to_string(k), "", &values[setting::PictureSeen + k]);
  }
  for (int k = 0; k < setting::kMusicCount; ++k) {
    AccessInt(mode, fileName, "ca" + std::to_string(k), "", &values[setting::MusicHeard + k]);
  }
  AccessInt(mode, fileName, "da", "", &values[setting::ClearLevel]);
}
