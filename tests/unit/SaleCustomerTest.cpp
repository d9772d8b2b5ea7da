// Sale-day customers: the spawn meters and their draws, the shopping list, the decision at a place, what a
// purchase and a payment move in the game state, and whole visits walked tick by tick. Expected draws come
// from a reference MT19937 seeded like the game's generator.
#include <gtest/gtest.h>

#include <random>

#include "app/Random.h"
#include "game/GameManager.h"
#include "save/SaveBlock.h"
#include "game/Catalogue.h"
#include "scenes/sale/Customer.h"
#include "scenes/sale/CustomerManager.h"
#include "scenes/sale/CustomerSpawn.h"
#include "scenes/sale/CustomerTables.h"
#include "scenes/sale/VisitorBalloonManager.h"
#include "support/HeadlessApp.h"

using namespace slot;

namespace {

// Shelves are emptied and rank, weather, time, difficulty, trends and events are set to neutral
// values before each test, so that a test changes just the conditions it is about. s is the live
// game state and ref the generator that predicts the draws.
class SaleCustomer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(app.ok);
    s = app.gm().Block().State;
    for (int i = 0; i < kPlaceCount; ++i) ClearPlace(i);
    s[RankPosition] = 100;
    s[WeatherToday] = 0;
    s[TimeOfDay] = 0;
    s[Difficulty] = 0;
    SetSlotFloat(s, Trend, 0);
    SetSlotFloat(s, Trend + 1, 0);
    SetSlotFloat(s, SaleMeter, 0);
    s[RushActive] = 0;
    s[MarketEvent] = 0;
  }
  void ClearPlace(int i) {
    s[ShelfItem + i] = 0;
    s[ShelfCount + i] = s[ShelfPlaced + i] = 0;
    s[ShelfPricePercent + i] = 0;
    s[ShelfClass + i] = 0;
  }
  // A place holding `count` units of an item; stock is set to `stock` units.
  void Place(int i, int item, float x, float z, int count, int stock, int percent = 100) {
    s[ShelfItem + i] = item;
    SetSlotFloat(s, ShelfX(i), x);
    SetSlotFloat(s, ShelfY(i), z);
    s[ShelfCount + i] = s[ShelfPlaced + i] = count;
    s[ShelfPricePercent + i] = percent;
    // Class by item number: 182 and up is 0, below 150 is 1, and 150 to 181 is 2, so item 150 is
    // class 2 and item 190 class 0.
    s[ShelfClass + i] = item >= 182 ? 0 : item < 150 ? 1 : 2;
    // From 182 on an item is a kind of food whose units lie in several stock slots, so they go in
    // through the game manager. That adds to what is there, while the other branch overwrites;
    // clear the slots first if the total matters.
    if (item >= 182) {
      app.gm().AddStockOfKind(item, stock);
    } else {
      s[StockSlot(item)] = stock;
    }
  }
  // Seeds the game's generator and the reference alike.
  void Seed(uint32_t seed) {
    SeedRandom(seed);
    ref.seed(seed);
  }
  // Runs frames of a customer through the manager until it is gone or `frames` ran; returns frames run.
  int RunUntilGone(CVisitorManager& m, int frames, int ticks = 1) {
    for (int f = 0; f < frames; ++f) {
      if (m.Count() == 0) return f;
      m.UpdateAll(false, ticks);
    }
    return frames;
  }

  testing_support::HeadlessApp app;
  int32_t* s = nullptr;
  std::mt19937 ref;
};

TEST_F(SaleCustomer, InitSpawnMetersGivesTheHeadStartOfTheFirstDrawsRow) {
  bool rowSeen[5] = {};
  for (uint32_t seed = 1; seed < 200; ++seed) {
    Seed(seed);
    float m[5] = {500, 0, 0, 0, 0};
    customer::InitSpawnMeters(m);
    // The first draw picks the row in steps of 20, so 37 gives row 1. Rows 0 to 3 start one meter
    // at 30000 or more, namely 4, 3, 2 and 1 in turn, and the last row favours none. Meter 0 keeps
    // its 500.
    const int v = int(ref() % 100);
    float e[5] = {500, 0, 0, 0, 0};
    // The declarators run from left to right, so a to d are draws two to five. Calls written as
    // arguments of one function would have no fixed order.
    const uint32_t a = ref(), b = ref(), c = ref(), d = ref();
    switch (v / 20) {
      case 0:
        e[1] = a % 10000, e[2] = b % 20000, e[3] = c % 30000, e[4] = d % 20000 + 30000;
        break;
      case 1:
        e[1] = a % 20000, e[2] = b % 30000, e[3] = c % 20000 + 30000, e[4] = d % 10000;
        break;
      case 2:
        e[1] = a % 30000, e[2] = b % 20000 + 30000, e[3] = c % 10000, e[4] = d % 30000;
        break;
      case 3:
        e[1] = a % 20000 + 30000, e[2] = b % 10000, e[3] = c % 20000, e[4] = d % 30000;
        break;
      default:
        e[1] = a % 30000, e[2] = b % 30000, e[3] = c % 30000, e[4] = d % 30000;
        break;
    }
    rowSeen[v / 20] = true;
    for (int k = 0; k < 5; ++k) ASSERT_EQ(m[k], e[k]) << "seed " << seed << " meter " << k;
    ASSERT_EQ(Random(), ref()) << "five draws exactly";
  }
  for (bool seen : rowSeen) EXPECT_TRUE(seen);
}

