// The sale manager's own rules: creation (meter cap, start stock, tutorial stock, walk grid), the rush, the
// results (sold list and grade) and the results screen's stages.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

#include "game/Catalogue.h"
#include "gfx/SkinMesh.h"
#include "gfx/SkinMeshCache.h"
#include "save/SaveBlock.h"
#include "scenes/sale/OpenPhase.h"
#include "scenes/sale/SaleManager.h"
#include "scenes/sale/VisitorBalloonManager.h"
#include "unit/FrontEndFixture.h"

using namespace slot;

namespace {

// Starts a game for each test and wraps the sale meter, which lives in the save state as a float
// inside an integer slot. Going through SlotFloat and SetSlotFloat matters, since plain assignment
// to the slot would convert the number instead of storing its float form.
class SaleManagerTest : public front_end_test::FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    Start();
  }
  float Meter() { return SlotFloat(gm().Block().State, SaleMeter); }
  void SetMeter(float v) { SetSlotFloat(gm().Block().State, SaleMeter, v); }
};

}  // namespace

// Creation lowers a full meter to 99.9, just under the 100 from which the rush test starts a rush.
// It also notes the opening money and stock, which ComputeResults later compares with the current
// values.
TEST_F(SaleManagerTest, CreationCapsTheMeterAndRecordsStartValues) {
  SetMeter(100.0f);
  gm().Slot(Money) = 1234;
  gm().Slot(Stock + 130) = 7;
  gm().Slot(Upgrade + 4) = 2;
  CSaleManager m;
  m.Initialise(false, false);
  EXPECT_FLOAT_EQ(Meter(), 99.9f);
  EXPECT_EQ(m.s.startMoney, 1234);
  // The start stock array begins at item 124, so item 130 is entry 6.
  EXPECT_EQ(m.s.startStock[130 - 124], 7);
  EXPECT_EQ(m.s.capacity, 40);
  EXPECT_EQ(m.s.cellA, 13);
  EXPECT_EQ(m.s.cellB, 7);
  EXPECT_EQ(m.ExitRequest(), -1);
  EXPECT_EQ(gm().Slot(Stock + 0), 0);  // no tutorial stock on an ordinary day
}

TEST_F(SaleManagerTest, TutorialDayGivesTwoUnitsOfTheFirstFoodKind) {
  CSaleManager m;
  m.Initialise(true, false);
  EXPECT_EQ(gm().Slot(Stock + 0), 2);
  // Item 182 is read through its food kind's counter, which is stock slot 0, so both checks see
  // the same two units.
  EXPECT_EQ(gm().StockOf(182), 2);
  EXPECT_TRUE(m.TutorialRunning());
  EXPECT_EQ(m.s.tutorial.tutorialStep, 0);
}

// The expected values are 0 for open floor, 1 for a blocked cell, 2 for a shelf or table and 3 for
// the open-shop spot. A cell can change with size: (12, 17) is floor at size 2 and shelf at size
// 3.
TEST_F(SaleManagerTest, WalkGridBySize) {
  int32_t g[sale::kGridSize][sale::kGridSize];
  struct Case {
    int size, a, b, value;
  } cases[] = {
      {0, 1, 10, 1},  {0, 25, 10, 1}, {0, 12, 1, 1},  {0, 12, 19, 1},  // the outer ring
      {0, 13, 11, 2}, {0, 20, 2, 2},                                   // centre table, right wall shelf
      {0, 20, 12, 1}, {0, 24, 15, 1},                                  // the counter
      {0, 5, 2, 1},   {0, 9, 10, 1},  {0, 10, 10, 0},                  // small shop: left part blocked
      {1, 5, 2, 2},   {1, 3, 10, 0},                                   // left wall shelf from size 1
      {2, 3, 10, 2},  {2, 12, 17, 0},                                  // side shelf from size 2
      {3, 12, 17, 2}, {3, 12, 18, 2},                                  // front shelf at size 3
      {0, 24, 10, 3}, {3, 24, 11, 1}, {0, 13, 7, 0},                   // the open-shop spot; the start cell
  };
  for (const Case& c : cases) {
    // The same array is reused while the size goes up and down, so a build must not depend on what
    // the previous one left behind.
    CSaleManager::BuildGrid(g, c.size);
    EXPECT_EQ(g[c.a][c.b], c.value) << "size " << c.size << " cell " << c.a << "," << c.b;
  }
}

