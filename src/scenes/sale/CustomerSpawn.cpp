/*
 * Adds to the sale's spawn meters on each tick and turns a meter that passes its limit into a new
 * customer. A step first works out a common factor from rush, weather and rank, then adds the
 * trend and random amounts, then checks the meters in order and creates customers through the
 * visitor manager. The meters belong to the caller; the game state supplies the conditions and
 * remembers which named customers have had their turn. The order of the random draws matters,
 * because each one shifts the results of those after it.
 */
#include "scenes/sale/CustomerSpawn.h"

#include <cstdint>
#include <cstdlib>

#include "app/Random.h"
#include "game/GameManager.h"
#include "save/SaveBlock.h"
#include "scenes/sale/Customer.h"
#include "scenes/sale/CustomerManager.h"

namespace customer {
namespace {

// The trend rows: for g = Trend[0] / 2 from -10 to 10, the (M, A) of meters 1-4; M 0 leaves the meter alone.
struct TrendTerm {
  // A term draws 0 to modulus - 1 and then adds `add`: {95, 100} gives 100 to 194 before the
  // factor is applied.
  int16_t modulus, add;
};
const TrendTerm kTrendRows[21][4] = {
    {{95, 100}, {20, -50}, {20, -20}, {50, 50}},  // -10
    {{90, 85}, {20, -40}, {25, -15}, {45, 40}},   // -9
    {{85, 70}, {20, -35}, {25, -10}, {45, 35}},   // -8
    {{80, 50}, {25, -35}, {30, -8}, {45, 30}},    // -7
    {{75, 40}, {25, -30}, {30, -5}, {45, 25}},    // -6
    {{70, 30}, {30, -30}, {35, -5}, {45, 20}},    // -5
    {{65, 20}, {35, -25}, {35, -5}, {45, 15}},    // -4
    {{60, 15}, {35, -20}, {40, -5}, {45, 10}},    // -3
    {{60, 10}, {35, -10}, {40, -5}, {45, 5}},     // -2
    {{55, 5}, {40, -5}, {40, 0}, {45, 3}},        // -1
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}},             // 0: no row
    {{0, 0}, {51, 0}, {0, 0}, {40, 0}},           // 1
    {{0, 0}, {52, 0}, {0, 0}, {40, 0}},           // 2
    {{0, 0}, {53, 0}, {0, 0}, {35, 0}},           // 3
    {{0, 0}, {55, 0}, {0, 0}, {35, 0}},           // 4
    {{0, 0}, {55, 5}, {0, 0}, {30, -5}},          // 5
    {{0, 0}, {55, 10}, {0, 0}, {30, -10}},        // 6
    {{0, 0}, {55, 20}, {0, 0}, {25, -20}},        // 7
    {{0, 0}, {55, 30}, {0, 0}, {25, -30}},        // 8
    {{0, 0}, {55, 40}, {0, 0}, {20, -40}},        // 9
    {{0, 0}, {60, 50}, {0, 0}, {20, -50}},        // 10
};

// One draw per call; n must not be 0, so callers test a modulus that can be 0 first.
int Mod(uint32_t n) { return int(Random() % n); }

}  // namespace

// The first draw picks one of five equally wide cases. In the first four a single meter starts at
// 30000 to 49999, just short of the limit: a draw of 25 favours meter 3. Meter 0 is left as it is.
void InitSpawnMeters(float m[kMeterCount]) {
  const int v = Mod(100);
  if (v < 20) {
    m[1] = float(Mod(10000));
    m[2] = float(Mod(20000));
    m[3] = float(Mod(30000));
    m[4] = float(Mod(20000) + 30000);
  } else if (v < 40) {
    m[1] = float(Mod(20000));
    m[2] = float(Mod(30000));
    m[3] = float(Mod(20000) + 30000);
    m[4] = float(Mod(10000));
  } else if (v < 60) {
    m[1] = float(Mod(30000));
    m[2] = float(Mod(20000) + 30000);
    m[3] = float(Mod(10000));
    m[4] = float(Mod(30000));
  } else if (v < 80) {
    m[1] = float(Mod(20000) + 30000);
    m[2] = float(Mod(10000));
    m[3] = float(Mod(20000));
    m[4] = float(Mod(30000));
  } else {
    for (int k = 1; k <= 4; ++k) m[k] = float(Mod(30000));
  }
}

float WeatherFactor(int weather, int timeOfDay) {
  switch (weather) {
    case 0:
      return timeOfDay == 2 ? 1.05f : 1.0f;
    case 1:
      return timeOfDay == 0 ? 1.1f : 0.8f;
    case 2:
      return 0.4f;
    default:
      return 1.0f;
  }
}

// A smaller position gives a larger base and factor: position 10 gives 90 * 0.8 = 72 and 1.07,
// position 50 gives 50 * 0.55 = 27.5 and 1.01.
RankTerms RankTermsOf(int c) {
  const float left = float(100 - c);
  if (c <= 1) return {120.0f, 1.2f};
  if (c <= 3) return {left * 1.0f, 1.12f};
  if (c <= 9) return {left * 0.9f, 1.09f};
  if (c <= 19) return {left * 0.8f, 1.07f};
  if (c <= 29) return {left * 0.7f, 1.05f};
  if (c <= 39) return {left * 0.65f, 1.03f};
  if (c <= 49) return {left * 0.6f, 1.02f};
  if (c <= 69) return {left * 0.55f, 1.01f};
  return {left * 0.5f, 1.0f};
}