TEST_F(SaleCustomer, SpawnStepWithoutTrendsDrawsInTheStatedOrder) {
  // Unranked (base 0, factor 1), fine morning, no trends: 4 x (r mod 45), 4 x (r mod 50), r mod 30.
  Seed(77);
  float m[5] = {500, 100, 200, 300, 400};
  CVisitorManager visitors;
  customer::SpawnStep(m, false, visitors);
  float e[5] = {500, 100, 200, 300, 400};
  for (int k = 1; k <= 4; ++k) e[k] += float(ref() % 45);
  for (int k = 1; k <= 4; ++k) e[k] += float(ref() % 50);
  e[0] += float(ref() % 30);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(m[k], e[k]) << "meter " << k;
  EXPECT_EQ(Random(), ref());
  EXPECT_EQ(visitors.Count(), 0);
}

TEST_F(SaleCustomer, SpawnStepScalesByRankWeatherRushAndTrendRows) {
  s[RankPosition] = 5;  // base 95 x 0.9, factor 1.09
  s[WeatherToday] = 1;  // rain in the afternoon: 0.8
  s[TimeOfDay] = 1;
  s[RushActive] = 1;                  // 2.5
  s[Difficulty] = -1;                 // base + 10
  // Trend values are halved and truncated toward zero: -3.9 gives -1, not -2, and 20 gives 10.
  SetSlotFloat(s, Trend, -3.9f);      // g = -1
  SetSlotFloat(s, Trend + 1, 20.0f);  // h = 10: p = 0, no draw
  Seed(5);
  float m[5] = {0, 0, 0, 0, 0};
  CVisitorManager visitors;
  customer::SpawnStep(m, false, visitors);
  // 95.5: the rank part 95 x 0.9 = 85.5 plus 10 for difficulty -1. It goes to meters 0 to 3 and
  // not to 4, and q does not scale it.
  const float base = 95 * 0.9f + 10;
  const float q = 2.5f * 0.8f * 1.09f;
  float e[5] = {base, base, base, base, 0};
  // q is 2.5 x 0.8 x 1.09 = 2.18. The casts to int matter where an offset is negative: 2 - 5 must
  // be -3, giving -6.54, and would wrap to a huge number in the generator's unsigned type.
  e[1] += float(int(ref() % 55) + 5) * q;
  e[2] += float(int(ref() % 40) - 5) * q;
  e[3] += float(int(ref() % 40) + 0) * q;
  e[4] += float(int(ref() % 45) + 3) * q;
  e[0] += float(ref() % 30) * q;
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(m[k], e[k]) << "meter " << k;
  EXPECT_EQ(Random(), ref());
}

TEST_F(SaleCustomer, PositiveTrendFeedsMetersOneAndThreeAndAPositiveDemandTrendShrinksTheModulus) {
  SetSlotFloat(s, Trend, 20.0f);     // g = 10
  SetSlotFloat(s, Trend + 1, 4.0f);  // h = 2: p = 40
  Seed(9);
  float m[5] = {};
  CVisitorManager visitors;
  customer::SpawnStep(m, false, visitors);
  float e[5] = {};
  // With g at 10 meter 2 gains 50 to 109 and meter 4 loses 31 to 50, while meters 1 and 3 get the
  // plain 0 to 44. The draws come in the order 2, 4, 1, 3, which decides who gets which number.
  e[2] += float(int(ref() % 60) + 50);
  e[4] += float(int(ref() % 20) - 50);
  e[1] += float(ref() % 45);
  e[3] += float(ref() % 45);
  // p falls by 5 for each unit of h: 50 at h = 0, 40 at h = 2 and 0 at h = 10.
  for (int k = 1; k <= 4; ++k) e[k] += float(ref() % 40);
  e[0] += float(ref() % 30);
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(m[k], e[k]) << "meter " << k;
}

TEST_F(SaleCustomer, FullTownMeterSendsAPasserByStopperOrShopperByItsDraws) {
  bool seen[3] = {};
  for (uint32_t seed = 1; seed < 60; ++seed) {
    Seed(seed);
    float m[5] = {0, 0, 60000, 0, 0};
    CVisitorManager visitors;
    customer::SpawnStep(m, false, visitors);
    for (int i = 0; i < 9; ++i) ref();  // the meters' nine draws of the step
    // u is drawn before the kind of visit is known and is used up even by a stopper, whose z is
    // fixed at 5.
    const uint32_t u = ref() % 3;
    int kind;
    float x, z, meter;
    // 4 in 10 pass by; of the other 6, one in ten stops, which makes 6 in 100, and the remaining
    // 54 come to shop. The stopper draw is made only when the passer-by draw fails, so the number
    // of draws differs by branch. Even kinds enter at x 8, odd ones at -8, and the meter restarts
    // at a drawn level.
    if (ref() % 10 < 4) {
      const bool even = ref() % 2 == 0;
      kind = even ? 2 : 3, x = even ? 8 : -8, z = float(u + 5), meter = float(ref() % 1000 + 1000);
      seen[0] = true;
    } else if (ref() % 10 == 0) {
      const bool even = ref() % 2 == 0;
      kind = even ? 4 : 5, x = even ? 8 : -8, z = 5, meter = float(ref() % 500 + 2000);
      seen[1] = true;
    } else {
      const bool even = ref() % 2 == 0;
      kind = even ? 0 : 1, x = even ? 8 : -8, z = float(u + 5), meter = float(ref() % 2000);
      seen[2] = true;
    }
    ASSERT_EQ(visitors.Count(), 1) << "seed " << seed;
    auto* v = static_cast<Visitor1*>(visitors.At(0));
    EXPECT_EQ(v->visitorType, 12);
    EXPECT_EQ(v->entryKind, kind) << "seed " << seed;
    EXPECT_EQ(v->pose.position.x, x);
    EXPECT_EQ(v->pose.position.z, z);
    EXPECT_EQ(v->life, 0);
    EXPECT_EQ(m[2], meter + 0.0f) << "unranked: no rank bonus";
    ASSERT_EQ(Random(), ref()) << "seed " << seed;
  }
  for (bool b : seen) EXPECT_TRUE(b);
}

