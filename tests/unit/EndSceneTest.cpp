/*
 * Drives the end scene on a headless game, with argument 0 for the full ending and 1 for game
 * over, and checks its timing, its fades, its sprites and what it writes to Setting.sav. A test
 * starts scene 15, runs one frame so that the scene exists, then steps frames while reading the
 * scene state. Phase 2 is the picture on show and phase 0 the fade-out. The scene change is
 * requested only when the fade-out ends, so settings are checked after that request.
 */
#include <gtest/gtest.h>

#include "save/SaveBlock.h"
#include "scenes/EndScene.h"
#include "unit/FrontEndFixture.h"

using front_end_test::FrontEndTest;
namespace key = platform::key;

namespace {

class EndTest : public FrontEndTest {
 protected:
  // Looks the scene up afresh on each call and dereferences the cast result, so a CEndScene must
  // be the current scene; call it only after the first frame has run.
  const EndState& S() { return SceneAs<CEndScene>()->State(); }
  // Clicks once per frame in turn; returns the shown frames at which the fade-out began.
  int ClickUntilLeaving() {
    // Two frames per round let the button go down for one poll and up for the next, so each round
    // makes a new click. The limit is 4000 frames; the -1 returned after that fails the callers'
    // lower bounds.
    for (int i = 0; i < 2000; ++i) {
      Click(0);
      Run(2);
      if (S().phase == 0) return S().shownFrames;
    }
    return -1;
  }
  std::string Settings() { return "DATA/SAVE/Setting.sav"; }
};

TEST_F(EndTest, FullEndingUnlocksSixPicturesAndClearLevelTwoBeforeTheResult) {
  WriteSettingsFile({{"ba3", 1}, {"ba12", 1}});
  Start(15, 0);
  Run(1);
  ASSERT_EQ(S().kind, 0);
  EXPECT_GT(ClickUntilLeaving(), 720);
  // Nothing is written until the fade-out is over.
  EXPECT_EQ(FileValue(Settings(), "da"), 0);
  ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 300));
  EXPECT_EQ(gm().RequestedId(), 16);
  EXPECT_EQ(gm().RequestedArgument(), 4);
  EXPECT_EQ(FileValue(Settings(), "da"), 2);
  // A missing section gives nullopt, which is not equal to 0, so the locked pictures must be in
  // the file as explicit zeros. Pictures 10 to 15 are the six unlocked here; ba3 was set
  // beforehand and must survive.
  for (int k = 0; k < 16; ++k) {
    const int expected = (k >= 10 || k == 3) ? 1 : 0;
    EXPECT_EQ(FileValue(Settings(), "ba" + std::to_string(k)), expected) << k;
  }
}

TEST_F(EndTest, GameOverRaisesClearLevelToOneAndKeepsAHigherOne) {
  for (int before : {0, 1, 2}) {
    SCOPED_TRACE(before);
    // Each round needs its own game: SetUp also clears the recorded key and button spans, whose
    // frame numbers belong to the previous app.
    TearDown();
    SetUp();
    WriteSettingsFile({{"da", before}});
    Start(15, 1);
    Run(1);
    ASSERT_EQ(S().kind, 1);
    const int at = ClickUntilLeaving();
    EXPECT_GT(at, 180);
    EXPECT_LT(at, 190);
    ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 300));
    EXPECT_EQ(gm().RequestedId(), 16);
    EXPECT_EQ(gm().RequestedArgument(), 0);
    // Game over only ever raises the level: 0 becomes 1, 1 stays 1 and 2 stays 2.
    EXPECT_EQ(FileValue(Settings(), "da"), std::max(before, 1));
    EXPECT_EQ(FileValue(Settings(), "ba10"), 0);
  }
}

