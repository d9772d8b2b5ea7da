// Recognises a sound file by its content and measures how long it plays: RIFF/WAVE (PCM data length over the
// byte rate) or MPEG audio (frames counted after any ID3v2 tag). Whatever the file's extension.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::headless {

enum class MediaKind { Unknown, Wave, Mpeg };

struct MediaInfo {
  MediaKind kind = MediaKind::Unknown;
  uint32_t milliseconds = 0;
};

MediaInfo ProbeMedia(const std::vector<uint8_t>& bytes);
// False when the file cannot be read.
bool ProbeMediaFile(const std::string& path, MediaInfo& out);

}  // namespace platform::headless
