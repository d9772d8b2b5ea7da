// The generated DATA tree against data/manifest.tsv: every picture and sound the front end, the story scene,
// the calendar and the town map open exists under its exact name, decodes, has the size the game asks for,
// shows no pixel in a colour key, and every sound is the kind of file its extension says and fits its use.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ManifestRow {
  std::string path, kind, width, height, keys;
};

std::vector<ManifestRow> ReadManifest() {
  std::ifstream in(std::string(TEMBROW_SOURCE_DIR) + "/data/manifest.tsv");
  std::vector<ManifestRow> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) f.push_back(cell);
    if (f.size() >= 5) rows.push_back(ManifestRow{f[0], f[1], f[2], f[3], f[4]});
  }
  return rows;
}

// Every picture of the manifest is generated; a file could be listed here while its scene's sheet is still
// being drawn.
const std::set<std::string> kLeftToTheirScenes = {};

bool Covered(const ManifestRow& r) {
  if (r.kind == "image") return !kLeftToTheirScenes.count(fs::path(r.path).filename().string());
  return r.kind == "sound-music" || r.kind == "sound-effect";
}

std::vector<uint8_t> ReadAllBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

fs::path Generated(const std::string& path) { return fs::path(TEMBROW_BUILD_DIR) / path; }

std::vector<uint32_t> KeysOf(const ManifestRow& r) {
  std::vector<uint32_t> keys;
  std::stringstream in(r.keys.empty() ? "0xFF00FF00" : r.keys);
  std::string k;
  while (std::getline(in, k, ';')) keys.push_back(uint32_t(std::stoul(k, nullptr, 16)));
  keys.push_back(0xFF00FF00u);  // every sheet may also be loaded with the usual key
  return keys;
}

// Seconds of sound in a 16-bit mono PCM WAV, or -1 when the header is not one.
double WavSeconds(const std::vector<uint8_t>& b) {
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVEfmt ", 8))
    return -1;
  auto u32 = [&](size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
  };
  uint32_t rate = u32(24), byteRate = u32(28), dataBytes = u32(40);
  if (std::memcmp(b.data() + 36, "data", 4) || rate == 0 || byteRate == 0 || 44 + dataBytes != b.size())
    return -1;
  return double(dataBytes) / byteRate;
}

// Walks the MPEG audio frames from the first byte to the last; the seconds they hold, or -1 when a frame
// header is broken (a real MP3 is nothing but frames here: the kit writes no tags).
double Mp3Seconds(const std::vector<uint8_t>& b) {
  static const int kRates[2][16] = {
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},       // MPEG-2
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};  // MPEG-1
  static const int kSampleRates[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};
  size_t at = 0;
  double seconds = 0;
  int frames = 0;
  while (at + 4 <= b.size()) {
    if (b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return -1;
    int version = (b[at + 1] >> 3) & 3;  // 3 MPEG-1, 2 MPEG-2
    int layer = (b[at + 1] >> 1) & 3;    // 1 layer III
    if ((version != 3 && version != 2) || layer != 1) return -1;
    int v1 = version == 3 ? 1 : 0;
    int kbps = kRates[v1][b[at + 2] >> 4], rateIndex = (b[at + 2] >> 2) & 3, padding = (b[at + 2] >> 1) & 1;
    if (kbps == 0 || rateIndex == 3) return -1;
    int rate = kSampleRates[v1][rateIndex];
    int samples = v1 ? 1152 : 576;
    size_t length = size_t(samples / 8 * kbps * 1000 / rate + padding);
    at += length;
    seconds += double(samples) / rate;
    ++frames;
  }
  return frames > 0 && at == b.size() ? seconds : -1;
}

TEST(DataKitManifest, EveryCoveredRowIsGeneratedAtItsSize) {
  std::vector<ManifestRow> rows = ReadManifest();
  ASSERT_GT(rows.size(), 400u) << "data/manifest.tsv not found or short";
  ASSERT_TRUE(fs::exists(Generated("DATA"))) << "build the tembrow_data target first";
  int checked = 0;
  for (const ManifestRow& r : rows) {
    if (!Covered(r)) continue;
    SCOPED_TRACE(r.path);
    fs::path file = Generated(r.path);
    ASSERT_TRUE(fs::exists(file)) << "missing";
    ++checked;
    if (r.kind != "image") continue;
    int w = 0, h = 0, n = 0;
    std::vector<uint8_t> bytes = ReadAllBytes(file);
    uint8_t* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << "does not decode: " << stbi_failure_reason();
    if (!r.width.empty()) {
      EXPECT_EQ(w, std::stoi(r.width));
      EXPECT_EQ(h, std::stoi(r.height));
    }
    // No visible pixel may equal a colour key the game loads this sheet with: it would vanish.
    std::vector<uint32_t> keys = KeysOf(r);
    size_t keyed = 0;
    for (int i = 0; i < w * h; ++i) {
      const uint8_t* p = pixels + 4 * i;
      uint32_t argb = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      for (uint32_t k : keys) keyed += argb == k;
    }
    EXPECT_EQ(keyed, 0u) << "pixels in a colour key";
    stbi_image_free(pixels);
  }
  EXPECT_GE(checked, 230);  // 232 rows when this test was written
}

TEST(DataKitManifest, SoundsAreWhatTheirNamesSayAndFitTheirUse) {
  for (const ManifestRow& r : ReadManifest()) {
    if (r.kind != "sound-music" && r.kind != "sound-effect") continue;
    SCOPED_TRACE(r.path);
    std::vector<uint8_t> bytes = ReadAllBytes(Generated(r.path));
    ASSERT_FALSE(bytes.empty());
    bool wav = r.path.size() > 4 && r.path.substr(r.path.size() - 4) == ".wav";
    double seconds = wav ? WavSeconds(bytes) : Mp3Seconds(bytes);
    ASSERT_GT(seconds, 0) << (wav ? "not a PCM WAV" : "not a clean MP3 frame stream");
    if (r.kind == "sound-music") {
      EXPECT_GE(seconds, 10.0);
      EXPECT_LE(seconds, 30.0);
    } else if (r.path.find("TotalSE") != std::string::npos) {
      // The drum roll is the contest and final result's music channel while the counter spins (180 frames).
      EXPECT_GE(seconds, 2.9);
      EXPECT_LE(seconds, 3.5);
    } else {
      EXPECT_LT(seconds, 1.05);  // MP3 frames round the length up by at most one frame
    }
  }
}

TEST(DataKitManifest, MusicLoopsJoinWithoutAClick) {
  // A loop restarts by seeking to the start: the last sample must lead smoothly into the first.
  for (const ManifestRow& r : ReadManifest()) {
    if (r.kind != "sound-music") continue;
    SCOPED_TRACE(r.path);
    std::vector<uint8_t> b = ReadAllBytes(Generated(r.path));
    ASSERT_GT(WavSeconds(b), 0);
    auto sample = [&](size_t i) { return int16_t(b[44 + 2 * i] | b[45 + 2 * i] << 8); };
    size_t n = (b.size() - 44) / 2;
    int jump = std::abs(sample(n - 1) - sample(0));
    int typical = 0;
    for (size_t i = 1; i < 2000; ++i) typical = std::max(typical, std::abs(sample(i) - sample(i - 1)));
    EXPECT_LE(jump, typical + 200);
  }
}

}  // namespace
