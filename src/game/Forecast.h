// The forecast queue: yesterday's, today's and the next three days' weather (0 sunny, 1 cloudy, 2 rain),
// moved on by the day change every morning and shown by the weather report and the town map.
#pragma once

#include <cstdint>

namespace forecast {

// The queue at a day change (DayCount already the new day): yesterday, today and the queue move on, one
// draw picks the weather three days ahead unless the day fixes it; the forecast countdown drops.
void AdvanceForecast(int32_t* state);
// The weather a day number fixes for the end of the queue, or -1 when the draw stands.
int FixedWeather(int day);

}  // namespace forecast
