/*
 * Checks the settings file and the manager's copy of its 37 values, from defaults through refresh
 * to write-back. Each test runs in a scratch directory, so the relative path DATA/SAVE/Setting.sav
 * starts out missing unless the test writes it. RefreshSettings reads the file into the copy and
 * completes the file; WriteSettings stores later changes.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "game/GameManager.h"
#include "save/ConfigData.h"
#include "support/SettingsText.h"

using save_test::ReadFile;
using save_test::WriteFile;
using testing_support::SettingsText;

namespace {

class ConfigTest : public save_test::InScratchDir {};


}  // namespace

TEST_F(ConfigTest, DefaultsAreBothVolumesAtThreeAndEverythingElseZero) {
  CConfigData config(CConfigData::kFileName);
  EXPECT_EQ(config.MusicVolume(), 3);
  EXPECT_EQ(config.SoundVolume(), 3);
  for (int i = 2; i < 37; ++i) EXPECT_EQ(config.values[i], 0) << i;
  EXPECT_FALSE(std::filesystem::exists(CConfigData::kFileName));  // reading creates nothing
}

TEST_F(ConfigTest, RefreshOnAMissingFileCreatesItWithTheDefaultsInKeyOrder) {
  testing_support::HeadlessApp app;
  ASSERT_TRUE(app.ok);
  // Lines recorded before this point are dropped, so the comparison below proves that the refresh
  // writes the file once and not once per key.
  trace_.lines.clear();
  services::Install(app.hp.GetBackends(&trace_));
  app.gm().RefreshSettings();
  int32_t expected[37] = {3, 3};
  EXPECT_EQ(ReadFile("DATA/SAVE/Setting.sav"), SettingsText(expected));
  EXPECT_EQ(trace_.lines, std::vector<std::string>{"write DATA/SAVE/Setting.sav"});

  // The title music is then marked as heard and written back.
  app.gm().MarkMusicHeard(0);
  app.gm().WriteSettings();
  // Index 18 is the heard flag of music 0.
  expected[18] = 1;
  EXPECT_EQ(ReadFile("DATA/SAVE/Setting.sav"), SettingsText(expected));
}

TEST_F(ConfigTest, RefreshCompletesAPartialFileAndTakesItsValues) {
  std::filesystem::create_directories("DATA/SAVE");
  // The file mixes cases and holds an unknown section: [AB] must still be found as the sound
  // volume, and [aa] is left out so that its default has to be filled in.
  WriteFile("DATA/SAVE/Setting.sav", "[AB]\n=-1\n[ca13]\n=1\n[da]\n=2\n[mine]\n=x\n");
  testing_support::HeadlessApp app;
  ASSERT_TRUE(app.ok);
  // Puts a wrong value in the copy, so the 3 expected below can only come from the refresh.
  app.gm().Settings()[0] = 0;
  app.gm().RefreshSettings();
  int32_t got[37];
  app.gm().GetSettings(got);
  EXPECT_EQ(got[setting::MusicVolume], 3);  // missing: the default
  EXPECT_EQ(got[setting::SoundVolume], -1);
  EXPECT_EQ(got[setting::MusicHeard + 13], 1);
  EXPECT_EQ(got[setting::ClearLevel], 2);
  const std::string text = ReadFile("DATA/SAVE/Setting.sav");
  // Existing sections stay where they were, the unknown one included; missing keys follow in key order.
  const std::string kept = "[AB]\r\n=-1\r\n[ca13]\r\n=1\r\n[da]\r\n=2\r\n[mine]\r\n=x\r\n";
  // [ab] is not added again, because [AB] already stands for it.
  const std::string added = "[aa]\r\n=3\r\n[ba0]\r\n=0\r\n";
  EXPECT_EQ(text.substr(0, kept.size() + added.size()), kept + added);
  CConfigData again(CConfigData::kFileName);
  for (int i = 0; i < 37; ++i) EXPECT_EQ(again.values[i], got[i]) << i;
}

TEST_F(ConfigTest, SettingsOperations) {
  testing_support::HeadlessApp app;
  ASSERT_TRUE(app.ok);
  CGameManager& gm = app.gm();
  int32_t values[37];
  // Each entry gets its own value, so a write to the wrong index shows up.
  for (int i = 0; i < 37; ++i) values[i] = 100 + i;
  gm.SetSettings(values);
  gm.SetSetting(1, 4);
  gm.SetSetting(37, 9);  // outside the copy: nothing
  gm.SetSetting(-1, 9);
  gm.MarkPictureSeen(15);
  // Picture 16 would fall on index 2 + 16 = 18, the first music flag, which must keep its 118.
  gm.MarkPictureSeen(16);  // not a picture
  gm.MarkMusicHeard(17);
  gm.MarkMusicHeard(-1);
  int32_t got[37];
  gm.GetSettings(got);
  EXPECT_EQ(got[0], 100);
  EXPECT_EQ(got[1], 4);
  EXPECT_EQ(got[2 + 15], 1);
  EXPECT_EQ(got[18], 118);  // MusicHeard[0] untouched by the out-of-range picture
  EXPECT_EQ(got[18 + 17], 1);
  EXPECT_EQ(gm.Slot(slot::SettingsBase + 37), 0);
  EXPECT_EQ(gm.Slot(slot::SettingsBase - 1), app.gm().Slot(slot::NewDay));

  // The clear level only goes up: from 1, raising to 0 changes nothing, raising to 2 gives 2, and
  // raising to 1 afterwards leaves 2.
  values[36] = 1;
  gm.SetSettings(values);
  gm.RaiseClearLevel(0);
  gm.GetSettings(got);
  EXPECT_EQ(got[36], 1);
  gm.RaiseClearLevel(2);
  gm.GetSettings(got);
  EXPECT_EQ(got[36], 2);
  gm.RaiseClearLevel(1);
  gm.GetSettings(got);
  EXPECT_EQ(got[36], 2);
}

TEST_F(ConfigTest, VolumeLevelsGiveTheirPlaybackVolumes) {
  std::filesystem::create_directories("DATA/SAVE");
  // Level 9 is above the top level 4 and must play at the same volume, 1000.
  WriteFile("DATA/SAVE/Setting.sav", "[aa]\n=9\n[ab]\n=4\n");
  testing_support::HeadlessApp app;
  ASSERT_TRUE(app.ok);
  app.gm().RefreshSettings();
  EXPECT_EQ(CSoundChannels::VolumeForSetting(app.gm().VolumeSetting(0)), 1000);
  EXPECT_EQ(CSoundChannels::VolumeForSetting(app.gm().VolumeSetting(1)), 1000);
}
