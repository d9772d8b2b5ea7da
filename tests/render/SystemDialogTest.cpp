// SDL's system message box under Xvfb: the game sets a UTF-8 locale itself, so the Japanese text of the
// second-instance message is drawn (under a C locale the box would stay blank). The screen is read from the
// frame buffer file Xvfb keeps (-fbdir). Skipped where Xvfb is not installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/InstanceLock.h"
#include "support/Files.h"
#include "support/Prerequisite.h"

namespace {

namespace fs = std::filesystem;

// Starts a program in a process group of its own, with extra environment entries.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  setsid();
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGKILL);  // the whole group: SDL's dialog runs in a child process
  waitpid(pid, nullptr, 0);
}

// Ends a process group however the test leaves.
struct Running {
  pid_t pid = -1;
  ~Running() { Stop(pid); }
};

// Bright pixels of an XWD screen dump (32 bits per pixel, as Xvfb writes at depth 24).
int BrightPixels(const fs::path& xwd) {
  std::ifstream in(xwd, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto field = [&](int i) {
    const unsigned char* p = &d[size_t(i) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  };
  if (d.size() < 100) return -1;
  const uint32_t header = field(0), width = field(4), height = field(5), bitsPerPixel = field(11),
                 bytesPerLine = field(12), colours = field(19);
  const size_t start = header + size_t(colours) * 12;
  if (bitsPerPixel != 32 || d.size() < start + size_t(bytesPerLine) * height) return -1;
  int bright = 0;
  for (uint32_t y = 0; y < height; ++y) {
    const unsigned char* row = &d[start + size_t(y) * bytesPerLine];
    for (uint32_t x = 0; x < width; ++x) bright += row[x * 4] + row[x * 4 + 1] + row[x * 4 + 2] > 450;
  }
  return bright;
}

bool Found(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

TEST(SystemDialogTest, SecondInstanceMessageDrawsItsJapaneseText) {
  REQUIRE_OUTSIDE_PREREQUISITE(Found("Xvfb"), "Xvfb (scripts/setup.sh installs it)");
  const fs::path dir = testing_support::ScratchDir("system_dialog");
  auto waitFor = [](auto condition, int ms) {
    for (int t = 0; t < ms && !condition(); t += 100)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return condition();
  };
  const fs::path screen = dir / "Xvfb_screen0";
  std::string display;
  Running xvfbProcess;
  pid_t& xvfb = xvfbProcess.pid;
  for (int attempt = 0; attempt < 5 && xvfb < 0; ++attempt) {  // another server may hold a display number
    display = ":" + std::to_string(200 + (getpid() + 131 * attempt) % 700);
    xvfb = Spawn(
        {"Xvfb", display, "-screen", "0", "1024x768x24", "-fbdir", dir.string(), "-br", "-nolisten", "tcp"},
        {});
    if (!waitFor([&] { return fs::exists(screen) && BrightPixels(screen) == 0; }, 5000)) {
      Stop(xvfb);
      xvfb = -1;
    }
  }
  ASSERT_GT(xvfb, 0) << "Xvfb did not start";

  const std::string runtime = "XDG_RUNTIME_DIR=" + dir.string();
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string previous = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  platform::sdl::InstanceLock first;
  const bool locked = first.Acquire("Tembrow Ver1.2");
  if (saved) {
    setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  ASSERT_TRUE(locked);
  // A C locale in the environment: the game must switch to UTF-8 itself for the box to show Japanese.
  Running game;
  game.pid = Spawn(
      {TEMBROW_EXE, "--frames", "5", "--game-dir", TEMBROW_BUILD_DIR},
      {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "LANG=C", "LC_ALL=C", runtime});
  // The box: a dark panel with the message line and an OK button. Its text alone gives well over a
  // hundred bright pixels; a box whose Japanese failed to draw shows little more than the button.
  int bright = 0;
  waitFor([&] { return (bright = BrightPixels(screen)) > 250; }, 15000);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  bright = BrightPixels(screen);
  EXPECT_GT(bright, 250) << "bright pixels on the screen";
  RecordProperty("bright_pixels", bright);
  fs::remove_all(dir);
}

}  // namespace
