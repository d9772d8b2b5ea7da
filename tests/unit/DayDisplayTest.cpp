// The day display: which cell of the clock and calendar sheets lands where, for crafted game states.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/DayDisplay.h"
#include "save/SaveBlock.h"
#include "unit/FrontEndFixture.h"

using namespace slot;

namespace {

struct Piece {
  int srcLeft, srcTop, srcRight, srcBottom;
  float x, y, rotation;
  int alpha;
};

class DayDisplayTest : public front_end_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    Start();
    Run(1);
  }
  // One call of the display; the pieces it drew on the clock sheet (780 x 580) or the calendar (368 x 384).
  std::vector<Piece> Draw(int clockValue, bool showPayment, bool calendar = false) {
    // The frame may already hold sprites, so the count before the call marks where this call's own
    // begin.
    const size_t before = app_->hp.render.Current().sprites.size();
    gm().DrawDayDisplay(clockValue, showPayment);
    std::vector<Piece> out;
    const auto& all = app_->hp.render.Current().sprites;
    for (size_t i = before; i < all.size(); ++i) {
      const platform::SpriteDraw& d = all[i];
      if (d.textureWidth != (calendar ? 368 : 780)) continue;
      // The angle comes from the matrix's first row and lies between -pi and pi, so a turn of 240
      // degrees reads as -120.
      const float rotation = std::atan2(d.transform.m[1], d.transform.m[0]);
      out.push_back({d.srcLeft, d.srcTop, d.srcRight, d.srcBottom, d.transform.m[12], d.transform.m[13],
                     rotation, static_cast<int>(d.colour >> 24)});
    }
    return out;
  }
  // Positions are compared exactly, which works because the pieces are placed at whole pixels.
  // Matches keep their draw order, and an empty result means nothing was drawn there.
  static std::vector<Piece> At(const std::vector<Piece>& pieces, float x, float y) {
    std::vector<Piece> out;
    for (const Piece& p : pieces) {
      if (p.x == x && p.y == y) out.push_back(p);
    }
    return out;
  }
  // The digit a piece shows from the cells at x = base + 12 d.
  static int Digit(const Piece& p, int base = 256) { return (p.srcLeft - base) / 12; }
  // A reference into the live state: tests set it up through this and read back what a draw
  // stored.
  int32_t& S(int i) { return gm().Slot(i); }
};

}  // namespace

TEST_F(DayDisplayTest, DaysUntilPaymentAlwaysShowTwoDigits) {
  // The cases fit payments on days ending in 3: day 4 counts 9 to day 13, and day 13 counts 10 to
  // day 23 unless the flag is set, which gives 00.
  struct Case {
    int day, flag, tens, ones;
  } cases[] = {{13, 0, 1, 0}, {12, 0, 0, 1}, {4, 0, 0, 9}, {13, 1, 0, 0}, {1, 0, 0, 2}};
  for (const Case& c : cases) {
    S(DayCount) = c.day;
    S(Flag(kFlagPaymentDue)) = c.flag;
    const auto pieces = Draw(0, true);
    const auto tens = At(pieces, 295, 89), ones = At(pieces, 308, 89);
    ASSERT_EQ(tens.size(), 1u) << c.day;
    ASSERT_EQ(ones.size(), 1u) << c.day;
    EXPECT_EQ(Digit(tens[0]), c.tens) << "day " << c.day;
    EXPECT_EQ(Digit(ones[0]), c.ones) << "day " << c.day;
    EXPECT_EQ(tens[0].srcTop, 296);
  }
  // The sale day shows no payment panel.
  EXPECT_TRUE(At(Draw(0, false), 124, 87).empty());
}

