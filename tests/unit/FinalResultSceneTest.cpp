/*
 * Checks the final result scene: panels land, a counter rolls over random numbers, then the
 * nine-day total stands until a key leaves for scene 1. Tests put sales and rank into the game's
 * slots after the scene's first frame and wait on its stage or rollFrames counters instead of
 * counting frames from the start. What the player would see is read back from the source
 * rectangles and transforms of the last presented sprites, sounds from the trace.
 */
#include <gtest/gtest.h>

#include "save/SaveBlock.h"
#include "scenes/FinalResultScene.h"
#include "unit/FrontEndFixture.h"

using front_end_test::FrontEndTest;
namespace key = platform::key;

namespace {

class FinalResultTest : public FrontEndTest {
 protected:
  const FinalResultState& S() { return SceneAs<CFinalResultScene>()->State(); }
  // The array must hold ten values, one per ranking column of row 0. They are written after the
  // scene is built, so the expected totals hold only while the scene reads the ranking later than
  // its first frame.
  void StartWithSales(const int sales[10], int kind = 4) {
    Start(16, kind);
    Run(1);
    for (int c = 0; c < 10; ++c) gm().Slot(slot::Ranking(0, c)) = sales[c];
  }
  // The small digits drawn this frame, left to right, as digit values.
  std::vector<int> CounterDigits() {
    std::vector<std::pair<float, int>> found;
    for (const auto& d : app_->hp.render.LastPresented().sprites) {
      // The small digits start at x = 240 of their strip and are 44 wide, so srcLeft 372 is (372 -
      // 240) / 44 = 3. Sorting by the x translation gives reading order whatever the draw order.
      if (d.srcTop == 500 && d.srcBottom == 568 && d.srcLeft >= 240) {
        found.emplace_back(d.transform.m[12], (d.srcLeft - 240) / 44);
      }
    }
    std::sort(found.begin(), found.end());
    std::vector<int> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
  }
};

TEST_F(FinalResultTest, CannotBeLeftBeforeTwoHundredTwentyDrumRollFramesAndShowsTheNineDayTotal) {
  // Column 0 (the running day) is not part of the total.
  const int sales[10] = {99999, 1000, 2000, 3000, 4000, 300, 5, 20, 0, 20};
  StartWithSales(sales);
  ASSERT_TRUE(RunUntil([&] { return S().rollFrames == 1; }, 600));
  const int enters = Count("mci play TotalEnd1 notify");
  EXPECT_EQ(enters, 3);  // one per landing panel
  EXPECT_EQ(Count("mci play BGM notify"), 1);
  // A fresh press on every second frame of the roll: nothing happens until frame 221.
  bool checkedTotal = false;
  // The limit of 230 ends the loop if the scene never leaves. Pressing on even roll frames only
  // gives the key a released poll in between, so every press is a new one.
  while (S().phase == 2 && S().rollFrames < 230) {
    if (S().rollFrames % 2 == 0) Press(key::Z);
    Run(1);
    if (S().rollFrames == 180) {
      checkedTotal = true;
      EXPECT_EQ(S().shownTotal, 10345);
      EXPECT_EQ(CounterDigits(), (std::vector<int>{0, 0, 1, 0, 3, 4, 5}));
      EXPECT_EQ(Count("mci play TotalEnd1 notify"), 4);
      EXPECT_EQ(Count("mci stop BGM"), 1);
    }
    if (S().rollFrames <= 220) {
      ASSERT_EQ(S().phase, 2) << "roll frame " << S().rollFrames;
    }
  }
  // Without this the checks at roll frame 180 could be skipped unnoticed, for instance if the
  // phase changed early.
  EXPECT_TRUE(checkedTotal);
  EXPECT_EQ(S().phase, 0);
  // Presses come every second frame, so the first one that counts may take effect a frame after
  // the earliest possible one.
  EXPECT_LE(S().rollFrames, 222);
  ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 200));
  EXPECT_EQ(gm().RequestedId(), 1);
}

TEST_F(FinalResultTest, TheCounterScramblesWithTheGameGeneratorUntilTheTotal) {
  const int sales[10] = {0, 12345};
  StartWithSales(sales);
  RunUntil([&] { return S().rollFrames == 1; }, 600);
  std::set<int> seen;
  // Covers roll frames 2 to 171, all before the total settles at 180. A random value may repeat,
  // so the test asks for more than 150 different ones out of 170.
  Run(170, [&](int64_t) {
    seen.insert(S().shownTotal);
    EXPECT_LT(S().shownTotal, 9999999);
  });
  EXPECT_GT(seen.size(), 150u);
  Run(20);
  EXPECT_EQ(S().shownTotal, 12345);
  EXPECT_EQ(CounterDigits(), (std::vector<int>{0, 0, 1, 2, 3, 4, 5}));
}

