// The tembrow executable on the desktop back end (offscreen driver): --screenshot writes the presented frame,
// and a second instance is refused while the first holds the lock.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/InstanceLock.h"
#include "support/RunTembrow.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenshotTest, WritesThePresentedTitleFrame) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const fs::path dir = testing_support::ScratchDir("screenshot");
  const fs::path shot = dir / "title.png", first = dir / "first.png";
  const testing_support::RunResult r = testing_support::RunTembrow(
      "--fast --frames 300 --screenshot 1=" + first.string() + " --screenshot 300=" + shot.string(),
      dir);
  ASSERT_EQ(r.status, 0) << r.err;
  {
    // The first frame lies under the fade overlay at 255: black all over.
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(first.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    int lit = 0;
    for (int i = 0; i < w * h; ++i) lit += (pixels[i * 4] | pixels[i * 4 + 1] | pixels[i * 4 + 2]) > 2;
    EXPECT_EQ(lit, 0);
    stbi_image_free(pixels);
  }
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 768);
  // The title has faded in: most of the screen is drawn, and the frame is opaque.
  int lit = 0;
  for (int i = 0; i < w * h; ++i) {
    const unsigned char* p = pixels + i * 4;
    lit += (p[0] + p[1] + p[2]) > 60;
    EXPECT_EQ(p[3], 255);
    if (p[3] != 255) break;
  }
  EXPECT_GT(lit, w * h / 2);
  stbi_image_free(pixels);
  fs::remove_all(dir);
}

TEST(ScreenshotTest, ASecondInstanceIsRefusedAndExitsQuietly) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const fs::path dir = testing_support::ScratchDir("second_instance");
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string previous = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  platform::sdl::InstanceLock first;
  ASSERT_TRUE(first.Acquire("Tembrow Ver1.2"));
  const testing_support::RunResult r =
      testing_support::RunTembrow("--frames 5", dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("このｹﾞｰﾑは起動中です"), std::string::npos) << r.err;
  if (saved) {
    setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  fs::remove_all(dir);
}

}  // namespace
