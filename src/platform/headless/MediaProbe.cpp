/*
 * Works out a sound's type and playing time from its bytes, without decoding any audio. The RIFF
 * check runs first, and only when it fails are the bytes read as a chain of MPEG frames. Both
 * probes write their result only on success, so a failed one leaves nothing behind for the next.
 * The file entry point tries the head alone first and loads the rest only when that does not
 * settle it.
 */
#include "platform/headless/MediaProbe.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace platform::headless {
namespace {

constexpr uint64_t kWaveHead = 64 * 1024;

// The top byte is widened before the shift because 0x80 or more shifted by 24 does not fit a
// signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// `b` may hold only the file's first bytes: `fileSize` is the whole file's length. Chunks past what `b` holds
// are walked by their sizes (only "fmt " must lie inside `b`).
bool ProbeWave(const std::vector<uint8_t>& b, uint64_t fileSize, MediaInfo& out) {
  if (b.size() < 12 || b[0] != 'R' || b[1] != 'I' || b[2] != 'F' || b[3] != 'F' || b[8] != 'W' || b[9] != 'A' ||
      b[10] != 'V' || b[11] != 'E') {
    return false;
  }
  uint32_t byteRate = 0;
  uint64_t dataBytes = 0;
  bool haveData = false;
  uint64_t pos = 12;
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = &b[pos];
    uint32_t size = Le32(chunk + 4);
    uint64_t body = pos + 8;
    if (chunk[0] == 'f' && chunk[1] == 'm' && chunk[2] == 't' && chunk[3] == ' ' && body + 16 <= b.size()) {
      byteRate = Le32(&b[body + 8]);
    } else if (chunk[0] == 'd' && chunk[1] == 'a' && chunk[2] == 't' && chunk[3] == 'a') {
      dataBytes = std::min<uint64_t>(size, fileSize - body);  // a truncated file plays what it holds
      haveData = true;
    }
    // Chunks start on even offsets, so an odd size is followed by one pad byte: a 5-byte chunk at
    // 12 puts the next at 12 + 8 + 5 + 1 = 26.
    pos = body + size + (size & 1);
    if (size > fileSize) break;
  }
  if (!haveData || byteRate == 0) return false;
  out.kind = MediaKind::Wave;
  // The product is 64-bit, so long files do not overflow: 352800 bytes at 176400 bytes per second
  // give 2000 ms.
  out.milliseconds = static_cast<uint32_t>(dataBytes * 1000 / byteRate);
  return true;
}

// Bit rates in kbit/s by [MPEG-1 ? 0 : 1][layer 1..3 -> 0..2][index].
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

bool ProbeMpeg(const std::vector<uint8_t>& b, MediaInfo& out) {
  std::size_t pos = 0;
  if (b.size() >= 10 && b[0] == 'I' && b[1] == 'D' && b[2] == '3') {
    // The tag size holds 7 bits per byte and leaves out the 10-byte header: bytes 0, 0, 2, 1 mean
    // 257, so the frames start at 267, or at 277 when the flag announces a footer.
    uint32_t size = (b[6] & 0x7F) << 21 | (b[7] & 0x7F) << 14 | (b[8] & 0x7F) << 7 | (b[9] & 0x7F);
    pos = 10 + size + ((b[5] & 0x10) ? 10 : 0);
  }
  uint64_t samples = 0;
  int sampleRate = 0;
  int frames = 0;
  while (pos + 4 <= b.size()) {
    const uint8_t* h = &b[pos];
    // Frames must follow each other directly; the first bytes without the sync pattern, such as a
    // trailing tag, end the count and keep what was counted.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) break;
    int version = (h[1] >> 3) & 3;  // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
    int layer = 4 - ((h[1] >> 1) & 3);
    int bitrateIndex = h[2] >> 4;
    int rateIndex = (h[2] >> 2) & 3;
    int padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) break;
    const bool mpeg1 = version == 3;
    int rate = kSampleRates[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
    int bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
    int frameSamples = layer == 1 ? 384 : (layer == 3 && !mpeg1) ? 576 : 1152;
    // Layer 1 lengths are counted in 4-byte slots, the others in bytes. MPEG-1 layer 3 at 128
    // kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with padding.
    std::size_t length = layer == 1 ? (12 * bitrate / rate + padding) * 4
                                    : std::size_t(frameSamples / 8) * bitrate / rate + padding;
    if (length < 4) break;
    samples += frameSamples;
    sampleRate = rate;
    ++frames;
    pos += length;
  }
  if (frames == 0 || sampleRate == 0) return false;
  out.kind = MediaKind::Mpeg;
  out.milliseconds = static_cast<uint32_t>(samples * 1000 / sampleRate);
  return true;
}

}  // namespace

MediaInfo ProbeMedia(const std::vector<uint8_t>& bytes) {
  MediaInfo info;
  if (ProbeWave(bytes, bytes.size(), info)) return info;
  if (ProbeMpeg(bytes, info)) return info;
  return MediaInfo{};
}

bool ProbeMediaFile(const std::string& path, MediaInfo& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  struct stat st;
  const uint64_t fileSize = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) ? uint64_t(st.st_size) : 0;
  // A WAV file's length is in its headers: its first bytes are enough. MPEG frames are counted through the
  // whole file.
  std::vector<uint8_t> bytes(std::size_t(std::min<uint64_t>(fileSize, kWaveHead)));
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  MediaInfo info;
  // On failure the reading goes on from where the head ended, so `bytes` becomes the complete
  // content. That also covers a WAV whose data chunk starts beyond the head.
  if (!ProbeWave(bytes, fileSize, info)) {
    uint8_t chunk[65536];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    info = ProbeMedia(bytes);
  }
  std::fclose(f);
  // An unrecognised sound still returns true, with kind Unknown and 0 ms.
  out = info;
  return true;
}

}  // namespace platform::headless
