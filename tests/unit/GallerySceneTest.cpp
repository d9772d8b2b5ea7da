/*
 * Plays the gallery scene through mouse clicks and key presses, and checks its state, the settings
 * file and the sound trace. Section 0 holds the pictures, 1 the music player, 2 the settings, 3 a
 * picture in full view and 4 the change of track. Unlocks come from Setting.sav, which therefore
 * has to be written before the game starts. Changes made in the scene are expected on disk at
 * once, the reader choices in a preferences file of their own.
 */
#include <gtest/gtest.h>

#include "scenes/GalleryScene.h"
#include "unit/FrontEndFixture.h"

using front_end_test::FrontEndTest;
namespace key = platform::key;

namespace {

constexpr const char* kSettings = "DATA/SAVE/Setting.sav";

class GalleryTest : public FrontEndTest {
 protected:
  const GalleryState& S() { return SceneAs<CGalleryScene>()->State(); }
  // With no settings given no file is written, so the scene begins from defaults. A failed ASSERT
  // in here returns from this helper only; the calling test carries on.
  void StartRunning(const std::vector<std::pair<std::string, int>>& settings = {}) {
    if (!settings.empty()) WriteSettingsFile(settings);
    Start(2);
    ASSERT_TRUE(RunUntil([&] { return S().phase == 2; }, 100));
  }
  // The pointer gets a frame of its own so that the item is under it before the button goes down.
  // The three frames after that are the poll, the frame that sees the button down and the frame
  // that takes the click.
  void ClickAt(int x, int y) {
    Pointer(x, y);
    Run(1);
    Click(0);
    Run(3);
  }
  void Key(int scancode) {
    Press(scancode);
    Run(8);
  }
};

TEST_F(GalleryTest, AFreshSettingsFileShowsNoPicturesAndOnlyTheTitleTrack) {
  StartRunning();
  EXPECT_EQ(S().picturesUnlocked, 0);
  EXPECT_EQ(S().tracksUnlocked, 1);
  EXPECT_EQ(S().trackUnlocked[0], 1);
  EXPECT_EQ(FileValue(kSettings, "ca0"), 1);
  EXPECT_EQ(S().section, 0);
}

TEST_F(GalleryTest, NearestUnlockedTrackWrapsBothWays) {
  int32_t unlocked[14] = {};
  unlocked[0] = unlocked[5] = 1;
  // The search steps from the given track and wraps at the ends: from 0 backwards it tries 13, 12
  // and so on down to 5.
  EXPECT_EQ(CGalleryScene::NearestUnlocked(unlocked, 0, -1), 5);
  EXPECT_EQ(CGalleryScene::NearestUnlocked(unlocked, 0, 1), 5);
  EXPECT_EQ(CGalleryScene::NearestUnlocked(unlocked, 5, 1), 0);
  unlocked[13] = 1;
  EXPECT_EQ(CGalleryScene::NearestUnlocked(unlocked, 0, -1), 13);
  int32_t only[14] = {1};
  // With nothing else unlocked the search comes round to the track it started from.
  EXPECT_EQ(CGalleryScene::NearestUnlocked(only, 0, 1), 0);
}

TEST_F(GalleryTest, PreviousFromTrackZeroSwitchesToTrackFiveWithTheDiscAnimation) {
  StartRunning({{"ca5", 1}});
  ClickAt(90, 130);  // the music item
  ASSERT_EQ(S().section, 1);
  ClickAt(620, 210);  // previous
  ASSERT_EQ(S().section, 4);
  EXPECT_EQ(S().newTrack, 5);
  EXPECT_EQ(S().switching, 1);
  EXPECT_EQ(Count("mci stop BGM"), 1);
  int frames = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The predicate runs once after each frame, so this counts the frames of the whole switch.
        ++frames;
        return S().section == 1;
      },
      100));
  EXPECT_EQ(frames, 44);  // 22 frames out, 22 back in
  EXPECT_EQ(S().currentTrack, 5);
  EXPECT_EQ(S().discOffset, 0);
  EXPECT_EQ(Count("mci open DATA/Sound/Open2.wav alias BGM type mpegvideo "), 1);
}