bool NamedCustomerMayCome(int o, const int* f) {
  switch (o) {
    case 0:
      return true;
    case 1:
      // Flag 25 shuts this customer out until flag 28 is set too.
      return f[4] && (!f[25] || f[28]);
    case 2:
      return f[2] != 0;
    case 3:
      return f[219] != 0;
    case 4:
      return f[203] != 0;
    case 5:
      return f[18] != 0;
    case 6:
    case 7:
      return f[22] != 0;
    case 8:
      return f[11] && !f[231];
    case 9:
      return f[182] != 0;
    default:
      return false;
  }
}

void SpawnStep(float m[kMeterCount], bool tutorial, CVisitorManager& visitors) {
  CGameManager& gm = *CGameManager::Instance();
  const int32_t* s = gm.Block().State;
  if (tutorial) {
    // Nothing is added to the meter on this path, so the caller has to raise it; the reset keeps
    // the next step from sending a second customer.
    if (m[0] > 1.0f) {
      visitors.Create(-8, 0, 5, Visitor1::kEnterFromLeft, kTutorialType);
      m[0] = 0;
    }
    return;
  }
  const float rush = (s[slot::RushActive] & 0xFF) ? 2.5f : 1.0f;
  const float weather = WeatherFactor(s[slot::WeatherToday], s[slot::TimeOfDay]);
  const int rank = s[slot::RankPosition];
  const RankTerms terms = RankTermsOf(rank);
  const float base = terms.base + (s[slot::Difficulty] == -1 ? 10.0f : 0.0f);
  for (int k = 0; k <= 3; ++k) m[k] += base;
  const float q = rush * weather * terms.factor;

  // The cast and the division both cut towards zero, so trends of -1, 0 and 1 all give 0 and use
  // no row.
  const int g = int(SlotFloat(s, slot::Trend)) / 2;
  if (g >= -10 && g <= 10 && g != 0) {
    for (int k = 0; k < 4; ++k) {
      const TrendTerm& t = kTrendRows[g + 10][k];
      if (t.modulus > 0) m[k + 1] += float(Mod(uint32_t(t.modulus)) + t.add) * q;
    }
  }
  // The rows for positive g leave out meters 1 and 3, which get 0 to 44 here instead; at 0, where
  // no row applies, all four do.
  if (g > 0) {
    m[1] += float(Mod(45)) * q;
    m[3] += float(Mod(45)) * q;
  } else if (g == 0) {
    for (int k = 1; k <= 4; ++k) m[k] += float(Mod(45)) * q;
  }

  const int h = int(SlotFloat(s, slot::Trend + 1)) / 2;
  int p = 0;
  // A higher h narrows the draw and a negative one widens it: 4 gives 30, -3 gives 68. From 10
  // upwards nothing is left, and the test below then skips the draws.
  if (h >= 1) p = 50 - 5 * h;
  if (h == 0) p = 50;
  if (h < 0) p = 50 + 6 * std::abs(h);
  if (p > 0) {
    for (int k = 1; k <= 4; ++k) m[k] += float(Mod(uint32_t(p))) * q;
  }

  m[0] += float(Mod(30)) * q;

  for (int k = 0; k < kMeterCount; ++k) {
    if (!(m[k] > kMeterFull)) continue;
    int type = -1;
    if (k == 0) {
      m[0] = 0;
      const int o = Mod(10);
      if (s[slot::Flag(slot::kFlagNamedCustomerFirst + o)] == 0) {
        // The flag is set before the story check, so a customer who may not come yet still uses up
        // the turn for as long as the flag stays set.
        gm.SetFlag(slot::kFlagNamedCustomerFirst + o, 1);
        if (NamedCustomerMayCome(o, s + slot::EventFlags)) type = o;
      }
    } else {
      type = k + 10;
    }
    if (type >= 0) {
      const float u = float(Mod(3));
      // The draw comes before the test of k, so meter 0 spends it as well, though its customers
      // always enter. For the others about 40% pass by, 6% stop to look (a tenth of the remaining
      // 60%) and 54% enter.
      if (Mod(10) < 4 && k != 0) {
        const bool even = Random() % 2 == 0;
        visitors.Create(even ? 8.0f : -8.0f, 0, u + 5, even ? Visitor1::kPassLeft : Visitor1::kPassRight,
                        type);
        m[k] = float(Mod(1000) + 1000);
      } else if (Mod(10) == 0 && k != 0) {
        const bool even = Random() % 2 == 0;
        visitors.Create(even ? 8.0f : -8.0f, 0, 5,
                        even ? Visitor1::kStopWalkingLeft : Visitor1::kStopWalkingRight, type);
        m[k] = float(Mod(500) + 2000);
      } else {
        const bool even = Random() % 2 == 0;
        visitors.Create(even ? 8.0f : -8.0f, 0, u + 5,
                        even ? Visitor1::kEnterFromRight : Visitor1::kEnterFromLeft, type);
        m[k] = float(Mod(2000));
      }
    }
    // Added even when meter 0 sent nobody; position 20 gives a head start of 800.
    m[k] += float(100 - rank) * 10.0f;
  }
}

}  // namespace customer
