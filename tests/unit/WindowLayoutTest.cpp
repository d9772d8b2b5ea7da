// The desktop window's layout as plain functions: the scaled picture with its bars, the pointer mapped back
// to the 1024 x 768 frame, and the window size chosen at start.
#include <gtest/gtest.h>

#include "platform/sdl/WindowLayout.h"

namespace {

using platform::sdl::ChooseWindowSize;
using platform::sdl::FitPicture;
using platform::sdl::MapPointer;
using platform::sdl::PixelRect;

TEST(WindowLayoutTest, PictureKeepsTheAspectWithBarsWhereTheWindowIsLonger) {
  struct Case {
    int w, h;
    bool integer;
    PixelRect want;
  };
  const Case cases[] = {
      {1024, 768, false, {0, 0, 1024, 768}},    // the frame as it is
      {1024, 768, true, {0, 0, 1024, 768}},
      {1920, 1080, false, {240, 0, 1440, 1080}},  // pillarbox
      {1920, 1080, true, {448, 156, 1024, 768}},  // one whole step fits
      {1280, 1024, false, {0, 32, 1280, 960}},    // letterbox
      {2048, 1536, true, {0, 0, 2048, 1536}},
      {3840, 2160, true, {896, 312, 2048, 1536}},
      {3840, 2160, false, {480, 0, 2880, 2160}},
      {800, 600, true, {0, 0, 800, 600}},  // smaller than the frame: scaled down even in integer mode
      {1366, 705, false, {213, 0, 940, 705}},
      {1, 1, false, {0, 0, 1, 1}},
      {0, 768, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const PixelRect r = FitPicture(1024, 768, c.w, c.h, c.integer);
    EXPECT_EQ(r, c.want) << c.w << "x" << c.h << (c.integer ? " integer" : "") << ": got " << r.x << "," << r.y
                         << " " << r.w << "x" << r.h;
  }
}

TEST(WindowLayoutTest, PointerMapsToTheFrameClampedOverTheBarsAndUnclampedOffTheWindow) {
  struct Case {
    int winW, winH, drawW, drawH, x, y;
    int wantX, wantY;
    bool onPicture;
  };
  const Case cases[] = {
      // 1024 x 768: the identity, and off the window the old outside coordinates.
      {1024, 768, 1024, 768, 0, 0, 0, 0, true},
      {1024, 768, 1024, 768, 1023, 767, 1023, 767, true},
      {1024, 768, 1024, 768, -20, 5, -20, 5, false},
      {1024, 768, 1024, 768, 1100, 800, 1100, 800, false},
      // 1920 x 1080: the picture is 1440 x 1080 from x 240.
      {1920, 1080, 1920, 1080, 240, 0, 0, 0, true},
      {1920, 1080, 1920, 1080, 960, 540, 512, 384, true},
      {1920, 1080, 1920, 1080, 1679, 1079, 1023, 767, true},
      {1920, 1080, 1920, 1080, 100, 540, 0, 384, false},     // left bar: clamped
      {1920, 1080, 1920, 1080, 1800, 540, 1023, 384, false},  // right bar
      {1920, 1080, 1920, 1080, -10, 540, -178, 384, false},   // off the window: outside the frame
      // HiDPI: a 960 x 540 window with a 1920 x 1080 drawable maps as the 1920 x 1080 drawable does.
      {960, 540, 1920, 1080, 480, 270, 512, 384, true},
      {960, 540, 1920, 1080, 120, 0, 0, 0, true},
      {960, 540, 1920, 1080, 119, 0, 0, 0, false},
      // Letterbox: 1280 x 1024 shows the picture from y 32.
      {1280, 1024, 1280, 1024, 640, 10, 512, 0, false},
      {1280, 1024, 1280, 1024, 640, 32, 512, 0, true},
      {1280, 1024, 1280, 1024, 640, 991, 512, 767, true},
      {1280, 1024, 1280, 1024, 640, 992, 512, 767, false},
  };
  for (const Case& c : cases) {
    const PixelRect picture = FitPicture(1024, 768, c.drawW, c.drawH, false);
    const auto m = MapPointer(picture, 1024, 768, c.winW, c.winH, c.drawW, c.drawH, c.x, c.y);
    EXPECT_EQ(m.x, c.wantX) << c.winW << "x" << c.winH << " at " << c.x << "," << c.y;
    EXPECT_EQ(m.y, c.wantY) << c.winW << "x" << c.winH << " at " << c.x << "," << c.y;
    EXPECT_EQ(m.onPicture, c.onPicture) << c.winW << "x" << c.winH << " at " << c.x << "," << c.y;
  }
}

TEST(WindowLayoutTest, IntegerPictureMapsEveryFramePixelBack) {
  const PixelRect picture = FitPicture(1024, 768, 3840, 2160, true);  // 2048 x 1536 at (896, 312)
  for (int fx : {0, 1, 511, 1023}) {
    for (int fy : {0, 383, 767}) {
      for (int sub : {0, 1}) {
        const auto m = MapPointer(picture, 1024, 768, 3840, 2160, 3840, 2160, 896 + fx * 2 + sub, 312 + fy * 2 + sub);
        EXPECT_EQ(m.x, fx);
        EXPECT_EQ(m.y, fy);
        EXPECT_TRUE(m.onPicture);
      }
    }
  }
}

TEST(WindowLayoutTest, WindowSizeIsTheFrameWhenItFitsElseTheLargestFourByThree) {
  struct Case {
    int usableW, usableH, wantW, wantH;
  };
  const Case cases[] = {
      {1920, 1050, 1024, 768}, {1024, 768, 1024, 768},  {1366, 705, 940, 705}, {1366, 738, 984, 738},
      {1280, 770, 1024, 768},  {1280, 767, 1020, 765},  {1000, 2000, 1000, 750}, {800, 600, 800, 600},
  };
  for (const Case& c : cases) {
    const auto s = ChooseWindowSize(1024, 768, c.usableW, c.usableH);
    EXPECT_EQ(s.width, c.wantW) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(s.height, c.wantH) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(s.width * 3, s.height * 4) << c.usableW;
  }
}

}  // namespace
