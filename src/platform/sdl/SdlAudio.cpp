/*
 * Plays sounds by alias through SDL_mixer, keeping a state per stream beside the mixer's own. Open
 * picks the music stream or a decoded chunk, and the other methods branch on which pointer is set.
 * The mixer does not report back when a sound ends, so methods that depend on the state call
 * Settle first. The object must be destroyed while the mixer is still open, because its destructor
 * halts and frees through it.
 */
#include "platform/sdl/SdlAudio.h"

#include <sys/stat.h>

namespace platform::sdl {

SdlAudio::~SdlAudio() {
  for (auto& entry : streams_) {
    Halt(entry.second);
    if (entry.second.music) Mix_FreeMusic(entry.second.music);
    if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
  }
}

// The mixer counts a paused stream as playing, so one held by Suspend is not mistaken for a
// finished one.
bool SdlAudio::Sounding(const Stream& s) const {
  return s.music ? Mix_PlayingMusic() != 0 : Mix_Playing(s.channel) != 0;
}

void SdlAudio::Halt(Stream& s) {
  if (s.music) {
    Mix_HaltMusic();
  } else {
    Mix_HaltChannel(s.channel);
  }
}

bool SdlAudio::Streams(const std::string& alias) const {
  auto it = streams_.find(alias);
  return it != streams_.end() && it->second.music;
}

// Clamps, then rounds to the nearest step: 500 gives 64500 / 1000 = 64, 3 gives 0 and 4 gives 1.
int SdlAudio::MixerVolume(int volume) {
  if (volume < 0) volume = 0;
  if (volume > 1000) volume = 1000;
  return (volume * MIX_MAX_VOLUME + 500) / 1000;
}

SdlAudio::Stream* SdlAudio::Find(const std::string& alias) {
  auto it = streams_.find(alias);
  return it == streams_.end() ? nullptr : &it->second;
}

// The index in channelUsed_ is the mixer's channel number. The lowest free one is reused, and the
// mixer grows by one channel when none is free; the list never shrinks.
int SdlAudio::FreeChannel() {
  for (size_t i = 0; i < channelUsed_.size(); ++i) {
    if (!channelUsed_[i]) {
      channelUsed_[i] = true;
      return int(i);
    }
  }
  channelUsed_.push_back(true);
  Mix_AllocateChannels(int(channelUsed_.size()));
  return int(channelUsed_.size()) - 1;
}

// An alias already open is refused and its stream left alone. A file that fails to load as music
// falls through to the chunk path, and musicTaken_ is set only once a music load has succeeded.
bool SdlAudio::Open(const std::string& path, const std::string& alias) {
  if (streams_.count(alias)) return false;
  Stream s;
  if (!musicTaken_) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= streamFrom_) {
      // MUS_NONE: the type is told by content, whatever the extension (Mix_LoadMUS trusts the extension).
      if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) s.music = Mix_LoadMUSType_RW(rw, MUS_NONE, 1);
    }
  }
  if (s.music) {
    musicTaken_ = true;
    Mix_VolumeMusic(MixerVolume(s.volume));
  } else {
    s.chunk = Mix_LoadWAV(path.c_str());  // WAV, MP3 and others, told apart by content
    if (!s.chunk) return false;
    s.channel = FreeChannel();
    // A reused channel still has the volume of its last stream, so it is set afresh here.
    Mix_Volume(s.channel, MixerVolume(s.volume));
  }
  streams_[alias] = s;
  return true;
}

void SdlAudio::Close(const std::string& alias) {
  auto it = streams_.find(alias);
  if (it == streams_.end()) return;
  Stream& s = it->second;
  Halt(s);
  if (s.music) {
    Mix_FreeMusic(s.music);
    musicTaken_ = false;
  } else {
    Mix_FreeChunk(s.chunk);
    channelUsed_[s.channel] = false;
  }
  streams_.erase(it);
}

// Only Playing can turn into AtEnd; a paused or rewound stream keeps its state even though the
// mixer may have nothing sounding.
void SdlAudio::Settle(Stream& s) {
  if (s.state == State::Playing && !Sounding(s)) s.state = State::AtEnd;
}

