// Pieces of the desktop back end that need no window: key translation, the sprite batcher's ordering rule,
// the single-instance lock, and the mixer streams (SDL's dummy audio driver, which plays in real time).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/sdl/InstanceLock.h"
#include "platform/sdl/ScanCodes.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SpriteBatcher.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;
using platform::sdl::SpriteBatcher;

TEST(SdlScanCodeTest, GameKeysMapToTheirSet1Codes) {
  namespace key = platform::key;
  // Scan codes are matched by physical key position, and the last pair pins the fallback: a key
  // with no entry must come back as 0.
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_ESCAPE, key::Escape}, {SDL_SCANCODE_Z, key::Z},
      {SDL_SCANCODE_RETURN, key::Return}, {SDL_SCANCODE_X, key::X},
      {SDL_SCANCODE_C, key::C},           {SDL_SCANCODE_V, key::V},
      {SDL_SCANCODE_A, key::A},           {SDL_SCANCODE_S, key::S},
      {SDL_SCANCODE_D, key::D},           {SDL_SCANCODE_F, key::F},
      {SDL_SCANCODE_Q, key::Q},           {SDL_SCANCODE_W, key::W},
      {SDL_SCANCODE_E, key::E},           {SDL_SCANCODE_R, key::R},
      {SDL_SCANCODE_LCTRL, key::LCtrl},   {SDL_SCANCODE_RCTRL, key::RCtrl},
      {SDL_SCANCODE_UP, key::Up},         {SDL_SCANCODE_DOWN, key::Down},
      {SDL_SCANCODE_LEFT, key::Left},     {SDL_SCANCODE_RIGHT, key::Right},
      {SDL_SCANCODE_DELETE, key::Delete}, {SDL_SCANCODE_APPLICATION, 0},  // a key the table does not know
  };
  for (const auto& [sdl, set1] : cases)
    EXPECT_EQ(platform::sdl::ToSet1(sdl), set1) << SDL_GetScancodeName(sdl);
}

// Every pair of overlapping sprites must keep its order; each sprite is drawn exactly once.
void ExpectOrderKept(const SpriteBatcher& batcher, const std::vector<SpriteBatcher::Box>& boxes) {
  // Draw position of each sprite, -1 until drawn. The index is the order of Add, so callers must
  // fill boxes in the same order as the batcher.
  std::vector<int> position(boxes.size(), -1);
  int p = 0;
  for (const SpriteBatcher::Batch& b : batcher.Batches()) {
    for (int item : b.items) {
      // A fatal failure returns from this helper only; the calling test carries on.
      ASSERT_EQ(position[item], -1) << "drawn twice";
      position[item] = p++;
    }
  }
  // With repeats ruled out above, a matching total proves that no sprite was left out.
  ASSERT_EQ(p, int(boxes.size()));
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (boxes[i].Overlaps(boxes[j])) ASSERT_LT(position[i], position[j]) << i << " and " << j;
    }
  }
}

TEST(SpriteBatcherTest, MovesSpritesOnlyPastOnesTheyDoNotOverlap) {
  // The seed is fixed and the raw generator output is reduced with %, so the same boxes come up on
  // every run; the standard distributions may differ between libraries.
  std::mt19937 rng(3);
  for (int size : {8, 40, 200}) {
    SpriteBatcher batcher;
    std::vector<SpriteBatcher::Box> boxes;
    for (int i = 0; i < 600; ++i) {
      // x runs from -40 to 1059 and y from -40 to 779, so some boxes start at negative
      // coordinates.
      const int x = int(rng() % 1100) - 40, y = int(rng() % 820) - 40;
      // The extra 1 keeps every box at least one pixel wide and high, up to size pixels. Larger
      // sizes give more overlaps and so fewer legal moves.
      boxes.push_back({x, y, x + 1 + int(rng() % size), y + 1 + int(rng() % size)});
      batcher.Add(uint32_t(rng() % 8), boxes.back());
    }
    ExpectOrderKept(batcher, boxes);
    for (const SpriteBatcher::Batch& b : batcher.Batches()) EXPECT_FALSE(b.items.empty());
  }
}

