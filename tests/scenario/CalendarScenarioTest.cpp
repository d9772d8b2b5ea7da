// A night that ends: the weather report watched at night runs the day change, and the town map opens on the
// new day with its payment due. The same run gives the same rivals' sales and weather every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RunTembrow.h"
#include "support/Scenario.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {



constexpr int kWeatherToday = 567, kWeatherAhead = 568, kRanking = 926, kForecastDaysLeft = 1195;

}  // namespace

TEST(CalendarScenario, ReportAtNightEndsTheDayAndTheMapOpensOnTheNewOne) {
  const fs::path dir = ScratchDir("calendar_night");
  const fs::path game = PrivateGameDir(dir);
  // Day 12 at night with 10000 money; tomorrow's weather is rain; the top rival sold 75318 today.
  WriteFile(dir / "s.ini",
            "[state410]\r\n=10000\r\n[state411]\r\n=12\r\n[state412]\r\n=2\r\n[state568]\r\n=2\r\n"
            "[state885]\r\n=1\r\n[state1066]\r\n=75318\r\n");
  WriteFile(dir / "in.txt", "250 press Z\n");
  std::string dumps[2];
  for (int run = 0; run < 2; ++run) {
    const fs::path trace = dir / ("t" + std::to_string(run)), dump = dir / ("d" + std::to_string(run));
    ASSERT_EQ(RunTembrow("--headless --game-dir " + Quoted(game) + " --state " + Quoted(dir / "s.ini") + " --input " +
                             Quoted(dir / "in.txt") + " --scene 13 --frames 420 --trace " + Quoted(trace) +
                             " --dump-state " + Quoted(dump),
                         dir)
                  .status,
              0);
    dumps[run] = ReadFile(dump);
    const std::string t = ReadFile(trace);
    EXPECT_NE(t.find(" scene 13 0x00000000\n"), std::string::npos);
    EXPECT_NE(t.find(" scene 3 0x00000001\n"), std::string::npos);  // the new-day argument
  }
  EXPECT_EQ(dumps[0], dumps[1]);
  const fs::path d = dir / "d0";
  EXPECT_EQ(DumpSlot(d, kDayCount), 13);
  EXPECT_EQ(DumpSlot(d, kTimeOfDay), 0);
  EXPECT_EQ(DumpSlot(d, kNewDay), 1);            // the map has not saved yet: its banner is still running
  EXPECT_EQ(DumpSlot(d, kPaymentFlag), 1);       // day 13: the payment falls due
  EXPECT_EQ(DumpSlot(d, kWeatherToday), 2);      // yesterday's forecast for tomorrow
  EXPECT_EQ(DumpSlot(d, kWeatherAhead + 2), 0);  // day 13 fixes the weather three days ahead
  EXPECT_EQ(DumpSlot(d, kForecastDaysLeft), 2);  // the report set 3, the day change lowered it
  EXPECT_EQ(DumpSlot(d, kMoney), 10000);
  // The history moved one day: the starting values are in column 1, the new day's rolls in column 0.
  EXPECT_EQ(DumpSlot(d, kRanking + 10 * 14 + 1), 75318);
  const int row14 = DumpSlot(d, kRanking + 10 * 14 + 0);
  EXPECT_GE(row14, 55 * 13 + 70000);
  EXPECT_LT(row14, 5000 + 55 * 13 + 70000);
  EXPECT_EQ(DumpSlot(d, kRanking + 0), 0);
}
