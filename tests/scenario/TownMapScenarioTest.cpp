// The town map driven through the headless runner: a new day with the banner, the payment and the autosave,
// a calendar story, and a refusal at night.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {







}  // namespace

TEST(TownMapScenario, NewDayBannerPaymentAfterSixtyFramesAndOneAutosave) {
  const fs::path dir = ScratchDir("townmap_newday");
  const fs::path game = PrivateGameDir(dir);
  // Day 13 has just begun and the payment is due. Fade-in 51 frames, banner 185: the payment dialog has faded
  // in by frame 270; the confirm of frame 280 is seen two frames later and pays 59 frames after that.
  WriteFile(dir / "s.ini", StateFile({{kDayCount, 13}, {kMoney, 5000}, {kPaymentFlag, 1}, {kNewDay, 1}}));
  WriteFile(dir / "in.txt", "280 press Z\n420 press Z\n");
  const std::string common = "--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") +
                             " --scene 3,0x1 --input " + Quoted(dir / "in.txt") + " --trace " + Quoted(dir / "t");

  ASSERT_EQ(RunTembrow(common + " --frames 340 --dump-state " + Quoted(dir / "d1"), dir).status, 0);
  EXPECT_EQ(DumpSlot(dir / "d1", kMoney), 5000);
  ASSERT_EQ(RunTembrow(common + " --frames 341 --dump-state " + Quoted(dir / "d2"), dir).status, 0);
  EXPECT_EQ(DumpSlot(dir / "d2", kMoney), 4000);

  ASSERT_EQ(RunTembrow(common + " --frames 600 --dump-state " + Quoted(dir / "d3"), dir).status, 0);
  EXPECT_EQ(FramesOf(dir / "t", "scene 3 0x00000001"), std::vector<int>{1});
  const std::vector<int> saves = FramesOf(dir / "t", "write DATA/SAVE/autosave.sav");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_GT(saves[0], 420);  // only after the payment dialog closed
  EXPECT_EQ(DumpSlot(dir / "d3", kMoney), 4000);
  EXPECT_EQ(DumpSlot(dir / "d3", kPaymentFlag), 0);
  EXPECT_EQ(DumpSlot(dir / "d3", kNewDay), 0);
  ASSERT_TRUE(fs::exists(game / "DATA/SAVE/autosave.sav"));

  // Loading the autosave clears the new-day flag: the map opens without a second save.
  ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(game / "DATA/SAVE/autosave.sav") +
                           " --scene 3,0x1 --frames 400 --trace " + Quoted(dir / "t2") + " --dump-state " +
                           Quoted(dir / "d4"),
                       dir)
                .status,
            0);
  EXPECT_TRUE(FramesOf(dir / "t2", "write DATA/SAVE/autosave.sav").empty());
  EXPECT_EQ(DumpSlot(dir / "d4", kDayCount), 13);
  EXPECT_EQ(DumpSlot(dir / "d4", kMoney), 4000);
}

TEST(TownMapScenario, CalendarStoryIsRequestedOnItsDay) {
  const fs::path dir = ScratchDir("townmap_calendar");
  const fs::path game = PrivateGameDir(dir);
  WriteFile(dir / "s.ini", StateFile({{kDayCount, 7}, {kNewDay, 1}, {666 + 219, 1}}));
  ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") +
                           " --scene 3,0x1 --frames 3 --trace " + Quoted(dir / "t"),
                       dir)
                .status,
            0);
  EXPECT_EQ(FramesOf(dir / "t", "scene 8 0x00000001"), std::vector<int>{2});  // story 1 on day 7
  // The map itself starts no music (the story scene plays its own from frame 2 on).
  for (int f : FramesOf(dir / "t", "mci open DATA/Sound/Town.wav alias BGM type mpegvideo ")) EXPECT_GE(f, 2);
}

TEST(TownMapScenario, NightRefusesTheWholesalerWithABeep) {
  const fs::path dir = ScratchDir("townmap_night");
  const fs::path game = PrivateGameDir(dir);
  WriteFile(dir / "s.ini", StateFile({{kDayCount, 10}, {kTimeOfDay, 2}, {666 + 219, 1}}));
  // The wholesaler's building, then a click; later the tavern, which is open at night.
  WriteFile(dir / "in.txt", "60 mouse 348 568\n62 click left\n80 mouse 367 369\n82 click left\n");
  ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") + " --input " +
                           Quoted(dir / "in.txt") + " --scene 3,0x0 --frames 160 --trace " + Quoted(dir / "t"),
                       dir)
                .status,
            0);
  const std::vector<int> beeps = FramesOf(dir / "t", "mci play Beep from 0 notify");
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_GE(beeps[0], 62);
  EXPECT_LT(beeps[0], 70);
  EXPECT_TRUE(FramesOf(dir / "t", "scene 4 0x00000000").empty());
  // The tavern leads to the story scene with pool 3 after the fade-out.
  const std::vector<int> story = FramesOf(dir / "t", "scene 8 0x00000300");
  ASSERT_EQ(story.size(), 1u);
  // The night music of the map was opened once, when the map loaded.
  EXPECT_EQ(FramesOf(dir / "t", "mci open DATA/Sound/nighttown.wav alias BGM type mpegvideo ").front(), 1);
}
