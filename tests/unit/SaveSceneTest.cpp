/*
 * Drives the save and load screen, scene 7, with simulated keys, pointer moves and clicks, then
 * checks its state, the save files on disk and the scene change it asks for. A test starts the
 * scene with an argument that selects loading or saving and the place it was opened from, and most
 * then run frames until phase 2, where input is tried. Confirming a load or leaving drops the
 * phase to 0, and some frames later the game manager holds the request for the next scene. Tests
 * that go through several arguments rebuild the fixture between them, so files and counters start
 * afresh.
 */
#include <gtest/gtest.h>

#include "save/SaveBlock.h"
#include "scenes/SaveScene.h"
#include "unit/FrontEndFixture.h"

using front_end_test::FrontEndTest;
using testing_support::Lines;
using testing_support::ReadFile;
namespace key = platform::key;

namespace {

// The low byte is 0 to load and 1 to save; 0x100 marks a screen opened from the map, which decides
// where leaving leads.
constexpr int32_t kLoadFromTitle = 0x000, kSaveFromMap = 0x101, kLoadFromMap = 0x100;

class SaveSceneTest : public FrontEndTest {
 protected:
  // Looked up on each call, so a test that rebuilds the fixture midway reads the new scene and not
  // the destroyed one.
  const SaveSceneState& S() { return SceneAs<CSaveScene>()->State(); }
  // Has to return void, because a failing ASSERT_TRUE leaves through a plain return.
  void StartRunning(int32_t argument) {
    Start(7, argument);
    ASSERT_TRUE(RunUntil([&] { return S().phase == 2; }, 100));
  }
  // One key for one poll, then enough frames for the scene's wait of 10 to run out.
  void Key(int scancode) {
    Press(scancode);
    Run(13);
  }
};

TEST_F(SaveSceneTest, WithoutSaveFilesSixEmptySlotsAreCreatedAndEverySlotBeeps) {
  StartRunning(kLoadFromTitle);
  for (const char* file : {"save1", "save2", "save3", "save4", "save5", "autosave"}) {
    const auto lines = Lines(ReadFile(dir_ / "DATA" / "SAVE" / (std::string(file) + ".sav")));
    // Day -1 under [aa] marks an empty slot, and it comes back as slotDay -1 below.
    const std::vector<std::string> expected = {"[Ver]", "=1", "[aa]",  "=-1", "[ac]", "=0",
                                               "[ca0]", "=0", "[ca1]", "=0",  "[cf]", "=0"};
    EXPECT_EQ(lines, expected) << file;
  }
  for (int i = 0; i < 6; ++i) EXPECT_EQ(S().slotDay[i], -1);
  // Nothing is selected at first (-1), so the first Down lands on row 0 and the selection equals
  // the loop index.
  for (int row = 0; row < 5; ++row) {
    Key(key::Down);
    ASSERT_EQ(S().selected, row);
    Key(key::Z);
    EXPECT_FALSE(S().confirmOpen) << row;
    // The count runs on over the whole test: 1 to 5 for the rows, then 6 with the autosave slot.
    EXPECT_EQ(Count(kBeep), row + 1);
  }
  Key(key::Left);  // the autosave slot
  // The autosave slot is selection 6, since 5 is the back button.
  ASSERT_EQ(S().selected, 6);
  Key(key::Z);
  EXPECT_FALSE(S().confirmOpen);
  EXPECT_EQ(Count(kBeep), 6);
}

TEST_F(SaveSceneTest, SavingIntoSlotTwoStaysAndShowsTheNewSummaryAtOnce) {
  Start(7, kSaveFromMap);
  gm().Slot(slot::DayCount) = 12;
  gm().Slot(slot::TimeOfDay) = 1;
  gm().Slot(slot::PlayHours) = 3;
  gm().Slot(slot::PlayMinutes) = 7;
  // A negative value shows that the sign survives the trip through the file, checked as [cf]
  // further down.
  gm().Slot(slot::Difficulty) = -1;
  RunUntil([&] { return S().phase == 2; }, 100);
  // The values above belong to the running game; the slot stays empty until the save is confirmed.
  EXPECT_EQ(S().slotDay[1], -1);
  Pointer(600, 220);  // row 1
  Run(2);
  ASSERT_EQ(S().selected, 1);
  Click(0);
  Run(3);
  ASSERT_TRUE(S().confirmOpen);
  Run(12);
  Pointer(440, 400);  // yes
  Run(2);
  ASSERT_EQ(S().confirmChoice, 0);
  Click(0);
  Run(3);
  EXPECT_FALSE(S().confirmOpen);
  EXPECT_EQ(S().phase, 2);
  EXPECT_EQ(S().slotDay[1], 12);
  EXPECT_EQ(S().slotTime[1], 1);
  EXPECT_EQ(S().slotHours[1], 3);
  EXPECT_EQ(S().slotMinutes[1], 7);
  EXPECT_EQ(S().slotDifficulty[1], -1);
  EXPECT_EQ(Count("write DATA/SAVE/save2.sav"), 2);  // the summary pass, then the save
  const auto lines = Lines(ReadFile(dir_ / "DATA" / "SAVE" / "save2.sav"));
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
            (std::vector<std::string>{"[Ver]", "=1", "[aa]", "=12", "[ac]", "=1"}));
  EXPECT_EQ(FileValue("DATA/SAVE/save2.sav", "cf"), -1);
  // Back leaves to the town map once the wait after saving has run out.
  Run(10);
  Key(key::X);
  ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 100));
  EXPECT_EQ(gm().RequestedId(), 3);
}

