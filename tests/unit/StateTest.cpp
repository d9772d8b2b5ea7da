/*
 * Drives the game manager through a headless app and checks the numbered state slots it keeps:
 * what a new game sets or leaves, the play clock, shelf prices, small bounded operations and the
 * text form of the state. Whole numbers go through Slot(), while float slots are read and written
 * with SlotFloat and SetSlotFloat on the same State array. The last tests write text to a scratch
 * file under the build directory and load it back, so manager, save text and state loader are
 * compared against one another.
 */
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "game/GameManager.h"
#include "runner/StateDump.h"
#include "save/SaveData.h"
#include "support/ProbeScene.h"

namespace {

// googletest builds a new fixture object per test, so slots changed in one test do not reach the
// next. Static settings such as the scene table do outlive the fixture and have to be put back by
// the test.
class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<testing_support::HeadlessApp>();
    // A fatal failure in SetUp makes googletest skip the test body, so gm() is not used on an app
    // that did not start.
    ASSERT_TRUE(app_->ok);
  }
  CGameManager& gm() { return app_->gm(); }
  float F(int i) { return SlotFloat(gm().Block().State, i); }
  std::unique_ptr<testing_support::HeadlessApp> app_;
};

}  // namespace

TEST_F(StateTest, NewGameValues) {
  gm().StartNewGame();
  EXPECT_EQ(gm().Slot(slot::Money), 10000);
  EXPECT_EQ(gm().Slot(slot::DayCount), 1);
  EXPECT_EQ(gm().Slot(slot::TimeOfDay), 0);
  EXPECT_EQ(gm().Slot(slot::StoryStartFlag), 1);
  EXPECT_EQ(gm().Slot(slot::RanksOpen), 1);
  const int32_t levels[3] = {1, 8, 11}, exp[3] = {0, 1200, 3500};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(gm().Slot(slot::AdventurerLevel + k), levels[k]);
    EXPECT_EQ(gm().Slot(slot::AdventurerExp + k), exp[k]);
  }
  const int32_t equipment[6] = {130, 140, 126, 141, 136, 147};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(gm().Slot(slot::Equipment + i), equipment[i]) << i;
  // Ranking takes a row and a column. Row 0 starts without sales, and the rival rows checked here
  // hold one figure across all ten columns.
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(gm().Slot(slot::Ranking(0, c)), 0);
    EXPECT_EQ(gm().Slot(slot::Ranking(8, c)), 34777);
    EXPECT_EQ(gm().Slot(slot::Ranking(14, c)), 75318);
  }
}

TEST_F(StateTest, StartingRankingPutsRow14FirstAndThePlayerAt100) {
  gm().StartNewGame();
  // Sums of days 1-9 in descending order: 14, 2, 13, 12, 11, 10, 8 (312777), 7, 6, 5, 9; the exchange sort
  // leaves the three shops without sales in the order 3, 4, 1.
  const int32_t expected[15] = {100, 13, 1, 11, 12, 9, 8, 7, 6, 10, 5, 4, 3, 2, 0};
  // The index is the ranking row and the value its zero-based place: row 14 sorts first and gets
  // 0, row 2 sorts second and gets 1. Row 0 takes no part in the sort and holds 100.
  for (int r = 0; r < 15; ++r) {
    EXPECT_EQ(gm().Slot(slot::RankPosition + r), expected[r]) << r;
    EXPECT_EQ(gm().Slot(slot::RankPositionBefore + r), expected[r]) << r;
  }
}