TEST_F(DayDisplayTest, PaymentAmountAddsTheLevelsBought) {
  S(Upgrade + 4) = 2;  // 500 + 1000
  S(Upgrade + 5) = 1;  // 3000
  S(Upgrade + 6) = 3;  // 1000 + 2000 + 3000
  // The levels add 1500 + 3000 + 6000 = 10500; the other 1000 comes on top of these three slots.
  EXPECT_EQ(CDayDisplay::PaymentAmount(gm().Block().State), 11500);
  const auto pieces = Draw(0, true);
  const int expected[] = {0, 0, 5, 1, 1};  // 11500 from the lowest place, 13 pixels apart
  for (int k = 0; k < 5; ++k) {
    const auto at = At(pieces, 308.0f - 13.0f * k, 114);
    ASSERT_EQ(at.size(), 1u) << k;
    EXPECT_EQ(Digit(at[0]), expected[k]);
  }
  EXPECT_TRUE(At(pieces, 308.0f - 13.0f * 5, 114).empty());  // no leading zeros
}

TEST_F(DayDisplayTest, MoneyAndDayAreRightAlignedWithoutLeadingZeros) {
  S(Money) = 0;
  S(DayCount) = 100;
  auto pieces = Draw(0, true);
  ASSERT_EQ(At(pieces, 302, 39).size(), 1u);
  EXPECT_EQ(Digit(At(pieces, 302, 39)[0]), 0);
  EXPECT_EQ(At(pieces, 302, 39)[0].srcTop, 320);
  EXPECT_TRUE(At(pieces, 289, 39).empty());
  EXPECT_EQ(Digit(At(pieces, 171, 64)[0]), 1);
  EXPECT_EQ(Digit(At(pieces, 197, 64)[0]), 0);

  // The top digit is dropped: 2345678 shows, with the 2 at 302 - 78 = 224 and nothing at 211.
  S(Money) = 12345678;  // seven places at most
  pieces = Draw(0, true);
  EXPECT_EQ(Digit(At(pieces, 302, 39)[0]), 8);
  EXPECT_EQ(Digit(At(pieces, 302.0f - 13 * 6, 39)[0]), 2);
  EXPECT_TRUE(At(pieces, 302.0f - 13 * 7, 39).empty());
}

TEST_F(DayDisplayTest, GuildGaugeLevelIsCappedAtNine) {
  // 12345 points would be level 12, held at 9, while the bar still shows the remainder over full
  // thousands, 345, and not what lies above 9000.
  S(GuildPoints) = 12345;
  const auto pieces = Draw(0, true);
  const auto gauge = At(pieces, 82, 7);
  ASSERT_EQ(gauge.size(), 1u);
  EXPECT_EQ(gauge[0].srcLeft, 512);
  EXPECT_EQ(gauge[0].srcTop, 252);         // row of level 9
  EXPECT_EQ(gauge[0].srcRight - 512, 88);  // 345 / 1000 x 256 = 88.3
  EXPECT_EQ(gauge[0].srcBottom, 280);
  const auto digit = At(pieces, 340, 26);
  ASSERT_EQ(digit.size(), 1u);
  EXPECT_EQ(digit[0].srcLeft, 512 + 22 * 9);
}

TEST_F(DayDisplayTest, HandAndDayPartGauge) {
  // The hand stands at 120 degrees per part of the day plus the clock value. The gauge turns three
  // times as fast, g = 3 x angle less whole turns; g / 120 picks a cell 168 wide and g x 96 / 360,
  // rounded down, gives the rows. For 119, g = 357 gives cell 2 and 95 rows.
  struct Case {
    int timeOfDay, clockValue;
    float degrees;
    int cellLeft, height;
  } cases[] = {
      {0, 0, 0, 0, 0},        {1, 0, 120, 0, 0}, {2, 0, 240, 0, 0},  // on the map the gauge is empty
      {0, 60, 60, 168, 48},                                          // g = 180: cell 1, 48 rows
      {0, 119, 119, 336, 95},                                        // g = 357
      {1, 30, 150, 0, 24},                                           // g = 450 - 360 = 90
      {2, 100, 340, 336, 80},  // 3 x 340 - 360 = 660, brought to 300: cell 2, 300 x 96 / 360 rows
  };
  for (const Case& c : cases) {
    S(TimeOfDay) = c.timeOfDay;
    const auto pieces = Draw(c.clockValue, false);
    // Drawing also stores the hand's angle in whole degrees, so this must be read after Draw.
    EXPECT_EQ(S(ClockAngle), static_cast<int>(c.degrees));
    const auto hand = At(pieces, 84, 84);
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(hand[0].srcLeft, 336);
    // The remainder brings the expected angle into the same half-turn range that atan2 gives.
    EXPECT_NEAR(hand[0].rotation, std::remainder(c.degrees * 0.017453292f, 6.2831853f), 1e-4);
    const auto gauge = At(pieces, 0, 134);
    ASSERT_EQ(gauge.size(), 1u);
    EXPECT_EQ(gauge[0].srcLeft, c.cellLeft) << c.timeOfDay << " " << c.clockValue;
    EXPECT_EQ(gauge[0].srcTop, 264);
    // The bottom edge is the smaller number: the rows are counted upward from 264, so 48 rows end
    // at 216.
    EXPECT_EQ(gauge[0].srcBottom, 264 - c.height) << c.timeOfDay << " " << c.clockValue;
  }
}

