// The weather report scene and the forecast queue the day change moves.
#include <gtest/gtest.h>

#include <random>

#include "app/Random.h"
#include "game/Forecast.h"
#include "save/SaveBlock.h"
#include "scenes/WeatherReportScene.h"
#include "unit/FrontEndFixture.h"

using namespace slot;
namespace key = platform::key;

// An event is announced over several days before it: days 10 and 12 give event 1, while 9 and 13
// give none. Difficulty can matter too: day 38 gives event 4 at difficulty 0 but nothing at -1.
TEST(WeatherNews, AnnouncesTheEventThreeDaysAhead) {
  struct Case {
    int day, difficulty, news;
  } cases[] = {
      {10, 0, 1}, {12, 0, 1},  {13, 0, 0}, {9, 0, 0},  {57, 0, 2}, {47, 0, 3},  {38, 0, 4}, {38, -1, 0},
      {40, 2, 4}, {41, -1, 0}, {76, 0, 5}, {44, 0, 6}, {91, 0, 7}, {63, -1, 0}, {65, 1, 8}, {100, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CWeatherReportScene::NewsEventOfDay(c.day, c.difficulty), c.news)
        << c.day << " " << c.difficulty;
  }
}

TEST(WeatherQueue, MovesOnAndDrawsTheFourthDay) {
  int32_t s[kArrayCount] = {};
  s[DayCount] = 15;  // no fixed weather
  s[WeatherToday] = 1;
  s[WeatherAhead + 0] = 2;
  s[WeatherAhead + 1] = 0;
  s[WeatherAhead + 2] = 1;
  s[ForecastDaysLeft] = 2;
  // Puts the shared generator back to the default mt19937 seed, so the fresh ref below yields the
  // same first value, 3499211612. That makes r 12, which is under 60, and the last day ahead gets
  // weather 0.
  ResetRandom();
  forecast::AdvanceForecast(s);
  std::mt19937 ref;
  const uint32_t r = ref() % 100;
  EXPECT_EQ(s[WeatherYesterday], 1);
  EXPECT_EQ(s[WeatherToday], 2);
  EXPECT_EQ(s[WeatherAhead + 0], 0);
  EXPECT_EQ(s[WeatherAhead + 1], 1);
  EXPECT_EQ(s[WeatherAhead + 2], r < 60 ? 0 : (r < 85 ? 1 : 2));
  EXPECT_EQ(s[ForecastDaysLeft], 1);

  // Across many days the draw gives all three kinds, at roughly 60 / 25 / 15 in 100.
  int seen[3] = {};
  for (int i = 0; i < 2000; ++i) {
    // Day 15 has no fixed weather, so each pass keeps the drawn value. The counts expected below
    // are 2000 times 0.60, 0.25 and 0.15.
    s[DayCount] = 15;
    forecast::AdvanceForecast(s);
    ASSERT_TRUE(s[WeatherAhead + 2] >= 0 && s[WeatherAhead + 2] <= 2);
    ++seen[s[WeatherAhead + 2]];
  }
  EXPECT_NEAR(seen[0], 1200, 100);
  EXPECT_NEAR(seen[1], 500, 80);
  EXPECT_NEAR(seen[2], 300, 70);
  EXPECT_EQ(s[ForecastDaysLeft], 0);  // stops at 0
}

TEST(WeatherQueue, FixedDaysOverrideTheDrawWhichIsStillMade) {
  struct Case {
    int day, weather;
  } cases[] = {{1, 0}, {3, 2}, {2, 1}, {92, 0}, {99, 0}, {78, 2}, {67, 1}, {54, 0}};
  for (const Case& c : cases) {
    int32_t s[kArrayCount] = {};
    s[DayCount] = c.day;
    ResetRandom();
    forecast::AdvanceForecast(s);
    EXPECT_EQ(s[WeatherAhead + 2], c.weather) << "day " << c.day;
    // Random() must now return the generator's second value, so ref skips one. A fixed day that
    // made no draw would shift the random results that follow it.
    std::mt19937 ref;
    ref();
    EXPECT_EQ(Random(), ref()) << "one draw on day " << c.day;
  }
  EXPECT_EQ(forecast::FixedWeather(15), -1);
}

