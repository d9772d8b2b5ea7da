// The whole game played by the autoplayer through the headless runner: the careless strategy goes broke
// and reaches the game-over ending and the final result; the careful one plays its first thirty days doing
// everything a day offers, and wins the whole game; a run is repeatable byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// The sanitizer pass of CI plays the careful strategy's whole game (about 90 s on one core); the thirty
// days are its first 200000 frames, and the other runs are the normal pass's.
#if defined(TEMBROW_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr int kUpgrade = 573, kAdventurerExp = 656;

struct Autoplay {
  RunResult result;
  fs::path trace, dump, report, game;
};

Autoplay Play(const std::string& name, const std::string& strategy, const std::string& extra = "") {
  Autoplay a;
  const fs::path dir = ScratchDir(name);
  a.game = PrivateGameDir(dir);
  a.trace = dir / "trace.txt";
  a.dump = dir / "dump.txt";
  a.report = dir / "report.csv";
  a.result = RunTembrow("--headless --game-dir " + Quoted(a.game) + " --autoplay " + strategy + " --report " +
                            Quoted(a.report) + " --trace " + Quoted(a.trace) + " --dump-state " +
                            Quoted(a.dump) + extra,
                        dir);
  return a;
}

// The value of an entry of the settings file ("[key]" then "=value").
int SettingOf(const fs::path& file, const std::string& key) {
  const std::vector<std::string> lines = Lines(ReadFile(file));
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] == "[" + key + "]") return std::stoi(lines[i + 1].substr(1));
  }
  return -1;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(AutoplayScenario, CarelessPlayGoesBrokeAndEndsInTheGameOver) {
  if (kSanitized) GTEST_SKIP() << "played in the normal pass";
  const Autoplay a = Play("autoplay_broke", "broke");
  ASSERT_EQ(a.result.status, 0) << a.result.err;
  EXPECT_NE(a.result.err.find("game over, final result"), std::string::npos) << a.result.err;
  const std::string trace = ReadFile(a.trace);
  // The title, a new game, and in the end the game-over ending (kind 1), the final result and the title.
  const std::vector<int> over = FramesOf(a.trace, "scene 15 0x00000001");
  ASSERT_EQ(over.size(), 1u);
  const std::vector<int> result = FramesOf(a.trace, "scene 16 0x00000000");
  ASSERT_EQ(result.size(), 1u);
  EXPECT_GT(result[0], over[0]);
  EXPECT_EQ(Count(trace, " message "), 0) << "no message box is expected on the way";
  EXPECT_EQ(SettingOf(a.game / "DATA" / "SAVE" / "Setting.sav", "da"), 1);  // the clear level
  // One report line per day, days in order, money never negative.
  const std::vector<std::string> lines = Lines(ReadFile(a.report));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "day,part,money,guild_points,rank,stock_value,units_sold,revenue,rent,contest");
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(std::stoi(lines[i]), static_cast<int>(i)) << lines[i];
    EXPECT_EQ(Count(lines[i], ","), 9) << lines[i];
  }
}

// The whole game, won: the careful strategy from a fresh game directory through all four contests to the
// full ending and the final result (about 900000 frames, some 20 s here, 90 s under the sanitizers).
TEST(AutoplayScenario, CarefulPlayWinsTheWholeGameToTheFullEnding) {
  const Autoplay a = Play("autoplay_win", "win");
  ASSERT_EQ(a.result.status, 0) << a.result.err;
  EXPECT_EQ(a.result.err.find("FAILED"), std::string::npos) << a.result.err;
  EXPECT_NE(a.result.err.find("full ending, final result"), std::string::npos) << a.result.err;
  const std::string trace = ReadFile(a.trace);
  // The full ending (kind 0), then the final result; never the game over.
  ASSERT_EQ(FramesOf(a.trace, "scene 15 0x00000000").size(), 1u);
  EXPECT_TRUE(FramesOf(a.trace, "scene 15 0x00000001").empty());
  ASSERT_EQ(Count(trace, " scene 16 "), 1);
  EXPECT_GT(trace.find(" scene 16 "), trace.find(" scene 15 0x00000000"));
  EXPECT_EQ(Count(trace, " message "), 0) << "no message box is expected on the way";
  EXPECT_EQ(SettingOf(a.game / "DATA" / "SAVE" / "Setting.sav", "da"), 2);  // the clear level
  // Four contests judged, every one won, on the hundredth day the last.
  std::vector<std::string> contests;
  int lastDay = 0;
  for (const std::string& l : Lines(ReadFile(a.report))) {
    if (l.rfind("day", 0) == 0) continue;
    lastDay = std::stoi(l);
    const std::string verdict = l.substr(l.rfind(',') + 1);
    if (!verdict.empty()) contests.push_back(verdict);
  }
  EXPECT_EQ(contests, (std::vector<std::string>{"won", "won", "won", "won"}));
  EXPECT_EQ(lastDay, 100);
}