TEST_F(StateTest, NewGameLeavesTheSlotsItDoesNotName) {
  // Every slot gets a non-zero value before StartNewGame, so a slot that was kept can be told from
  // one that was cleared. Code that needs an empty block cannot rely on StartNewGame alone.
  gm().Slot(slot::ShelfCount + 2) = 7;
  gm().Slot(slot::ShelfItem + 2) = 150;
  SetSlotFloat(gm().Block().State, slot::SaleMeter, 55.5f);
  gm().Slot(slot::QuestResult + 1) = 2;
  gm().Slot(slot::WeatherYesterday) = 2;
  gm().Slot(slot::StockBeforeAgeing + 9) = 4;
  gm().SetNewDay(1);
  gm().Slot(slot::MoneyPopupFrames) = 30;
  gm().StartNewGame();
  EXPECT_EQ(gm().Slot(slot::ShelfCount + 2), 7);
  EXPECT_EQ(gm().Slot(slot::ShelfItem + 2), 0);
  EXPECT_EQ(F(slot::SaleMeter), 55.5f);
  EXPECT_EQ(gm().Slot(slot::QuestResult + 1), 2);
  EXPECT_EQ(gm().Slot(slot::WeatherYesterday), 2);
  EXPECT_EQ(gm().Slot(slot::StockBeforeAgeing + 9), 4);
  // Only the low byte carries the new-day flag, hence the mask.
  EXPECT_EQ(gm().Slot(slot::NewDay) & 0xFF, 0);
  EXPECT_EQ(gm().Slot(slot::MoneyPopupFrames), 0);
}

TEST_F(StateTest, PlayClockShowsOneHourAfter216000Frames) {
  CGameManager::SetSceneTable(testing_support::ProbeTable());
  gm().StartNewGame();
  // 216000 = 60 frames x 60 seconds x 60 minutes, so each smaller unit must carry and return to 0
  // at the same moment.
  app_->Run(216000);
  EXPECT_EQ(gm().Slot(slot::PlayHours), 1);
  EXPECT_EQ(gm().Slot(slot::PlayMinutes), 0);
  EXPECT_EQ(gm().Slot(slot::PlaySeconds), 0);
  EXPECT_EQ(gm().Slot(slot::PlayFrames), 0);
  // The table is static and would stay in force for later tests. The checks above are non-fatal,
  // so this line runs even when one of them fails.
  CGameManager::SetSceneTable(nullptr);
}

TEST_F(StateTest, ShelfPriceIsTheBasePriceTimesThePercentTruncated) {
  // Base prices from the catalogue's table; the products worked by hand.
  struct Case {
    int item, percent, price;
  } cases[] = {
      {183, 133, 199},  // 150 x 1.33 = 199.5
      {153, 101, 656},  // 650 x 1.01 = 656.5
      {153, 77, 500},   // 650 x 0.77 = 500.5
      {183, 3, 4},      // 150 x 0.03 = 4.5
      {125, 99, 1287},  // 1300 x 0.99
      {124, 1, 6},      // 600 x 0.01
      {182, 250, 250},  // 100 x 2.5
      {129, 0, 0},      // 20000 x 0
      {144, 117, 17550},  // 15000 x 1.17
      {139, 33, 5940},    // 18000 x 0.33
  };
  gm().StartNewGame();
  for (const Case& c : cases) {
    // PlacePrice works from the item and percent held by the place, here place 4. Exact products
    // matter as much as fractions: 1300 x 0.99 must give 1287, not 1286 from a product that lands
    // just below.
    gm().Slot(slot::ShelfItem + 4) = c.item;
    gm().Slot(slot::ShelfPricePercent + 4) = c.percent;
    EXPECT_EQ(gm().PlacePrice(4), c.price) << c.item << " at " << c.percent << " %";
  }
  // Places run from 0 to kPlaceCount - 1; an index on either side of that range costs 0.
  EXPECT_EQ(gm().PlacePrice(-1), 0);
  EXPECT_EQ(gm().PlacePrice(slot::kPlaceCount), 0);
}