// Revenue and units both count, and the limits are exclusive: with 15 units, 15000 gives grade 0
// and 15001 gives 1. Either alone can raise the grade, as 60001 with no units gives 2 and 31 units
// with no revenue give 1.
TEST_F(SaleManagerTest, ResultGradeFromRevenueAndUnits) {
  struct Case {
    int revenue, units, grade;
  } cases[] = {
      {5000, 5, 0},   {5001, 6, 0},  {15000, 15, 0}, {15001, 15, 1}, {30001, 16, 3},
      {60001, 61, 3}, {60001, 0, 2}, {0, 31, 1},     {30000, 30, 2}, {100, 60, 1},
  };
  for (const Case& c : cases) {
    // The game state outlives each manager, so stock left by the previous case is cleared before
    // the new opening values are set.
    for (int i = 124; i <= 204; ++i) gm().SetStockSlot(i, 0);
    gm().Slot(Money) = 1000;
    gm().Slot(Stock + 130) = 99;  // an equipment item; up to 99 units
    gm().Slot(Stock + 160) = 99;
    CSaleManager m;
    m.Initialise(false, false);
    // Money and stock change only after Initialise has recorded them. The revenue is then the
    // difference, for example 6001 - 1000 = 5001.
    gm().Slot(Money) = 1000 + c.revenue;
    // A sale beyond 99 units would spill over to item 160, because one item starts with 99. The
    // largest case here is 61, which item 130 covers alone.
    const int a = c.units < 99 ? c.units : 99;
    gm().Slot(Stock + 130) = 99 - a;
    gm().Slot(Stock + 160) = 99 - (c.units - a);
    m.ComputeResults();
    EXPECT_EQ(m.s.resultGrade, c.grade) << c.revenue << " " << c.units;
    EXPECT_TRUE(m.s.resultsReady);
  }
}

// The list holds item ids, not quantities: item 181 loses three units and still appears once.
// Unused entries are -1 up to the last one.
TEST_F(SaleManagerTest, SoldListPutsFoodFirstThenIdOrderAndEndsWithMinusOne) {
  gm().SetStockSlot(124, 5);
  gm().SetStockSlot(150, 5);
  // Food is counted per kind, so the counter for item 190 sits at its kind's offset from Stock and
  // not at its own id. A drop in that counter is reported as item 190.
  const int food = catalogue::FoodKindOf(190)->countedFirst;
  gm().Slot(Stock + food) = 5;
  gm().SetStockSlot(181, 5);
  CSaleManager m;
  m.Initialise(false, false);
  gm().SetStockSlot(124, 4);
  gm().SetStockSlot(181, 2);
  gm().SetStockSlot(150, 5);  // unchanged: not listed
  gm().Slot(Stock + food) = 4;
  m.ComputeResults();
  EXPECT_EQ(m.s.soldList[0], 190);
  EXPECT_EQ(m.s.soldList[1], 124);
  EXPECT_EQ(m.s.soldList[2], 181);
  EXPECT_EQ(m.s.soldList[3], -1);
  EXPECT_EQ(m.s.soldList[19], -1);
}

// Items 124 to 149 make 26 changes for 20 entries, so 124 to 143 are kept. A full list has no -1
// at its end, and a reader must also stop after 20 entries.
TEST_F(SaleManagerTest, MoreThanTwentyChangedItemsKeepTheFirstTwenty) {
  for (int id = 124; id < 150; ++id) gm().SetStockSlot(id, 3);
  CSaleManager m;
  m.Initialise(false, false);
  for (int id = 124; id < 150; ++id) gm().SetStockSlot(id, 1);
  m.ComputeResults();
  for (int k = 0; k < 20; ++k) EXPECT_EQ(m.s.soldList[k], 124 + k);
}

