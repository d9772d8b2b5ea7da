// The save block: the item catalogue followed by the game-state slots 0-1196, and the run-time slots that
// continue the same integer array (settings copy 1197-1233, fade and money pop-up 1244-1248).
//
// Every slot is a signed 32-bit integer except the float slots (IsFloatSlot), which hold the bit pattern of a
// 32-bit IEEE float. Arrays are given by their first slot; the helpers below compute the slot of an element.
//
// Slot table with the ranges enforced when a save file is loaded (ValidateLoadedState). A value outside its
// range is brought to the nearest end of it (or to the value named); a value inside is never changed. The
// ranges are what the game itself can produce, so a loaded game never feeds later code an index or an item
// id it cannot handle.
//
//   slots      name                  range on load
//   0-204      Stock[205]            0..99
//   205-409    StockBeforeAgeing     0..99
//   410        Money                 0..2147483647 (every spending is checked against it first)
//   411        DayCount              -1 (empty slot) or 1..9999; anything below 1 becomes -1
//   412        TimeOfDay             0..2
//   413-433    ShelfItem[21]         0 or 124..204 (the goods that can be placed); anything else becomes 0
//   434-475    ShelfPos[21] x/y      finite, -10000..10000 (float)
//   476-496    ShelfCount[21]        0..99
//   497-517    ShelfPlaced[21]       0..99
//   518-538    ShelfPricePercent     0..250
//   539-559    ShelfClass[21]        0..2
//   560-563    DecorChoice[4]        0..3
//   564        SaleMeter             0..100 (float)
//   565        RushActive            lowest byte, not saved
//   566        Reserved566           any
//   567        WeatherToday          0..2
//   568-570    WeatherAhead[3]       0..2
//   571        WeatherYesterday      0..2 (not saved)
//   572        StoryStartFlag        any
//   573-579    Upgrade[7]            0..3, except Upgrade[4] (display capacity) 0..5
//   580        GuildPoints           0..2147483647 (spent at the guild only when enough)
//   581-582    Trend[2]              -20..20 (float)
//   583-646    TrendTable[4][4][4]   not saved; rebuilt after every scene switch
//   647        MarketEvent           0..8
//   648        SaleSpeed             0..2
//   649        RanksOpen             0..6
//   650-652    QuestProgress[3]      0..4
//   653-655    AdventurerLevel[3]    0..21
//   656-658    AdventurerExp[3]      0..kMaxExperience
//   659-661    QuestRank[3]          0..5
//   662-664    QuestResult[3]        0..2
//   665        ContestSales          0..2147483647 (cleared, then only raised by payments)
//   666-921    EventFlags[256]       any
//   922        PlayHours             0..999999
//   923        PlayMinutes           0..59
//   924-925    PlaySeconds, Frames   0..59 (not saved; cleared by loading)
//   926-1075   RankingSales[15][10]  0..kMaxDaySales
//   1076-1090  RankPosition[15]      player 0..100, rivals 0..14
//   1091-1105  RankPositionBefore    player 0..100, rivals 0..14
//   1106       Difficulty            -1..2
//   1107-1112  Equipment[3][2]       weapon 124..139, armour 140..149
//   1113-1193  Obtained[81]          0..1
//   1194       ContestDaysLeft       0..5
//   1195       ForecastDaysLeft      0..3
//   1196       NewDay                lowest byte, not saved; cleared by loading
#pragma once

#include <cstdint>