TEST_F(SaveSceneTest, LoadingContinuesOnTheTownMapWhateverTheOrigin) {
  for (int32_t argument : {kLoadFromTitle, kLoadFromMap}) {
    SCOPED_TRACE(argument);
    // gtest sets the fixture up once per test, so each argument needs its own rebuild.
    TearDown();
    SetUp();
    Start(7, argument);
    gm().StartNewGame();
    gm().Slot(slot::DayCount) = 20;
    gm().Slot(slot::Money) = 555;
    gm().SetNewDay(1);
    // Written before phase 2 is reached, so the slot summaries already show day 20 for the third
    // row.
    gm().SaveGameToFile("DATA/SAVE/save3.sav");
    // Changed after the save, so 555 can only come back from the file.
    gm().Slot(slot::Money) = 1;
    RunUntil([&] { return S().phase == 2; }, 100);
    ASSERT_EQ(S().slotDay[2], 20);
    for (int i = 0; i < 3; ++i) Key(key::Down);
    ASSERT_EQ(S().selected, 2);
    Key(key::Z);
    ASSERT_TRUE(S().confirmOpen);
    // The box opens on yes (0), so a second Z confirms without moving the choice.
    EXPECT_EQ(S().confirmChoice, 0);
    Key(key::Z);
    EXPECT_EQ(S().phase, 0);
    EXPECT_EQ(gm().Slot(slot::Money), 555);
    EXPECT_EQ(gm().Slot(slot::NewDay) & 0xFF, 0);
    ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 100));
    // Scene 3 is requested even when the screen was opened from the title, where leaving without a
    // load goes to 1.
    EXPECT_EQ(gm().RequestedId(), 3);
    EXPECT_EQ(gm().RequestedArgument(), 0);
  }
}

TEST_F(SaveSceneTest, TheAutosaveSlotOnlyExistsWhenLoading) {
  StartRunning(kSaveFromMap);
  Pointer(100, 200);
  Run(2);
  // In save mode neither the pointer over the autosave area nor Left selects anything.
  EXPECT_EQ(S().selected, -1);
  Key(key::Left);
  EXPECT_EQ(S().selected, -1);
  TearDown();
  SetUp();
  StartRunning(kLoadFromTitle);
  Pointer(100, 200);
  Run(2);
  EXPECT_EQ(S().selected, 6);
  Key(key::Right);
  EXPECT_EQ(S().selected, 0);
  Key(key::Left);
  EXPECT_EQ(S().selected, 6);
  Key(key::Left);  // already there
  EXPECT_EQ(S().selected, 6);
}

