/*
 * Runs the game headless for two to five frames and compares the text it leaves behind, often byte
 * for byte: settings file, save slots, state dump, trace and error output. Each test works in its
 * own scratch directory. Those that open the title or the save screen build a game tree with
 * GameDir first, while the scene 0 tests pass the bare scratch directory. A dump has the same
 * "[key]" and "=value" form as a state file, so one run's output can be the next run's input.
 */
#include <gtest/gtest.h>

#include "support/RunTembrow.h"

using namespace testing_support;

namespace {


// A game directory of its own: the generated pictures, sounds and scripts, and no DATA/SAVE yet.
std::filesystem::path GameDir(const std::filesystem::path& scratch) {
  const auto game = scratch / "game";
  std::filesystem::create_directories(game / "DATA");
  const auto data = std::filesystem::path(TEMBROW_BUILD_DIR) / "DATA";
  if (std::filesystem::is_directory(data)) {
    for (const auto& e : std::filesystem::directory_iterator(data)) {
      // SAVE is left out and the other directories are linked, so what a run writes under
      // DATA/SAVE lands in the scratch tree and not in the build's data. Plain files directly
      // under DATA are not linked.
      if (e.path().filename() != "SAVE" && e.is_directory()) {
        std::filesystem::create_directory_symlink(e.path(), game / "DATA" / e.path().filename());
      }
    }
  }
  return game;
}

std::string Golden() {
  return ReadFile(std::string(TEMBROW_SOURCE_DIR) + "/tests/unit/SaveDay12.golden.sav");
}

// Drops the play-clock entries, the only ones a further run of frames changes.
std::string WithoutPlayClock(std::string dump) {
  for (const char* key : {"[state924]\r\n=", "[state925]\r\n="}) {
    const std::size_t at = dump.find(key);
    if (at == std::string::npos) continue;
    // Both keys with their "\r\n=" are 13 characters long, so the search for the line end starts
    // at the value; from `at` it would stop at the key's own line end. For "[state925]\r\n=10\r\n"
    // it finds offset 15 and erases 17 characters.
    dump.erase(at, dump.find("\r\n", at + 13) + 2 - at);
  }
  return dump;
}

}  // namespace

