// The sale day through the headless runner: closing the shop from preparation, a whole night slot from
// preparation to the day change, and the tutorial day's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {




constexpr int kStock = 0, kShelfItem = 413, kShelfPlaced = 497, kSaleSpeed = 648;

}  // namespace

TEST(SaleDayScenario, CloseFromPreparationLeavesTheTimeSlotUnused) {
  const fs::path dir = ScratchDir("saleday_close");
  const fs::path game = PrivateGameDir(dir);
  WriteFile(dir / "s.ini", StateFile({{kTimeOfDay, 1}, {kDayCount, 4}}));
  // Virtual button 8 (S) opens close-and-leave once the fade-in is over; its two entries slide in, down
  // highlights "yes", confirm leaves with "StoreClose" and a fade-out of 51 frames.
  WriteFile(dir / "in.txt", "70 press S\n100 press Down\n104 press Z\n");
  ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") +
                           " --scene 5,0 --input " + Quoted(dir / "in.txt") + " --frames 250 --trace " +
                           Quoted(dir / "t") + " --dump-state " + Quoted(dir / "d"),
                       dir)
                .status,
            0);
  EXPECT_EQ(FramesOf(dir / "t", "scene 5 0x00000000"), std::vector<int>{1});
  EXPECT_EQ(FramesOf(dir / "t", "mci open DATA/Sound/Spring.wav alias BGM type mpegvideo "),
            std::vector<int>{1});
  const std::vector<int> close = FramesOf(dir / "t", "mci play StoreClose notify");
  ASSERT_EQ(close.size(), 1u);
  const std::vector<int> town = FramesOf(dir / "t", "scene 3 0x00000000");
  ASSERT_EQ(town.size(), 1u);
  EXPECT_EQ(town[0] - close[0], 53);  // 51 frames of fading from 0 past 250, then the switch
  EXPECT_EQ(DumpSlot(dir / "d", kTimeOfDay), 1);
  EXPECT_EQ(DumpSlot(dir / "d", kDayCount), 4);
}

TEST(SaleDayScenario, NightSlotRunsToTheDayChange) {
  const fs::path dir = ScratchDir("saleday_night");
  const fs::path game = PrivateGameDir(dir);
  // One item on place 9 (centre table), speed 10: the open phase's 5400 ticks take 540 frames.
  WriteFile(dir / "s.ini", StateFile({{kTimeOfDay, 2},
                                      {kDayCount, 5},
                                      {kShelfItem + 9, 130},
                                      {kShelfPlaced + 9, 3},
                                      {kStock + 130, 3},
                                      {kSaleSpeed, 2}}));
  // Walk right along row 7 to the wall, then down to the open-shop spot (24, 10); confirm opens the shop
  // menu, down highlights "open", confirm opens. From frame 1300 confirm skips the results and leaves.
  std::string input =
      "60 key Right down\n130 key Right up\n131 key Down down\n160 key Down up\n170 press Z\n"
      "220 press Down\n225 press Z\n";
  for (int f = 1300; f <= 2000; f += 15) input += std::to_string(f) + " press Z\n";
  WriteFile(dir / "in.txt", input);
  ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") +
                           " --scene 5,0 --input " + Quoted(dir / "in.txt") + " --frames 2100 --trace " +
                           Quoted(dir / "t") + " --dump-state " + Quoted(dir / "d"),
                       dir)
                .status,
            0);
  const std::vector<int> enter = FramesOf(dir / "t", "mci play CursorEnter from 0 notify");
  ASSERT_EQ(enter.size(), 2u);  // the shop menu, then "open"
  const std::vector<int> open = FramesOf(dir / "t", "mci open DATA/Sound/Open.wav alias BGM type mpegvideo ");
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0] - enter[1], 52);  // the fade to black, then the open phase
  const std::vector<int> timeUp = FramesOf(dir / "t", "mci play TimeUp notify");
  ASSERT_EQ(timeUp.size(), 1u);
  // Fade-in 51 frames, the opening sign's slide 52, fade-in 26, turn 60, and 118 frames of fading until the
  // shop opens. The frame it opens counts one tick (the speed applies from the next frame), then 540 frames
  // of 10 ticks pass 5399.
  EXPECT_EQ(timeUp[0] - open[0], 50 + 52 + 26 + 60 + 118 + 540);
  const std::vector<int> town = FramesOf(dir / "t", "scene 3 0x00000001");
  ASSERT_EQ(town.size(), 1u);
  EXPECT_GT(town[0], timeUp[0] + 24 + 75 + 125);  // the sign drops, turns and fades before the results
  EXPECT_TRUE(FramesOf(dir / "t", "scene 5 0x00000000").size() == 1);
  EXPECT_EQ(DumpSlot(dir / "d", kTimeOfDay), 0);
  EXPECT_EQ(DumpSlot(dir / "d", kDayCount), 6);
  EXPECT_EQ(DumpSlot(dir / "d", kShelfItem + 9), 130);  // the display stays for the next sale day
}

TEST(SaleDayScenario, TutorialDayStartsWithTwoUnitsOfTheFirstFood) {
  const fs::path dir = ScratchDir("saleday_tutorial");
  const fs::path game = PrivateGameDir(dir);
  ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --scene 5,0x1 --frames 120 --trace " +
                           Quoted(dir / "t") + " --dump-state " + Quoted(dir / "d"),
                       dir)
                .status,
            0);
  EXPECT_EQ(FramesOf(dir / "t", "scene 5 0x00000001"), std::vector<int>{1});
  EXPECT_EQ(DumpSlot(dir / "d", kStock + 0), 2);
  // The tutorial's first script opens without a reader failure.
  EXPECT_EQ(ReadFile(dir / "t").find("ﾃｷｽﾄﾃﾞｰﾀのｵｰﾌﾟﾝ失敗"), std::string::npos);
}