TEST(SpriteBatcherTest, SeparateSpritesShareOneDrawPerTextureAndStackedOnesDoNot) {
  SpriteBatcher apart, stacked;
  for (int i = 0; i < 64; ++i) {
    // A 16 by 4 grid with a pitch of 64 and sprites of 60 leaves gaps of 4. Sprite 17, for
    // example, covers (64, 64) to (124, 124). Nothing overlaps, so the 16 sprites of each texture
    // can merge into one batch.
    apart.Add(uint32_t(i % 4), {(i % 16) * 64, (i / 16) * 64, (i % 16) * 64 + 60, (i / 16) * 64 + 60});
    // All 64 share one box and the textures alternate, so joining an earlier batch would mean
    // passing an overlapping sprite; each needs its own draw.
    stacked.Add(uint32_t(i % 2), {100, 100, 140, 140});
  }
  EXPECT_EQ(apart.Batches().size(), 4u);
  EXPECT_EQ(stacked.Batches().size(), 64u);
  // Runs of one texture always share a draw, overlapping or not.
  SpriteBatcher runs;
  // i / 10 gives ten sprites each of textures 0, 1 and 2, hence three batches.
  for (int i = 0; i < 30; ++i) runs.Add(uint32_t(i / 10), {0, 0, 1024, 768});
  EXPECT_EQ(runs.Batches().size(), 3u);
}