TEST(Persistence, TitleScreenCreatesTheSettingsFileAndMarksItsMusicHeard) {
  auto dir = ScratchDir("persistence_title");
  auto game = GameDir(dir);
  RunResult r = RunTembrow("--headless --frames 3 --game-dir " + Quoted(game) + " --trace " + Quoted(dir / "t"), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  int writes = 0;
  // The leading 1 is the frame number, so a write on a later frame is not counted.
  for (const std::string& l : Lines(ReadFile(dir / "t"))) writes += l == "1 write DATA/SAVE/Setting.sav";
  EXPECT_EQ(writes, 2);  // the refresh, then the title music marked as heard

  std::string expected = "[aa]\r\n=3\r\n[ab]\r\n=3\r\n";
  for (int k = 0; k < 16; ++k) expected += "[ba" + std::to_string(k) + "]\r\n=0\r\n";
  // Only ca0 is 1: it is the entry that the title music sets.
  for (int k = 0; k < 18; ++k)
    expected += "[ca" + std::to_string(k) + "]\r\n=" + (k == 0 ? "1" : "0") + "\r\n";
  expected += "[da]\r\n=0\r\n";
  EXPECT_EQ(ReadFile(game / "DATA/SAVE/Setting.sav"), expected);
}

TEST(Persistence, StateFileLoadsAsASaveSlotAndTheDumpWritesItBackFirst) {
  auto dir = ScratchDir("persistence_slot");
  WriteFile(dir / "day12.sav", Golden());
  RunResult r = RunTembrow("--headless --frames 3 --scene 0 --game-dir " + Quoted(dir) + " --state " +
                               Quoted(dir / "day12.sav") + " --dump-state " + Quoted(dir / "d"),
                           dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string dump = ReadFile(dir / "d");
  const std::string golden = Golden();
  // With an empty golden text the prefix check below would pass on any dump.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(dump.substr(0, golden.size()), golden);
  // The raw state entries start right after the slot text. The 14 characters include the "\r", so
  // a value such as 120 would not match.
  EXPECT_EQ(dump.compare(golden.size(), 14, "[state0]\r\n=12\r"), 0);
  EXPECT_NE(dump.find("[state411]\r\n=12\r\n[state412]\r\n=1\r\n"), std::string::npos);
  EXPECT_NE(dump.find("[state924]\r\n=0\r\n[state925]\r\n=3\r\n"), std::string::npos);  // cleared by the load
}

TEST(Persistence, DumpLoadsBackToTheSameRecord) {
  auto dir = ScratchDir("persistence_roundtrip");
  // Mixes slot keys with raw state entries and uses bare "\n" line ends, while the dump comes out
  // with "\r\n". The value of by7 reappears as state448, printed with six decimals, which -1.25
  // survives exactly.
  WriteFile(dir / "s.ini",
            "[aa]\n=40\n[cf]\n=2\n[by7]\n=-1.25\n[state565]\n=1\n[state600]\n=5\n[state1196]\n=1\n");
  const std::string common = "--headless --frames 5 --scene 0 --game-dir " + Quoted(dir);
  ASSERT_EQ(
      RunTembrow(common + " --state " + Quoted(dir / "s.ini") + " --dump-state " + Quoted(dir / "d1"), dir).status, 0);
  ASSERT_EQ(RunTembrow(common + " --state " + Quoted(dir / "d1") + " --dump-state " + Quoted(dir / "d2"), dir).status,
            0);
  const std::string d1 = ReadFile(dir / "d1"), d2 = ReadFile(dir / "d2");
  EXPECT_NE(d1.find("[state448]\r\n=-1.250000\r\n"), std::string::npos);
  EXPECT_NE(d1.find("[state565]\r\n=1\r\n"), std::string::npos);
  EXPECT_NE(d1.find("[state1196]\r\n=1\r\n"), std::string::npos);
  // Unlike the slot load above, a dump's raw entries bring the clock along: 5 from the first run
  // plus 5 gives 10. That is why the comparison below leaves the clock out.
  EXPECT_NE(d2.find("[state925]\r\n=10\r\n"), std::string::npos);  // five frames more on the loaded clock
  EXPECT_EQ(WithoutPlayClock(d1), WithoutPlayClock(d2));
}

TEST(Persistence, MalformedStateValueIsRefused) {
  auto dir = ScratchDir("persistence_bad");
  WriteFile(dir / "s.ini", "[state410]\n=lots\n");
  RunResult r = RunTembrow(
      "--headless --frames 2 --scene 0 --game-dir " + Quoted(dir) + " --state " + Quoted(dir / "s.ini"), dir);
  EXPECT_EQ(r.status, 2);
  // The message has to name the entry that could not be read.
  EXPECT_NE(r.err.find("[state410]"), std::string::npos) << r.err;
}

TEST(Persistence, SaveScreenCreatesSixEmptySlotsAndKeepsAFullOne) {
  auto dir = ScratchDir("persistence_save_screen");
  auto game = GameDir(dir);
  std::filesystem::create_directories(game / "DATA/SAVE");
  WriteFile(game / "DATA/SAVE/save2.sav", Golden());
  RunResult r =
      RunTembrow("--headless --frames 2 --scene 7 --game-dir " + Quoted(game) + " --trace " + Quoted(dir / "t"), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> writes;
  for (const std::string& l : Lines(ReadFile(dir / "t"))) {
    if (l.find(" write DATA/SAVE/save") != std::string::npos ||
        l.find(" write DATA/SAVE/auto") != std::string::npos) {
      writes.push_back(l);
    }
  }
  // The full slot 2 is written too, so only the content check at the end shows that its save
  // survived.
  EXPECT_EQ(writes,
            (std::vector<std::string>{"1 write DATA/SAVE/save1.sav", "1 write DATA/SAVE/save2.sav",
                                      "1 write DATA/SAVE/save3.sav", "1 write DATA/SAVE/save4.sav",
                                      "1 write DATA/SAVE/save5.sav", "1 write DATA/SAVE/autosave.sav"}));
  // An aa of -1 marks an empty slot; in a used one it holds the day.
  const std::string empty =
      "[Ver]\r\n=1\r\n[aa]\r\n=-1\r\n[ac]\r\n=0\r\n[ca0]\r\n=0\r\n[ca1]\r\n=0\r\n[cf]\r\n=0\r\n";
  for (const char* name : {"save1", "save3", "save4", "save5", "autosave"}) {
    EXPECT_EQ(ReadFile(game / "DATA/SAVE" / (std::string(name) + ".sav")), empty) << name;
  }
  EXPECT_EQ(ReadFile(game / "DATA/SAVE/save2.sav"), Golden());
}