TEST_F(StateTest, SmallOperations) {
  gm().StartNewGame();
  // A day has three time slots, 0 to 2, and the third advance wraps back to 0.
  gm().AdvanceTimeSlot();
  gm().AdvanceTimeSlot();
  EXPECT_EQ(gm().Slot(slot::TimeOfDay), 2);
  gm().AdvanceTimeSlot();
  EXPECT_EQ(gm().Slot(slot::TimeOfDay), 0);

  gm().AddMoneyWithPopup(350);
  EXPECT_EQ(gm().Slot(slot::Money), 10350);
  EXPECT_EQ(gm().Slot(slot::MoneyPopupAmount), 350);
  EXPECT_EQ(gm().Slot(slot::MoneyPopupFrames), 60);
  EXPECT_EQ(gm().Slot(slot::MoneyPopupAlpha), 255);
  gm().Slot(slot::Money) = INT32_MAX;
  gm().AddMoney(1);  // wraps as a 32-bit sum, never undefined
  EXPECT_EQ(gm().Slot(slot::Money), INT32_MIN);

  // A trend is held within -20 to 20: 15 + 15 stops at 20, and -25 stops at -20.
  gm().AddTrend(0, 15);
  gm().AddTrend(0, 15);
  EXPECT_EQ(F(slot::Trend), 20.0f);
  gm().AddTrend(1, -25);
  EXPECT_EQ(F(slot::Trend + 1), -20.0f);
  // There are two trends: the slots either side of them are untouched.
  gm().Slot(slot::TrendTable) = 0;
  const int32_t guildPoints = gm().Slot(slot::GuildPoints);
  gm().AddTrend(2, 1);
  gm().AddTrend(-1, 1);
  EXPECT_EQ(gm().Slot(slot::TrendTable), 0);
  EXPECT_EQ(gm().Slot(slot::GuildPoints), guildPoints);
  EXPECT_EQ(F(slot::Trend), 20.0f);
  EXPECT_EQ(F(slot::Trend + 1), -20.0f);

  // Event 0 leaves flag 202 clear, while event 4 is stored and raises it.
  gm().SetMarketEvent(0);
  EXPECT_EQ(gm().Slot(slot::Flag(202)), 0);
  gm().SetMarketEvent(4);
  EXPECT_EQ(gm().Slot(slot::MarketEvent), 4);
  EXPECT_EQ(gm().Slot(slot::Flag(202)), 1);

  // SetNewDay replaces the low byte and keeps the upper three. 0x100 has a low byte of 0, so it
  // clears the flag instead of spilling into the next byte.
  gm().Slot(slot::NewDay) = 0x12345600;
  gm().SetNewDay(1);
  EXPECT_EQ(gm().Slot(slot::NewDay), 0x12345601);
  gm().SetNewDay(0x100);
  EXPECT_EQ(gm().Slot(slot::NewDay), 0x12345600);

  // Flag numbers run from 0 to 255 and others are ignored. A valid flag keeps the value given,
  // such as 3, and is not reduced to 0 or 1.
  gm().SetFlag(256, 1);
  gm().SetFlag(-1, 1);
  EXPECT_EQ(gm().Slot(slot::PlayHours), 0);
  EXPECT_EQ(gm().Slot(slot::ContestSales), 0);
  gm().SetFlag(255, 3);
  EXPECT_EQ(gm().Slot(slot::Flag(255)), 3);

  // Upgrade 4 is accepted, whereas 7 is out of range and must not write past the upgrades.
  gm().AddUpgrade(4, 2);
  gm().AddUpgrade(7, 2);
  EXPECT_EQ(gm().Slot(slot::Upgrade + 4), 2);
  EXPECT_EQ(gm().Slot(slot::GuildPoints), 0);
  gm().SetContestSales(100);
  gm().AddContestSales(25);
  EXPECT_EQ(gm().Slot(slot::ContestSales), 125);
}