TEST(InstanceLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  const fs::path dir = testing_support::ScratchDir("instance_lock");
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  // Copied before setenv, which may invalidate the pointer from getenv; afterwards saved serves
  // only as a null test.
  const std::string previous = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  EXPECT_EQ(platform::sdl::InstanceLock::PathFor("Tembrow Ver1.2"), (dir / "Tembrow Ver1.2.lock").string());
  {
    // The inner scope ends both holders, which is what lets third succeed below. Both live in one
    // process, so the refusal has to work within a process too.
    platform::sdl::InstanceLock first, second;
    EXPECT_TRUE(first.Acquire("Tembrow Ver1.2"));
    EXPECT_FALSE(second.Acquire("Tembrow Ver1.2"));
    EXPECT_TRUE(second.Acquire("Another game"));
  }
  platform::sdl::InstanceLock third;
  EXPECT_TRUE(third.Acquire("Tembrow Ver1.2"));
  // An unset variable is restored as unset, not as empty. The checks above are all EXPECT, so a
  // failed one still reaches this point.
  if (saved) {
    setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

// 22.05 kHz 16-bit mono PCM of `ms` milliseconds.
void WriteWave(const fs::path& path, uint32_t ms) {
  // Dividing before doubling keeps whole 16-bit samples: 5000 ms gives 110250 samples and 220500
  // bytes, 100 ms gives 4410 bytes.
  const uint32_t bytes = ms * 22050 / 1000 * 2;
  std::string w = "RIFF";
  // RIFF numbers are little-endian: 44100 (0xAC44) is written as 44 AC 00 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    w.push_back(char(v & 0xFF));
    w.push_back(char(v >> 8));
  };
  // The RIFF size leaves out its own first 8 bytes, so it is the 44-byte header less 8, plus the
  // samples.
  u32(36 + bytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  w += "data";
  u32(bytes);
  w.append(bytes, '\0');
  // The temporary stream closes at the end of the statement, so the file is complete before
  // anything opens it.
  std::ofstream(path, std::ios::binary) << w;
}

// Run with long files decoded up front (every alias a chunk) and with the first long file streamed as the
// mixer's music stream: the two follow one state machine.
class SdlAudioTest : public ::testing::TestWithParam<long> {
 protected:
  void SetUp() override {
    // Must precede the SDL initialisation, which reads the driver name from the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    dir_ = testing_support::ScratchDir("sdl_audio");
    WriteWave(dir_ / "long.mp3", 5000);  // a WAV under another extension
    WriteWave(dir_ / "short.wav", 100);
  }
  void TearDown() override {
    // Released while the mixer is still open; left to the fixture's destructor, it would go after
    // Mix_CloseAudio.
    audio_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  // Built with the fixture, before SetUp has opened the mixer.
  std::unique_ptr<platform::sdl::SdlAudio> audio_ = std::make_unique<platform::sdl::SdlAudio>(GetParam());
  bool streaming() const { return GetParam() < 4000; }  // long.mp3 holds 220 kB, short.wav 4.4 kB
};

// The first limit exceeds both files, so everything is decoded; 3000 bytes is below even
// short.wav, so either file counts as long.
INSTANTIATE_TEST_SUITE_P(ChunksOrMusicStream, SdlAudioTest, ::testing::Values(1L << 40, 3000L));

TEST_P(SdlAudioTest, StreamsFollowTheMediaStateMachine) {
  using platform::StreamStatus;
  platform::sdl::SdlAudio& a = *audio_;
  ASSERT_TRUE(a.Open((dir_ / "long.mp3").string(), "BGM"));
  EXPECT_EQ(a.Streams("BGM"), streaming());
  EXPECT_FALSE(a.Open((dir_ / "long.mp3").string(), "BGM"));  // the alias is taken
  EXPECT_FALSE(a.Open((dir_ / "none.wav").string(), "Other"));
  EXPECT_EQ(a.Status("Other"), StreamStatus::Other);
  EXPECT_NEAR(double(a.Length("BGM")), 5000.0, 2.0);
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Stopped);
  a.Play("BGM", false);
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Playing);
  a.Stop("BGM");
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Stopped);
  a.Play("BGM", false);  // resumes
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Playing);
  a.SeekToStart("BGM");  // seeking stops
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Stopped);
  a.Play("BGM", true);
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Playing);
  a.SetVolume("BGM", 400);
  // -1 queries without changing anything. For channels, the result is the average over all of
  // them.
  EXPECT_EQ(streaming() ? Mix_VolumeMusic(-1) : Mix_Volume(-1, -1), platform::sdl::SdlAudio::MixerVolume(400));
  a.Close("BGM");
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Other);
  // The music stream is free again for the next long file.
  ASSERT_TRUE(a.Open((dir_ / "long.mp3").string(), "BGM"));
  EXPECT_EQ(a.Streams("BGM"), streaming());
}

TEST_P(SdlAudioTest, ASecondLongFileWhileTheMusicStreamsIsDecodedAndPlaysAlongside) {
  using platform::StreamStatus;
  platform::sdl::SdlAudio& a = *audio_;
  ASSERT_TRUE(a.Open((dir_ / "long.mp3").string(), "BGM"));
  ASSERT_TRUE(a.Open((dir_ / "long.mp3").string(), "ADVSE"));
  // SDL_mixer has a single music stream and BGM holds it, so this is false under both parameters.
  EXPECT_FALSE(a.Streams("ADVSE"));
  EXPECT_NEAR(double(a.Length("BGM")), 5000.0, 2.0);
  EXPECT_NEAR(double(a.Length("ADVSE")), 5000.0, 2.0);
  a.Play("BGM", true);
  a.Play("ADVSE", true);
  a.Stop("ADVSE");
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Playing);
  EXPECT_EQ(a.Status("ADVSE"), StreamStatus::Stopped);
  a.SeekToStart("BGM");
  a.Play("ADVSE", false);
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Stopped);
  EXPECT_EQ(a.Status("ADVSE"), StreamStatus::Playing);
}

