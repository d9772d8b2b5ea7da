// Music and sound effects played by alias through media command strings. Each command is built exactly as
// the game sends it, written to the trace as "mci COMMAND", and carried out on the audio back end.
#pragma once

#include <string>

class CSoundChannels {
 public:
  CSoundChannels() = default;

  void Open(const std::string& file, const std::string& alias);
  void Close(const std::string& alias);
  void Stop(const std::string& alias);
  void SeekToStart(const std::string& alias);
  // 0 stopped, 1 playing, -1 anything else (an alias that is not open, for one).
  int Status(const std::string& alias);
  // volumeIndex 0 applies MusicVolume, 1 SoundVolume, read from the settings at the moment of the play.
  void PlayFromStart(const std::string& alias, int volumeIndex);
  void Play(const std::string& alias, int volumeIndex);
  void SetVolume(const std::string& alias, int volumeIndex);

  // The mixer volume for a settings value: 0, 1, 2, 3 give 0, 200, 400, 700; anything else 1000.
  // The music pattern every scene with music follows: at load, close whatever "BGM" the previous scene left,
  // open the scene's file as "BGM" and play it; every frame, restart it once it has played to its end.
  void StartMusic(const std::string& file);
  void KeepMusicLooping();

  static int VolumeForSetting(int setting);
  static const char* VolumeSuffix(int setting);

 private:
  void Send(const std::string& command);
};