TEST_F(SaleCustomer, NamedCustomerComesOncePerDayAndOnlyWhenTheStoryAllows) {
  s[RankPosition] = 40;  // rank bonus (100 - 40) x 10 = 600
  for (uint32_t seed = 1; seed < 40; ++seed) {
    // Cleared for each seed because a choice sets its flag 221 + o, and a set flag would keep that
    // customer away for the following seeds.
    for (int o = 0; o < 10; ++o) s[Flag(221 + o)] = 0;
    for (int f : {4, 25, 28, 2, 219, 203, 18, 22, 11, 231, 182}) s[Flag(f)] = 0;
    Seed(seed);
    float m[5] = {60000, 0, 0, 0, 0};
    CVisitorManager visitors;
    customer::SpawnStep(m, false, visitors);
    for (int i = 0; i < 9; ++i) ref();
    const int o = int(ref() % 10);
    // The day's flag is set by the choice alone, even when the story then keeps the customer away
    // and nobody is made.
    EXPECT_EQ(s[Flag(221 + o)], 1);
    // Customer 0 has no story condition, so with the flags cleared it is the one that comes. For
    // it the passer-by and stopper draws are made but have no say: entry is as a shopper, kind 0
    // or 1.
    if (o == 0) {
      ASSERT_EQ(visitors.Count(), 1);
      EXPECT_EQ(static_cast<Visitor1*>(visitors.At(0))->visitorType, 0);
      ref();  // u
      ref();  // the passer-by draw, made for meter 0 too
      ref();  // the stopper draw
      const bool even = ref() % 2 == 0;
      EXPECT_EQ(static_cast<Visitor1*>(visitors.At(0))->entryKind, even ? 0 : 1);
      EXPECT_EQ(m[0], float(ref() % 2000) + 600);
    } else {
      EXPECT_EQ(visitors.Count(), 0) << "customer " << o << " has no story yet";
      // No entry draw is made for a customer who stays away, so the meter is left with the rank
      // bonus alone.
      EXPECT_EQ(m[0], 600.0f);
    }
    ASSERT_EQ(Random(), ref());
  }
  // The flag already set today: nobody, and no draws after the choice.
  for (int o = 0; o < 10; ++o) s[Flag(221 + o)] = 1;
  Seed(3);
  float m[5] = {60000, 0, 0, 0, 0};
  CVisitorManager visitors;
  customer::SpawnStep(m, false, visitors);
  EXPECT_EQ(visitors.Count(), 0);
  for (int i = 0; i < 10; ++i) ref();
  EXPECT_EQ(Random(), ref());
}

TEST_F(SaleCustomer, StoryConditionsOfTheNamedCustomers) {
  int f[256] = {};
  EXPECT_TRUE(customer::NamedCustomerMayCome(0, f));
  for (int o = 1; o < 10; ++o) EXPECT_FALSE(customer::NamedCustomerMayCome(o, f)) << o;
  // Flags are added to one array and not cleared between checks, so each expectation depends on
  // those set above it: 25 shuts out customer 1 after 4 let it in, and 28 lets it in again.
  f[4] = 1;
  EXPECT_TRUE(customer::NamedCustomerMayCome(1, f));
  f[25] = 1;
  EXPECT_FALSE(customer::NamedCustomerMayCome(1, f));
  f[28] = 1;
  EXPECT_TRUE(customer::NamedCustomerMayCome(1, f));
  f[22] = 1;
  EXPECT_TRUE(customer::NamedCustomerMayCome(6, f));
  EXPECT_TRUE(customer::NamedCustomerMayCome(7, f));
  f[11] = 1;
  EXPECT_TRUE(customer::NamedCustomerMayCome(8, f));
  f[231] = 1;
  EXPECT_FALSE(customer::NamedCustomerMayCome(8, f));
}

TEST_F(SaleCustomer, TutorialSpawnSendsExactlyOneCustomer) {
  float m[5] = {500, 0, 0, 0, 0};
  CVisitorManager visitors;
  Seed(1);
  customer::SpawnStep(m, true, visitors);
  customer::SpawnStep(m, true, visitors);
  ASSERT_EQ(visitors.Count(), 1);
  auto* v = static_cast<Visitor1*>(visitors.At(0));
  EXPECT_EQ(v->visitorType, 99);
  EXPECT_EQ(v->entryKind, 1);
  EXPECT_EQ(v->pose.position, glm::vec3(-8, 0, 5));
  EXPECT_EQ(m[0], 0.0f);
  EXPECT_EQ(Random(), ref()) << "the tutorial spawn draws nothing";
}

