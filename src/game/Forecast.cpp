/*
 * Moves a short weather queue on by one day and fills its far end, from fixed lists of days where
 * one applies, otherwise from a weighted random draw.
 */
#include "game/Forecast.h"

#include <cstddef>

#include "app/Random.h"
#include "save/SaveBlock.h"

namespace forecast {
namespace {

constexpr int kSunnyDays[] = {1,  4,  8,  9,  10, 13, 14, 17, 19, 23, 28, 31, 34, 37, 39, 45,
                              49, 53, 54, 63, 71, 72, 73, 76, 92, 93, 94, 95, 96, 97, 98, 99};
constexpr int kCloudyDays[] = {2, 5, 7, 11, 12, 50, 51, 52, 55, 57, 64, 67, 74, 75};
constexpr int kRainyDays[] = {3, 6, 56, 65, 66, 77, 78};

template <std::size_t N>
bool In(const int (&list)[N], int v) {
  for (int x : list) {
    if (x == v) return true;
  }
  return false;
}

}  // namespace

int FixedWeather(int day) {
  if (In(kSunnyDays, day)) return 0;
  if (In(kCloudyDays, day)) return 1;
  if (In(kRainyDays, day)) return 2;
  return -1;
}

void AdvanceForecast(int32_t* s) {
  using namespace slot;
  // Oldest entry first: each value is copied before the next line overwrites it.
  s[WeatherYesterday] = s[WeatherToday];
  s[WeatherToday] = s[WeatherAhead + 0];
  s[WeatherAhead + 0] = s[WeatherAhead + 1];
  s[WeatherAhead + 1] = s[WeatherAhead + 2];
  // The draw is made on every day, also where the calendar fixes the weather.
  const uint32_t r = Random() % 100;
  // Of r from 0 to 99, 0-59 gives sunny, 60-84 cloudy, 85-99 rain.
  s[WeatherAhead + 2] = r < 60 ? 0 : (r < 85 ? 1 : 2);
  // Looked up with the new day itself: day 2 puts cloudy here, which becomes today's weather on
  // day 5.
  const int fixed = FixedWeather(s[DayCount]);
  if (fixed >= 0) s[WeatherAhead + 2] = fixed;
  if (s[ForecastDaysLeft] > 0) s[ForecastDaysLeft] -= 1;
}

}  // namespace forecast