TEST_F(SaleManagerTest, RushStartsAtAFullMeterPlaysItsBannerThenDrains) {
  CSaleManager m;
  m.Initialise(false, false);
  // Set after Initialise, which would otherwise cap the value at 99.9.
  SetMeter(100.0f);
  m.RushTick(false);
  EXPECT_TRUE(m.s.rush);
  EXPECT_TRUE(m.s.rushIntro);
  EXPECT_TRUE(m.s.rushMusic);
  EXPECT_EQ(m.s.rushPictureAlpha, 255);
  EXPECT_EQ(Count("mci play CursorMove notify"), 1);
  // Banner: builds up to intro tick 29, then falls by 5 a tick from 290 (capped 255) until below 1.
  int ticks = 0;
  // The limit of 200 ends the loop if the banner never finishes, so the test fails instead of
  // hanging.
  while (m.s.rushIntro && ticks < 200) {
    m.RushTick(false);
    ++ticks;
    if (m.s.rushIntroCounter == 29) {
      EXPECT_EQ(m.s.rushBannerFrame, 4);
      EXPECT_EQ(m.s.rushBannerAlpha, 255);
    }
  }
  // The build-up takes 29 ticks. The fade starts from the capped 255 and loses 5 a tick, so it
  // needs 255 / 5 = 51 more.
  EXPECT_EQ(ticks, 29 + 51);
  EXPECT_EQ(m.s.rushBannerAlpha, 0);
  EXPECT_EQ(m.s.rushPictureAlpha, 0);
  EXPECT_FLOAT_EQ(Meter(), 100.0f);  // no drain during the banner
  m.RushTick(false);
  // One tick drains 0.08.
  EXPECT_NEAR(Meter(), 99.92f, 1e-4);
  // After time-up the meter holds.
  m.RushTick(true);
  EXPECT_NEAR(Meter(), 99.92f, 1e-4);
  // The next tick brings the meter to 1.05 - 0.08 = 0.97. The rush ends there, without waiting for
  // 0, and asks for the normal music back.
  SetMeter(1.05f);
  m.RushTick(false);
  EXPECT_FALSE(m.s.rush);
  EXPECT_TRUE(m.s.restoreMusic);
}

TEST_F(SaleManagerTest, ResultsScreenRunsItsStagesAndWaitsNinetyFrames) {
  CSaleManager m;
  m.Initialise(false, false);
  // Raises the revenue to 170 after the opening money was recorded. That figure sets the length of
  // the roll-up: ten frames of 17 reach 170 and the eleventh passes it.
  gm().Slot(Money) += 170;
  m.ComputeResults();
  int frames = 0;
  // The stages run one after another, each starting when the one before is done, so the frame
  // total checks all their lengths at once. The 1000 limit stops a stage that never ends.
  while (m.s.resultsWait < 90 && frames < 1000) {
    m.UpdateResults();
    ++frames;
  }
  // 103 slide + 51 panel + 11 roll-up (17 a frame past 170) + 51 second panel + 51 stamp + 90 wait.
  EXPECT_EQ(frames, 103 + 51 + 11 + 51 + 51 + 90);
  EXPECT_FLOAT_EQ(m.s.stampZoom, 1.0f);
  EXPECT_EQ(m.s.resultsStampAlpha, 255);
  EXPECT_TRUE(m.s.rollUpDone);
}

// The pending emotion is a single value, with -1 for none. Emitting clears it even without a
// balloon manager, so a request made too early is lost and does not show up later.
TEST_F(SaleManagerTest, TheAssistantsPendingEmotionBecomesOneBalloonOverHer) {
  CSaleManager m;
  CEmotionManager emotions;
  m.s.assistantEmotion = 5;
  m.EmitAssistantEmotion();  // no manager yet: dropped
  EXPECT_EQ(m.s.assistantEmotion, -1);
  // The sale manager only borrows this pointer; the balloon manager is a local of the test.
  m.SetEmotionManager(&emotions);
  m.s.assistantEmotion = 7;
  m.EmitAssistantEmotion();
  EXPECT_EQ(emotions.Count(), 1);
  EXPECT_EQ(m.s.assistantEmotion, -1);
  m.EmitAssistantEmotion();  // nothing pending: nothing more
  EXPECT_EQ(emotions.Count(), 1);
}

// ---- what the manager draws ------------------------------------------------------------------------------

