// The shared sound effects on the headless audio: overlapping cursor sounds, volume levels read at each
// play, restarts, and silence for missing files. Sounds are short WAV files written as the effects' .mp3
// names (files are recognised by content).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/Files.h"
#include "support/HeadlessApp.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HeadlessApp;

// 8 kHz, 8-bit mono PCM of `ms` milliseconds.
void WriteWave8k(const fs::path& path, uint32_t ms) {
  const uint32_t bytes = ms * 8;
  std::string w = "RIFF";
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(char((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [&](uint16_t v) {
    w.push_back(char(v & 0xFF));
    w.push_back(char(v >> 8));
  };
  u32(36 + bytes);
  w += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  w += "data";
  u32(bytes);
  w.append(bytes, char(0x80));
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << w;
}

class SoundEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    before_ = fs::current_path();
    dir_ = testing_support::ScratchDir("sound_effects");
    const fs::path se = dir_ / "DATA/Sound/SE";
    WriteWave8k(se / "cursor_move.mp3", 300);
    WriteWave8k(se / "cursor_kettei.mp3", 500);
    WriteWave8k(se / "Beep.mp3", 1000);
    WriteWave8k(se / "item_on.mp3", 400);
    fs::current_path(dir_);
    app_ = std::make_unique<HeadlessApp>();
    ASSERT_TRUE(app_->ok);
    app_->trace.lines.clear();
  }
  void TearDown() override {
    app_.reset();
    fs::current_path(before_);
    fs::remove_all(dir_);
  }
  CGameManager& gm() { return app_->gm(); }
  platform::headless::HeadlessAudio& audio() { return app_->hp.audio; }
  void Wait(uint32_t ms) { app_->hp.window.Sleep(ms); }
  void SetVolumes(int music, int sound) {
    gm().Settings()[0] = music;
    gm().Settings()[1] = sound;
  }
  int Count(const std::string& line) const {
    return int(std::count(app_->trace.lines.begin(), app_->trace.lines.end(), line));
  }

  fs::path before_, dir_;
  std::unique_ptr<HeadlessApp> app_;
};

TEST_F(SoundEffectsTest, ThreeCursorSoundsOverlapAndAFourthPlaysNothing) {
  SetVolumes(3, 3);
  for (int i = 0; i < 4; ++i) {
    gm().PlaySoundOverlapped("CursorMove");
    Wait(50);
  }
  EXPECT_EQ(audio().PlayCount("CursorMove"), 1);
  EXPECT_EQ(audio().PlayCount("CursorMove2"), 1);
  EXPECT_EQ(audio().PlayCount("CursorMove3"), 1);
  EXPECT_EQ(Count("mci play CursorMove notify"), 1);
  EXPECT_EQ(Count("mci play CursorMove2 notify"), 1);
  EXPECT_EQ(Count("mci play CursorMove3 notify"), 1);
  // The fourth asked every alias for its status and played nothing.
  EXPECT_EQ(Count("mci status CursorMove3 mode"), 2);
  // Once the first copy has ended (300 ms), it is free again.
  Wait(150);
  gm().PlaySoundOverlapped("CursorMove");
  EXPECT_EQ(audio().PlayCount("CursorMove"), 2);
  EXPECT_EQ(audio().PlayCount("CursorMove2"), 1);
}

TEST_F(SoundEffectsTest, OverlappedSoundsUseTheMusicVolume) {
  SetVolumes(0, 4);
  gm().PlaySoundOverlapped("CursorMove");
  gm().PlaySound("CursorEnter");
  EXPECT_EQ(audio().Volume("CursorMove"), 0);
  EXPECT_EQ(audio().Volume("CursorEnter"), 1000);
  EXPECT_EQ(Count("mci setaudio CursorMove volume to 0"), 1);
  EXPECT_EQ(Count("mci setaudio CursorEnter volume to 1000"), 1);
}

TEST_F(SoundEffectsTest, VolumeLevelsAreReadAtEachPlay) {
  struct Case {
    int setting, volume;
  } cases[] = {{0, 0}, {1, 200}, {2, 400}, {3, 700}, {4, 1000}, {7, 1000}, {9, 1000}, {-1, 1000}};
  for (const Case& c : cases) {
    SetVolumes(3, c.setting);
    gm().PlaySound("Beep");
    EXPECT_EQ(audio().Volume("Beep"), c.volume) << "setting " << c.setting;
    SetVolumes(c.setting, 3);
    Wait(400);  // the cursor copies have ended
    gm().PlaySoundOverlapped("CursorMove");
    EXPECT_EQ(audio().Volume("CursorMove"), c.volume) << "music setting " << c.setting;
  }
  EXPECT_EQ(Count("mci setaudio Beep volume to 1000"), 4);
}

TEST_F(SoundEffectsTest, PlaySoundRestartsAPlayingSoundFromTheStart) {
  gm().PlaySound("Beep");  // 1000 ms
  Wait(600);
  ASSERT_EQ(gm().Sounds().Status("Beep"), 1);
  gm().PlaySound("Beep");
  EXPECT_EQ(audio().PlayCount("Beep"), 2);
  Wait(600);  // 1200 ms after the first play: only a restarted sound still plays
  EXPECT_EQ(gm().Sounds().Status("Beep"), 1);
  Wait(500);
  EXPECT_EQ(gm().Sounds().Status("Beep"), 0);
  EXPECT_EQ(Count("mci play Beep from 0 notify"), 2);
}

TEST_F(SoundEffectsTest, RestartSoundSeeksThenPlays) {
  gm().RestartSound("ItemOn");  // 400 ms
  Wait(300);
  gm().RestartSound("ItemOn");
  Wait(300);
  EXPECT_EQ(gm().Sounds().Status("ItemOn"), 1);
  EXPECT_EQ(audio().PlayCount("ItemOn"), 2);
  const std::vector<std::string>& l = app_->trace.lines;
  auto seek = std::find(l.begin(), l.end(), "mci seek ItemOn to start");
  ASSERT_NE(seek, l.end());
  EXPECT_EQ(*(seek + 1), "mci play ItemOn notify");
}

TEST_F(SoundEffectsTest, MissingFilesAreSilent) {
  // "Sale" has no file here: it was never opened, every command is still sent and nothing plays.
  gm().PlaySound("Sale");
  gm().RestartSound("Sale");
  EXPECT_FALSE(audio().IsOpen("Sale"));
  EXPECT_EQ(gm().Sounds().Status("Sale"), -1);
  EXPECT_EQ(Count("mci play Sale from 0 notify"), 1);
  CSoundChannels scene;
  scene.Close("BGM");
  scene.Open("DATA/Sound/none.wav", "BGM");
  scene.Play("BGM", 0);
  EXPECT_EQ(scene.Status("BGM"), -1);
  EXPECT_EQ(Count("mci open DATA/Sound/none.wav alias BGM type mpegvideo "), 1);
}

}  // namespace