TEST_F(StateTest, DumpStartsWithTheSaveFileAndLoadsBackToTheSameRecord) {
  gm().StartNewGame();
  gm().Slot(slot::DayCount) = 12;
  gm().SetDifficulty(2);
  SetSlotFloat(gm().Block().State, slot::ShelfX(5), 1.5f);
  gm().Slot(slot::TrendTable + 3) = 9;  // not saved: carried by the state sections
  gm().Slot(slot::PlaySeconds) = 42;
  gm().SetNewDay(1);
  gm().Slot(slot::ShelfItem + 1) = 77;  // outside the loaded range, still restored exactly

  const std::string dump = runner::FormatStateDump(gm(), 345);
  CSaveData save;
  gm().CopySaveBlock(save.block);
  // The dump opens with the exact text a normal save of this block would have; the state sections
  // follow it.
  const std::string saveText = save.SaveText();
  ASSERT_EQ(dump.compare(0, saveText.size(), saveText), 0);
  EXPECT_EQ(dump.compare(saveText.size(), 19, "[state0]\r\n=0\r\n[stat"), 0);
  // Shelf position 5 is slot 444. Float slots are printed with six decimals, integer slots as
  // plain numbers.
  EXPECT_NE(dump.find("[state444]\r\n=1.500000\r\n[state445]\r\n=0.000000\r\n"), std::string::npos);
  EXPECT_EQ(dump.substr(dump.size() - 42), "[scene]\r\n=0\r\n[fade]\r\n=255\r\n[frame]\r\n=345\r\n");

  SaveBlock before;
  gm().CopySaveBlock(before);
  // Moves the live state away from the dumped one, so the comparison below passes only if the load
  // really restores the slots.
  gm().StartNewGame();
  gm().Slot(slot::RushActive) = 1;
  const auto path = std::filesystem::path(TEMBROW_BUILD_DIR) / "scratch" / "state_roundtrip.ini";
  std::filesystem::create_directories(path.parent_path());
  save_test::WriteFile(path, dump);
  std::string error;
  ASSERT_TRUE(runner::LoadStateFile(path.string(), gm(), error)) << error;
  for (int i = 0; i < slot::kStateCount; ++i) EXPECT_EQ(gm().Slot(i), before.State[i]) << i;
  // The second dump also covers the scene and fade sections, which the slot loop does not see. The
  // frame number is just the argument passed in.
  EXPECT_EQ(runner::FormatStateDump(gm(), 345), dump);
}

TEST_F(StateTest, StateFileWithoutStateSectionsLoadsAsASlot) {
  // Leftovers that a slot load must clear, since the file below does not mention them.
  gm().Slot(slot::PlaySeconds) = 42;
  gm().SetNewDay(1);
  std::string error;
  const auto path = std::filesystem::path(TEMBROW_BUILD_DIR) / "scratch" / "state_slot.ini";
  std::filesystem::create_directories(path.parent_path());
  // Section names match in any case and bare line feeds are accepted. Slot numbers outside the
  // block, 9999 and -1, are skipped without failing the load.
  save_test::WriteFile(path, "[aa]\n=30\n[STATE412]\n=2\n[state9999]\n=1\n[state-1]\n=1\n");
  ASSERT_TRUE(runner::LoadStateFile(path.string(), gm(), error)) << error;
  EXPECT_EQ(gm().Slot(slot::DayCount), 30);
  EXPECT_EQ(gm().Slot(slot::TimeOfDay), 2);
  EXPECT_EQ(gm().Slot(slot::Money), 0);  // a key the file lacks: the file default
  EXPECT_EQ(gm().Slot(slot::PlaySeconds), 0);
  EXPECT_EQ(gm().Slot(slot::NewDay) & 0xFF, 0);

  // A value must parse as a whole: 12x is refused rather than read as 12, and the error names the
  // section. A NaN for slot 564 and a file that does not exist are refused too.
  save_test::WriteFile(path, "[state410]\n=12x\n");
  EXPECT_FALSE(runner::LoadStateFile(path.string(), gm(), error));
  EXPECT_NE(error.find("[state410]"), std::string::npos) << error;
  save_test::WriteFile(path, "[state564]\n=nan\n");
  EXPECT_FALSE(runner::LoadStateFile(path.string(), gm(), error));
  EXPECT_FALSE(runner::LoadStateFile((path.string() + ".missing"), gm(), error));
}
