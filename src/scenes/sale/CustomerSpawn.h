// When customers appear: the five spawn meters of the sale scene (meter 0 brings the named customers 0-9,
// meters 1-4 the town people of types 11-14) fill once per tick by the rank, weather, trends and rush; a
// meter past 50000 sends its customer and starts again low. The sale scene's SpawnStep and InitSpawnMeters
// are these two functions on its meters.
#pragma once

class CVisitorManager;

namespace customer {

constexpr int kMeterCount = 5;
constexpr float kMeterFull = 50000.0f;

// 60 frames after the shop opened: head starts for meters 1-4 (five draws).
void InitSpawnMeters(float meters[kMeterCount]);
// One tick of the open shop. With `tutorial` only the one tutorial customer comes (when meter 0 is above 1).
void SpawnStep(float meters[kMeterCount], bool tutorial, CVisitorManager& visitors);

// The parts of a step that do not draw (for tests).
float WeatherFactor(int weather, int timeOfDay);
struct RankTerms {
  float base, factor;
};
RankTerms RankTermsOf(int rankPosition);
// Whether named customer o may come by the story flags (flags indexed 0-255).
bool NamedCustomerMayCome(int o, const int* flags);

}  // namespace customer