TEST_F(SaleCustomer, RankAndWeatherTables) {
  EXPECT_EQ(customer::RankTermsOf(0).base, 120.0f);
  EXPECT_EQ(customer::RankTermsOf(1).factor, 1.2f);
  EXPECT_EQ(customer::RankTermsOf(3).base, 97.0f);
  EXPECT_FLOAT_EQ(customer::RankTermsOf(10).base, 90 * 0.8f);
  EXPECT_FLOAT_EQ(customer::RankTermsOf(69).base, 31 * 0.55f);
  EXPECT_EQ(customer::RankTermsOf(100).base, 0.0f);
  EXPECT_EQ(customer::RankTermsOf(100).factor, 1.0f);
  EXPECT_EQ(customer::WeatherFactor(0, 2), 1.05f);
  EXPECT_EQ(customer::WeatherFactor(0, 1), 1.0f);
  EXPECT_EQ(customer::WeatherFactor(1, 0), 1.1f);
  EXPECT_EQ(customer::WeatherFactor(1, 2), 0.8f);
  EXPECT_EQ(customer::WeatherFactor(2, 0), 0.4f);
  EXPECT_EQ(customer::WeatherFactor(7, 0), 1.0f);
}

TEST_F(SaleCustomer, LikingAndItemTables) {
  EXPECT_EQ(customer::Liking(0, 190), 2);
  EXPECT_EQ(customer::Liking(0, 182), 1);
  EXPECT_EQ(customer::Liking(0, 198), -1);
  EXPECT_EQ(customer::Liking(0, 124), -2);
  EXPECT_EQ(customer::Liking(0, 150), 0);
  EXPECT_EQ(customer::Liking(6, 140), -2);
  EXPECT_EQ(customer::Liking(12, 125), 0);
  EXPECT_EQ(customer::Liking(12, 197), -2);
  EXPECT_EQ(customer::Liking(14, 183), 2);
  EXPECT_EQ(customer::Liking(10, 183), 2) << "type 10 shares the last row";
  EXPECT_EQ(customer::Liking(14, 124), -1);
  // A type without a row is indifferent to goods, so type 99 serves below as a customer with no
  // preferences.
  EXPECT_EQ(customer::Liking(99, 190), 0);
  EXPECT_EQ(customer::ItemModifier(182), 15);
  EXPECT_EQ(customer::ItemModifier(149), -20);
  EXPECT_EQ(customer::ItemModifier(177), -35);
  EXPECT_EQ(customer::ItemModifier(197), -40);
  EXPECT_EQ(customer::ItemModifier(125), 0);
}

TEST_F(SaleCustomer, PurchaseRollModifiers) {
  // The cases sit on both sides of a limit: for class 2 with no event, 9 points over 100 cost 18
  // but 10 points cost 30; for class 0 in event 1, 170 gives -20 and 171 gives -33.
  struct Case {
    int cls, event, percent, expected;
  } cases[] = {
      {2, 0, 100, 0},   {2, 0, 90, 20},  {2, 0, 109, -18}, {2, 0, 110, -30}, {0, 1, 170, -20},
      {0, 1, 171, -33}, {0, 3, 75, -15}, {0, 3, 76, -48},  {0, 4, 10, 40},   {1, 5, 150, -40},
      {1, 6, 150, 40},  {1, 8, 50, -10}, {0, 5, 100, 0},   {1, 2, 120, -60},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Visitor1::PriceModifier(c.cls, c.event, c.percent), c.expected)
        << "class " << c.cls << " event " << c.event << " percent " << c.percent;
  }
  // Liking L by difficulty D from -1 to 2.
  const int liking[5][4] = {
      {-15, -30, -50, -100},  // L = -2
      {-5, -10, -20, -50},    // L = -1
      {5, 0, -5, -5},         // L = 0
      {10, 5, 5, 5},          // L = +1
      {20, 15, 10, 10},       // L = +2
  };
  // L and D start below zero, so they are shifted by 2 and 1 to index the table: L = -1 with D = 2
  // reads liking[1][3], which is -50.
  for (int L = -2; L <= 2; ++L) {
    for (int D = -1; D <= 2; ++D)
      EXPECT_EQ(Visitor1::LikingModifier(L, D), liking[L + 2][D + 1]) << "liking " << L << " difficulty " << D;
  }
}

TEST_F(SaleCustomer, ShoppingListHoldsOneTargetPerPlaceUpToOneLessThanThePlaces) {
  const float xs[3] = {2.5f, 3.5f, 4.5f};
  for (int places = 1; places <= 3; ++places) {
    for (int i = 0; i < kPlaceCount; ++i) ClearPlace(i);
    for (int p = 0; p < places; ++p) Place(5 + p, 150 + p, xs[p], 3.5f, 5, 5);
    for (uint32_t seed = 1; seed < 30; ++seed) {
      SeedRandom(seed);
      Visitor1 v;
      v.visitorType = 14;
      v.Initialise();
      v.BuildShoppingList();
      // The list is ended by -1 and holds at most five entries, so the count stops at either.
      int targets = 0;
      while (targets < 5 && v.targetSlot[targets] != -1) ++targets;
      // The length is capped at one less than the places but never below one: one place gives 1,
      // two give 1, three give 1 or 2.
      if (places < 3) {
        EXPECT_EQ(targets, 1) << places << " places, seed " << seed;
      } else {
        EXPECT_TRUE(targets == 1 || targets == 2) << "seed " << seed;
      }
      for (int t = targets; t < 5; ++t) EXPECT_EQ(v.targetSlot[t], -1);
      for (int t = 0; t < targets; ++t) {
        const int slotIndex = v.targetSlot[t];
        EXPECT_EQ(v.targetX[t], SlotFloat(s, ShelfX(slotIndex)));
        EXPECT_EQ(v.targetZ[t], 2.5f) << "one unit in front of the wall shelf";
        EXPECT_EQ(v.targetFacing[t], 180);
        for (int k = 0; k < t; ++k) EXPECT_NE(v.targetSlot[k], slotIndex);
      }
    }
  }
}