namespace {

// Reads back what the headless renderer recorded. Draws pile up in the current frame, so the
// helpers note the list length before a call and look only at what was added after it.
class SaleManagerDrawTest : public SaleManagerTest {
 protected:
  const platform::headless::HeadlessRender& Render() { return app_->hp.render; }
  // The sprites the call adds to the frame being drawn.
  std::vector<platform::SpriteDraw> Sprites(const std::function<void()>& draw) {
    const size_t before = Render().Current().sprites.size();
    draw();
    const auto& all = Render().Current().sprites;
    // Returns a copy, which stays valid when later draws grow the recorded list.
    return {all.begin() + static_cast<long>(before), all.end()};
  }
  // Identifies a picture by its texture's size and its exact source rectangle. Screen position and
  // colour are not compared.
  static bool Has(const std::vector<platform::SpriteDraw>& sprites, int w, int h, int left, int top, int right,
                  int bottom) {
    for (const platform::SpriteDraw& d : sprites) {
      if (d.textureWidth == w && d.textureHeight == h && d.srcLeft == left && d.srcTop == top &&
          d.srcRight == right && d.srcBottom == bottom)
        return true;
    }
    return false;
  }
  // Mesh draws the call adds of the meshes of a model file.
  int MeshDrawsOf(const std::function<void()>& draw, const char* file) {
    std::set<platform::MeshHandle> handles;
    // A model that is not in the cache leaves the set empty and the result 0, so a positive count
    // also shows that the model was loaded.
    if (CSkinMesh* mesh = CSkinMeshCache::Instance()->Find(file)) {
      for (const SkinContainer& c : mesh->Containers()) handles.insert(c.mesh);
    }
    const size_t before = Render().Meshes().Current().size();
    draw();
    const auto& all = Render().Meshes().Current();
    int n = 0;
    // Counts mesh draws, not figures: a model with several containers can add more than one.
    // Callers therefore test for more than zero.
    for (size_t i = before; i < all.size(); ++i) n += handles.count(all[i].mesh) ? 1 : 0;
    return n;
  }
};

}  // namespace

// On the tutorial day she is hidden up to step 9 and drawn from step 10. On an ordinary day the
// step is ignored, so step 0 shows her.
TEST_F(SaleManagerDrawTest, TheAssistantAppearsOnTheTutorialDayWithTheTextOfStepTen) {
  struct Case {
    bool tutorialDay;
    int step;
    bool shown;
  } cases[] = {{true, 0, false}, {true, 9, false}, {true, 10, true}, {true, 13, true}, {false, 0, true}};
  CSaleManager m;
  m.Initialise(false, true);
  for (const Case& c : cases) {
    m.s.tutorialDay = c.tutorialDay;
    m.s.tutorial.tutorialStep = c.step;
    const int draws = MeshDrawsOf([&] { m.DrawFigures(); }, "DATA/XFile/alice.xsy");
    EXPECT_EQ(draws > 0, c.shown) << "tutorial " << c.tutorialDay << " step " << c.step;
  }
}

// The button's cells are 40 high: 645 at rest, 685 pressed and 725 hovered. The last case sets
// hover and press together, and the pressed cell wins. The corner flag alone leaves the button at
// rest.
TEST_F(SaleManagerDrawTest, TheSpeedButtonLightsFromItsOwnHoverNotFromTheCloseButtons) {
  struct Case {
    uint8_t speedHover, pointerOnCorner;
    int press, cellTop;
  } cases[] = {{1, 0, 0, 645 + 80}, {0, 1, 0, 645}, {0, 0, 0, 645}, {1, 1, 2, 645 + 40}};
  CSaleManager m;
  m.Initialise(false, true);
  for (const Case& c : cases) {
    m.OpenPhase()->o.speedHover = c.speedHover;
    m.s.pointerOnCorner = c.pointerOnCorner;
    m.s.speedButtonPress = c.press;
    const auto sprites = Sprites([&] { m.DrawOverlay(1); });
    EXPECT_TRUE(Has(sprites, 1024, 1024, 867, c.cellTop, 867 + 128, c.cellTop + 40))
        << "hover " << int(c.speedHover) << " corner " << int(c.pointerOnCorner) << " press " << c.press;
  }
}

TEST_F(SaleManagerDrawTest, TheItemListShowsTheNoticeOfTheRunningMarketEvent) {
  // Help.pxa (1920 x 600): the 384 x 200 picture of each event.
  const int cell[9][2] = {{0, 0},      {1152, 0},   {1536, 0}, {1152, 200}, {1536, 200},
                          {1152, 400}, {1536, 400}, {0, 320},  {384, 320}};
  CSaleManager m;
  m.Initialise(false, true);
  // The notice belongs to the item list, so that menu is opened by hand and its panel made fully
  // opaque before drawing.
  m.s.menuState = sale::kMenuItemList;
  m.s.panelAlpha = 255;
  for (int event = 0; event <= 8; ++event) {
    gm().Slot(MarketEvent) = event;
    const auto sprites = Sprites([&] { m.DrawOverlay(0); });
    int pictures = 0;
    // Counts each 200-high cut from the 1920-wide sheet, so a second notice drawn beside the right
    // one would also be caught. Event 0 must draw none.
    for (const platform::SpriteDraw& d : sprites) {
      pictures += d.textureWidth == 1920 && d.srcBottom - d.srcTop == 200;
    }
    EXPECT_EQ(pictures, event > 0 ? 1 : 0) << "event " << event;
    if (event > 0) {
      EXPECT_TRUE(Has(sprites, 1920, 600, cell[event][0], cell[event][1], cell[event][0] + 384,
                      cell[event][1] + 200))
          << "event " << event;
    }
  }
}

