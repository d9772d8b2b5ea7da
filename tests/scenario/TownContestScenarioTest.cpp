// The sales-contest result through the headless runner: the reveal's sounds by frame and the outcome story.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {



constexpr int kContestSales = 665;

}  // namespace

TEST(TownContestScenario, SecondContestWonLeadsToItsStory) {
  const fs::path dir = ScratchDir("towncontest_won");
  const fs::path game = PrivateGameDir(dir);
  WriteFile(dir / "s.ini", StateFile({{kFlags + 21, 1}, {kContestSales, 200000}, {kDifficulty, 2}}));
  // Fade-in 51 frames; the showing counts from frame 52: a press at 700 is too early, one at 780 is taken.
  WriteFile(dir / "in.txt", "700 press Z\n780 press Z\n");
  ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") +
                           " --scene 10 --input " + Quoted(dir / "in.txt") + " --frames 900 --trace " +
                           Quoted(dir / "t"),
                       dir)
                .status,
            0);
  // The drum roll starts 120 frames into the showing (the story scene later plays its own music on "BGM").
  const std::vector<int> drum = FramesOf(dir / "t", "mci play BGM from 0 notify");
  ASSERT_GE(drum.size(), 1u);
  EXPECT_GE(drum[0], 51 + 120);
  EXPECT_LE(drum[0], 51 + 123);
  const std::vector<int> sale = FramesOf(dir / "t", "mci play Sale from 0 notify");
  ASSERT_EQ(sale.size(), 7u);
  for (size_t i = 0; i < sale.size(); ++i) EXPECT_EQ(sale[i], drum[0] + 110 + 30 * static_cast<int>(i));
  const std::vector<int> stop = FramesOf(dir / "t", "mci stop BGM");
  ASSERT_EQ(stop.size(), 2u);
  EXPECT_EQ(stop[1], sale[6]);
  ASSERT_EQ(FramesOf(dir / "t", "mci play TotalEnd1 from 0 notify").size(), 1u);
  // Won against 87500-88490 x 1.5 at most: story 23 after the fade-out.
  const std::vector<int> story = FramesOf(dir / "t", "scene 8 0x00000017");
  ASSERT_EQ(story.size(), 1u);
  EXPECT_GT(story[0], 780 + 51);
  EXPECT_TRUE(FramesOf(dir / "t", "scene 8 0x00000018").empty());
}
