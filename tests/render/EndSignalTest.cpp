// SIGTERM and SIGHUP end a normal desktop run at once, the way the exit confirmation's "終了" does: the loop
// ends, the game shuts down in order and exits with 0, and no confirmation is asked. The game runs as a real
// process (not --fast, which keeps the default signal handling) on SDL's offscreen driver.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/Files.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

// Waits up to `seconds` for the child to exit; its exit code, or -1 when it was still running (it is then
// killed) or did not exit normally.
int WaitForExit(pid_t pid, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < until) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

TEST(EndSignals, TermAndHangUpEndADesktopRunAtOnceWithoutAsking) {
  for (int signal : {SIGTERM, SIGHUP}) {
    const fs::path dir = testing_support::ScratchDir("EndSignals" + std::to_string(signal));
    const fs::path game = testing_support::PrivateGameDir(dir);
    const fs::path trace = dir / "trace.txt";
    fs::create_directories(dir / "runtime");
    const std::string runtime = "XDG_RUNTIME_DIR=" + (dir / "runtime").string();
    const pid_t pid = fork();
    if (pid == 0) {
      putenv(const_cast<char*>(runtime.c_str()));
      execl(TEMBROW_EXE, TEMBROW_EXE, "--game-dir", game.c_str(), "--trace", trace.c_str(), nullptr);
      _exit(127);
    }
    ASSERT_GT(pid, 0);
    // Signalled once the title scene runs.
    bool titleRuns = false;
    for (int i = 0; i < 1500 && !titleRuns; ++i) {
      titleRuns = ReadFile(trace).find(" scene 1 ") != std::string::npos;
      if (!titleRuns) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(titleRuns) << "the title did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    kill(pid, signal);
    EXPECT_EQ(WaitForExit(pid, 10.0), 0) << "signal " << signal;
    const std::string lines = ReadFile(trace);
    EXPECT_EQ(lines.find("message Tembrow|"), std::string::npos) << "signal " << signal << " asked:\n" << lines;
    EXPECT_NE(lines.find(" quit"), std::string::npos) << "signal " << signal;
  }
}

}  // namespace
