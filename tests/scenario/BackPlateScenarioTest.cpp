// The 戻る plate of the wholesaler, the guild and the quest office stands for the cancel button: a click on
// it opens the leave question as X does (No chosen, so Left then confirm answers Yes and the map opens), and
// a second click closes the question again as X does (Left and confirm then act on the page instead).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {


struct Place {
  const char* name;
  const char* scene;
  int plateX, plateY;  // a point on the plate
};
const Place kPlaces[] = {{"wholesaler", "4,0", 928, 724}, {"guild", "6,0", 932, 36}, {"quest", "9,0x100", 928, 732}};

// Runs a place with the plate clicked `clicks` times from frame 100, then Left and Return; returns the
// frames at which "Cancel" played and whether the town map was requested.
struct Outcome {
  std::vector<int> cancels;
  bool leftForTown = false;
};
Outcome RunPlace(const Place& p, int clicks) {
  const fs::path dir = ScratchDir(std::string("back_plate_") + p.name + std::to_string(clicks));
  const fs::path game = PrivateGameDir(dir);
  WriteFile(dir / "s.ini", StateFile({{kDayCount, 8}, {kTimeOfDay, 0}}));
  std::string input = "90 mouse " + std::to_string(p.plateX) + " " + std::to_string(p.plateY) + "\n";
  for (int i = 0; i < clicks; ++i) input += std::to_string(100 + 20 * i) + " click left\n";
  input += "160 press Left\n170 press Return\n";
  WriteFile(dir / "in.txt", input);
  EXPECT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") +
                           " --input " + Quoted(dir / "in.txt") + " --scene " + p.scene +
                           " --frames 260 --trace " + Quoted(dir / "t"),
                       dir)
                .status,
            0);
  Outcome o;
  o.cancels = FramesOf(dir / "t", "mci play Cancel from 0 notify");
  o.leftForTown = !FramesOf(dir / "t", "scene 3 0x00000000").empty();
  return o;
}

}  // namespace

TEST(BackPlateScenario, AClickOpensTheLeaveQuestionAsTheCancelButtonDoes) {
  for (const Place& p : kPlaces) {
    const Outcome o = RunPlace(p, 1);
    ASSERT_EQ(o.cancels.size(), 1u) << p.name;
    EXPECT_GE(o.cancels[0], 100) << p.name;
    EXPECT_LE(o.cancels[0], 102) << p.name;
    EXPECT_TRUE(o.leftForTown) << p.name;
  }
}

TEST(BackPlateScenario, ASecondClickClosesTheQuestionAgain) {
  for (const Place& p : kPlaces) {
    const Outcome o = RunPlace(p, 2);
    EXPECT_EQ(o.cancels.size(), 2u) << p.name;
    EXPECT_FALSE(o.leftForTown) << p.name;
  }
}
