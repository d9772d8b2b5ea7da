// The command line of the tembrow executable. Every option exists for automation; without options the game
// starts as designed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace runner {

struct Screenshot {
  int64_t frame = 0;
  std::string path;
};

struct Options {
  bool headless = false;
  bool fast = false;
  std::string gameDir;  // empty: the executable's directory
  int64_t frames = 0;   // 0: no limit
  std::string inputPath, tracePath, dumpPath, statePath;
  bool haveScene = false;
  int sceneId = 1;
  int32_t sceneArgument = 0;
  std::vector<Screenshot> screenshots;
  int fullscreen = -1;  // -1: as the preferences say; 0: --windowed; 1: --fullscreen
  std::string autoplay;  // STRATEGY[:SEED], empty: nobody plays
  std::string reportPath;
  bool help = false;
};

// False with a message in `error` for an unknown option, a missing or malformed value, or a combination the
// chosen back end cannot honour.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// Decimal or 0x hexadecimal, the whole text; a value of 32 bits (hex may use all 32).
bool ParseInt32(const std::string& text, int32_t& out);
const char* UsageText();

}  // namespace runner
