// The guild driven through the headless runner: the shop level bought with guild points, back to the menu,
// and leaving for the town map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {




constexpr int kGuildPoints = 580;

}  // namespace

TEST(TownGuildScenario, BuyTheShopLevelThenLeave) {
  const fs::path dir = ScratchDir("town_guild_buy");
  const fs::path game = PrivateGameDir(dir);
  WriteFile(dir / "s.ini",
            StateFile({{kGuildPoints, 1600}, {kShopLevel, 0}, {kDayCount, 8}, {kTimeOfDay, 1}}));
  // Customisation icon, open it; item 0, item 4, item 6 (the shop level); ask, pay; back to the menu; the
  // leave question, Yes, confirm.
  WriteFile(
      dir / "in.txt",
      "60 press Left\n70 press Return\n80 press Down\n90 press Down\n100 press Right\n110 press Return\n"
      "120 press Return\n130 press X\n140 press X\n150 press Left\n160 press Return\n");
  ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") +
                           " --input " + Quoted(dir / "in.txt") + " --scene 6,0 --frames 260 --trace " +
                           Quoted(dir / "t") + " --dump-state " + Quoted(dir / "d"),
                       dir)
                .status,
            0);
  // The settings file is refreshed on load and written again for the guild's music track.
  const std::vector<int> writes = FramesOf(dir / "t", "write DATA/SAVE/Setting.sav");
  EXPECT_EQ(std::count(writes.begin(), writes.end(), 1), 2);
  EXPECT_EQ(DumpSlot(dir / "d", kGuildPoints), 100);
  EXPECT_EQ(DumpSlot(dir / "d", kShopLevel), 1);
  EXPECT_EQ(FramesOf(dir / "t", "mci play CursorEnter from 0 notify").size(), 4u);
  const std::vector<int> map = FramesOf(dir / "t", "scene 3 0x00000000");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_GT(map[0], 160 + 50);
  EXPECT_EQ(DumpSlot(dir / "d", kTimeOfDay), 2);
}
