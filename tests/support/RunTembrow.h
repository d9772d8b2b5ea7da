// Runs the tembrow executable for scenario tests and gives back its exit status, stderr, and helpers to read
// the files it wrote.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/Files.h"

namespace testing_support {

struct RunResult {
  int status = -1;  // exit code, or -1 when it did not exit normally
  std::string err;
};

// Arguments are passed to a shell, so keep them to plain paths and option words. Without --game-dir the run
// gets scratch/game (PrivateGameDir).
inline RunResult RunTembrow(const std::string& args, const std::filesystem::path& scratch) {
  const std::filesystem::path errPath = scratch / "stderr.txt";
  std::string gameDir;
  if (args.find("--game-dir") == std::string::npos) gameDir = " --game-dir " + Quoted(PrivateGameDir(scratch));
  std::string cmd =
      std::string("'") + TEMBROW_EXE + "' " + args + gameDir + " 2>'" + errPath.string() + "' >/dev/null";
  int rc = std::system(cmd.c_str());
  RunResult r;
  if (rc != -1 && WIFEXITED(rc)) r.status = WEXITSTATUS(rc);
  r.err = ReadFile(errPath);
  return r;
}

}  // namespace testing_support
