/*
 * Converts the game-state record to and from a text file of named sections. One walk through the
 * section list serves both directions: the mode decides whether an accessor fills the block or
 * writes from it. AccessSlot sits between that list and the typed accessors, because some slots
 * hold a float inside the integer array. Defaults are set before a file is loaded, and a read ends
 * with validation of the record.
 */
#include "save/SaveData.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// The index is the slot number: save3 is index 2 and the autosave index 5. ReadSlotSummaries fills
// its result in this order.
const char* const CSaveData::kSlotFiles[kSlotFileCount] = {"DATA/SAVE/save1.sav", "DATA/SAVE/save2.sav",
                                                           "DATA/SAVE/save3.sav", "DATA/SAVE/save4.sav",
                                                           "DATA/SAVE/save5.sav", "DATA/SAVE/autosave.sav"};

// Checks the syntax by hand, with i as the shared position, before converting anything. "-1.5e3",
// ".5" and "5." pass; ".", "1e", " 1" and "1.5x" fail. On failure out keeps its old value.
bool ParseDecimalFloat(const std::string& text, float& out) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto digits = [&] {
    std::size_t start = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < n && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // The digits on both sides of the point are counted together, so one side may be empty but not
  // both.
  if (mantissa == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  if (i != n) return false;
  // Only the characters checked above reach strtof, so it never sees "inf", "nan" or hex forms.
  const float f = std::strtof(text.c_str(), nullptr);
  // "1e99" passes the syntax check, but strtof turns it into infinity, which is refused here.
  if (!std::isfinite(f)) return false;
  out = f;
  return true;
}

CSaveData::CSaveData(const std::string& fileName) {
  SetDefaults();
  Load(fileName);
}

CSaveData::CSaveData() { SetDefaults(); }

void CSaveData::SetDefaults() {
  // Has to come first, because it replaces the whole block and would wipe the values set below.
  block = SaveBlock{};
  int32_t* s = block.State;
  s[slot::DayCount] = -1;
  s[slot::RankPosition] = 100;
  // A file without equipment sections gives these, not the new-game equipment.
  const int32_t equipment[6] = {124, 140, 126, 140, 136, 147};
  for (int i = 0; i < 6; ++i) s[slot::Equipment + i] = equipment[i];
}

// A read always stores something: if it fails, 0.0 replaces the caller's old value, even a
// default. A write keeps six decimals, so 0.0000001 comes back as 0.0.
void CSaveData::AccessFloat(int mode, const std::string& fileName, const std::string& section,
                            const std::string& entry, float* value) {
  if (mode == kRead) {
    std::string text;
    float f = 0.0f;
    if (!AccessText(kRead, fileName, section, entry, &text) || !ParseDecimalFloat(text, f)) f = 0.0f;
    *value = f;
    return;
  }
  // The longest finite float takes 48 bytes: sign, 39 digits, point, six decimals and the
  // terminator.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", static_cast<double>(*value));
  std::string text = buffer;
  AccessText(kWrite, fileName, section, entry, &text);
}

// A float slot goes through a local copy, which is put back into the block only on a read. An
// integer slot is accessed in place.
void CSaveData::AccessSlot(int mode, const std::string& fileName, const std::string& section,
                           const std::string& entry, int i) {
  if (IsFloatSlot(i)) {
    float f = SlotFloat(block.State, i);
    AccessFloat(mode, fileName, section, entry, &f);
    if (mode == kRead) SetSlotFloat(block.State, i, f);
  } else {
    AccessInt(mode, fileName, section, entry, &block.State[i]);
  }
}

// The section names are the file format: a value whose section is renamed here is no longer found
// in files already written.
void CSaveData::Serialize(const std::string& fileName, int mode) {
  using std::to_string;
  auto key = [&](const std::string& section, int i) { AccessSlot(mode, fileName, section, "", i); };

  int32_t version = 1;  // written as 1; the value read is not used
  AccessInt(mode, fileName, "Ver", "", &version);
  key("aa", slot::DayCount);
  key("ac", slot::TimeOfDay);
  key("ca0", slot::PlayHours);
  key("ca1", slot::PlayMinutes);
  key("cf", slot::Difficulty);
  key("ab", slot::Money);
  key("ad", slot::Reserved566);
  key("ae", slot::DecorChoice + 0);
  key("af", slot::DecorChoice + 1);
  key("ag", slot::DecorChoice + 2);
  key("ah", slot::DecorChoice + 3);
  key("ai", slot::SaleMeter);
  for (int i = 0; i < slot::kItemCount; ++i) {
    const std::string section = "aj" + to_string(i);
    AccessSlot(mode, fileName, section, "aj1", slot::Stock + i);
    AccessSlot(mode, fileName, section, "aj2", slot::StockBeforeAgeing + i);
  }
  key("ak", slot::WeatherToday);
  key("al", slot::WeatherAhead + 0);
  key("am", slot::WeatherAhead + 1);
  key("an", slot::WeatherAhead + 2);
  key("ao", slot::StoryStartFlag);
  key("ap", slot::GuildPoints);
  key("aq", slot::Trend + 0);
  key("ar", slot::Trend + 1);
  const char* upgradeKeys[7] = {"as", "at", "au", "av", "aw", "ax", "ay"};
  for (int i = 0; i < 7; ++i) key(upgradeKeys[i], slot::Upgrade + i);
  key("az", slot::MarketEvent);
  key("ba", slot::SaleSpeed);
  key("bb", slot::RanksOpen);
  const char* perAdventurer[5][3] = {
      {"bc", "bd", "be"}, {"bf", "bg", "bh"}, {"bi", "bj", "bk"}, {"bl", "bm", "bn"}, {"bo", "bp", "bq"}};
  const int adventurerSlots[5] = {slot::QuestProgress, slot::AdventurerLevel, slot::AdventurerExp,
                                  slot::QuestRank, slot::QuestResult};
  // The row picks the slot group and k the element: row 1, k 2 pairs "bh" with AdventurerLevel +
  // 2.
  for (int row = 0; row < 5; ++row) {
    for (int k = 0; k < 3; ++k) key(perAdventurer[row][k], adventurerSlots[row] + k);
  }
  key("br", slot::ContestSales);
  for (int n = 0; n < slot::kFlagCount; ++n) key("bs" + to_string(n), slot::Flag(n));
  for (int i = 0; i < slot::kPlaceCount; ++i) {
    const std::string n = to_string(i);
    key("bt" + n, slot::ShelfItem + i);
    key("bu" + n, slot::ShelfCount + i);
    key("bv" + n, slot::ShelfPlaced + i);
    key("bw" + n, slot::ShelfPricePercent + i);
    key("bx" + n, slot::ShelfClass + i);
    key("by" + n, slot::ShelfX(i));
    key("bz" + n, slot::ShelfY(i));
  }
  for (int c = 0; c < slot::kRankingDays; ++c) key("cb" + to_string(c), slot::Ranking(0, c));
  // Ranking row 0 has its own prefix above, so the number after "cc" is one less than the row:
  // "cc02" holds Ranking(1, 2).
  for (int r = 0; r < slot::kShopCount - 1; ++r) {
    for (int c = 0; c < slot::kRankingDays; ++c)
      key("cc" + to_string(r) + to_string(c), slot::Ranking(r + 1, c));
  }
  for (int i = 0; i < slot::kShopCount; ++i) {
    key("cd" + to_string(i), slot::RankPosition + i);
    key("ce" + to_string(i), slot::RankPositionBefore + i);
  }
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 2; ++j) key("cg" + to_string(k) + to_string(j), slot::EquipmentSlot(k, j));
  }
  for (int k = 0; k < slot::kObtainedCount; ++k) key("ch" + to_string(k), slot::Obtained + k);
  key("ci", slot::ContestDaysLeft);
  key("cj", slot::ForecastDaysLeft);

  // Waits for the last slot so that the check sees the complete record. A write stores the block
  // as it stands.
  if (mode == kRead) ValidateLoadedState(block.State);
}
