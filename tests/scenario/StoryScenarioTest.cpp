// The story scene through the runner on the generated DATA: stories played to their end with confirm held,
// the exits they lead to, the story pools and the day change at night.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {


const fs::path kData = fs::path(TEMBROW_BUILD_DIR) / "DATA";

// A game directory that reads the generated pictures, sounds and scripts but keeps its own DATA/SAVE, so a
// test never changes the settings file of the build tree.
fs::path GameDir(const std::string& name) {
  fs::path dir = ScratchDir(name);
  fs::create_directories(dir / "game/DATA/SAVE");
  for (const auto& entry : fs::directory_iterator(kData)) {
    if (entry.path().filename() == "SAVE") continue;
    fs::create_directory_symlink(entry.path(), dir / "game/DATA" / entry.path().filename());
  }
  WriteFile(dir / "hold.txt", "# confirm held from the first frame\n1 key Z down\n");
  return dir;
}

bool HaveScript(const std::string& file) { return fs::exists(kData / "Story" / file); }

struct Played {
  int exitFrame = -1;    // frame of the trace line of the scene the story led to
  std::string exitLine;  // that line without its frame number
  std::string trace, dump, settings;
};

// Plays `--scene 8,ARG` with confirm held until the story scene hands over, then once more stopping at the
// frame of the hand-over, so the dump shows the state the story left behind.
Played PlayStory(const std::string& name, const std::string& argument, const std::string& stateFile = "") {
  Played p;
  fs::path dir = GameDir(name);
  std::string common = "--headless --game-dir " + Quoted(dir / "game") + " --scene 8," + argument + " --input " +
                       Quoted(dir / "hold.txt") + (stateFile.empty() ? "" : " --state " + Quoted(stateFile));
  RunResult r = RunTembrow(common + " --frames 6000 --trace " + Quoted(dir / "t1"), dir);
  EXPECT_EQ(r.status, 0) << r.err;
  bool inStory = false;
  for (const std::string& l : Lines(ReadFile(dir / "t1"))) {
    const auto space = l.find(' ');
    const std::string event = l.substr(space + 1);
    if (event.rfind("scene 8 ", 0) == 0) {
      inStory = true;
      continue;
    }
    if (inStory && event.rfind("scene ", 0) == 0) {
      p.exitFrame = std::stoi(l.substr(0, space));
      p.exitLine = event;
      break;
    }
  }
  if (p.exitFrame < 0) return p;
  fs::remove_all(dir / "game/DATA/SAVE");
  fs::create_directories(dir / "game/DATA/SAVE");
  r = RunTembrow(common + " --frames " + std::to_string(p.exitFrame) + " --trace " + Quoted(dir / "t2") +
                     " --dump-state " + Quoted(dir / "d"),
                 dir);
  EXPECT_EQ(r.status, 0) << r.err;
  p.trace = ReadFile(dir / "t2");
  p.dump = ReadFile(dir / "d");
  p.settings = ReadFile(dir / "game/DATA/SAVE/Setting.sav");
  return p;
}

std::string SlotLine(int slot, int value) {
  return "[state" + std::to_string(slot) + "]\r\n=" + std::to_string(value) + "\r\n";
}

// The build generates every story script; a missing one is a fault of the data kit.
#define REQUIRE_SCRIPT(file) ASSERT_TRUE(HaveScript(file)) << "DATA/Story/" file " was not generated"

}  // namespace

TEST(StoryScenario, PrologueLeadsToTheTutorialSale) {
  REQUIRE_SCRIPT("Story00.sna");
  Played p = PlayStory("story_0", "0x000000");
  EXPECT_EQ(p.exitLine, "scene 5 0x00000001");
  EXPECT_EQ(p.trace.find("ﾃｷｽﾄﾃﾞｰﾀのｵｰﾌﾟﾝ失敗"), std::string::npos);
  EXPECT_NE(p.dump.find(SlotLine(kFlags + 0, 1)), std::string::npos);
}