TEST_F(EndTest, FadesInTwoLevelsAFrameAndOutOneLevelAFrame) {
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    TearDown();
    SetUp();
    Start(15, kind);
    Run(1);
    ASSERT_NE(SceneAs<CEndScene>(), nullptr);
    // In: 255 down by 2 a frame; the 125th frame leaves 5, the 126th goes below 5 and shows the picture.
    std::vector<int> in{S().fade};
    ASSERT_TRUE(RunUntil([&] {
      in.push_back(S().fade);
      return S().phase == 2;
    }, 400));
    // Counts from 255 whatever the first sample was. If it is 253, one step is already done and
    // the list holds 253 down to 5 (125 values) plus the final 0, so 1 + 126 - 1 = 126.
    const int framesIn = (255 - in.front()) / 2 + int(in.size()) - 1;
    EXPECT_EQ(framesIn, 126);
    // The last sample is left out because it drops from 5 straight to 0, not by 2.
    for (size_t i = 1; i + 1 < in.size(); ++i) EXPECT_EQ(in[i], in[i - 1] - 2) << i;
    EXPECT_EQ(in[in.size() - 2], 5);
    EXPECT_EQ(in.back(), 0);
    // Out: from 0 up by 1 a frame; the 256th frame goes above 255 and asks for the final result.
    ASSERT_TRUE(RunUntil([&] { return S().shownFrames > (kind == 0 ? 720 : 180); }, 800));
    Hold(key::Z);
    ASSERT_TRUE(RunUntil([&] { return S().phase == 0; }, 5));
    EXPECT_EQ(S().fade, 0);
    std::vector<int> out;
    ASSERT_TRUE(RunUntil([&] {
      out.push_back(S().fade);
      return gm().ChangeRequested();
    }, 400));
    // Must be an ASSERT, since the loop below indexes the first 255 entries.
    ASSERT_EQ(out.size(), 256u);
    for (int i = 0; i < 255; ++i) EXPECT_EQ(out[i], i + 1) << i;
    EXPECT_EQ(out.back(), 255);
  }
}

TEST_F(EndTest, GameOverLogoFallsAndComesToRestOnItsLine) {
  Start(15, 1);
  RunUntil([&] { return S().phase == 2; }, 200);
  float lowest = 1000.0f;
  bool rose = false;
  float previous = S().logoHeight;
  Run(120, [&](int64_t) {
    lowest = std::min(lowest, S().logoHeight);
    if (S().logoHeight > previous) rose = true;
    previous = S().logoHeight;
  });
  // Exact equality shows that the bounce never carries the logo below its resting line, not even
  // for one frame.
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_TRUE(rose);  // it bounced
  EXPECT_EQ(S().logoHeight, 0.0f);
  // The logo is drawn 162 - height from the top, the second line fades in at twice the shown frames.
  bool logo = false, line = false;
  for (const auto& d : app_->hp.render.LastPresented().sprites) {
    if (d.srcTop == 768 && d.srcRight == 800) logo = d.transform.m[13] == 162.0f;
    if (d.srcTop == 896) line = (d.colour >> 24) == static_cast<uint32_t>(std::min(2 * S().shownFrames, 255));
  }
  EXPECT_TRUE(logo);
  EXPECT_TRUE(line);
}

TEST_F(EndTest, TheEndMarkFadesInAfterTwoSecondsOfThePicture) {
  Start(15, 0);
  RunUntil([&] { return S().phase == 2; }, 200);
  auto markAlpha = [&] {
    for (const auto& d : app_->hp.render.LastPresented().sprites) {
      if (d.srcRight == 300 && d.srcBottom == 192) return static_cast<int>(d.colour >> 24);
    }
    // -1 tells a mark that is not drawn from one drawn with alpha 0; the check at 120 frames needs
    // the second.
    return -1;
  };
  Run(120);
  EXPECT_EQ(S().shownFrames, 120);
  EXPECT_EQ(markAlpha(), 0);
  Run(10);
  EXPECT_EQ(markAlpha(), 2 * 130 - 240);
  Run(200);
  // At 330 shown frames the ramp 2 x 330 - 240 would give 420, so this checks the clamp at 255.
  EXPECT_EQ(markAlpha(), 255);
}

}  // namespace