TEST_F(SaveSceneTest, HoldingDownMovesOneRowEveryElevenFramesAndWrapsPastTheBackButton) {
  StartRunning(kLoadFromTitle);
  Hold(key::Down);
  std::vector<std::pair<int64_t, int>> changes;
  int last = S().selected;
  Run(80, [&](int64_t f) {
    // Updating last inside the call records one entry per change, not one per frame.
    if (S().selected != last) changes.emplace_back(f, last = S().selected);
  });
  // Seven changes span 6 x 11 = 66 frames, which leaves 14 of the 80 for the first one to appear.
  ASSERT_GE(changes.size(), 7u);
  // After the back button (5) the selection wraps to row 0; Down does not pass through the
  // autosave slot (6).
  const int expected[7] = {0, 1, 2, 3, 4, 5, 0};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(changes[i].second, expected[i]) << i;
    if (i > 0) {
      EXPECT_EQ(changes[i].first - changes[i - 1].first, 11) << i;
    }
  }
}

TEST_F(SaveSceneTest, LeavingWithoutLoadingReturnsToWhereTheScreenWasOpened) {
  struct Case {
    int32_t argument;
    bool byBackButton;
    int scene;
  } cases[] = {{kLoadFromTitle, true, 1},
               {kLoadFromTitle, false, 1},
               {kLoadFromMap, true, 3},
               {kSaveFromMap, false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    TearDown();
    SetUp();
    StartRunning(c.argument);
    if (c.byBackButton) {
      Pointer(900, 700);
      Run(2);
      ASSERT_EQ(S().selected, 5);
      Click(0);
    } else {
      // The second mouse button cancels wherever the pointer is, so no row has to be selected
      // first.
      Click(1);
    }
    Run(3);
    EXPECT_EQ(S().phase, 0);
    EXPECT_EQ(Count("mci play Cancel from 0 notify"), 1);
    ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 100));
    EXPECT_EQ(gm().RequestedId(), c.scene);
  }
}

TEST_F(SaveSceneTest, RowsSlideInFromTheRightThenFadeIn) {
  Start(7, kLoadFromTitle);
  Run(1);
  EXPECT_EQ(S().rowSlide[0], 994.0f);
  // Rows are staggered: 200 further right over four rows, or 50 per row if evenly spaced.
  EXPECT_EQ(S().rowSlide[4], 1194.0f);
  Run(34);
  EXPECT_EQ(S().rowSlide[0], 0.0f);
  EXPECT_EQ(S().rowAlpha[0], 0);
  Run(22);
  // 22 frames bring 220, an average of 10 a frame; the next one goes straight to 255 instead of
  // 230.
  EXPECT_EQ(S().rowAlpha[0], 220);
  Run(1);
  EXPECT_EQ(S().rowAlpha[0], 255);
  // An empty row shows its plate in the middle of the row.
  bool plate = false;
  for (const auto& d : app_->hp.render.LastPresented().sprites) {
    // The plate is recognised by its source rectangle, 320 wide; elements 12 and 13 of the matrix
    // hold its position, here (500, 42), where 160 is half that width.
    if (d.srcLeft == 640 && d.srcTop == 0 && d.srcRight == 960) {
      plate = plate || (d.transform.m[12] == 340.0f + 160.0f && d.transform.m[13] == 18.0f + 24.0f);
    }
  }
  EXPECT_TRUE(plate);
}

TEST_F(SaveSceneTest, ChapterPictureAndLabelFollowTheDay) {
  struct Case {
    // Day pairs such as 6 and 7 or 19 and 20 sit on both sides of a picture change. From day 78 to
    // 100 the picture stays at 6, while the label starts again from 0 at day 80.
    int day, picture, label;
  } cases[] = {{1, 0, 0},  {6, 0, 0},  {7, 1, 0},  {19, 1, 1}, {20, 2, 2}, {34, 3, 3},
               {48, 4, 4}, {66, 5, 6}, {78, 6, 7}, {80, 6, 0}, {99, 6, 1}, {100, 6, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(CSaveScene::ChapterPictureForDay(c.day), c.picture) << c.day;
    EXPECT_EQ(CSaveScene::DayLabelForDay(c.day), c.label) << c.day;
  }
}

}  // namespace