TEST_F(SaleCustomer, StandingPointsFollowTheShelf) {
  Place(9, 150, -0.5f, -0.5f, 5, 20);
  Place(11, 151, -0.5f, -1.5f, 5, 20);
  Place(13, 152, -5.5f, 0.5f, 5, 20);
  Place(17, 153, -1.5f, -4.5f, 5, 20);
  Place(1, 154, -5.5f, 3.5f, 5, 20);
  Place(2, 155, -4.5f, 3.5f, 5, 20);
  int seen = 0;
  for (uint32_t seed = 1; seed < 40; ++seed) {
    SeedRandom(seed);
    Visitor1 v;
    v.visitorType = 99;  // likes everything alike
    v.Initialise();
    v.BuildShoppingList();
    for (int t = 0; t < 5 && v.targetSlot[t] != -1; ++t) {
      const int p = v.targetSlot[t];
      const float x = SlotFloat(s, ShelfX(p)), z = SlotFloat(s, ShelfY(p));
      ++seen;
      // The customer stands one unit from the place on its open side and faces it: yaw 0 looks
      // toward negative z, 90 toward negative x and 180 toward positive z. Places 9 and 11 lie one
      // behind the other, so they are served from opposite sides, at z 0.5 and -2.5.
      if (p == 9 || p == 17) {
        EXPECT_EQ(v.targetX[t], x);
        EXPECT_EQ(v.targetZ[t], z + 1);
        EXPECT_EQ(v.targetFacing[t], 0);
      } else if (p == 13) {
        EXPECT_EQ(v.targetX[t], x + 1);
        EXPECT_EQ(v.targetZ[t], z);
        EXPECT_EQ(v.targetFacing[t], 90);
      } else {
        EXPECT_EQ(v.targetX[t], x);
        EXPECT_EQ(v.targetZ[t], z - 1);
        EXPECT_EQ(v.targetFacing[t], 180);
      }
    }
  }
  // 39 lists of one target each would give 39, so more than 40 shows that longer lists were
  // covered too.
  EXPECT_GT(seen, 40);
}

TEST_F(SaleCustomer, BudgetFollowsTypeDemandTrendAndDifficulty) {
  Place(5, 150, 2.5f, 3.5f, 5, 5);
  // Each row changes one thing against type 0's 15000: a demand trend of 4 or difficulty -1 adds a
  // fifth, a trend of -4 or difficulty 2 takes a tenth, and the remaining rows give other types
  // their own amounts.
  struct Case {
    int type;
    float trend1;
    int difficulty;
    int budget;
  } cases[] = {{0, 0, 0, 15000}, {8, 0, 0, 50000}, {0, 4, 0, 18000}, {0, -4, 0, 13500}, {0, 0, -1, 18000},
               {0, 0, 2, 13500}, {13, 0, 0, 3000}, {10, 0, 0, 4500}, {99, 0, 0, 100000}};
  for (const Case& c : cases) {
    SetSlotFloat(s, Trend + 1, c.trend1);
    s[Difficulty] = c.difficulty;
    Visitor1 v;
    v.visitorType = c.type;
    v.Initialise();
    v.BuildShoppingList();
    EXPECT_EQ(v.budget, c.budget) << "type " << c.type << " trend " << c.trend1 << " difficulty "
                                  << c.difficulty;
    EXPECT_EQ(v.animationTrack, 1) << "walking";
  }
}

// A customer standing at its first target, with a list of two places.
class SaleDecision : public SaleCustomer {
 protected:
  // The list is written by hand and not built, which fixes the order of the targets and uses no
  // draws before Decide. Tests also call SetUp again inside their loops to undo the previous case,
  // so it must reset both the game state and v.
  void SetUp() override {
    SaleCustomer::SetUp();
    Place(5, 150, 2.5f, 3.5f, 3, 10, 100);  // sundry, base price from the catalogue
    Place(6, 151, 3.5f, 3.5f, 3, 10, 100);
    v.visitorType = 14;
    v.Initialise();
    v.targetSlot[0] = 5;
    v.targetSlot[1] = 6;
    v.targetX[0] = 2.5f, v.targetZ[0] = 2.5f;
    v.targetX[1] = 3.5f, v.targetZ[1] = 2.5f;
    v.targetFacing[0] = v.targetFacing[1] = 180;
    v.targetLiking[0] = customer::Liking(14, 150);
    v.targetLiking[1] = customer::Liking(14, 151);
    v.budget = 100000;
    v.stage = Visitor1::kShopping;
    v.pose.position = {2.5f, 0, 2.5f};
  }
  Visitor1 v;
};

TEST_F(SaleDecision, EmptyPlaceShowsBalloonFiveAndMovesOn) {
  s[ShelfCount + 5] = 0;
  v.Decide();
  EXPECT_EQ(v.emotion, 5);
  EXPECT_EQ(v.emotionPending, 1);
  EXPECT_EQ(v.currentTarget, 1);
  EXPECT_EQ(v.stage, Visitor1::kShopping);
  EXPECT_EQ(v.lookCounter, 0);
}