TEST_F(FinalResultTest, RankShownAsTheGuildShowsIt) {
  struct Case {
    int position, shown;
  } cases[] = {{0, 1}, {9, 10}, {14, 14}, {57, 57}, {100, 100}};
  // Position 9 gains one and shows 10, while 14 shows 14: somewhere between them the shown rank
  // stops being position + 1.
  for (const Case& c : cases) EXPECT_EQ(CFinalResultScene::ShownRank(c.position), c.shown) << c.position;
}

TEST_F(FinalResultTest, UnrankedShopShowsOneHundredAndTheEndingLabelFollowsTheArgument) {
  const int sales[10] = {};
  StartWithSales(sales, 2);
  gm().Slot(slot::RankPosition) = 100;
  gm().Slot(slot::Difficulty) = 1;
  RunUntil([&] { return S().rollFrames == 1; }, 600);
  std::vector<std::pair<float, int>> large;
  bool label = false, difficulty = false;
  for (const auto& d : app_->hp.render.LastPresented().sprites) {
    if (d.srcTop == 400 && d.srcBottom == 500 && d.srcLeft >= 240) {
      // Drawn about its centre: the pivot sits 30 pixels right of the digit's left edge.
      large.emplace_back(d.transform.m[12] - 30.0f, (d.srcLeft - 240) / 60);
    }
    // Label rows are 32 pixels high, so argument 2 must pick the row starting at 2 x 32 = 64.
    if (d.srcLeft == 621) label = d.srcTop == 64;                                   // row 2
    if (d.srcLeft == 0 && d.srcTop == 260 && d.srcRight == 160) difficulty = true;  // d = 2: cell (0, 1)
  }
  std::sort(large.begin(), large.end());
  // The digits stand 64 pixels apart and read 1, 0, 0 from left to right; the size is asserted
  // first because the entries are then indexed.
  ASSERT_EQ(large.size(), 3u);
  EXPECT_EQ(large[0], (std::pair<float, int>{692.0f, 1}));
  EXPECT_EQ(large[1], (std::pair<float, int>{756.0f, 0}));
  EXPECT_EQ(large[2], (std::pair<float, int>{820.0f, 0}));
  EXPECT_TRUE(label);
  EXPECT_TRUE(difficulty);
}

TEST_F(FinalResultTest, PanelsShrinkOntoTheirPlaceAsTheyFadeIn) {
  const int sales[10] = {};
  StartWithSales(sales);
  RunUntil([&] { return S().stage[1] == 10; }, 400);
  auto header = [&]() -> const platform::SpriteDraw* {
    for (const auto& d : app_->hp.render.LastPresented().sprites) {
      if (d.srcLeft == 0 && d.srcTop == 80 && d.srcRight == 280) return &d;
    }
    return nullptr;
  };
  const platform::SpriteDraw* h = header();
  ASSERT_NE(h, nullptr);
  EXPECT_NEAR(h->transform.m[0], 3.0f, 1e-5);  // 4 - 0.1 x 10
  // Alpha grows by 10 a stage here: 10 x 10 = 100.
  EXPECT_EQ(h->colour >> 24, 100u);
  EXPECT_EQ(h->transform.m[12], 108.0f + 140.0f);  // about its centre
  RunUntil([&] { return S().stage[1] == 40; }, 100);
  // The old pointer describes the earlier frame, so the panel is looked up again. By stage 40 both
  // ramps have passed their ends: 4 - 0.1 x 40 would be 0 but the scale stops at 1, and alpha
  // stops at 255.
  h = header();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->transform.m[0], 1.0f);
  EXPECT_EQ(h->colour >> 24, 255u);
}

}  // namespace

TEST_F(FinalResultTest, TheNineDayTotalIsAddedInSixtyFourBits) {
  // Rows set in memory past what a loaded file may hold (kMaxDaySales a day): the total stays the sum as
  // far as 32 bits can show it instead of wrapping negative.
  const int sales[10] = {0, INT32_MAX, INT32_MAX, 5, 0, 0, 0, 0, 0, 0};
  StartWithSales(sales);
  ASSERT_TRUE(RunUntil([&] { return S().rollFrames == 180; }, 900));
  // The true sum is 2 x 2147483647 + 5 = 4294967299, more than 32 bits hold; in 32-bit arithmetic
  // it would come out as 3.
  EXPECT_EQ(S().shownTotal, INT32_MAX);
}
