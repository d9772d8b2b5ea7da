// The quest office through the headless runner: a report collected, a new quest paid for and sent, and the
// office left at night, which runs the day change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {




constexpr int kEquipment = 1107;
constexpr int kRanksOpen = 649, kProgress = 650, kLevel = 653, kExp = 656, kRank = 659, kResult = 662,
              kFlag216 = 666 + 216;

}  // namespace

TEST(TownQuestScenario, ReportThenSendThenLeaveAtNight) {
  const fs::path dir = ScratchDir("townquest_day");
  const fs::path game = PrivateGameDir(dir);
  // Adventurer 0 (level 1, its starting equipment) is back from a successful rank-0 quest. The office fades
  // in over 51 frames.
  WriteFile(dir / "s.ini", StateFile({{kDayCount, 20},
                                      {kTimeOfDay, 2},
                                      {kMoney, 1000},
                                      {kRanksOpen, 1},
                                      {kLevel, 1},
                                      {kEquipment, 130},
                                      {kEquipment + 1, 140},
                                      {kProgress, 4},
                                      {kRank, 0},
                                      {kResult, 1}}));
  WriteFile(dir / "in.txt",
            "60 press Z\n"      // the report
            "100 press Z\n"     // closed: the goods go into the stock
            "110 press Z\n"     // the adventurer menu
            "120 press Z\n"     // rank 0: the confirmation
            "130 press Z\n"     // sent at level 3: 3 x 20 + 300
            "140 press X\n"     // ignored while setting out
            "270 press X\n"     // the leave question
            "280 press Left\n"  // yes
            "290 press Z\n");
  const std::string common = "--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") +
                             " --scene 9 --input " + Quoted(dir / "in.txt") + " --trace " + Quoted(dir / "t");

  ASSERT_EQ(RunTembrow(common + " --frames 200 --dump-state " + Quoted(dir / "d1"), dir).status, 0);
  EXPECT_EQ(DumpSlot(dir / "d1", kMoney), 640);
  EXPECT_EQ(DumpSlot(dir / "d1", kExp), 150);  // 100 + 50 for the success
  EXPECT_EQ(DumpSlot(dir / "d1", kLevel), 3);
  EXPECT_EQ(DumpSlot(dir / "d1", kRanksOpen), 2);
  EXPECT_EQ(DumpSlot(dir / "d1", kProgress), 0);  // still setting out
  EXPECT_EQ(DumpSlot(dir / "d1", kFlag216), 1);

  ASSERT_EQ(RunTembrow(common + " --frames 400 --dump-state " + Quoted(dir / "d2"), dir).status, 0);
  EXPECT_EQ(FramesOf(dir / "t", "scene 9 0x00000000"), std::vector<int>{1});
  const std::vector<int> map = FramesOf(dir / "t", "scene 3 0x00000001");
  ASSERT_EQ(map.size(), 1u);
  EXPECT_GT(map[0], 340);  // after the fade-out
  EXPECT_EQ(DumpSlot(dir / "d2", kMoney), 640);
  EXPECT_EQ(DumpSlot(dir / "d2", kProgress), 2);  // set out, and one day nearer after the day change
  EXPECT_EQ(DumpSlot(dir / "d2", kRank), 0);
  EXPECT_EQ(DumpSlot(dir / "d2", kDayCount), 21);
  EXPECT_EQ(DumpSlot(dir / "d2", kTimeOfDay), 0);
  EXPECT_TRUE(FramesOf(dir / "t", "mci play Beep from 0 notify").empty());
}
