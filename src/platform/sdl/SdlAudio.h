// Desktop audio on SDL2_mixer: every alias is a decoded chunk on a mixer channel of its own, so streams play
// independently; except that a long file (music) opened while no other alias streams is not decoded up front
// but streamed as the mixer's one music stream (Mix_LoadMUS), so a music switch costs no decoding. The state
// machine is the one the headless audio keeps: stop keeps the position (a paused channel), seek to start
// halts, play resumes or starts, a stream that has played to its end plays nothing until it is sought or
// played from the start. WAV and MP3 are recognised by content; volume 0-1000 maps linearly to the mixer's
// 0-128.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform::sdl {

class SdlAudio : public IAudio {
 public:
  // Files of at least this many bytes stream as the music stream when it is free: every music track, no
  // sound effect.
  static constexpr long kStreamFromBytes = 256 * 1024;
  explicit SdlAudio(long streamFromBytes = kStreamFromBytes) : streamFrom_(streamFromBytes) {}
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Open(const std::string& path, const std::string& alias) override;
  void Close(const std::string& alias) override;
  void Stop(const std::string& alias) override;
  void SeekToStart(const std::string& alias) override;
  void Play(const std::string& alias, bool fromStart) override;
  StreamStatus Status(const std::string& alias) override;
  void SetVolume(const std::string& alias, int volume0to1000) override;

  // Pauses every sounding stream (true) and resumes just those (false), for a program set aside; the streams'
  // states do not change, so the game finds them as it left them.
  void Suspend(bool on);

  static int MixerVolume(int volume0to1000);
  // Length of the alias's sound in milliseconds (0 when not open).
  uint32_t Length(const std::string& alias) const;
  // True when the alias is open as the streamed music stream.
  bool Streams(const std::string& alias) const;

 private:
  enum class State { AtStart, Playing, Paused, AtEnd };
  struct Stream {
    Mix_Chunk* chunk = nullptr;  // a decoded sound on `channel`, or
    Mix_Music* music = nullptr;  // the music stream
    int channel = -1;
    State state = State::AtStart;
    int volume = 1000;
  };
  Stream* Find(const std::string& alias);
  void Settle(Stream& s);  // a channel that has finished leaves its stream at the end
  int FreeChannel();

  bool Sounding(const Stream& s) const;
  void Halt(Stream& s);

  long streamFrom_;
  bool musicTaken_ = false;
  std::map<std::string, Stream> streams_;
  std::vector<bool> channelUsed_;
  std::vector<int> suspendedChannels_;  // paused by Suspend, resumed by it
  bool musicSuspended_ = false;
};

}  // namespace platform::sdl
