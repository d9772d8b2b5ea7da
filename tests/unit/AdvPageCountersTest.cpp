/*
 * Steps the story page timers one tick at a time, without a scene or a platform, and checks the
 * helpers that turn frame counts into portrait positions, balloon cells and byte counts. StartPage
 * begins a page; each Tick after it stands for one frame and returns true when the page's sound is
 * due.
 */
#include <gtest/gtest.h>

#include "story/PageCounters.h"

using story::PageCounters;

TEST(AdvPageCounters, OneLineIsRevealedInNinetyFramesAndTheSoundFallsOnFrameTen) {
  PageCounters c;
  c.StartPage();
  int soundFrame = -1, fullFrame = -1;
  for (int frame = 1; frame <= 400; ++frame) {
    if (c.Tick()) {
      EXPECT_EQ(soundFrame, -1) << "the sound is due once a page";
      soundFrame = frame;
    }
    // Three ticks reveal one unit: 30 units are out on frame 90 and 120 on frame 360, so 400 ticks
    // run well past the cap.
    if (fullFrame < 0 && c.revealed >= 30) fullFrame = frame;
  }
  EXPECT_EQ(soundFrame, 10);
  EXPECT_EQ(fullFrame, 90);
  EXPECT_EQ(c.revealed, 120) << "the reveal stops at four lines";
  EXPECT_EQ(c.slideFrames, 120);
  EXPECT_EQ(c.iconCycle, 400 % 120);
}

TEST(AdvPageCounters, EmotionDelayThenFrames) {
  PageCounters c;
  c.StartPage();
  // StartPage sets the delay to 10, so eleven ticks take it to -1 and the twelfth counts the first
  // emotion frame.
  for (int i = 0; i < 11; ++i) c.Tick();
  EXPECT_EQ(c.emotionDelay, -1);
  EXPECT_EQ(c.emotionFrames, 0);
  c.Tick();
  EXPECT_EQ(c.emotionFrames, 1);
  c.portraitHold = 2;
  c.Tick();
  c.Tick();
  c.Tick();
  EXPECT_EQ(c.portraitHold, 0);
}

TEST(AdvPageCounters, StartPageKeepsTheIconCycle) {
  PageCounters c;
  for (int i = 0; i < 50; ++i) c.Tick();
  c.StartPage();
  EXPECT_EQ(c.iconCycle, 50);
  EXPECT_EQ(c.revealed, 0);
  EXPECT_EQ(c.emotionDelay, 10);
  EXPECT_EQ(c.pageFrames, 0);
}

TEST(AdvPageCounters, SlideInFromBothSides) {
  struct Case {
    int slot, entrance, frames;
    float x;
    int alpha;
  };
  const Case cases[] = {
      {0, 1, 0, 400, 0},     {0, 1, 3, 460, 60}, {0, 1, 6, 512, 120}, {0, 1, 20, 512, 255},
      {1, 1, 0, 624, 0},     {1, 1, 3, 564, 60}, {1, 1, 9, 512, 180}, {0, 0, 1, 512, 255},
      {1, 0, 100, 512, 255}, {1, 7, 3, 333, 17},  // another value leaves the slot as it was
  };
  for (const Case& c : cases) {
    // Start values that no slide produces, so a slot left alone is recognisable. A slide moves 20
    // pixels and 20 alpha a frame: 400 + 3 * 20 = 460.
    float x = 333;
    int32_t alpha = 17;
    story::PlaceBody(c.slot, c.entrance, c.frames, x, alpha);
    EXPECT_EQ(x, c.x) << c.slot << " " << c.entrance << " " << c.frames;
    EXPECT_EQ(alpha, c.alpha) << c.slot << " " << c.entrance << " " << c.frames;
  }
}

TEST(AdvPageCounters, BalloonCellsHoldThenFade) {
  const int last[] = {-1, 11, 11, 8, 9, 11, 8, 11, -1};
  for (int e = 0; e <= 8; ++e) EXPECT_EQ(story::BalloonLastCell(e), last[e]) << e;

  int32_t alpha = 255;
  // A cell lasts three frames, so frame 57 is cell 19. alpha carries over between calls: each
  // fading call takes 20 off, down to 0.
  EXPECT_EQ(story::BalloonCell(3, 0, alpha), 0);
  EXPECT_EQ(story::BalloonCell(3, 25, alpha), 8);
  EXPECT_EQ(story::BalloonCell(3, 56, alpha), 8);  // cell 18 = last + 10: still opaque
  EXPECT_EQ(alpha, 255);
  EXPECT_EQ(story::BalloonCell(3, 57, alpha), 8);  // cell 19: fading
  EXPECT_EQ(alpha, 235);
  for (int i = 0; i < 20; ++i) story::BalloonCell(3, 58 + i, alpha);
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(story::BalloonCell(0, 10, alpha), -1);
  EXPECT_EQ(story::BalloonCell(8, 10, alpha), -1);
}

TEST(AdvPageCounters, RevealNeverSplitsATwoByteCharacter) {
  // "あい \n" in Shift-JIS, then a line with one ASCII letter before a full-width one.
  const char* text =
      "\x82\xa0\x82\xa2 \n"
      "a\x82\xa4 \n";
  // A unit is worth two bytes, and the space and newline that end a line count as well.
  EXPECT_EQ(story::RevealedBytes(text, 0), 0);
  EXPECT_EQ(story::RevealedBytes(text, 1), 2);
  EXPECT_EQ(story::RevealedBytes(text, 3), 6);
  EXPECT_EQ(story::RevealedBytes(text, 4), 7);  // 8 bytes would cut "う" after its lead byte
  EXPECT_EQ(story::RevealedBytes(text, 5), 10);
  EXPECT_EQ(story::RevealedBytes(text, 120), 11);  // never past the end
}