// Frame 4 still shows the back, in row 0 and column 4. From frame 5 the column is the frame minus
// 5 and the row is the weather plus 1, so frame 8 with weather 0 gives column 3, row 1.
TEST(WeatherCards, FaceOnlyFromFrameFive) {
  int column = 0, row = 0;
  CWeatherReportScene::CardCell(4, 2, column, row);
  EXPECT_EQ(column, 4);
  EXPECT_EQ(row, 0);
  CWeatherReportScene::CardCell(5, 2, column, row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 3);
  CWeatherReportScene::CardCell(8, 0, column, row);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(row, 1);
}

namespace {

class WeatherReportTest : public front_end_test::FrontEndTest {
 protected:
  const WeatherReportState& S() { return SceneAs<CWeatherReportScene>()->State(); }
  void Open(int timeOfDay, int day = 21) {
    Start(13, 0);
    // The slots are set before the first frame runs, so the scene works from them. Starting with
    // one forecast day left lets the tests tell the refill to 3 from the old value.
    gm().Slot(TimeOfDay) = timeOfDay;
    gm().Slot(DayCount) = day;
    gm().Slot(ForecastDaysLeft) = 1;
    Run(1);
    ASSERT_NE(SceneAs<CWeatherReportScene>(), nullptr);
  }
};

}  // namespace

TEST_F(WeatherReportTest, CardsFlipOneAfterTheOther) {
  Open(0);
  EXPECT_EQ(S().newsEvent, 5);  // day 21: the event of days 24-26
  ASSERT_TRUE(RunUntil([&] { return S().reportState == 2; }, 200));
  EXPECT_EQ(S().reportAlpha, 0);
  ASSERT_TRUE(RunUntil([&] { return S().reportFrames == 24; }, 100));
  EXPECT_EQ(S().cardFrame[0], 1);
  EXPECT_EQ(S().cardFrame[1], 0);
  ASSERT_TRUE(RunUntil([&] { return S().reportFrames == 79; }, 100));
  EXPECT_EQ(S().cardFrame[2], 4);  // card 2 still shows its back
  Run(1);
  EXPECT_EQ(S().cardFrame[2], 5);  // its face from frame 80
  ASSERT_TRUE(RunUntil([&] { return S().reportFrames == 150; }, 100));
  EXPECT_EQ(S().cardFrame[0], 8);
  EXPECT_EQ(S().cardFrame[1], 8);
  EXPECT_EQ(S().cardFrame[2], 8);
}

TEST_F(WeatherReportTest, ConfirmOnlyAfterFrame150ThenTheMapOpensLater) {
  Open(1);
  ASSERT_TRUE(RunUntil([&] { return S().reportFrames == 140; }, 300));
  // Five frames from 140 end short of 150, so this press must leave the report in state 2.
  Press(key::Z);
  Run(5);
  EXPECT_EQ(S().reportState, 2);
  ASSERT_TRUE(RunUntil([&] { return S().reportFrames == 152; }, 100));
  Press(key::Z);
  Run(3);
  EXPECT_EQ(S().reportState, 0);
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 3; }, 200));
  EXPECT_EQ(gm().Slot(ForecastDaysLeft), 3);
  EXPECT_EQ(gm().Slot(TimeOfDay), 2);
  EXPECT_EQ(gm().Slot(DayCount), 21);
  EXPECT_EQ(Count("scene 3 0x00000000"), 1);
}

// Time of day 2 wraps to 0 and the day goes from 20 to 21. The map is then opened with argument 1,
// where the report watched at time 1 passes 0.
TEST_F(WeatherReportTest, WatchedAtNightTheDayChangesAndTheMapOpensOnTheNewDay) {
  Open(2, 20);
  ASSERT_TRUE(RunUntil([&] { return S().reportFrames == 152; }, 300));
  Press(key::Z);
  ASSERT_TRUE(RunUntil([&] { return gm().CurrentSceneId() == 3; }, 300));
  EXPECT_EQ(gm().Slot(DayCount), 21);
  EXPECT_EQ(gm().Slot(TimeOfDay), 0);
  EXPECT_EQ(gm().Slot(ForecastDaysLeft), 2);  // set to 3, then lowered by the day change
  EXPECT_EQ(Count("scene 3 0x00000001"), 1);
}
