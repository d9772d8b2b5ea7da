/*
 * Every operation writes its command text to the trace and then makes the matching call on the
 * audio back end. With no back end the trace is still written and the call is skipped. Both play
 * methods finish by applying the volume, and the music methods are built from these operations on
 * the single alias "BGM".
 */
#include "game/SoundChannels.h"

#include "app/Services.h"
#include "game/GameManager.h"

namespace {
platform::IAudio* Audio() { return services::Get().audio; }
}  // namespace

void CSoundChannels::Send(const std::string& command) { services::Trace("mci " + command); }

void CSoundChannels::Open(const std::string& file, const std::string& alias) {
  Send("open " + file + " alias " + alias + " type mpegvideo ");
  if (platform::IAudio* audio = Audio()) audio->Open(file, alias);
}

void CSoundChannels::Close(const std::string& alias) {
  Send("close " + alias);
  if (platform::IAudio* audio = Audio()) audio->Close(alias);
}

void CSoundChannels::Stop(const std::string& alias) {
  Send("stop " + alias);
  if (platform::IAudio* audio = Audio()) audio->Stop(alias);
}

void CSoundChannels::SeekToStart(const std::string& alias) {
  Send("seek " + alias + " to start");
  if (platform::IAudio* audio = Audio()) audio->SeekToStart(alias);
}

int CSoundChannels::Status(const std::string& alias) {
  Send("status " + alias + " mode");
  platform::IAudio* audio = Audio();
  // A missing back end counts as Other and gives -1, so it is never mistaken for a stream that has
  // stopped.
  switch (audio ? audio->Status(alias) : platform::StreamStatus::Other) {
    case platform::StreamStatus::Stopped: return 0;
    case platform::StreamStatus::Playing: return 1;
    default: return -1;
  }
}

void CSoundChannels::PlayFromStart(const std::string& alias, int volumeIndex) {
  Send("play " + alias + " from 0 notify");
  if (platform::IAudio* audio = Audio()) audio->Play(alias, true);
  SetVolume(alias, volumeIndex);
}

void CSoundChannels::Play(const std::string& alias, int volumeIndex) {
  Send("play " + alias + " notify");
  if (platform::IAudio* audio = Audio()) audio->Play(alias, false);
  SetVolume(alias, volumeIndex);
}

// The numbers have to match those in VolumeSuffix, or the traced command and the volume really
// applied would differ.
int CSoundChannels::VolumeForSetting(int setting) {
  switch (setting) {
    case 0: return 0;
    case 1: return 200;
    case 2: return 400;
    case 3: return 700;
    default: return 1000;
  }
}

const char* CSoundChannels::VolumeSuffix(int setting) {
  switch (setting) {
    case 0: return " volume to 0";
    case 1: return " volume to 200";
    case 2: return " volume to 400";
    case 3: return " volume to 700";
    default: return " volume to 1000";
  }
}

void CSoundChannels::SetVolume(const std::string& alias, int volumeIndex) {
  CGameManager* gm = CGameManager::Instance();
  // Without a game manager the setting is 4, which falls to the default case: full volume, 1000.
  int setting = gm ? gm->VolumeSetting(volumeIndex) : 4;
  Send("setaudio " + alias + VolumeSuffix(setting));
  if (platform::IAudio* audio = Audio()) audio->SetVolume(alias, VolumeForSetting(setting));
}

void CSoundChannels::StartMusic(const std::string& file) {
  // The alias is reused for each piece, so the old stream is closed before the new file is opened
  // under the same name.
  Close("BGM");
  Open(file, "BGM");
  Play("BGM", 0);
}

void CSoundChannels::KeepMusicLooping() {
  // Only a stopped stream is restarted; -1 is left alone, so music that is not open is not played.
  // The seek comes first because this Play, unlike PlayFromStart, does not ask for a start from 0.
  if (Status("BGM") == 0) {
    SeekToStart("BGM");
    Play("BGM", 0);
  }
}