TEST_F(GalleryTest, LockedPicturesAndTracksDoNothingUnlockedOnesOpen) {
  StartRunning({{"ba2", 1}});
  ClickAt(250, 150);  // position 0, locked
  EXPECT_EQ(S().section, 0);
  EXPECT_EQ(S().item, 0);
  // Positions run down the columns, four rows to each: position 2 is column 0, row 2, and position
  // 9 is 2 x 4 + 1.
  ClickAt(250, 450);  // position 2 (column 0, row 2)
  ASSERT_EQ(S().section, 3);
  // The full view closes on the cancel key without leaving the gallery.
  Key(key::X);
  EXPECT_EQ(S().section, 0);
  EXPECT_EQ(S().phase, 2);

  ClickAt(90, 130);
  ASSERT_EQ(S().section, 1);
  ClickAt(300, 130 + 32 * 3 + 10);  // track 3, locked
  EXPECT_EQ(S().section, 1);
  // A locked track still takes the highlight; only the confirmation is ignored.
  EXPECT_EQ(S().item, 3);
  ClickAt(300, 140);  // track 0 is already playing
  EXPECT_EQ(S().section, 1);
}

TEST_F(GalleryTest, AVolumeClickIsInTheFileAndOnTheMusicAtOnce) {
  StartRunning();
  ClickAt(90, 180);  // settings
  ASSERT_EQ(S().section, 2);
  Pointer(300, 300);  // music row, level 0
  Run(1);
  Click(0);
  // Stops one frame short of the click: the button has been polled and seen down, but the volume
  // must still be the default 3.
  Run(2);
  EXPECT_EQ(FileValue(kSettings, "aa"), 3);
  Run(1);  // the frame that takes the click
  EXPECT_EQ(FileValue(kSettings, "aa"), 0);
  EXPECT_EQ(app_->hp.audio.Volume("BGM"), 0);
  EXPECT_EQ(Count("mci setaudio BGM volume to 0"), 1);
  ClickAt(850, 590);  // effects row, level 4
  EXPECT_EQ(FileValue(kSettings, "ab"), 4);
  EXPECT_GE(Count("mci setaudio CursorEnter volume to 1000"), 1);
}

TEST_F(GalleryTest, KeysWalkTheSideMenuAndThePlayer) {
  StartRunning();
  Key(key::Down);  // nothing highlighted yet: the first item
  EXPECT_EQ(S().menuItem, 0);
  Run(10);
  Key(key::Down);
  EXPECT_EQ(S().menuItem, 1);
  Key(key::Z);
  ASSERT_EQ(S().section, 1);
  Key(key::Right);  // into the section, on track 0
  EXPECT_EQ(S().item, 0);
  EXPECT_EQ(S().menuItem, -1);
  Key(key::Right);
  EXPECT_EQ(S().item, CGalleryScene::kStop);
  Key(key::Z);
  EXPECT_EQ(S().stopped, 1);
  Key(key::Right);
  Key(key::Right);
  EXPECT_EQ(S().item, CGalleryScene::kPlayPause);
  Key(key::Z);
  EXPECT_EQ(S().stopped, 0);
  // Play after a stop restarts the track from the beginning, unlike the pause that the next
  // confirm makes.
  EXPECT_EQ(Count("mci play BGM from 0 notify"), 1);
  Key(key::Z);
  EXPECT_EQ(S().paused, 1);
  // Goes back over the button between the two tested ones, then stop, then onto the track list,
  // mirroring the three steps to the right.
  Key(key::Left);
  Key(key::Left);
  Key(key::Left);
  EXPECT_EQ(S().item, 0);
  Key(key::Left);  // back to the side menu, on the music item
  EXPECT_EQ(S().item, -1);
  EXPECT_EQ(S().menuItem, 1);
}