// Digits are 16 x 32 cells starting at x 784, with one row per colour at y 0, 32 and 64. Exactly
// 100 keeps the ordinary row 0.
TEST_F(SaleManagerDrawTest, ThePricePercentTakesTheSecondColourBelowAHundredAndTheThirdAbove) {
  struct Case {
    int percent, row;
  } cases[] = {{99, 32}, {10, 32}, {100, 0}, {101, 64}, {250, 64}};
  CSaleManager m;
  m.Initialise(false, true);
  m.s.menuState = sale::kMenuPrice;
  m.s.chosenItem = 150;
  for (const Case& c : cases) {
    m.s.pricePercent = c.percent;
    const auto sprites = Sprites([&] { m.DrawOverlay(0); });
    int coloured = 0;
    for (const platform::SpriteDraw& d : sprites) {
      coloured += d.textureWidth == 1280 && d.srcLeft >= 784 && d.srcLeft < 944 && (d.srcTop == 32 || d.srcTop == 64);
    }
    // The percent's three digits, all in the row of its colour; no other number uses those rows.
    EXPECT_EQ(coloured, c.row == 0 ? 0 : 3) << c.percent;
    // Checks the last digit itself: 101 ends in 1, so its cell starts at 784 + 16 = 800 in row 64.
    const int units = 784 + 16 * (c.percent % 10);
    EXPECT_TRUE(Has(sprites, 1280, 1064, units, c.row, units + 16, c.row + 32)) << c.percent;
  }
}

// The space used is quantity times unit size, and the colour changes only above the capacity: 2 x
// 10 of 20 stays plain, 1 x 25 of 20 turns red. For 3 x 40 = 120 the count of red digits is still
// two.
TEST_F(SaleManagerDrawTest, TheSpaceUsedTakesTheWarningColourPastTheCapacity) {
  struct Case {
    int quantity, unitSize, capacity, redDigits;
  } cases[] = {{1, 20, 20, 0}, {2, 10, 20, 0}, {1, 25, 20, 2}, {3, 40, 30, 2}};
  CSaleManager m;
  m.Initialise(false, true);
  m.s.menuState = sale::kMenuQuantity;
  m.s.chosenItem = 150;
  for (const Case& c : cases) {
    m.s.quantity = c.quantity;
    m.s.unitSize = c.unitSize;
    m.s.capacity = c.capacity;
    const auto sprites = Sprites([&] { m.DrawOverlay(0); });
    int red = 0;
    for (const platform::SpriteDraw& d : sprites) {
      red += d.textureWidth == 1280 && d.srcLeft >= 784 && d.srcLeft < 944 && d.srcTop == 64;
    }
    EXPECT_EQ(red, c.redDigits) << c.quantity << " x " << c.unitSize << " of " << c.capacity;
  }
}

TEST_F(SaleManagerDrawTest, TheMarkerStandsLeftOfTheShopkeepersHead) {
  CSaleManager m;
  m.Initialise(false, true);
  m.s.keeperPose.position = {1.5f, 0, 2.5f};
  m.s.markerFrame = 2;
  const size_t before = Render().Current().billboards.size();
  m.DrawFigures();
  const auto& all = Render().Current().billboards;
  ASSERT_EQ(all.size(), before + 1);
  // Elements 12 to 14 hold the translation. From the keeper at (1.5, 0, 2.5) the marker is moved
  // 0.3 towards lower x and 2.1 up, with z unchanged.
  const platform::Mat4& w = all.back().world;
  EXPECT_FLOAT_EQ(w.m[12], 1.2f);
  EXPECT_FLOAT_EQ(w.m[13], 2.1f);
  EXPECT_FLOAT_EQ(w.m[14], 2.5f);
}

TEST_F(SaleManagerTest, TheOpenPhaseStartsTheHintTickerOverOnItsFirstLine) {
  CSaleManager m;
  m.Initialise(false, false);
  m.s.tickerLine = 7;  // the preparation's last line; the open phase has five
  m.s.tickerX = 200;
  sale::SaleFrameInput in;
  in.running = true;
  in.salePhase = 1;
  in.fadingIn = true;
  m.Update(in);
  EXPECT_EQ(m.s.tickerLine, 0);
  EXPECT_EQ(m.s.tickerX, 1024);
}
