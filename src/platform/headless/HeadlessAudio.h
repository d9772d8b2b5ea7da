// Headless audio: the same stream state machine as the desktop mixer, with each stream's length taken from
// its file and time taken from the virtual clock, so "is it still playing" answers as it would in real time.
#pragma once

#include <map>
#include <string>

#include "platform/Platform.h"

namespace platform::headless {

class HeadlessAudio : public IAudio {
 public:
  explicit HeadlessAudio(IWindowSystem* clock) : clock_(clock) {}

  bool Open(const std::string& path, const std::string& alias) override;
  void Close(const std::string& alias) override { streams_.erase(alias); }
  void Stop(const std::string& alias) override;
  void SeekToStart(const std::string& alias) override;
  void Play(const std::string& alias, bool fromStart) override;
  StreamStatus Status(const std::string& alias) override;
  void SetVolume(const std::string& alias, int volume0to1000) override;

  // Automation.
  bool IsOpen(const std::string& alias) const { return streams_.count(alias) != 0; }
  int Volume(const std::string& alias) const;       // -1 when not open
  uint32_t Length(const std::string& alias) const;  // milliseconds
  int PlayCount(const std::string& alias) const;    // plays that actually started sounding

 private:
  struct Stream {
    uint32_t length = 0;    // milliseconds
    uint32_t position = 0;  // where a stopped stream resumes
    uint32_t started = 0;   // clock when it last started playing
    bool playing = false;
    int volume = 1000;
    int plays = 0;
  };
  void Settle(Stream& s);  // a playing stream that has reached its end stops there

  IWindowSystem* clock_;
  std::map<std::string, Stream> streams_;
};

}  // namespace platform::headless