TEST_F(DayDisplayTest, CalendarStripAndWeather) {
  S(DayCount) = 85;  // 8 - 8 = strip 0
  S(WeatherToday) = 2;
  auto pieces = Draw(0, true, true);
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].srcTop, 0);
  EXPECT_EQ(pieces[0].x, 832);
  EXPECT_EQ(pieces[1].srcLeft, 240);
  EXPECT_EQ(pieces[1].x, 976);
  EXPECT_EQ(pieces[2].srcLeft, 160);  // the frame last
  S(DayCount) = 79;
  pieces = Draw(0, true, true);
  EXPECT_EQ(pieces[0].srcTop, 48 * 7);
}

TEST_F(DayDisplayTest, MoneyPopUpRisesAndFadesWithItsSignLeftOfTheDigits) {
  gm().AddMoneyWithPopup(350);
  auto pieces = Draw(0, false);
  // Frames left 59 after this draw's countdown: y = 59 / 5 + 50.
  const float y = 61;
  // 350 takes places 302, 289 and 276 from the ones up, and the sign the next step left, 263.
  const auto d0 = At(pieces, 302, y), d1 = At(pieces, 289, y), d2 = At(pieces, 276, y),
             sign = At(pieces, 263, y);
  ASSERT_EQ(d0.size(), 1u);
  ASSERT_EQ(d1.size(), 1u);
  ASSERT_EQ(d2.size(), 1u);
  ASSERT_EQ(sign.size(), 1u);
  EXPECT_EQ(Digit(d0[0], 376), 0);
  EXPECT_EQ(Digit(d1[0], 376), 5);
  EXPECT_EQ(Digit(d2[0], 376), 3);
  EXPECT_EQ(sign[0].srcLeft, 496);
  EXPECT_EQ(d0[0].alpha, 255);
  // The alpha is lowered after the digits are drawn, so the 251 stored now shows only in the next
  // draw.
  EXPECT_EQ(S(MoneyPopupAlpha), 251);
  pieces = Draw(0, false);
  EXPECT_EQ(At(pieces, 302, 61).at(0).alpha, 251);  // frames left 58
  // With the two draws above this makes 59, one short of the 60 the pop-up counts down.
  for (int i = 0; i < 57; ++i) Draw(0, false);
  EXPECT_EQ(S(MoneyPopupFrames), 1);
  EXPECT_EQ(At(Draw(0, false), 263, 50).size(), 0u);  // frames left reached 0: nothing drawn
  EXPECT_EQ(S(MoneyPopupFrames), 0);
  // Pieces after the pop-up draw at full opacity again.
  pieces = Draw(0, false);
  for (const Piece& p : pieces) EXPECT_EQ(p.alpha, 255);
}

TEST_F(DayDisplayTest, AZeroPopUpSharesItsPlaceWithTheSign) {
  // The sign stands 13 pixels further left per digit counted, and 0 counts as none although its
  // digit is drawn: both land at 302, digit first.
  gm().AddMoneyWithPopup(0);
  const auto at = At(Draw(0, false), 302, 61);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(Digit(at[0], 376), 0);
  EXPECT_EQ(at[1].srcLeft, 496);
}
