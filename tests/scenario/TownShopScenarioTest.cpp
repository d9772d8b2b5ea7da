// The wholesaler driven through the headless runner: a purchase with the ten-more key, then leaving for the
// town map, which costs one part of the day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {




constexpr int kStock0 = 0, kMarketEvent = 647, kObtainedFood0 = 1113 + 58;

}  // namespace

TEST(TownShopScenario, BuyElevenOfTheFirstFoodThenLeaveForTheMap) {
  const fs::path dir = ScratchDir("town_shop_buy");
  const fs::path game = PrivateGameDir(dir);
  WriteFile(dir / "s.ini", StateFile({{kMoney, 1000},
                                      {kDayCount, 5},
                                      {kTimeOfDay, 0},
                                      {kStock0, 0},
                                      {kShopLevel, 0},
                                      {kMarketEvent, 0}}));
  // First row (food at 80), the quantity box, ten more (limited to 11 by neither money nor stock), buy;
  // then the leave question, Yes, confirm.
  WriteFile(dir / "in.txt",
            "60 press Down\n70 press Return\n100 press Right\n110 press Return\n"
            "140 press X\n150 press Left\n160 press Return\n");
  ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") +
                           " --input " + Quoted(dir / "in.txt") + " --scene 4,0 --frames 260 --trace " +
                           Quoted(dir / "t") + " --dump-state " + Quoted(dir / "d"),
                       dir)
                .status,
            0);
  const std::vector<int> sale = FramesOf(dir / "t", "mci play Sale from 0 notify");
  ASSERT_EQ(sale.size(), 1u);
  EXPECT_GT(sale[0], 110);
  EXPECT_LT(sale[0], 116);
  EXPECT_TRUE(FramesOf(dir / "t", "mci play Beep from 0 notify").empty());
  EXPECT_EQ(DumpSlot(dir / "d", kMoney), 1000 - 11 * 80);
  EXPECT_EQ(DumpSlot(dir / "d", kStock0), 11);
  EXPECT_EQ(DumpSlot(dir / "d", kObtainedFood0), 1);
  // The fade-out takes 52 frames after Yes; then the map, one part of the day later.
  const std::vector<int> map = FramesOf(dir / "t", "scene 3 0x00000000");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_GT(map[0], 160 + 50);
  EXPECT_LT(map[0], 160 + 60);
  EXPECT_EQ(DumpSlot(dir / "d", kTimeOfDay), 1);
  EXPECT_EQ(DumpSlot(dir / "d", kDayCount), 5);
}