void SdlAudio::Suspend(bool on) {
  if (on) {
    for (auto& entry : streams_) {
      Stream& s = entry.second;
      if (s.state != State::Playing) continue;
      if (s.music) {
        // The paused check keeps a repeated Suspend(true) from recording a stream twice.
        if (Mix_PlayingMusic() && !Mix_PausedMusic()) {
          Mix_PauseMusic();
          musicSuspended_ = true;
        }
      } else if (s.channel >= 0 && Mix_Playing(s.channel) && !Mix_Paused(s.channel)) {
        Mix_Pause(s.channel);
        suspendedChannels_.push_back(s.channel);
      }
    }
  } else {
    for (int channel : suspendedChannels_) Mix_Resume(channel);
    suspendedChannels_.clear();
    if (musicSuspended_) Mix_ResumeMusic();
    musicSuspended_ = false;
  }
}

void SdlAudio::Stop(const std::string& alias) {
  Stream* s = Find(alias);
  if (!s) return;
  // Without this, a stream that had already run out would be marked Paused, and a later Play would
  // try to resume it instead of playing nothing.
  Settle(*s);
  if (s->state == State::Playing) {
    if (s->music) {
      Mix_PauseMusic();
    } else {
      Mix_Pause(s->channel);
    }
    s->state = State::Paused;
  }
}

void SdlAudio::SeekToStart(const std::string& alias) {
  Stream* s = Find(alias);
  if (!s) return;
  // Seeking stops the stream, as the media interface does.
  Halt(*s);
  s->state = State::AtStart;
}

void SdlAudio::Play(const std::string& alias, bool fromStart) {
  Stream* s = Find(alias);
  if (!s) return;
  Settle(*s);
  // Rewinding first leads every state to the AtStart case, so this also restarts a stream that is
  // at its end.
  if (fromStart) {
    Halt(*s);
    s->state = State::AtStart;
  }
  switch (s->state) {
    case State::Playing:
      return;  // already sounding: nothing changes
    case State::AtEnd:
      return;  // at its end: plays nothing
    case State::Paused:
      if (s->music) {
        Mix_ResumeMusic();
      } else {
        Mix_Resume(s->channel);
      }
      s->state = State::Playing;
      return;
    case State::AtStart:
      if (s->music) {
        // Success is 0 for music, but for a chunk it is the channel number, which may itself be 0.
        // On failure the state stays AtStart, so the next Play tries again.
        if (Mix_PlayMusic(s->music, 0) == 0) s->state = State::Playing;  // 0: once through
      } else if (Mix_PlayChannel(s->channel, s->chunk, 0) >= 0) {
        s->state = State::Playing;
      }
      return;
  }
}

StreamStatus SdlAudio::Status(const std::string& alias) {
  Stream* s = Find(alias);
  if (!s) return StreamStatus::Other;
  Settle(*s);
  return s->state == State::Playing ? StreamStatus::Playing : StreamStatus::Stopped;
}

void SdlAudio::SetVolume(const std::string& alias, int volume) {
  Stream* s = Find(alias);
  if (!s) return;
  s->volume = volume;
  if (s->music) {
    Mix_VolumeMusic(MixerVolume(volume));
  } else {
    Mix_Volume(s->channel, MixerVolume(volume));
  }
}

uint32_t SdlAudio::Length(const std::string& alias) const {
  auto it = streams_.find(alias);
  if (it == streams_.end()) return 0;
  if (it->second.music) {
    // The duration is negative when the mixer cannot tell it, which reads as 0 here.
    const double seconds = Mix_MusicDuration(it->second.music);
    return seconds > 0 ? uint32_t(seconds * 1000.0 + 0.5) : 0;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || rate <= 0 || channels <= 0) return 0;
  const uint64_t bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
  // The chunk was converted to the mixer's output format on loading, so that format gives the
  // length, not the file's: at 44100 Hz, 16-bit stereo, 176400 bytes / 4 = 44100 frames = 1000 ms.
  const uint64_t frames = it->second.chunk->alen / (bytesPerSample * channels);
  return uint32_t(frames * 1000 / rate);
}

}  // namespace platform::sdl