TEST_F(SaleDecision, TooLittleMoneyShowsBalloonOneAndDropsTheNextTargetPastHalfTheBudget) {
  const int price = app.gm().PlacePrice(5);
  ASSERT_GT(price, 0);
  v.spent = price;
  // With the price at 100 this is a budget of 199: 99 is left, one too few, and half the budget is
  // 99, which the 100 already spent exceeds.
  v.budget = 2 * price - 1;  // less than the price left, more than half spent
  ASSERT_LT(v.budget / 2, v.spent);
  v.Decide();
  EXPECT_EQ(v.emotion, 1);
  EXPECT_EQ(v.targetSlot[1], -1);
  EXPECT_EQ(v.stage, Visitor1::kToRegister) << "it had spent before, so it pays";
  EXPECT_EQ(v.currentTarget, 0);
  EXPECT_EQ(s[ShelfCount + 5], 3);
}

TEST_F(SaleDecision, AShopperBuysWithExactlyThePriceLeftButNotWithOneLess) {
  // Item 153 (base price 650) at 101 percent costs 656 (656.5 truncated).
  struct Case {
    int32_t left;
    bool buys;
  } cases[] = {{656, true}, {655, false}, {657, true}};
  for (const Case& c : cases) {
    SetUp();
    ClearPlace(5);
    Place(5, 153, 2.5f, 3.5f, 3, 10, 101);
    v.visitorType = 99;  // always buys when it can pay
    v.spent = 1000;
    v.budget = 1000 + c.left;
    v.Decide();
    EXPECT_EQ(v.emotion, c.buys ? 2 : 1) << c.left << " left";
    EXPECT_EQ(v.spent, c.buys ? 1656 : 1000) << c.left << " left";
    EXPECT_EQ(s[ShelfCount + 5], c.buys ? 2 : 3) << c.left << " left";
  }
}

TEST_F(SaleDecision, PurchaseTakesOneUnitFromPlaceAndStockAndOwesItsPrice) {
  v.visitorType = 99;  // always buys
  const int price = app.gm().PlacePrice(5);
  // Decide moves the goods at once, from place and stock together, while the price and the points
  // are only noted on the customer until Pay.
  v.Decide();
  EXPECT_EQ(v.emotion, 2);
  EXPECT_EQ(s[ShelfCount + 5], 2);
  EXPECT_EQ(s[StockSlot(150)], 9);
  EXPECT_EQ(v.boughtCount, 1);
  EXPECT_EQ(v.boughtItem[0], 150);
  EXPECT_EQ(v.spent, price);
  EXPECT_EQ(v.salePointsOwed, app.gm().GetSalePoints(150));
  EXPECT_EQ(v.rushPoints, 7);
}

TEST_F(SaleDecision, FoodLeavesFromTheOldestCountedSlot) {
  ClearPlace(5);
  const catalogue::FoodKind* kind = catalogue::FoodKindOf(182);
  ASSERT_NE(kind, nullptr);
  ASSERT_GT(kind->countedLast, kind->countedFirst);
  // Emptied first, so that just the two slots filled below hold any units. Place is then called
  // with stock 0 and adds none.
  for (int i = kind->countedFirst; i <= kind->countedLast; ++i) s[StockSlot(i)] = 0;
  Place(5, 182, 2.5f, 3.5f, 3, 0, 100);
  // Five units in two slots: the one in the later slot is the older and goes first, leaving 4 + 0.
  s[StockSlot(kind->countedFirst)] = 4;
  s[StockSlot(kind->countedFirst + 1)] = 1;
  v.visitorType = 99;
  v.Decide();
  EXPECT_EQ(v.rushPoints, 2);
  EXPECT_EQ(s[StockSlot(kind->countedFirst + 1)], 0);
  EXPECT_EQ(s[StockSlot(kind->countedFirst)], 4);
  EXPECT_EQ(app.gm().StockOf(182), 4);
}

TEST_F(SaleDecision, RollDecidesByClassThreshold) {
  // Sundry at 100 percent, item 150 (+10), type 14 liking +1 (+5): bought when r mod 100 >= 45.
  ASSERT_EQ(customer::Liking(14, 150), 1);
  int bought = 0, declined = 0;
  for (uint32_t seed = 1; seed < 40; ++seed) {
    SetUp();
    Seed(seed);
    // Decide uses one draw, so r is its roll. With +5 for liking and +10 for the item the sum must
    // reach 60: a roll of 45 buys and 44 declines.
    const int r = int(ref() % 100);
    v.Decide();
    if (r + 5 + 10 >= 60) {
      EXPECT_EQ(v.emotion, 2) << seed;
      ++bought;
    } else {
      EXPECT_EQ(v.emotion, 4) << seed;
      EXPECT_EQ(s[ShelfCount + 5], 3);
      ++declined;
    }
    EXPECT_EQ(Random(), ref());
  }
  EXPECT_GT(bought, 0);
  EXPECT_GT(declined, 0);
}

