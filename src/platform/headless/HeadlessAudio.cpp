/*
 * Streams run on arithmetic alone: Play stores a start time, and position stays put while the
 * stream sounds. Nothing ends a stream in the background, so Stop, Play and Status first call
 * Settle, which compares the elapsed clock time with the length.
 */
#include "platform/headless/HeadlessAudio.h"

#include "platform/headless/MediaProbe.h"

namespace platform::headless {

bool HeadlessAudio::Open(const std::string& path, const std::string& alias) {
  if (streams_.count(alias)) return false;
  MediaInfo info;
  if (!ProbeMediaFile(path, info) || info.kind == MediaKind::Unknown) return false;
  Stream s;
  s.length = info.milliseconds;
  streams_[alias] = s;
  return true;
}

void HeadlessAudio::Settle(Stream& s) {
  if (!s.playing) return;
  // Unsigned subtraction stays right when the clock wraps at 2^32. With length 3000, position 1000
  // and start 5000, a clock of 6500 gives 2500 and the stream plays on; 7000 gives 3000 and ends
  // it.
  uint32_t elapsed = clock_->Milliseconds() - s.started;
  if (uint64_t(s.position) + elapsed >= s.length) {
    s.position = s.length;
    s.playing = false;
  }
}

void HeadlessAudio::Stop(const std::string& alias) {
  auto it = streams_.find(alias);
  if (it == streams_.end()) return;
  Stream& s = it->second;
  Settle(s);
  if (s.playing) {
    // Settle has just ruled out the end, so the new position stays below length.
    s.position += clock_->Milliseconds() - s.started;
    s.playing = false;
  }
}

void HeadlessAudio::SeekToStart(const std::string& alias) {
  auto it = streams_.find(alias);
  if (it == streams_.end()) return;
  // Seeking stops the stream, as the media interface does.
  it->second.playing = false;
  it->second.position = 0;
}

void HeadlessAudio::Play(const std::string& alias, bool fromStart) {
  auto it = streams_.find(alias);
  if (it == streams_.end()) return;
  Stream& s = it->second;
  Settle(s);
  if (s.playing && !fromStart) return;  // already sounding: nothing changes
  // Restarting a sounding stream falls through to a new start time and counts as another play.
  if (s.playing) s.playing = false;
  if (fromStart) s.position = 0;
  // This also turns away a stream of length 0, even from the start, and leaves its play count as
  // it was.
  if (s.position >= s.length) return;  // at its end: plays nothing
  s.started = clock_->Milliseconds();
  s.playing = true;
  ++s.plays;
}

StreamStatus HeadlessAudio::Status(const std::string& alias) {
  auto it = streams_.find(alias);
  if (it == streams_.end()) return StreamStatus::Other;
  Settle(it->second);
  return it->second.playing ? StreamStatus::Playing : StreamStatus::Stopped;
}

void HeadlessAudio::SetVolume(const std::string& alias, int volume0to1000) {
  auto it = streams_.find(alias);
  if (it != streams_.end()) it->second.volume = volume0to1000;
}

int HeadlessAudio::Volume(const std::string& alias) const {
  auto it = streams_.find(alias);
  return it == streams_.end() ? -1 : it->second.volume;
}

uint32_t HeadlessAudio::Length(const std::string& alias) const {
  auto it = streams_.find(alias);
  return it == streams_.end() ? 0 : it->second.length;
}

int HeadlessAudio::PlayCount(const std::string& alias) const {
  auto it = streams_.find(alias);
  return it == streams_.end() ? 0 : it->second.plays;
}

}  // namespace platform::headless