namespace slot {
constexpr int kStateCount = 1197;
constexpr int kArrayCount = 1249;  // the state slots plus the run-time slots that follow them
constexpr int kItemCount = 205;
constexpr int kPlaceCount = 21;
constexpr int kFlagCount = 256;
constexpr int kShopCount = 15;
constexpr int kRankingDays = 10;
constexpr int kObtainedCount = 81;
// The most experience play can give an adventurer: 3500 at the start and at most 2400 from every quest, one
// quest per three days of at most 9999.
constexpr int32_t kMaxExperience = 9999999;
// The most a shop can sell in a day: the player's 21 display places of 99 units at 250% of the dearest item
// (24000) come to about 125 million, a rival's day to under a million. Ten days of it still fit in 32 bits.
constexpr int32_t kMaxDaySales = 200000000;

constexpr int Stock = 0;                // [205]
constexpr int StockBeforeAgeing = 205;  // [205]
constexpr int Money = 410;
constexpr int DayCount = 411;
constexpr int TimeOfDay = 412;
constexpr int ShelfItem = 413;          // [21]
constexpr int ShelfPos = 434;           // [21] float pairs: x at 434+2i, y at 435+2i
constexpr int ShelfCount = 476;         // [21]
constexpr int ShelfPlaced = 497;        // [21]
constexpr int ShelfPricePercent = 518;  // [21]
constexpr int ShelfClass = 539;         // [21]
constexpr int DecorChoice = 560;        // [4]
constexpr int SaleMeter = 564;          // float
constexpr int RushActive = 565;         // lowest byte only
constexpr int Reserved566 = 566;
constexpr int WeatherToday = 567;
constexpr int WeatherAhead = 568;  // [3]
constexpr int WeatherYesterday = 571;
constexpr int StoryStartFlag = 572;
constexpr int Upgrade = 573;  // [7]
constexpr int GuildPoints = 580;
constexpr int Trend = 581;       // [2] float
constexpr int TrendTable = 583;  // [4][4][4]
constexpr int MarketEvent = 647;
constexpr int SaleSpeed = 648;
constexpr int RanksOpen = 649;
constexpr int QuestProgress = 650;    // [3]
constexpr int AdventurerLevel = 653;  // [3]
constexpr int AdventurerExp = 656;    // [3]
constexpr int QuestRank = 659;        // [3]
constexpr int QuestResult = 662;      // [3]
constexpr int ContestSales = 665;
constexpr int EventFlags = 666;  // [256]
constexpr int PlayHours = 922;
constexpr int PlayMinutes = 923;
constexpr int PlaySeconds = 924;
constexpr int PlayFrames = 925;
constexpr int RankingSales = 926;         // [15][10]
constexpr int RankPosition = 1076;        // [15]
constexpr int RankPositionBefore = 1091;  // [15]
constexpr int Difficulty = 1106;
constexpr int Equipment = 1107;  // [3][2]
constexpr int Obtained = 1113;   // [81], for item ids 124-204
constexpr int ContestDaysLeft = 1194;
constexpr int ForecastDaysLeft = 1195;
constexpr int NewDay = 1196;  // lowest byte only

// Run-time slots after the saved ones (never written to a save file).
constexpr int SettingsBase = 1197;  // the 37 values of the settings copy, 1197-1233
constexpr int kSettingsCount = 37;
constexpr int FontHandle = 1243;  // reserved; the font lives in its own member
constexpr int FadeLevel = 1244;
constexpr int ClockAngle = 1245;
constexpr int MoneyPopupAmount = 1246;
constexpr int MoneyPopupFrames = 1247;
constexpr int MoneyPopupAlpha = 1248;

// Slots of array elements.
constexpr int StockSlot(int item) { return Stock + item; }
constexpr int ShelfX(int place) { return ShelfPos + 2 * place; }
constexpr int ShelfY(int place) { return ShelfPos + 2 * place + 1; }
constexpr int Flag(int n) { return EventFlags + n; }
constexpr int Ranking(int shop, int day) { return RankingSales + kRankingDays * shop + day; }
constexpr int TrendCell(int page, int variant, int effect) {
  return TrendTable + 16 * page + 4 * variant + effect;
}
constexpr int EquipmentSlot(int adventurer, int piece) { return Equipment + 2 * adventurer + piece; }
constexpr int ObtainedSlot(int item) { return Obtained + (item - 124); }

// Event flags with a meaning of their own (the others record which story script has been played).
constexpr int kFlagPaymentDue = 200;
constexpr int kFlagFoodSpoiled = 201;
constexpr int kFlagMarketEventStarted = 202;
constexpr int kFlagGuildIntroduced = 219;
constexpr int kFlagNamedCustomerFirst = 221;  // 221-230: named customer 0-9 rolled today
constexpr int kFlagNamedCustomerLast = 230;
}  // namespace slot

// Indices of the settings copy (and of the settings file's values, in file order).
namespace setting {
constexpr int MusicVolume = 0;
constexpr int SoundVolume = 1;
constexpr int PictureSeen = 2;  // [16]
constexpr int MusicHeard = 18;  // [18]
constexpr int ClearLevel = 36;
constexpr int kPictureCount = 16;
constexpr int kMusicCount = 18;
}  // namespace setting

// One catalogue record: the six fields in this order.
namespace catalogue_field {
constexpr int Family = 0;  // 0 food slots and food kinds, 1 equipment and sundries
constexpr int BasePrice = 1;
constexpr int AttrA = 2;
constexpr int AttrB = 3;
constexpr int ShownValue = 4;
constexpr int SalePoints = 5;
}  // namespace catalogue_field

struct CatalogueEntry {
  int32_t field[6];
};

// Only State[0..kStateCount-1] is saved; the rest of the array carries the settings copy and the fade and
// pop-up values, which continue the same numbering.
struct SaveBlock {
  CatalogueEntry Catalogue[205];
  int32_t State[slot::kArrayCount];
};

// True for the slots that hold the bit pattern of a 32-bit float (display-place positions, the sale meter
// and the two trends); every other slot is a plain signed integer.
inline bool IsFloatSlot(int i) { return (i >= 434 && i <= 475) || i == 564 || i == 581 || i == 582; }

// Float slots through their bit pattern.
float SlotFloat(const int32_t* state, int i);
void SetSlotFloat(int32_t* state, int i, float value);

// Brings the game-state slots 0-1196 into the ranges of the table above (the one validation step a loaded
// save goes through). Values inside their range are left exactly as they are.
void ValidateLoadedState(int32_t* state);