TEST_P(SdlAudioTest, AStreamAtItsEndPlaysOnlyFromTheStart) {
  using platform::StreamStatus;
  platform::sdl::SdlAudio& a = *audio_;
  ASSERT_TRUE(a.Open((dir_ / "short.wav").string(), "Beep"));
  ASSERT_TRUE(a.Open((dir_ / "long.mp3").string(), "Long"));
  EXPECT_EQ(a.Streams("Beep"), streaming());  // the first file opened takes the music stream
  EXPECT_FALSE(a.Streams("Long"));
  a.Play("Beep", true);
  a.Play("Long", true);  // independent streams
  EXPECT_EQ(a.Status("Beep"), StreamStatus::Playing);
  // Waits at most about 2 seconds for a 100 ms sound, well within the 5 seconds of Long, which
  // must still be playing afterwards.
  for (int i = 0; i < 100 && a.Status("Beep") == StreamStatus::Playing; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(a.Status("Beep"), StreamStatus::Stopped);
  EXPECT_EQ(a.Status("Long"), StreamStatus::Playing);
  // Without the restart flag, play continues from the current position, and at the end nothing is
  // left to play.
  a.Play("Beep", false);
  EXPECT_EQ(a.Status("Beep"), StreamStatus::Stopped);
  a.Play("Beep", true);
  EXPECT_EQ(a.Status("Beep"), StreamStatus::Playing);
}

TEST_P(SdlAudioTest, SuspendPausesWhatSoundsAndResumesOnlyThat) {
  using platform::StreamStatus;
  platform::sdl::SdlAudio& a = *audio_;
  ASSERT_TRUE(a.Open((dir_ / "long.mp3").string(), "BGM"));
  ASSERT_TRUE(a.Open((dir_ / "long.mp3").string(), "ADVSE"));
  a.Play("BGM", true);
  a.Play("ADVSE", true);
  a.Stop("ADVSE");  // the game's own pause, which only the game may lift
  // Counts paused channels. ADVSE is a chunk in both modes, so its pause is the one counted.
  const int pausedChannels = Mix_Paused(-1);
  EXPECT_EQ(pausedChannels, 1);
  a.Suspend(true);
  // A streamed BGM pauses as music and leaves the channel count at 1; a decoded BGM adds a second
  // paused channel.
  if (streaming()) {
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(Mix_Paused(-1), 1);
  } else {
    EXPECT_EQ(Mix_Paused(-1), 2);
  }
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Playing);  // the game finds its streams as it left them
  EXPECT_EQ(a.Status("ADVSE"), StreamStatus::Stopped);
  a.Suspend(false);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  EXPECT_EQ(Mix_Paused(-1), 1);  // ADVSE stays as the game stopped it
  EXPECT_EQ(a.Status("BGM"), StreamStatus::Playing);
  EXPECT_EQ(a.Status("ADVSE"), StreamStatus::Stopped);
  a.Play("ADVSE", false);
  EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST(SdlAudioVolumeTest, VolumesMapLinearlyToTheMixer) {
  // The scale is volume x 128 / 1000, rounded to nearest and clamped to 0..128: 200 gives 25.6, so
  // 26, and 400 gives 51.2, so 51.
  const std::pair<int, int> cases[] = {{0, 0},      {200, 26},   {400, 51}, {700, 90},
                                       {1000, 128}, {1200, 128}, {-5, 0}};
  for (const auto& [volume, mixer] : cases) EXPECT_EQ(platform::sdl::SdlAudio::MixerVolume(volume), mixer);
}

TEST_P(SdlAudioTest, RecognisesTheKitsMp3Effects) {
  // The fixture's own files both hold WAV data, so this test takes its input from the build's DATA
  // tree instead.
  const fs::path mp3 = fs::path(TEMBROW_BUILD_DIR) / "DATA/Sound/SE/cursor_move.mp3";
  ASSERT_TRUE(fs::exists(mp3)) << mp3 << ": the build generates DATA";
  ASSERT_TRUE(audio_->Open(mp3.string(), "CursorMove")) << Mix_GetError();
  EXPECT_GT(audio_->Length("CursorMove"), 0u);
}

}  // namespace