TEST_F(SaleDecision, PaymentMovesMoneySalesPointsAndTheMeter) {
  v.spent = 1234;
  v.salePointsOwed = 1;
  v.rushPoints = 10;
  s[Money] = 500;
  s[ContestSales] = 7;
  s[Ranking(0, 0)] = 100;
  s[GuildPoints] = 3;
  s[Difficulty] = 2;
  SetSlotFloat(s, SaleMeter, 95.0f);
  v.Pay();
  EXPECT_EQ(s[Money], 1734);
  EXPECT_EQ(s[MoneyPopupAmount], 1234);
  EXPECT_EQ(s[ContestSales], 1241);
  EXPECT_EQ(s[Ranking(0, 0)], 1334);
  // 1 x 0.7 would truncate to 0, but at least one point is given, so 3 becomes 4.
  EXPECT_EQ(s[GuildPoints], 4) << "the hardest difficulty still gives one point";
  EXPECT_EQ(SlotFloat(s, SaleMeter), 100.0f) << "capped";
  // During a rush the meter stays.
  SetSlotFloat(s, SaleMeter, 50.0f);
  s[RushActive] = 1;
  s[Difficulty] = 0;
  v.salePointsOwed = 10;
  v.Pay();
  EXPECT_EQ(SlotFloat(s, SaleMeter), 50.0f);
  EXPECT_EQ(s[GuildPoints], 14);
  // The hardest difficulty keeps 7 in 10 of the points, truncated: 25 x 0.7 = 17.5 gives 17.
  s[Difficulty] = 2;
  v.salePointsOwed = 25;
  v.Pay();
  EXPECT_EQ(s[GuildPoints], 31);
}

TEST_F(SaleDecision, TooLittleMoneyDropsTheNextTargetOnlyPastHalfTheBudget) {
  // Item 150 costs 100; what is left is below that each time.
  struct Case {
    int32_t budget, spent;
    bool dropsNext;
  } cases[] = {{80, 40, false}, {81, 40, false}, {80, 41, true}, {120, 61, true}, {120, 60, false}};
  // Half is an integer division and must be exceeded, not just met: 81 / 2 is 40, so 40 spent
  // keeps the next target, while 41 of 80 drops it. The purchase itself fails in each row, with 39
  // to 60 left against a price of 100.
  for (const Case& c : cases) {
    SetUp();
    v.budget = c.budget;
    v.spent = c.spent;
    v.Decide();
    EXPECT_EQ(v.emotion, 1) << c.budget << " " << c.spent;
    EXPECT_EQ(v.targetSlot[1], c.dropsNext ? -1 : 6) << c.budget << " " << c.spent;
  }
}

TEST_F(SaleCustomer, ShopperWalksInBuysPaysAndLeaves) {
  Place(9, 150, -0.5f, -0.5f, 3, 10, 100);
  CEmotionManager emotions;
  CVisitorManager visitors;
  visitors.SetEmotionManager(&emotions);
  s[Money] = 0;
  SeedRandom(1);
  visitors.Create(8, 0, 6, Visitor1::kEnterFromRight, 99);
  // v is valid only while the manager still holds the customer, so it is read below only after
  // Count() is checked.
  auto* v = static_cast<Visitor1*>(visitors.At(0));
  bool arrived = false, sawBalloon = false;
  int frames = 0;
  for (; frames < 2500 && visitors.Count() > 0; ++frames) {
    visitors.UpdateAll(false, 3);
    if (visitors.ArrivedAtRegister()) arrived = true;
    for (int t = 0; t < 3; ++t) {
      visitors.EmitEmotions();
      emotions.UpdateAll();
    }
    if (emotions.Count() > 0) sawBalloon = true;
    // The goods are taken at the shelf, yet no money moves before the register is reached.
    if (visitors.Count() > 0 && v->stage == Visitor1::kToRegister) {
      EXPECT_EQ(s[Money], 0);
    }
  }
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(sawBalloon);
  EXPECT_EQ(visitors.Count(), 0) << "left the street";
  EXPECT_LT(frames, 800);
  EXPECT_EQ(s[Money], app.gm().PlacePrice(9));
  EXPECT_EQ(s[ShelfCount + 9], 2);
  EXPECT_FALSE(visitors.AnyPresent());
}

TEST_F(SaleCustomer, EveryPlaceCanBeVisitedAndLeftFromEveryShelf) {
  // Indexed by place number; entry 0 is filler because the loop starts at place 1.
  const float pos[21][2] = {{0, 0},         {-5.5f, 3.5f},  {-4.5f, 3.5f},  {-3.5f, 3.5f},  {-2.5f, 3.5f},
                            {2.5f, 3.5f},   {3.5f, 3.5f},   {4.5f, 3.5f},   {5.5f, 3.5f},   {-0.5f, -0.5f},
                            {0.5f, -0.5f},  {-0.5f, -1.5f}, {0.5f, -1.5f},  {-5.5f, 0.5f},  {-5.5f, -0.5f},
                            {-5.5f, -1.5f}, {-5.5f, -2.5f}, {-1.5f, -4.5f}, {-0.5f, -4.5f}, {0.5f, -4.5f},
                            {1.5f, -4.5f}};
  for (int p = 1; p <= 20; ++p) {
    for (int buy = 0; buy < 2; ++buy) {
      for (int i = 0; i < kPlaceCount; ++i) ClearPlace(i);
      Place(p, 150 + p, pos[p][0], pos[p][1], 3, 10, 100);
      CVisitorManager visitors;
      visitors.Create(-8, 0, 5, Visitor1::kEnterFromLeft, buy ? 99 : 14);
      auto* v = static_cast<Visitor1*>(visitors.At(0));
      // The customer is made while the place is still stocked and finds it bare, which tests the
      // way out without a payment.
      if (!buy) s[ShelfCount + p] = 0;  // nothing to take: leaves without paying
      int frames = 0, maxStage = 0;
      for (; frames < 2000 && visitors.Count() > 0; ++frames) {
        // Sampled before the update, because the update may remove the customer and leave v
        // dangling.
        if (visitors.Count() > 0) maxStage = std::max(maxStage, int(v->stage));
        visitors.UpdateAll(false, 1);
      }
      EXPECT_EQ(visitors.Count(), 0) << "place " << p << (buy ? " buying" : " empty");
      EXPECT_EQ(maxStage, buy ? int(Visitor1::kToRegister) : int(Visitor1::kLeavingEmpty)) << "place " << p;
    }
  }
}

