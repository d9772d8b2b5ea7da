// Sound lengths from files as the headless audio measures them: a WAV file is measured from its headers,
// wherever its chunks lie; an MPEG file by counting its frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/MediaProbe.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;
using platform::headless::MediaInfo;
using platform::headless::MediaKind;

// Builds WAV images in memory, writes them to a scratch directory and checks that probing by path
// and probing the whole byte vector give the same length. Put32 and Chunk append to a shared
// buffer in file order, and Wave strings them into one image. The MP3 test instead reads a sound
// from the build tree and compares the two measures with each other.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// The size field and the body length are separate so that a chunk can claim more than it holds. No
// pad byte follows an odd body, so callers keep sizes even.
void Chunk(std::vector<uint8_t>& b, const char* id, uint32_t size, uint32_t bodyBytes) {
  b.insert(b.end(), id, id + 4);
  Put32(b, size);
  b.insert(b.end(), bodyBytes, 0x11);
}

// RIFF/WAVE at 1000 bytes per second: an optional filler chunk before "fmt ", then "data" claiming
// `dataClaim` bytes of which `dataHeld` are in the file.
std::vector<uint8_t> Wave(uint32_t filler, uint32_t dataClaim, uint32_t dataHeld) {
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  if (filler) Chunk(b, "LIST", filler, filler);
  b.insert(b.end(), {'f', 'm', 't', ' '});
  Put32(b, 16);
  // PCM, mono, 1000 samples and 1000 bytes per second (0x03E8, low byte first), 8 bits: one data
  // byte lasts one millisecond, so 2500 bytes give 2500 ms.
  const uint8_t fmt[16] = {1, 0, 1, 0, 0xE8, 0x03, 0, 0, 0xE8, 0x03, 0, 0, 1, 0, 8, 0};
  b.insert(b.end(), fmt, fmt + 16);
  Chunk(b, "data", dataClaim, dataHeld);
  return b;
}

TEST(MediaProbeTest, FileLengthsMatchTheWholeFilesMeasure) {
  const fs::path dir = testing_support::ScratchDir("media_probe");
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t ms;
  };
  // With 100000 filler bytes, "fmt " starts at offset 12 + 8 + 100000 = 100020.
  const Case cases[] = {
      {"plain", Wave(0, 2500, 2500), 2500},
      {"truncated", Wave(0, 200000, 150000), 150000},  // plays what the file holds
      {"headers_far_in", Wave(100000, 3000, 3000), 3000},
      {"data_past_the_head", Wave(65000, 90000, 90000), 90000},
  };
  for (const Case& c : cases) {
    const fs::path p = dir / c.name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the probe opens the file.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size());
    MediaInfo info;
    ASSERT_TRUE(platform::headless::ProbeMediaFile(p.string(), info)) << c.name;
    EXPECT_EQ(info.kind, MediaKind::Wave) << c.name;
    EXPECT_EQ(info.milliseconds, c.ms) << c.name;
    const MediaInfo whole = platform::headless::ProbeMedia(c.bytes);
    EXPECT_EQ(whole.milliseconds, c.ms) << c.name;
  }
  MediaInfo info;
  // A missing file makes the probe return false, whereas readable but unrecognised bytes below
  // return true with kind Unknown.
  EXPECT_FALSE(platform::headless::ProbeMediaFile((dir / "none.wav").string(), info));
  const std::vector<uint8_t> junk(70000, 0x42);
  std::ofstream(dir / "junk", std::ios::binary).write(reinterpret_cast<const char*>(junk.data()), junk.size());
  ASSERT_TRUE(platform::headless::ProbeMediaFile((dir / "junk").string(), info));
  EXPECT_EQ(info.kind, MediaKind::Unknown);
  fs::remove_all(dir);
}

TEST(MediaProbeTest, AnMp3FileIsMeasuredByItsFrames) {
  const fs::path mp3 = fs::path(TEMBROW_BUILD_DIR) / "DATA" / "Sound" / "SE" / "cancel.mp3";
  ASSERT_TRUE(fs::exists(mp3)) << "the build's DATA tree lacks " << mp3;
  std::ifstream in(mp3, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  MediaInfo info;
  ASSERT_TRUE(platform::headless::ProbeMediaFile(mp3.string(), info));
  EXPECT_EQ(info.kind, MediaKind::Mpeg);
  // Without this, two measures that both gave 0 would still agree.
  EXPECT_GT(info.milliseconds, 0u);
  EXPECT_EQ(info.milliseconds, platform::headless::ProbeMedia(bytes).milliseconds);
}

}  // namespace