TEST(StoryScenario, FirstChapterStoryLeadsToItsChapterCard) {
  REQUIRE_SCRIPT("Story01.sna");
  Played p = PlayStory("story_1", "0x000001");
  EXPECT_EQ(p.exitLine, "scene 11 0x00000001");
  // Story 1 opens the first contest.
  EXPECT_NE(p.dump.find(SlotLine(1194, 5)), std::string::npos);
  EXPECT_NE(p.dump.find(SlotLine(kFlags + 1, 1)), std::string::npos);
}

TEST(StoryScenario, EndingStoryRaisesTheClearLevelInTheSettingsFile) {
  REQUIRE_SCRIPT("Story29.sna");
  Played p = PlayStory("story_29", "0x00001D");
  EXPECT_EQ(p.exitLine, "scene 16 0x00000002");
  EXPECT_NE(p.settings.find("[da]\r\n=1\r\n"), std::string::npos) << p.settings;
}

TEST(StoryScenario, SideStoryAtNightRunsTheDayChangeAndOpensTheNewDay) {
  REQUIRE_SCRIPT("StoryS01.sna");
  fs::path dir = ScratchDir("story_51_state");
  WriteFile(dir / "s.ini", "[state411]\r\n=10\r\n[state412]\r\n=2\r\n");
  Played p = PlayStory("story_51", "0x000033", (dir / "s.ini").string());
  EXPECT_EQ(p.exitLine, "scene 3 0x00000001");
  EXPECT_NE(p.dump.find(SlotLine(kDayCount, 11)), std::string::npos);
  EXPECT_NE(p.dump.find(SlotLine(kTimeOfDay, 0)), std::string::npos);
  EXPECT_NE(p.dump.find(SlotLine(1196, 1)), std::string::npos) << "the new-day flag";
}

TEST(StoryScenario, PoolAWithItsFirstStoriesPlayedYields199) {
  REQUIRE_SCRIPT("StoryA99.sna");
  fs::path dir = ScratchDir("story_pool_a_state");
  std::string state;
  for (int s = 100; s <= 109; ++s) state += "[state" + std::to_string(kFlags + s) + "]\r\n=1\r\n";
  // 110-120 would all be eligible.
  for (int f : {2, 4, 208, 210, 211, 213, 214})
    state += "[state" + std::to_string(kFlags + f) + "]\r\n=1\r\n";
  state += "[state411]\r\n=75\r\n";
  WriteFile(dir / "s.ini", state);
  Played p = PlayStory("story_pool_a", "0x000100", (dir / "s.ini").string());
  ASSERT_GT(p.exitFrame, 0) << "the story scene never handed over";
  EXPECT_NE(p.dump.find(SlotLine(kFlags + 199, 1)), std::string::npos);
  for (int s = 110; s <= 120; ++s) EXPECT_NE(p.dump.find(SlotLine(kFlags + s, 0)), std::string::npos) << s;
  EXPECT_EQ(p.trace.find("ﾃｷｽﾄﾃﾞｰﾀのｵｰﾌﾟﾝ失敗"), std::string::npos);
}

TEST(StoryScenario, PoolCTwiceOnOneDayYields184) {
  REQUIRE_SCRIPT("StoryC01.sna");
  REQUIRE_SCRIPT("StoryC04.sna");
  Played first = PlayStory("story_pool_c_1", "0x000200");
  ASSERT_GT(first.exitFrame, 0);
  EXPECT_NE(first.dump.find(SlotLine(kFlags + 181, 1)), std::string::npos);
  EXPECT_NE(first.dump.find(SlotLine(kFlags + 218, 1)), std::string::npos);
  EXPECT_NE(first.dump.find(SlotLine(kDayCount, 1)), std::string::npos) << "still the same day";

  fs::path dir = ScratchDir("story_pool_c_state");
  WriteFile(dir / "s.ini", first.dump);
  Played second = PlayStory("story_pool_c_2", "0x000200", (dir / "s.ini").string());
  ASSERT_GT(second.exitFrame, 0);
  EXPECT_NE(second.dump.find(SlotLine(kFlags + 184, 1)), std::string::npos);
  EXPECT_NE(second.dump.find(SlotLine(kFlags + 182, 0)), std::string::npos);
}
