/*
 * Drives the runner through its command line in headless mode and judges it by exit status, error
 * text and the two files it writes. The trace holds one event per line, led by its frame number;
 * the state dump holds bracketed sections with CRLF line ends. Each test takes its own scratch
 * directory, writes any input script or state file there before the run, and reads the results
 * back afterwards.
 */
#include <gtest/gtest.h>

#include "support/RunTembrow.h"

using namespace testing_support;

namespace {
// Nothing is escaped, so the path itself must not contain a single quote.
std::string Q(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
}  // namespace

TEST(Runner, HeadlessFramesExitCleanlyWithATrace) {
  auto dir = ScratchDir("frames");
  RunResult r = RunTembrow("--headless --frames 120 --trace " + Q(dir / "t.txt"), dir);
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = Lines(ReadFile(dir / "t.txt"));
  // front() and back() are undefined on an empty vector, so this has to stop the test first.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "0 mci open DATA/Sound/SE/action_kettei_01.mp3 alias Enter1 type mpegvideo ");
  EXPECT_EQ(lines.back(), "120 quit");
}

TEST(Runner, SameOptionsGiveIdenticalTraceAndDump) {
  auto dir = ScratchDir("determinism");
  // The last event falls on frame 20, well inside the 60 frames, so the whole script lies within
  // each run.
  WriteFile(dir / "in.txt", "# walk around\n3 press Down 5\n10 mouse 300 200\n12 click left\n20 wheel up\n");
  // First index is the run, second is 0 for the trace and 1 for the dump.
  std::string texts[2][2];
  for (int run = 0; run < 2; ++run) {
    std::string n = std::to_string(run);
    std::filesystem::remove_all(dir / "game");  // each run starts from no settings file
    RunResult r = RunTembrow("--headless --frames 60 --input " + Q(dir / "in.txt") + " --trace " +
                                 Q(dir / ("t" + n)) + " --dump-state " + Q(dir / ("d" + n)),
                             dir);
    ASSERT_EQ(r.status, 0) << r.err;
    texts[run][0] = ReadFile(dir / ("t" + n));
    texts[run][1] = ReadFile(dir / ("d" + n));
  }
  // Two empty dumps would compare equal, so one is checked for content first.
  EXPECT_FALSE(texts[0][1].empty());
  EXPECT_EQ(texts[0][0], texts[1][0]);
  EXPECT_EQ(texts[0][1], texts[1][1]);
}

TEST(Runner, DumpHoldsEverySlotAndTheTrailingSections) {
  auto dir = ScratchDir("dump");
  ASSERT_EQ(RunTembrow("--headless --frames 61 --dump-state " + Q(dir / "d"), dir).status, 0);
  auto lines = Lines(ReadFile(dir / "d"));
  std::string text = ReadFile(dir / "d");
  EXPECT_NE(text.find("[state0]\r\n=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("[state924]\r\n=1\r\n"), std::string::npos);   // one second of play clock
  EXPECT_NE(text.find("[state925]\r\n=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("[state434]\r\n=0.000000\r\n"), std::string::npos);  // a float slot
  EXPECT_NE(text.find("[state1196]\r\n"), std::string::npos);
  // Slot 1196 is the last one; the closing bracket in the pattern makes the match exact.
  EXPECT_EQ(text.find("[state1197]"), std::string::npos);
  // Also keeps the unsigned size() - 2 below from wrapping round.
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[lines.size() - 2], "[frame]");
  EXPECT_EQ(lines.back(), "=61");
}

TEST(Runner, StateFileIsAppliedAndADumpLoadsBackToTheSameRecord) {
  auto dir = ScratchDir("state");
  // Mixes an upper-case section name, bare LF line ends and an unrelated section; the dump must
  // still show slot 10 in lower case with CRLF.
  WriteFile(dir / "s.ini", "[STATE10]\n=1234\n[state434]\n=2.500000\n[other]\nkey=value\n");
  ASSERT_EQ(RunTembrow("--headless --frames 5 --state " + Q(dir / "s.ini") + " --dump-state " + Q(dir / "d1"),
                       dir).status, 0);
  std::string first = ReadFile(dir / "d1");
  EXPECT_NE(first.find("[state10]\r\n=1234\r\n"), std::string::npos);
  EXPECT_NE(first.find("[state434]\r\n=2.500000\r\n"), std::string::npos);
  // The first dump becomes the input state, so the dump format must itself be readable by --state.
  ASSERT_EQ(RunTembrow("--headless --frames 5 --state " + Q(dir / "d1") + " --dump-state " + Q(dir / "d2"), dir)
                .status, 0);
  EXPECT_NE(ReadFile(dir / "d2").find("[state10]\r\n=1234\r\n"), std::string::npos);
}

TEST(Runner, EscapeAndAnswerYesQuitsBeforeTheFrameLimit) {
  auto dir = ScratchDir("quit");
  // Both events share frame 5, with the answer listed ahead of the key press that raises the
  // question.
  WriteFile(dir / "in.txt", "5 answer yes\n5 press Escape\n");
  RunResult r = RunTembrow("--headless --frames 100 --input " + Q(dir / "in.txt") + " --trace " + Q(dir / "t"),
                           dir);
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = Lines(ReadFile(dir / "t"));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "5 message Tembrow|ゲームを終了します、よろしいですか");
  EXPECT_EQ(lines.back(), "5 quit");
}

TEST(Runner, BadInputIsRefusedWithAClearMessage) {
  auto dir = ScratchDir("bad");
  WriteFile(dir / "in.txt", "1 press Z\n\n2 key Y down\n");
  struct Case {
    std::string args, message;
  } cases[] = {
      {"--headless --input " + Q(dir / "in.txt"), "line 3"},
      {"--headless --bogus", "unknown option '--bogus'"},
      {"--headless --frames -3", "--frames"},
      {"--headless --scene 3,zz", "--scene"},
      {"--headless --screenshot 5=" + Q(dir / "a.png"), "desktop back end"},
      {"--headless --input " + Q(dir / "missing.txt"), "cannot read the input script"},
      {"--headless --state " + Q(dir / "missing.ini"), "cannot read the state file"},
      {"--headless --trace " + Q(dir / "no/such/dir/t.txt"), "cannot write the trace"},
  };
  // The checks inside are EXPECTs, so one failing case doesn't hide the rest; each message need
  // only appear somewhere in the error text.
  for (const Case& c : cases) {
    RunResult r = RunTembrow(c.args, dir);
    EXPECT_NE(r.status, 0) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
  }
}