TEST_F(GalleryTest, CancelLeavesFromTheMenuButOnlyEndsEditingAVolume) {
  StartRunning();
  ClickAt(90, 180);  // settings
  Key(key::Right);   // focus on the music row
  ASSERT_EQ(S().item, 0);
  Key(key::Z);
  ASSERT_EQ(S().editing, 1);
  Key(key::Left);
  // The default 3 goes down to 2 and is on disk while the row is still being edited, so the cancel
  // that follows ends the editing but does not restore the old value.
  EXPECT_EQ(FileValue(kSettings, "aa"), 2);
  Key(key::X);
  EXPECT_EQ(S().editing, 0);
  EXPECT_EQ(S().phase, 2);
  Key(key::Left);  // not editing: back to the side menu
  EXPECT_EQ(S().menuItem, 2);
  Key(key::X);
  EXPECT_EQ(S().phase, 0);
  ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 100));
  EXPECT_EQ(gm().RequestedId(), 1);
}

TEST_F(GalleryTest, ThumbnailsShowTheirCellOrTheLockedCover) {
  StartRunning({{"ba9", 1}});
  int covers = 0;
  bool nine = false;
  for (const auto& d : app_->hp.render.LastPresented().sprites) {
    // Thumbnail cells are 192 x 144, and the cover lies in the column after the four picture
    // columns, at 4 x 192 = 768. One of sixteen pictures is unlocked, which leaves 15 covers.
    if (d.srcLeft == 768 && d.srcTop == 0 && d.srcRight == 960) ++covers;
    // Position 9: column 2, row 1.
    if (d.srcLeft == 384 && d.srcTop == 144 && d.srcRight == 576) {
      nine = d.transform.m[12] == 601.0f && d.transform.m[13] == 245.0f;
    }
  }
  EXPECT_EQ(covers, 15);
  EXPECT_TRUE(nine);
}

}  // namespace

TEST_F(GalleryTest, ReaderRowsKeepTheirChoiceInThePreferencesNotInTheSettings) {
  StartRunning();
  // Gives the preferences a path under the test's own directory, so the choices made below are
  // saved there.
  CGameManager::Instance()->SetPreferences(CPreferences{}, "cfg/tembrow/tembrow.ini");
  ClickAt(90, 180);  // settings
  ASSERT_EQ(S().section, 2);
  const std::string settingsBefore = testing_support::ReadFile(kSettings);
  // Choices are 130 pixels wide from x = 400, so x = 670 falls in the third.
  ClickAt(400 + 130 * 2 + 10, 660);  // text speed: fast
  // A reference to the live preferences: the later checks see each change without fetching them
  // again.
  CPreferences& p = CGameManager::Instance()->Preferences();
  EXPECT_EQ(p.storyTextSpeed, CPreferences::kTextFast);
  ClickAt(400 + 130 + 10, 700);  // auto-advance: on
  EXPECT_TRUE(p.storyAutoAdvance);
  // Keys: down from the auto row to the skip row, confirm to edit, left to "read pages only".
  Key(key::Down);
  EXPECT_EQ(S().item, 4);
  Key(key::Z);
  Key(key::Left);
  EXPECT_EQ(p.storySkip, CPreferences::kSkipRead);
  Key(key::Left);
  EXPECT_EQ(p.storySkip, CPreferences::kSkipRead) << "no choice left of the first";

  CPreferences back;
  // Loading into a fresh object proves that the choices are already in the file, not just in
  // memory.
  EXPECT_TRUE(back.Load("cfg/tembrow/tembrow.ini"));
  EXPECT_EQ(back, p);
  EXPECT_EQ(testing_support::ReadFile(kSettings), settingsBefore) << "Setting.sav never holds them";
}