TEST_F(SaleCustomer, ClosingTurnsShoppersOnTheStreetIntoPassersBy) {
  Place(9, 150, -0.5f, -0.5f, 3, 10, 100);
  CVisitorManager visitors;
  visitors.Create(8, 0, 5, Visitor1::kEnterFromRight, 14);
  auto* v = static_cast<Visitor1*>(visitors.At(0));
  // The first update takes no step, so the three calls move it twice by 0.05, from 8 to 7.9.
  visitors.UpdateAll(false, 1);
  visitors.UpdateAll(true, 1);
  visitors.UpdateAll(true, 1);
  EXPECT_EQ(v->entryKind, Visitor1::kPassLeft);
  int frames = 0;
  for (; frames < 1000 && visitors.Count() > 0; ++frames) {
    EXPECT_EQ(v->stage, Visitor1::kStreet);
    EXPECT_FLOAT_EQ(v->pose.position.z, 5.0f);
    visitors.UpdateAll(true, 1);
  }
  EXPECT_EQ(visitors.Count(), 0);
  // 18.9 units at 0.05 a tick are 378 frames; one either way is allowed because the summed floats
  // may cross -11 a step early or late.
  EXPECT_NEAR(frames, 18.9 / 0.05, 1) << "walks on from x 7.9 to past -11";
}

TEST_F(SaleCustomer, FirstFrameTakesNoStepAndOldCustomersDisappear) {
  Place(9, 150, -0.5f, -0.5f, 3, 10, 100);
  CVisitorManager visitors;
  visitors.Create(-8, 0, 5, Visitor1::kStopWalkingRight, 13);
  auto* v = static_cast<Visitor1*>(visitors.At(0));
  visitors.UpdateAll(false, 10);
  EXPECT_EQ(v->pose.position.x, -8.0f) << "no step in the first frame";
  // life counts frames and not ticks: one call with ten ticks adds 1.
  EXPECT_EQ(v->life, 1);
  visitors.UpdateAll(false, 10);
  EXPECT_FLOAT_EQ(v->pose.position.x, -7.5f);
  // A stopper stands facing the shop from its 71st to its 199th street step.
  for (int f = 0; f < 10; ++f) visitors.UpdateAll(false, 10);
  // Ten more frames bring it to 110 steps, well inside the standing time.
  EXPECT_EQ(v->animationTrack, 0);
  EXPECT_EQ(v->pose.rotation.y, 0.0f);
  // Put in mid-street at the age limit and given no ticks to walk, so that only its age can remove
  // it.
  v->life = 2500;
  v->pose.position.x = 0;
  visitors.UpdateAll(false, 0);
  EXPECT_EQ(visitors.Count(), 0) << "older than 2500 frames";
}

}  // namespace

namespace {

TEST_F(SaleCustomer, WholeOpenPhaseCustomersComeBuyAndAllWalkOut) {
  // Four sundries on the right wall and the centre table, a ranked shop, speed 3.
  Place(5, 150, 2.5f, 3.5f, 20, 40);
  Place(6, 151, 3.5f, 3.5f, 20, 40);
  Place(9, 153, -0.5f, -0.5f, 20, 40);
  Place(12, 155, 0.5f, -1.5f, 20, 40);
  s[RankPosition] = 10;
  s[Money] = 0;
  SeedRandom(2024);
  float meters[5] = {500, 0, 0, 0, 0};
  customer::InitSpawnMeters(meters);
  CEmotionManager emotions;
  CVisitorManager visitors;
  visitors.SetEmotionManager(&emotions);
  int created = 0, expired = 0, frames = 0;
  // 1800 frames with the shop open, then up to 2600 for the last customers to leave. That is
  // longer than the 2500-frame age limit, so the limit alone could empty the shop; expired tells a
  // real exit from that.
  for (; frames < 1800 + 2600; ++frames) {
    const bool closing = frames >= 1800;
    if (!closing) {
      const int before = visitors.Count();
      // One spawn step per tick, three a frame at speed 3. Nothing removes customers between the
      // two counts, so their difference is the number made.
      for (int t = 0; t < 3; ++t) customer::SpawnStep(meters, false, visitors);
      created += visitors.Count() - before;
    }
    for (int i = 0; i < visitors.Count(); ++i) {
      const auto* v = static_cast<const Visitor1*>(visitors.At(i));
      // Read before UpdateAll, which would remove a customer at this age. life goes up once a
      // frame, so each one is counted once.
      if (v->life == Visitor1::kMaxLife) ++expired;
    }
    visitors.UpdateAll(closing, 3);
    for (int t = 0; t < 3; ++t) {
      visitors.EmitEmotions();
      emotions.UpdateAll();
    }
    if (closing && !visitors.AnyPresent()) break;
  }
  EXPECT_GT(created, 20);
  EXPECT_GT(s[Money], 0);
  EXPECT_EQ(expired, 0) << "nobody stays until the age limit";
  EXPECT_FALSE(visitors.AnyPresent());
  EXPECT_LT(frames, 1800 + 2600);
}

}  // namespace