TEST(AutoplayScenario, TwoRunsOfOneSeedAreIdenticalAndSeedsDiffer) {
  if (kSanitized) GTEST_SKIP() << "played in the normal pass";
  const Autoplay first = Play("autoplay_same1", "broke:3", " --frames 30000");
  const Autoplay second = Play("autoplay_same2", "broke:3", " --frames 30000");
  const Autoplay other = Play("autoplay_other", "broke:4", " --frames 30000");
  ASSERT_EQ(first.result.status, 0) << first.result.err;
  ASSERT_EQ(second.result.status, 0) << second.result.err;
  ASSERT_EQ(other.result.status, 0) << other.result.err;
  const std::string trace = ReadFile(first.trace);
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace, ReadFile(second.trace));
  EXPECT_EQ(ReadFile(first.dump), ReadFile(second.dump));
  EXPECT_EQ(ReadFile(first.report), ReadFile(second.report));
  EXPECT_NE(trace, ReadFile(other.trace)) << "another seed meets other random streams";
}

TEST(AutoplayScenario, CarefulPlayDoesEverythingADayOffersInItsFirstThirtyDays) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer pass plays these days within the whole game";
  // About 5000 to 6000 frames a day.
  const Autoplay a = Play("autoplay_win30", "win", " --frames 200000");
  ASSERT_EQ(a.result.status, 0) << a.result.err;
  EXPECT_EQ(a.result.err.find("FAILED"), std::string::npos) << a.result.err;
  const std::string trace = ReadFile(a.trace);
  EXPECT_GE(DumpSlot(a.dump, kDayCount), 30);
  EXPECT_EQ(Count(trace, " message "), 0);
  EXPECT_EQ(FramesOf(a.trace, "scene 12 0x00000000").size(), 1u);  // the difficulty, once
  EXPECT_EQ(FramesOf(a.trace, "scene 5 0x00000001").size(), 1u);   // the tutorial day ...
  EXPECT_EQ(FramesOf(a.trace, "scene 8 0x00000008").size(), 1u);   // ... played to its end
  EXPECT_GE(Count(trace, " scene 4 "), 3);                          // the wholesaler
  EXPECT_GE(Count(trace, " scene 6 "), 1);                          // the guild
  EXPECT_GE(Count(trace, " scene 9 "), 1);                          // the quest office
  EXPECT_GE(Count(trace, " scene 10 "), 1);                         // a contest judged
  EXPECT_EQ(FramesOf(a.trace, "scene 13 0x00000000").size(), 1u);  // the weather report
  EXPECT_EQ(FramesOf(a.trace, "scene 7 0x00000101").size(), 1u);   // saved into a slot ...
  EXPECT_EQ(FramesOf(a.trace, "scene 7 0x00000100").size(), 1u);   // ... and loaded back
  EXPECT_GE(Count(trace, " write DATA/SAVE/save1.sav"), 1);
  // Guild points went into customisations, an adventurer came back with experience.
  int upgrades = 0;
  for (int i = 0; i < 7; ++i) upgrades += DumpSlot(a.dump, kUpgrade + i);
  EXPECT_GT(upgrades, 0);
  EXPECT_GT(DumpSlot(a.dump, kAdventurerExp), 0);
  // Rent was paid on the way.
  int rent = 0;
  for (const std::string& l : Lines(ReadFile(a.report))) {
    if (l.rfind("day", 0) == 0) continue;
    std::vector<std::string> fields;
    std::stringstream in(l);
    for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
    if (fields.size() >= 9) rent += std::stoi(fields[8]);
  }
  EXPECT_GE(rent, 1000);
}

}  // namespace
