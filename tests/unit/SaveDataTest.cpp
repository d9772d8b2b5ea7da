/*
 * Checks how the game's state, its slot summaries and its settings go to disk and come back as
 * sectioned text. Most tests fill the CGameManager's state, save it under DATA/SAVE in a scratch
 * folder, load it again and compare either file bytes or single slots. Others feed hand-written
 * text to CSaveData, to pin down defaults, number parsing and the ranges enforced by
 * ValidateLoadedState. The recorded lines in trace_ show which writes and messages a step caused,
 * so tests that count them depend on nothing else having been written before. The last part covers
 * interrupted writes, oversized files and leftover temporary files.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <set>

#include "SaveTestSupport.h"
#include "game/GameManager.h"
#include "save/ConfigData.h"
#include "save/SaveData.h"
#include "save/SaveData2.h"

using save_test::ReadFile;
using save_test::WriteFile;
using namespace std::string_literals;

namespace {

// Fixture that runs a headless app inside the scratch folder. The base SetUp has to come first,
// because building the app already works on DATA/SAVE relative to the working directory, as the
// start-up test at the end shows. TearDown goes in the reverse order, so the app is gone before
// the base class cleans up.
class SaveTest : public save_test::InScratchDir {
 protected:
  void SetUp() override {
    InScratchDir::SetUp();
    app_ = std::make_unique<testing_support::HeadlessApp>();
    ASSERT_TRUE(app_->ok);
    // Routes the services through backends that record into trace_, which is what lets tests
    // compare trace_.lines with an exact list of writes.
    services::Install(app_->hp.GetBackends(&trace_));
  }
  void TearDown() override {
    app_.reset();
    InScratchDir::TearDown();
  }
  CGameManager& gm() { return app_->gm(); }
  std::unique_ptr<testing_support::HeadlessApp> app_;
};

// Some State entries hold the bits of a float in a 32-bit integer slot. Reading those through
// Slot() would give the raw bits, so float slots are compared through this helper.
float F(const CGameManager& gm, int i) { return SlotFloat(gm.Block().State, i); }

// A game on day 12 in the afternoon with a little of everything.
void Day12Afternoon(CGameManager& gm) {
  // The values are picked to differ from both a new game and the defaults of a file, so a slot
  // that is not saved or not loaded shows up. Changing any of them changes the golden file too.
  gm.StartNewGame();
  gm.SetDifficulty(-1);
  // Eleven steps, d = 1 to 11, take the day from 1 to the 12 that the tests expect.
  for (int d = 1; d < 12; ++d) gm.Slot(slot::DayCount) += 1;
  gm.AdvanceTimeSlot();
  gm.AddMoney(2345);
  gm.AddStockOfKind(182, 12);
  gm.AddStock(130, 2);
  gm.AddStock(150, 5);
  gm.Slot(slot::StockBeforeAgeing + 3) = 4;
  gm.Slot(slot::ShelfItem + 3) = 130;
  SetSlotFloat(gm.Block().State, slot::ShelfX(3), 3.5f);
  SetSlotFloat(gm.Block().State, slot::ShelfY(3), -2.25f);
  gm.Slot(slot::ShelfCount + 3) = 1;
  gm.Slot(slot::ShelfPlaced + 3) = 2;
  gm.Slot(slot::ShelfPricePercent + 3) = 120;
  gm.Slot(slot::ShelfClass + 3) = 1;
  SetSlotFloat(gm.Block().State, slot::SaleMeter, 42.5f);
  gm.AddTrend(0, -3);
  gm.AddUpgrade(4, 2);
  gm.AddGuildPoints(1234);
  gm.SetMarketEvent(0);
  gm.SetFlag(1, 1);
  gm.SetFlag(255, 1);
  gm.Slot(slot::Ranking(0, 0)) = 5600;
  gm.Slot(slot::PlayHours) = 2;
  gm.Slot(slot::PlayMinutes) = 5;
  gm.Slot(slot::PlaySeconds) = 33;
  gm.SetContestDaysLeft(3);
  gm.SetForecastDaysLeft(2);
}

// Slots that no key of a save file holds.
bool Unsaved(int i) {
  // The round-trip test expects these slots to be 0 after a load and all others to come back
  // unchanged. A new slot without a key in the file therefore belongs in this list. The trend
  // table is the half-open range that ends just before MarketEvent.
  return i == slot::RushActive || i == slot::WeatherYesterday ||
         (i >= slot::TrendTable && i < slot::MarketEvent) || i == slot::PlaySeconds ||
         i == slot::PlayFrames || i == slot::NewDay;
}

}  // namespace

TEST_F(SaveTest, GameSavedOnDay12InTheAfternoonMatchesTheGoldenFile) {
  Day12Afternoon(gm());
  gm().SaveGameToFile("DATA/SAVE/save1.sav");
  const std::string text = ReadFile("DATA/SAVE/save1.sav");
  const std::string start = "[Ver]\r\n=1\r\n[aa]\r\n=12\r\n[ac]\r\n=1\r\n[ca0]\r\n";
  EXPECT_EQ(text.substr(0, start.size()), start);
  // 12345 is the 10000 held before plus the 2345 added by Day12Afternoon. Most sections hold their
  // value under an empty key name, hence the lines that begin with "=".
  EXPECT_NE(text.find("\r\n[cf]\r\n=-1\r\n[ab]\r\n=12345\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n[by3]\r\n=3.500000\r\n[bz3]\r\n=-2.250000\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n[ai]\r\n=42.500000\r\n"), std::string::npos);
  // Stock sections are the exception to the empty key name: aj1 holds the stock slot and aj2 the
  // matching StockBeforeAgeing entry.
  EXPECT_NE(text.find("\r\n[aj0]\r\naj1=12\r\naj2=0\r\n[aj1]\r\n"), std::string::npos);
  // In a cc section the last digit is the day and the digits before it are the shop less one, so
  // cc130 is Ranking(14, 0), just as cc139 is Ranking(14, 9).
  EXPECT_NE(text.find("\r\n[cc130]\r\n=75318\r\n"), std::string::npos);
  EXPECT_EQ(trace_.lines, std::vector<std::string>{"write DATA/SAVE/save1.sav"});

  const std::string golden = std::string(TEMBROW_SOURCE_DIR) + "/tests/unit/SaveDay12.golden.sav";
  // With the variable set, the golden file in the source tree is replaced by the current output,
  // and the comparison below then compares the text with itself. Only a run without the variable
  // checks the format, so look at the difference in the golden file before keeping it.
  if (std::getenv("TEMBROW_UPDATE_GOLDEN")) WriteFile(golden, text);
  EXPECT_EQ(text, ReadFile(golden));

  // The file loads back unchanged by validation and is written again byte for byte.
  gm().StartNewGame();
  gm().LoadGameFromFile("DATA/SAVE/save1.sav");
  EXPECT_EQ(gm().Slot(slot::Money), 12345);
  EXPECT_EQ(gm().Slot(slot::GuildPoints), 1234);
  gm().SaveGameToFile("DATA/SAVE/save2.sav");
  EXPECT_EQ(ReadFile("DATA/SAVE/save2.sav"), text);
}

TEST_F(SaveTest, EverySavedSlotRoundTripsAndLoadingClearsTheRest) {
  uint32_t seed = 12345;
  // A linear congruential generator with a fixed seed gives the same values on every run, so a
  // failing slot can be reproduced.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  // The pointer is kept across StartNewGame and LoadGameFromFile below, so the final loop relies
  // on both filling the manager's block in place.
  int32_t* s = gm().Block().State;
  for (int i = 0; i < slot::kStateCount; ++i) {
    const uint32_t r = next();
    if (IsFloatSlot(i)) {
      // r % 161 is 0 to 160, which gives -20 to 20 in steps of 0.25. Quarters are exact in binary
      // and in the six decimals of the file, so the slots can be compared bit for bit afterwards.
      SetSlotFloat(s, i, static_cast<float>(static_cast<int>(r % 161) - 80) * 0.25f);
    } else {
      // Odd slots get small values from -50 to 299, which lie near many of the valid ranges, and
      // even slots get arbitrary 32-bit values.
      s[i] = (i % 2) ? static_cast<int32_t>(r % 350) - 50 : static_cast<int32_t>(r);
    }
  }
  // Loading validates as well, so the random state must be brought into range before the copy is
  // taken. Otherwise every value corrected on load would count as a mismatch.
  ValidateLoadedState(s);
  SaveBlock before;
  gm().CopySaveBlock(before);
  gm().SaveGameToFile("DATA/SAVE/save3.sav");

  gm().StartNewGame();
  gm().LoadGameFromFile("DATA/SAVE/save3.sav");
  int differing = 0;
  for (int i = 0; i < slot::kStateCount; ++i) {
    if (Unsaved(i)) {
      EXPECT_EQ(s[i], 0) << "slot " << i;
    } else if (s[i] != before.State[i]) {
      ADD_FAILURE() << "slot " << i << ": " << s[i] << " != " << before.State[i];
      // Stops at the eleventh mismatch, so that one shifted key does not flood the log.
      if (++differing > 10) break;
    }
  }
}

TEST_F(SaveTest, MissingKeysTakeTheFileDefaultsNotTheRunningGame) {
  std::filesystem::create_directories("DATA/SAVE");
  WriteFile("DATA/SAVE/save2.sav", "[aa]\r\n=5\r\n");
  // Fills the running game with other values after the file is written. A loader that only
  // overwrote the keys it found would leave 12345 in Money, where the file's default of 0 is
  // expected.
  Day12Afternoon(gm());
  gm().LoadGameFromFile("DATA/SAVE/save2.sav");
  EXPECT_EQ(gm().Slot(slot::DayCount), 5);
  EXPECT_EQ(gm().Slot(slot::Money), 0);
  EXPECT_EQ(gm().Slot(slot::StoryStartFlag), 0);
  EXPECT_EQ(gm().Slot(slot::RanksOpen), 0);
  EXPECT_EQ(gm().Slot(slot::AdventurerLevel + 1), 0);
  EXPECT_EQ(gm().Slot(slot::RankPosition), 100);
  EXPECT_EQ(gm().Slot(slot::RankPosition + 14), 0);
  EXPECT_EQ(gm().Slot(slot::Ranking(14, 3)), 0);
  EXPECT_EQ(gm().Slot(slot::Difficulty), 0);
  EXPECT_EQ(F(gm(), slot::SaleMeter), 0.0f);
  EXPECT_EQ(gm().Slot(slot::StockSlot(0)), 0);
  // Equipment defaults of a file differ from the new-game equipment (130/140, 126/141, 136/147).
  const int32_t equipment[6] = {124, 140, 126, 140, 136, 147};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(gm().Slot(slot::Equipment + i), equipment[i]) << i;
}

TEST_F(SaveTest, LoadingClearsPlaySecondsAndTheNewDayFlag) {
  Day12Afternoon(gm());
  gm().SaveGameToFile("DATA/SAVE/autosave.sav");
  gm().Slot(slot::PlaySeconds) = 17;
  gm().Slot(slot::PlayFrames) = 9;
  gm().SetNewDay(1);
  gm().LoadGameFromFile("DATA/SAVE/autosave.sav");
  EXPECT_EQ(gm().Slot(slot::PlaySeconds), 0);
  EXPECT_EQ(gm().Slot(slot::PlayFrames), 0);
  // Only the low byte of the NewDay slot is compared, so the test makes no demand on the upper
  // bits.
  EXPECT_EQ(gm().Slot(slot::NewDay) & 0xFF, 0);
  EXPECT_EQ(gm().Slot(slot::PlayHours), 2);
  EXPECT_EQ(gm().Slot(slot::PlayMinutes), 5);
  EXPECT_EQ(gm().Slot(slot::Difficulty), -1);
  EXPECT_EQ(F(gm(), slot::ShelfY(3)), -2.25f);
  EXPECT_EQ(F(gm(), slot::Trend), -3.0f);
}

// The whole text has to parse as a finite decimal number. "3.5x" gives 0 and not the leading 3.5,
// and "1e999", which overflows a float, gives 0 and not infinity.
TEST_F(SaveTest, FloatTextThatIsNotWhollyANumberReadsZero) {
  struct Case {
    const char* text;
    float expected;
  } cases[] = {
      {"3.5", 3.5f},  {"-2.25", -2.25f}, {"+4", 4.0f},    {"1e1", 10.0f}, {".5", 0.5f},    {"7.", 7.0f},
      {"3.5x", 0.0f}, {"abc", 0.0f},     {"", 0.0f},      {".", 0.0f},    {"inf", 0.0f},   {"nan", 0.0f},
      {"0x10", 0.0f}, {"1e", 0.0f},      {"1e999", 0.0f}, {"- 1", 0.0f},  {"1.5.2", 0.0f},
  };
  for (const Case& c : cases) {
    CSaveData data;
    // Starts from 9 so that an expected 0 proves the text was read and rejected, and not that the
    // slot was left untouched.
    SetSlotFloat(data.block.State, slot::ShelfX(0), 9.0f);
    data.LoadText(std::string("[by0]\r\n=") + c.text + "\r\n");
    EXPECT_EQ(SlotFloat(data.block.State, slot::ShelfX(0)), c.expected) << "'" << c.text << "'";
  }
}

// A missing slot file is created during the summary pass with only the sections the summary needs.
// Day -1 marks an empty slot.
TEST_F(SaveTest, SummaryPassCreatesSixEmptySlotsInOrder) {
  SlotSummary summaries[6];
  ReadSlotSummaries(summaries);
  const char* names[6] = {"save1", "save2", "save3", "save4", "save5", "autosave"};
  std::vector<std::string> writes;
  for (int i = 0; i < 6; ++i) {
    const std::string path = std::string("DATA/SAVE/") + names[i] + ".sav";
    writes.push_back("write " + path);
    EXPECT_EQ(ReadFile(path),
              "[Ver]\r\n=1\r\n[aa]\r\n=-1\r\n[ac]\r\n=0\r\n[ca0]\r\n=0\r\n[ca1]\r\n=0\r\n[cf]\r\n=0\r\n");
    EXPECT_EQ(summaries[i].dayCount, -1) << i;
  }
  // Compares the complete trace: exactly six writes, in slot order, and no message for the missing
  // files.
  EXPECT_EQ(trace_.lines, writes);
}

// The summary pass knows only a few sections, so any write it made from that knowledge alone would
// lose the rest of a full slot. save4 has index 3 in the array.
TEST_F(SaveTest, SummaryPassLeavesAFullSlotIntactAndReadsItsSummary) {
  Day12Afternoon(gm());
  gm().SaveGameToFile("DATA/SAVE/save4.sav");
  const std::string before = ReadFile("DATA/SAVE/save4.sav");
  SlotSummary summaries[6];
  ReadSlotSummaries(summaries);
  EXPECT_EQ(ReadFile("DATA/SAVE/save4.sav"), before);
  EXPECT_EQ(summaries[3].dayCount, 12);
  EXPECT_EQ(summaries[3].timeOfDay, 1);
  EXPECT_EQ(summaries[3].playHours, 2);
  EXPECT_EQ(summaries[3].playMinutes, 5);
  EXPECT_EQ(summaries[3].difficulty, -1);
  EXPECT_EQ(summaries[0].dayCount, -1);
}

// Saving merges into the existing file. Known sections are updated where they stand, so aa goes
// from 4 to 12 in second place, and the ones not yet there follow in the program's own order, Ver
// and then ac. Line ends become CR LF.
TEST_F(SaveTest, SavingKeepsSectionsTheProgramDoesNotKnow) {
  std::filesystem::create_directories("DATA/SAVE");
  WriteFile("DATA/SAVE/save5.sav", "[Mod]\nlevel=3\n[aa]\n=4\n");
  Day12Afternoon(gm());
  gm().SaveGameToFile("DATA/SAVE/save5.sav");
  const std::string text = ReadFile("DATA/SAVE/save5.sav");
  const std::string start = "[Mod]\r\nlevel=3\r\n[aa]\r\n=12\r\n[Ver]\r\n=1\r\n[ac]\r\n=1\r\n";
  EXPECT_EQ(text.substr(0, start.size()), start);
}

// Values the game never produces are brought into range on load; values it can hold are kept.
TEST_F(SaveTest, LoadingBringsIndicesAndItemIdsIntoTheirRanges) {
  // Each case is one section with one line, the slot it lands in and the value after validation.
  // Numbers go to the nearest bound, as a price of 999 becomes 250. Shelf items outside 124 to 204
  // become 0 instead, so 205 does not turn into 204. Bounds can differ within one array: the first
  // RankPosition goes up to 100, entry 3 only up to 14.
  struct Case {
    const char* section;
    const char* text;
    int slotIndex;
    int32_t expected;
  } cases[] = {
      {"aj0", "aj1=150", slot::StockSlot(0), 99},
      {"aj7", "aj2=-4", slot::StockBeforeAgeing + 7, 0},
      {"aa", "=0", slot::DayCount, -1},
      {"aa", "=-7", slot::DayCount, -1},
      {"aa", "=2147483647", slot::DayCount, 9999},
      {"ac", "=3", slot::TimeOfDay, 2},
      {"ac", "=-1", slot::TimeOfDay, 0},
      {"bt0", "=-5", slot::ShelfItem, 0},
      {"bt1", "=100", slot::ShelfItem + 1, 0},
      {"bt2", "=205", slot::ShelfItem + 2, 0},
      {"bt3", "=204", slot::ShelfItem + 3, 204},
      {"bt4", "=124", slot::ShelfItem + 4, 124},
      {"bw0", "=999", slot::ShelfPricePercent, 250},
      {"bx0", "=3", slot::ShelfClass, 2},
      {"ae", "=4", slot::DecorChoice, 3},
      {"ah", "=-1", slot::DecorChoice + 3, 0},
      {"ak", "=3", slot::WeatherToday, 2},
      {"an", "=9", slot::WeatherAhead + 2, 2},
      {"as", "=4", slot::Upgrade, 3},
      {"aw", "=5", slot::Upgrade + 4, 5},
      {"aw", "=6", slot::Upgrade + 4, 5},
      {"ay", "=4", slot::Upgrade + 6, 3},
      {"az", "=9", slot::MarketEvent, 8},
      {"ba", "=3", slot::SaleSpeed, 2},
      {"bb", "=7", slot::RanksOpen, 6},
      {"bc", "=5", slot::QuestProgress, 4},
      {"bl", "=6", slot::QuestRank, 5},
      {"bq", "=3", slot::QuestResult + 2, 2},
      {"bg", "=99", slot::AdventurerLevel + 1, 21},
      {"ca1", "=60", slot::PlayMinutes, 59},
      {"cd0", "=101", slot::RankPosition, 100},
      {"cd0", "=42", slot::RankPosition, 42},
      {"cd3", "=15", slot::RankPosition + 3, 14},
      {"ce14", "=-2", slot::RankPositionBefore + 14, 0},
      {"cf", "=3", slot::Difficulty, 2},
      {"cf", "=-2", slot::Difficulty, -1},
      {"cf", "=-1", slot::Difficulty, -1},
      {"cg00", "=99999", slot::Equipment, 139},
      {"cg01", "=124", slot::Equipment + 1, 140},
      {"cg21", "=150", slot::Equipment + 5, 149},
      {"ch80", "=5", slot::Obtained + 80, 1},
      {"ci", "=6", slot::ContestDaysLeft, 5},
      {"cj", "=-3", slot::ForecastDaysLeft, 0},
      {"ab", "=-2147483648", slot::Money, 0},
      {"ab", "=-1", slot::Money, 0},
      {"ab", "=0", slot::Money, 0},
      {"ab", "=10000", slot::Money, 10000},
      {"ab", "=2147483647", slot::Money, INT32_MAX},
      {"ap", "=-300", slot::GuildPoints, 0},
      {"ap", "=0", slot::GuildPoints, 0},
      {"ap", "=12345", slot::GuildPoints, 12345},
      {"ap", "=2147483647", slot::GuildPoints, INT32_MAX},
      {"br", "=-2147483648", slot::ContestSales, 0},
      {"br", "=0", slot::ContestSales, 0},
      {"br", "=350000", slot::ContestSales, 350000},
      {"br", "=2147483647", slot::ContestSales, INT32_MAX},
      {"bs10", "=77", slot::Flag(10), 77},
      {"bi", "=2147483647", slot::AdventurerExp, slot::kMaxExperience},
      {"bk", "=9999999", slot::AdventurerExp + 2, 9999999},
      {"bj", "=-5", slot::AdventurerExp + 1, 0},
      {"cb0", "=2147483000", slot::Ranking(0, 0), slot::kMaxDaySales},
      {"cb9", "=-1", slot::Ranking(0, 9), 0},
      {"cb4", "=123456789", slot::Ranking(0, 4), 123456789},
      {"cc139", "=2147483647", slot::Ranking(14, 9), slot::kMaxDaySales},
      {"cc00", "=75318", slot::Ranking(1, 0), 75318},
      {"bu0", "=100", slot::ShelfCount, 99},
      {"bu1", "=-1", slot::ShelfCount + 1, 0},
      {"bv0", "=150", slot::ShelfPlaced, 99},
      {"bv2", "=-3", slot::ShelfPlaced + 2, 0},
      {"bk", "=-5", slot::AdventurerExp + 2, 0},
      {"ca0", "=1000000", slot::PlayHours, 999999},
      {"ca0", "=-1", slot::PlayHours, 0},
      {"ce0", "=101", slot::RankPositionBefore, 100},
      {"ce0", "=-1", slot::RankPositionBefore, 0},
  };
  for (const Case& c : cases) {
    // A fresh object per case keeps one case's value from reaching the next.
    CSaveData data;
    data.LoadText(std::string("[") + c.section + "]\r\n" + c.text + "\r\n");
    EXPECT_EQ(data.block.State[c.slotIndex], c.expected) << c.section << " " << c.text;
  }
  // Ten days at the most a shop can sell still add up within 32 bits.
  EXPECT_LE(int64_t{slot::kMaxDaySales} * slot::kRankingDays, int64_t{INT32_MAX});
  CSaveData floats;
  floats.LoadText("[ai]\n=150\n[aq]\n=-25.5\n[ar]\n=19.5\n[by2]\n=1e30\n[bz2]\n=-3.25\n");
  EXPECT_EQ(SlotFloat(floats.block.State, slot::SaleMeter), 100.0f);
  EXPECT_EQ(SlotFloat(floats.block.State, slot::Trend), -20.0f);
  EXPECT_EQ(SlotFloat(floats.block.State, slot::Trend + 1), 19.5f);
  EXPECT_EQ(SlotFloat(floats.block.State, slot::ShelfX(2)), 10000.0f);
  EXPECT_EQ(SlotFloat(floats.block.State, slot::ShelfY(2)), -3.25f);
  // Covers the opposite bounds from the block above: the upper end of the trend and both ends of
  // ShelfY. It needs its own object because ar is already used there.
  CSaveData beyond;
  beyond.LoadText("[ar]\n=25\n[bz4]\n=20000\n[bz5]\n=-10000.5\n");
  EXPECT_EQ(SlotFloat(beyond.block.State, slot::Trend + 1), 20.0f);
  EXPECT_EQ(SlotFloat(beyond.block.State, slot::ShelfY(4)), 10000.0f);
  EXPECT_EQ(SlotFloat(beyond.block.State, slot::ShelfY(5)), -10000.0f);
}

TEST_F(SaveTest, ValidationKeepsEveryStateTheGameCanReach) {
  // A state built by the game's own calls must pass validation unchanged, or loading a regular
  // save would alter it.
  Day12Afternoon(gm());
  SaveBlock a;
  gm().CopySaveBlock(a);
  SaveBlock b = a;
  ValidateLoadedState(b.State);
  for (int i = 0; i < slot::kStateCount; ++i) EXPECT_EQ(a.State[i], b.State[i]) << i;
  // And validation leaves what it produced alone.
  uint32_t seed = 99;
  // Fills float slots with arbitrary bit patterns too. The comparison below is on integers, so it
  // stays exact whatever float those bits stand for.
  for (int i = 0; i < slot::kStateCount; ++i) b.State[i] = static_cast<int32_t>(seed = seed * 69069u + 1u);
  ValidateLoadedState(b.State);
  SaveBlock c = b;
  // A second pass must change nothing. The damaged-file test depends on this when it validates a
  // loaded state again to find out whether loading had already done so.
  ValidateLoadedState(c.State);
  for (int i = 0; i < slot::kStateCount; ++i) EXPECT_EQ(b.State[i], c.State[i]) << i;
}

TEST_F(SaveTest, DamagedFilesLoadWithoutHarm) {
  std::string garbage;
  uint32_t seed = 7;
  // Takes the top byte of each step, giving 300000 repeatable bytes. That is below the
  // one-megabyte limit, so the text reaches the parser.
  for (int i = 0; i < 300000; ++i) garbage += static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  // Besides the noise, the texts hold section indices that are negative or too large for 32 bits,
  // a ten-megabyte number that exceeds the size limit, and very long float texts. The s suffix on
  // the last one keeps its embedded zero bytes, which a plain literal would cut off. It must stay
  // last, because the day 3 expected after the loop comes from it.
  const std::string texts[] = {
      garbage,
      "[aj-5]\naj1=9\n[aj99999999999]\naj1=9\n[bt-1]\n=3\n[cc99]\n=1\n[cd15]\n=1\n",
      "[aa]\n=" + std::string(10 * 1024 * 1024, '9') + "\n[ac]\n=1\n",
      "[by0]\n=" + std::string(100000, '1') + "\n[bz0]\n=0." + std::string(100000, '1') + "\n",
      "\xff\xfe\r\n[aa]\r\n=3\r\n\0\0"s,
  };
  for (const std::string& text : texts) {
    std::filesystem::create_directories("DATA/SAVE");
    WriteFile("DATA/SAVE/save1.sav", text);
    gm().LoadGameFromFile("DATA/SAVE/save1.sav");
    SaveBlock now;
    gm().CopySaveBlock(now);
    SaveBlock validated = now;
    ValidateLoadedState(validated.State);
    for (int i = 0; i < slot::kStateCount; ++i) ASSERT_EQ(now.State[i], validated.State[i]) << i;
    gm().SaveGameToFile("DATA/SAVE/save1.sav");  // and it can be saved over
  }
  EXPECT_EQ(gm().Slot(slot::DayCount), 3);
}

TEST_F(SaveTest, AKilledWriterLeavesTheSlotWholeOldOrNew) {
  Day12Afternoon(gm());
  CSaveData a, b;
  gm().CopySaveBlock(a.block);
  gm().AddMoney(1);
  gm().AddStock(140, 3);
  gm().CopySaveBlock(b.block);
  const std::string path = "DATA/SAVE/save2.sav";
  // Saves both states once to obtain the two texts a reader may find, then puts the first back so
  // that the file is already whole when the first child starts.
  a.Save(path);
  const std::string textA = ReadFile(path);
  b.Save(path);
  const std::string textB = ReadFile(path);
  ASSERT_NE(textA, textB);
  a.Save(path);

  for (int round = 0; round < 25; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child drops the backends that record into trace_, since its endless loop would
      // otherwise add a line for every save.
      services::Install(platform::Backends{});
      // The loop has no exit, so the child cannot fall through into the rest of the test. Only the
      // kill below ends it.
      for (;;) {
        b.Save(path);
        a.Save(path);
      }
    }
    // The delay grows from 200 to 9800 microseconds over the 25 rounds, so the kills land at
    // different points of a write.
    usleep(200 + 400 * round);
    // SIGKILL cannot be caught, so no destructor or cleanup code runs in the child.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, both to reap it and so that the file is not read while
    // it is still writing.
    waitpid(child, &status, 0);
    const std::string now = ReadFile(path);
    EXPECT_TRUE(now == textA || now == textB) << "round " << round << ": " << now.size() << " bytes";
  }
  b.Save(path);
  a.Save(path);
  EXPECT_EQ(ReadFile(path), textA);
  // The killed children may have left a temporary file behind. The two completed saves above must
  // have replaced or removed it, because save2.sav is the only file allowed here.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator("DATA/SAVE")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary file is left once a write has completed
}

TEST_F(SaveTest, CrOnlyLineEndsReadAsLinesAndTheSummaryPassAppendsNothing) {
  std::filesystem::create_directories("DATA/SAVE");
  Day12Afternoon(gm());
  gm().SaveGameToFile("DATA/SAVE/save2.sav");
  const std::string crlf = ReadFile("DATA/SAVE/save2.sav");
  for (const char* end : {"\r", "\n"}) {
    std::string other;
    // Copies the text with each CR LF replaced by the single character under test. The extra step
    // of the index skips the LF of the pair.
    for (size_t at = 0; at < crlf.size(); ++at) {
      if (crlf.compare(at, 2, "\r\n") == 0) {
        other += end;
        ++at;
      } else {
        other += crlf[at];
      }
    }
    WriteFile("DATA/SAVE/save2.sav", other);
    CSaveData2 summary("DATA/SAVE/save2.sav");
    EXPECT_EQ(summary.block.State[slot::DayCount], 12) << int(end[0]);
    EXPECT_EQ(summary.block.State[slot::TimeOfDay], 1) << int(end[0]);
    // If lone CRs did not end a line, the summary would not find its own sections and would append
    // them again, and the file would no longer equal the original.
    summary.Save("DATA/SAVE/save2.sav");
    // Written back with CR LF, section for section, nothing appended.
    EXPECT_EQ(ReadFile("DATA/SAVE/save2.sav"), crlf) << int(end[0]);
    // The save has just turned the file back to CR LF, so the variant is written again for the
    // full loader.
    WriteFile("DATA/SAVE/save2.sav", other);
    CSaveData full("DATA/SAVE/save2.sav");
    EXPECT_EQ(full.block.State[slot::Money], gm().Slot(slot::Money)) << int(end[0]);
  }
}

TEST_F(SaveTest, FilesAboveOneMegabyteAreRefusedAsMissingAndSetAsideWhenWritten) {
  std::filesystem::create_directories("DATA/SAVE");
  // A settings file that says music 1, padded past 1 MB with comment lines.
  std::string big = "[aa]\r\n=1\r\n";
  while (big.size() <= (1u << 20)) big += "; padding padding padding padding padding padding\r\n";
  WriteFile("DATA/SAVE/Setting.sav", big);
  // Starts the count afresh, so that the totals below cover only the settings file.
  trace_.lines.clear();
  {
    CConfigData config(CConfigData::kFileName);
    EXPECT_EQ(config.MusicVolume(), 3);  // the default: the file counts as missing
    config.Save(CConfigData::kFileName);
  }
  int messages = 0;
  for (const std::string& l : trace_.lines) {
    if (l.rfind("message DATA/SAVE/Setting.sav|", 0) == 0) ++messages;
  }
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(ReadFile("DATA/SAVE/Setting.sav.refused"), big);
  EXPECT_LT(ReadFile("DATA/SAVE/Setting.sav").size(), 1000u);
  {
    CConfigData again(CConfigData::kFileName);  // the new file reads without a message
    EXPECT_EQ(again.MusicVolume(), 3);
  }
  // With one message this is two lines in all, so neither setting the old file aside nor reading
  // the new one adds an entry.
  EXPECT_EQ(trace_.lines.size(), size_t(messages) + 1);  // the message and the one write
  // The message names the file the refused one will be set aside under.
  auto lastMessage = [&] {
    std::string text;
    for (const std::string& l : trace_.lines) {
      if (l.rfind("message DATA/SAVE/Setting.sav|", 0) == 0) text = l;
    }
    return text;
  };
  EXPECT_NE(lastMessage().find("元のファイルは DATA/SAVE/Setting.sav.refused として残します"),
            std::string::npos)
      << lastMessage();
  // A second refused file keeps the first one, and the third the first two; each message names its own name.
  for (const char* n : {"2", "3"}) {
    // The trailing "; 2" or "; 3" makes each refused file distinct, which shows that every one is
    // kept under its own name and none replaces an earlier one.
    WriteFile("DATA/SAVE/Setting.sav", big + "; " + n + "\r\n");
    trace_.lines.clear();
    CConfigData again(CConfigData::kFileName);
    EXPECT_NE(lastMessage().find(std::string("元のファイルは DATA/SAVE/Setting.sav.refused.") + n +
                                 " として残します"),
              std::string::npos)
        << lastMessage();
    again.Save(CConfigData::kFileName);
    EXPECT_EQ(ReadFile("DATA/SAVE/Setting.sav.refused"), big);
    EXPECT_EQ(ReadFile(std::string("DATA/SAVE/Setting.sav.refused.") + n), big + "; " + n + "\r\n");
  }
  // A save slot of that size loads as an empty slot.
  WriteFile("DATA/SAVE/save3.sav", "[aa]\r\n=40\r\n" + big);
  CSaveData slot3("DATA/SAVE/save3.sav");
  EXPECT_EQ(slot3.block.State[slot::DayCount], -1);
}

// Builds no app in the fixture, because the files have to exist before the app starts.
class StartUpFilesTest : public save_test::InScratchDir {};

// A file is removed only if both its name and its age fit. notes.tmp is old but lacks the leading
// dot and the save name, and .Setting.sav.tmp has the right form but is fresh.
TEST_F(StartUpFilesTest, StaleTemporaryFilesOfTheSaveFolderAreRemovedAtStartUp) {
  namespace fs = std::filesystem;
  fs::create_directories("DATA/SAVE");
  WriteFile("DATA/SAVE/.save1.sav.tmp", "[aa]\r\n=3\r\n");    // left by a killed write
  WriteFile("DATA/SAVE/.Setting.sav.tmp", "[aa]\r\n=1\r\n");  // a write in progress elsewhere
  WriteFile("DATA/SAVE/notes.tmp", "mine");
  WriteFile("DATA/SAVE/save1.sav", "[aa]\r\n=2\r\n");
  // Five minutes back is enough to count as stale. .Setting.sav.tmp is left out of the loop on
  // purpose and keeps the time of its creation.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const char* f : {"DATA/SAVE/.save1.sav.tmp", "DATA/SAVE/notes.tmp", "DATA/SAVE/save1.sav"}) {
    fs::last_write_time(f, old);
  }
  // Constructing the app is the step under test, since the cleanup happens during its start.
  testing_support::HeadlessApp app;
  ASSERT_TRUE(app.ok);
  EXPECT_FALSE(fs::exists("DATA/SAVE/.save1.sav.tmp"));
  EXPECT_TRUE(fs::exists("DATA/SAVE/.Setting.sav.tmp"));
  EXPECT_TRUE(fs::exists("DATA/SAVE/notes.tmp"));
  EXPECT_EQ(ReadFile("DATA/SAVE/save1.sav"), "[aa]\r\n=2\r\n");
}
