/*
 * Drives the game from frame to frame and holds its progress. A scene asks for its successor
 * through RequestScene, and the next UpdateFrame destroys the running scene before it builds the
 * new one from the registered table. Input passes through two stages: MapInput collects the raw
 * snapshot into the down arrays, then UpdateButtons and UpdateMouseButtons turn these into presses
 * and hold counts and clear them. Progress, fade level and settings copy share block_.State and
 * are addressed by slot number, while the catalogue beside them is built by code.
 */
#include "game/GameManager.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/Services.h"
#include "game/Catalogue.h"
#include "game/DayDisplay.h"
#include "game/InputState.h"
#include "game/QuestRolls.h"
#include "gfx/SkinMeshCache.h"
#include "gfx/StaticMeshCache.h"
#include "gfx/TextureCache.h"
#include "gfx/XModelAhead.h"
#include "save/ConfigData.h"
#include "save/SaveData.h"

namespace {
// Function-local statics let the scene table and the sheet callback be registered before a manager
// is constructed. Until then both are null, which UpdateFrame and ExpectScene check for.
const SceneConstructor*& Table() {
  static const SceneConstructor* table = nullptr;
  return table;
}

CGameManager::SceneSheets& Sheets() {
  static CGameManager::SceneSheets sheets = nullptr;
  return sheets;
}

// The alias is the key that callers later pass to PlaySound and its relatives, so renaming one
// here means changing them too. PlaySoundOverlapped spells out the three cursor-move aliases
// itself.
struct SoundEffect {
  const char* alias;
  const char* file;
};
// The three cursor-move aliases open the same file so that up to three cursor sounds can overlap.
constexpr SoundEffect kSoundEffects[] = {
    {"Enter1", "DATA/Sound/SE/action_kettei_01.mp3"},
    {"Enter2", "DATA/Sound/SE/action_kettei_02.mp3"},
    {"Cancel", "DATA/Sound/SE/cancel.mp3"},
    {"CursorEnter", "DATA/Sound/SE/cursor_kettei.mp3"},
    {"CursorMove", "DATA/Sound/SE/cursor_move.mp3"},
    {"CursorMove2", "DATA/Sound/SE/cursor_move.mp3"},
    {"CursorMove3", "DATA/Sound/SE/cursor_move.mp3"},
    {"ItemOff", "DATA/Sound/SE/item_off.mp3"},
    {"ItemOn", "DATA/Sound/SE/item_on.mp3"},
    {"StoreClose", "DATA/Sound/SE/store_close.mp3"},
    {"StoreOpen", "DATA/Sound/SE/store_open.mp3"},
    {"Sale", "DATA/Sound/SE/sale.mp3"},
    {"Walk", "DATA/Sound/SE/rui_walk_01.mp3"},
    {"TimeUp", "DATA/Sound/SE/time_up.mp3"},
    {"RushStart", "DATA/Sound/SE/RushStart.mp3"},
    {"Beep", "DATA/Sound/SE/Beep.mp3"},
    {"New_chapter", "DATA/Sound/SE/new_chapter.mp3"},
    {"TotalSE", "DATA/Sound/SE/TotalSE.mp3"},
    {"TotalEnd1", "DATA/Sound/SE/TotalEnd1.mp3"},
    {"TotalEnd2", "DATA/Sound/SE/TotalEnd2.mp3"},
};
}  // namespace

// The services must be in place before construction, because PreloadMeshes takes the render device
// from them. The fade level starts at 255, so the overlay is opaque until the level is lowered.
CGameManager::CGameManager() {
  // Settings defaults until the settings file is read: both volumes at level 3.
  Settings()[0] = 3;
  Settings()[1] = 3;
  // A valid new game exists in memory from the start.
  InitCatalogue();
  StartNewGame();
  font_ = std::make_unique<CTextFont>();
  SetFadeLevel(255);
  // The fade overlay covers the whole back buffer from its top-left corner.
  fadeRecord_.srcLeft = 0;
  fadeRecord_.srcTop = 0;
  fadeRecord_.srcRight = 1024;
  fadeRecord_.srcBottom = 768;
  fadeRecord_.alpha = GetFadeLevel();
  sprite_ = std::make_unique<CSprite>();
  sprite_->LoadTexture("DATA/Sprite/fead.bxa", 1024, 768, fadeTexture_, 0xFF00FF00u);
  // The day display's records (its sheets load when it is first drawn).
  Slot(slot::ClockAngle) = 0;
  dayDisplay_ = std::make_unique<CDayDisplay>();
  OpenSoundEffects();
  PreloadMeshes();
}

// The scene goes first, while the state, sounds and sprite it can reach through this object still
// exist. pending_ is a raw owning pointer that is set only during a scene switch, so normally
// there is nothing to delete.
CGameManager::~CGameManager() {
  current_.reset();
  delete pending_;
  pending_ = nullptr;
  font_.reset();
  CSprite::ReleaseTexture(fadeTexture_);
}

void CGameManager::SetSceneTable(const SceneConstructor* table) { Table() = table; }

void CGameManager::SetSceneSheets(SceneSheets sheets) { Sheets() = sheets; }

// Changes no request: a wrong guess costs only the decoding, since UpdateFrame drops unused images
// once the next scene is built. Without a texture cache or a registered callback it returns at
// once.
void CGameManager::ExpectScene(int id, int32_t argument) {
  CTextureCache* cache = CTextureCache::Instance();
  if (!cache || !Sheets()) return;
  std::vector<gfx::ImageRequest> images;
  Sheets()(id, argument, images);
  if (!images.empty()) cache->Expect(images);
}

// Only records the wish, so a scene can call this from its own code without being destroyed
// beneath it. A second request before the next UpdateFrame replaces the first.
void CGameManager::RequestScene(int id, int32_t argument) {
  requestedId_ = id;
  requestedArgument_ = argument;
  changeRequested_ = true;
}

// Packs four bytes with a on top: 1, 2, 3, 4 gives 0x01020304. One negative part makes the whole
// result 0, and a part above 255 keeps its low eight bits, so 256 packs as 0.
int32_t CGameManager::PackSceneArgument(int a, int b, int c, int d) {
  if (a < 0 || b < 0 || c < 0 || d < 0) return 0;
  uint32_t packed = (uint32_t(a & 0xFF) << 24) | (uint32_t(b & 0xFF) << 16) | (uint32_t(c & 0xFF) << 8) |
                    uint32_t(d & 0xFF);
  return static_cast<int32_t>(packed);
}

void CGameManager::UpdateFrame() {
  MapInput();
  AdvancePlayClock();
  if (!changeRequested_) return;
  // Cleared before the new scene is built, so that a request made by its constructor waits for the
  // next frame instead of being lost.
  changeRequested_ = false;

  current_.reset();  // the old scene unregisters its action and draw here
  currentId_ = 0;

  // The id indexes the table directly. With an id outside 1-16, an empty entry or no table,
  // construct stays null: the old scene is already gone, no scene runs and currentId_ remains 0.
  SceneConstructor construct = nullptr;
  if (requestedId_ >= 1 && requestedId_ <= 16 && Table()) construct = Table()[requestedId_];
  if (construct) {
    char line[64];
    std::snprintf(line, sizeof line, "scene %d 0x%08X", requestedId_, static_cast<uint32_t>(requestedArgument_));
    services::Trace(line);
    pending_ = construct(requestedArgument_);
  }
  // Sheets decoded ahead for the scene and not loaded by it are dropped once it is built.
  aheadUnused_ = 0;
  if (CTextureCache* cache = CTextureCache::Instance()) aheadUnused_ = int(cache->Keep().ForgetAhead());
  // The catalogue and the decor effect tables never come from a save file: rebuilt at every switch.
  InitCatalogue();
  RebuildTrendTables();

  // pending_ hands its ownership over only now. While the scene's constructor ran, CurrentScene()
  // returned null, so a scene cannot find itself there during construction.
  current_.reset(pending_);
  if (current_) currentId_ = requestedId_;
  pending_ = nullptr;
}

// Sets flags and never clears them, so a button seen once stays down until UpdateButtons has taken
// it. An axis at exactly zero sets neither of its directions. Without an input snapshot the
// pointer keeps its last position too.
void CGameManager::MapInput() {
  const CInputState* in = CInputState::Instance();
  if (!in) return;
  const uint32_t bits = in->bits;
  if (bits & 0x10) down_[0] = true;
  if (bits & 0x20) down_[1] = true;
  if (in->yAxis > 0.0f) down_[2] = true;
  if (in->yAxis < 0.0f) down_[3] = true;
  if (in->xAxis < 0.0f) down_[4] = true;
  if (in->xAxis > 0.0f) down_[5] = true;
  if (bits & 0x100) down_[6] = true;
  if (bits & 0x40) down_[7] = true;
  if (bits & 0x200) down_[8] = true;
  if (bits & 0x10000) down_[9] = true;
  if (bits & 0x20000) down_[10] = true;
  // A set bit 0x1 or 0x2 with the x axis at rest can only come from the mouse.
  if ((bits & 0x1) && in->xAxis == 0.0f) mouseDown_[0] = true;
  if ((bits & 0x2) && in->xAxis == 0.0f) mouseDown_[1] = true;
  pointerX_ = in->pointerX;
  pointerY_ = in->pointerY;
}

// Counts calls, 60 to the second, and returns as soon as there is no carry. From 59 minutes, 59
// seconds and 59 frames, one call sets all three to 0 and adds an hour.
void CGameManager::AdvancePlayClock() {
  int32_t* s = block_.State;
  if (++s[slot::PlayFrames] < 60) return;
  s[slot::PlayFrames] = 0;
  if (++s[slot::PlaySeconds] < 60) return;
  s[slot::PlaySeconds] = 0;
  if (++s[slot::PlayMinutes] < 60) return;
  s[slot::PlayMinutes] = 0;
  ++s[slot::PlayHours];
}

// Clamps to 0-255, so a fade may overshoot with its last step: 250 + 10 ends at 255, and 5 - 10 at
// 0.
void CGameManager::AddFadeLevel(int delta) {
  int v = GetFadeLevel() + delta;
  if (v >= 256) v = 255;
  if (v < 0) v = 0;
  SetFadeLevel(v);
}

// The level in the state block is the master value; the record's alpha is refreshed from it at
// every draw.
void CGameManager::DrawFade() {
  fadeRecord_.alpha = GetFadeLevel();
  sprite_->DrawSprite(&fadeTexture_, fadeRecord_);
}

// Both edges count as inside: x = 100 with w = 10 accepts 100 to 110, which is 11 positions.
bool CGameManager::PointerIn(int x, int y, int w, int h) const {
  return x <= pointerX_ && pointerX_ <= x + w && y <= pointerY_ && pointerY_ <= y + h;
}

// A forced move is reported once and then used up. A real move keeps answering true until
// UpdateMouseButtons stores the new position as the previous one.
bool CGameManager::PointerMoved() {
  if (pointerX_ == previousPointerX_ && pointerY_ == previousPointerY_ && !pointerForced_) return false;
  pointerForced_ = false;
  return true;
}

// Turns the collected flags into edges and durations. A button down for three updates in a row has
// held_ 1, 2, 3 and pressed_ true only at the first. Clearing down_ comes last, because the three
// lines above read it.
void CGameManager::UpdateButtons() {
  for (int i = 0; i < kButtonCount; ++i) {
    pressed_[i] = down_[i] && !before_[i];
    held_[i] = down_[i] ? held_[i] + 1 : 0;
    before_[i] = down_[i];
    down_[i] = false;
  }
}

// Also closes the frame for pointer and wheel: PointerMoved and WheelValue must be asked before
// this call, since afterwards the movement is absorbed and the wheel reads 0.
void CGameManager::UpdateMouseButtons() {
  for (int b = 0; b < 2; ++b) {
    mousePressed_[b] = mouseDown_[b] && !mouseBefore_[b];
    mouseHeld_[b] = mouseDown_[b] ? mouseHeld_[b] + 1 : 0;
    mouseBefore_[b] = mouseDown_[b];
    mouseDown_[b] = false;
  }
  previousPointerX_ = pointerX_;
  previousPointerY_ = pointerY_;
  wheel_ = 0;
}

// An index outside the settings copy yields 4 instead of reading beyond it.
int CGameManager::VolumeSetting(int volumeIndex) const {
  if (volumeIndex < 0 || volumeIndex >= slot::kSettingsCount) return 4;
  return block_.State[slot::SettingsBase + volumeIndex];
}

void CGameManager::PreloadMeshes() {
  platform::IRenderDevice* device = services::Get().render;
  // These three lists feed both the parsing ahead and the loading below, so a new mesh needs an
  // entry in just one of them.
  static const char* const kStatic[] = {"DATA/XFile/arisu_hataki.xsy", "DATA/XFile/heya_gaibu_01.xsy"};
  static const char* const kSkinned[] = {
      "DATA/XFile/heya_01.xsy",      "DATA/XFile/heya_mado.xsy",    "DATA/XFile/heya_tana_01.xsy",
      "DATA/XFile/heya_tana_02.xsy", "DATA/XFile/heya_tana_03.xsy", "DATA/XFile/heya_tana_04.xsy",
      "DATA/XFile/heya_tana_05.xsy", "DATA/XFile/heya_doa_01.xsy",  "DATA/XFile/rui.xsy",
      "DATA/XFile/rui_isu.xsy",      "DATA/XFile/alice.xsy",        "DATA/XFile/box.xsy",
      "DATA/XFile/kasoru_01.xsy",    "DATA/XFile/kasoru_02.xsy"};
  static const char* const kFigures[] = {
      "DATA/XFile/sofi.xsy",   "DATA/XFile/seri.xsy",   "DATA/XFile/burijit.xsy", "DATA/XFile/tuba.xsy",
      "DATA/XFile/tentyo.xsy", "DATA/XFile/hina.xsy",   "DATA/XFile/seru.xsy",    "DATA/XFile/lose.xsy",
      "DATA/XFile/eri.xsy",    "DATA/XFile/kuro.xsy",   "DATA/XFile/mob.xsy",     "DATA/XFile/mob_02.xsy",
      "DATA/XFile/mob_03.xsy", "DATA/XFile/mob_04.xsy", "DATA/XFile/mob_05.xsy",  "DATA/XFile/mob_06.xsy"};
  CStaticMeshCache* statics = CStaticMeshCache::Instance();
  CSkinMeshCache* skins = CSkinMeshCache::Instance();
  if (device && (statics || skins)) {
    // Worker threads parse the files while the first ones are loaded here, in this order.
    std::vector<std::string> files;
    // Files for a cache that does not exist are left out, because no Get below would ask for them.
    if (statics) files.insert(files.end(), std::begin(kStatic), std::end(kStatic));
    if (skins) {
      files.insert(files.end(), std::begin(kSkinned), std::end(kSkinned));
      files.insert(files.end(), std::begin(kFigures), std::end(kFigures));
    }
    gfx::XModelAhead::Instance().Start(files);
  }
  if (statics) {
    for (const char* file : kStatic) statics->Get(file, 0xFF000001u, device);
  }
  if (skins) {
    for (const char* file : kSkinned) skins->Get(file, 0xFF000001u, device);
    for (const char* file : kFigures) skins->Get(file, 0xFF000000u, device);
  }
  gfx::XModelAhead::Instance().Clear();
}

void CGameManager::OpenSoundEffects() {
  for (const SoundEffect& e : kSoundEffects) sounds_.Open(e.file, e.alias);
}

void CGameManager::PlaySound(const std::string& alias) { sounds_.PlayFromStart(alias, 1); }

void CGameManager::RestartSound(const std::string& alias) {
  sounds_.SeekToStart(alias);
  sounds_.Play(alias, 1);
}

// Status 0 is taken as free to play. Only CursorMove has substitutes; when the alias and its
// substitutes are all busy, the sound is dropped rather than cut off and restarted.
void CGameManager::PlaySoundOverlapped(const std::string& alias) {
  std::string chosen;
  if (sounds_.Status(alias) == 0) {
    chosen = alias;
  } else if (alias == "CursorMove") {
    if (sounds_.Status("CursorMove2") == 0) {
      chosen = "CursorMove2";
    } else if (sounds_.Status("CursorMove3") == 0) {
      chosen = "CursorMove3";
    }
  }
  if (chosen.empty()) return;
  sounds_.SeekToStart(chosen);
  sounds_.Play(chosen, 0);
}

// ---- game state ----------------------------------------------------------------------------------------

namespace {
// Sums wrap around as 32-bit integers do, so no value read from a file can make an addition undefined.
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Rival shops' takings per day at the start of a game, row 0 (the player) first.
constexpr int32_t kStartingSales[slot::kShopCount] = {0,     0,     73210, 0,     0,     21012, 23432, 27372,
                                                      34777, 20000, 43210, 52525, 57536, 62890, 75318};
}  // namespace

// Copies the game-state slots alone, so the settings copy and the catalogue in memory keep their
// values whatever the incoming block holds.
void CGameManager::ReplaceState(const SaveBlock& in) {
  for (int i = 0; i < slot::kStateCount; ++i) block_.State[i] = in.State[i];
}

void CGameManager::AddMoney(int amount) { Slot(slot::Money) = WrapAdd(Slot(slot::Money), amount); }

// A second call while the pop-up is showing replaces the amount and restarts its 60 frames,
// although both amounts have been added to the money.
void CGameManager::AddMoneyWithPopup(int amount) {
  AddMoney(amount);
  Slot(slot::MoneyPopupAmount) = amount;
  Slot(slot::MoneyPopupFrames) = 60;
  Slot(slot::MoneyPopupAlpha) = 255;
}

// Cycles 0, 1, 2, 0. The sum is made in 64 bits so that even the largest slot value cannot
// overflow.
void CGameManager::AdvanceTimeSlot() {
  int32_t& t = Slot(slot::TimeOfDay);
  t = static_cast<int32_t>((static_cast<int64_t>(t) + 1) % 3);
}

// Adds in 64 bits and then limits the result: 95 + 10 is stored as 99. Negative units lower the
// stock.
void CGameManager::AddStock(int item, int units) {
  if (!catalogue::IsItem(item)) return;
  int32_t& stock = Slot(slot::StockSlot(item));
  const int64_t sum = int64_t{stock} + units;
  stock = sum >= 100 ? 99 : static_cast<int32_t>(sum < INT32_MIN ? INT32_MIN : sum);
  if (item > 123) Slot(slot::ObtainedSlot(item)) = 1;
}

// For a food kind the item's own number is marked as obtained, while the units go into the first
// counted slot of its kind. Other items take the plain AddStock path.
void CGameManager::AddStockOfKind(int item, int units) {
  const catalogue::FoodKind* kind = catalogue::FoodKindOf(item);
  if (!kind) {
    AddStock(item, units);
    return;
  }
  Slot(slot::ObtainedSlot(item)) = 1;
  // The cap of 99 applies to this slot alone, so the total StockOf reports for a kind can be
  // higher.
  int32_t& first = Slot(slot::StockSlot(kind->countedFirst));
  const int64_t sum = int64_t{first} + units;
  first = sum >= 100 ? 99 : static_cast<int32_t>(sum < INT32_MIN ? INT32_MIN : sum);
}

// An unknown item counts as 0. A food item answers with its whole kind, so each member of one kind
// gives the same number.
int CGameManager::StockOf(int item) const {
  if (!catalogue::IsItem(item)) return 0;
  const catalogue::FoodKind* kind = catalogue::FoodKindOf(item);
  if (!kind) return block_.State[slot::StockSlot(item)];
  int32_t sum = 0;
  for (int i = kind->countedFirst; i <= kind->countedLast; ++i) sum = WrapAdd(sum, block_.State[i]);
  return sum;
}

void CGameManager::SetFlag(int n, int value) {
  if (n >= 0 && n < slot::kFlagCount) Slot(slot::Flag(n)) = value;
}

void CGameManager::SetStockSlot(int item, int units) {
  if (catalogue::IsItem(item)) Slot(slot::StockSlot(item)) = units;
}

void CGameManager::SetDifficulty(int value) { Slot(slot::Difficulty) = value; }

// The outcome is stored at departure, from the level held at this moment; later level changes do
// not alter it. An adventurer outside 0-2 or an unknown rank leaves all three slots untouched.
void CGameManager::StartQuest(int adventurer, int rank, int roll, int equipmentBonus) {
  if (adventurer < 0 || adventurer > 2 || rank < 0 || rank >= quest::kRankCount) return;
  Slot(slot::QuestProgress + adventurer) = 1;
  Slot(slot::QuestRank + adventurer) = rank;
  Slot(slot::QuestResult + adventurer) =
      quest::DepartureResult(Slot(slot::AdventurerLevel + adventurer), rank, roll, equipmentBonus);
}
void CGameManager::SetContestDaysLeft(int n) { Slot(slot::ContestDaysLeft) = n; }
void CGameManager::SetContestSales(int n) { Slot(slot::ContestSales) = n; }
void CGameManager::AddContestSales(int n) { Slot(slot::ContestSales) = WrapAdd(Slot(slot::ContestSales), n); }
void CGameManager::SetForecastDaysLeft(int n) { Slot(slot::ForecastDaysLeft) = n; }

// Replaces the lowest byte and keeps the upper 24 bits: a slot holding 0x500 becomes 0x501 for
// value 1. A value of 256 writes 0.
void CGameManager::SetNewDay(int value) {
  uint32_t v = static_cast<uint32_t>(Slot(slot::NewDay));
  v = (v & ~0xFFu) | (static_cast<uint32_t>(value) & 0xFFu);
  Slot(slot::NewDay) = static_cast<int32_t>(v);
}

void CGameManager::ClearPlaySeconds() {
  Slot(slot::PlaySeconds) = 0;
  Slot(slot::PlayFrames) = 0;
}

void CGameManager::AddUpgrade(int i, int n) {
  if (i >= 0 && i < 7) Slot(slot::Upgrade + i) = WrapAdd(Slot(slot::Upgrade + i), n);
}

void CGameManager::AddGuildPoints(int n) { Slot(slot::GuildPoints) = WrapAdd(Slot(slot::GuildPoints), n); }

// The product is formed in 64 bits and the division drops the fraction: base price 155 at 85
// percent is 13175 / 100, so 131. An item outside the catalogue has base price 0 and costs 0.
int CGameManager::PlacePrice(int place) const {
  if (place < 0 || place >= slot::kPlaceCount) return 0;
  const int32_t* s = block_.State;
  return int32_t(int64_t{GetBasePrice(s[slot::ShelfItem + place])} * s[slot::ShelfPricePercent + place] / 100);
}

// The shelf count alone decides the result. Stock is lowered along with it where some is left, but
// an empty stock slot still gives true.
bool CGameManager::TakeUnit(int place) {
  if (place < 0 || place >= slot::kPlaceCount) return false;
  int32_t& count = Slot(slot::ShelfCount + place);
  if (count < 1) return false;
  --count;
  const int item = Slot(slot::ShelfItem + place);
  if (const catalogue::FoodKind* kind = catalogue::FoodKindOf(item)) {
    // Runs from the last counted slot down to the first, the one AddStockOfKind fills, so newly
    // added units are the last to go. The break limits the sale to one unit.
    for (int i = kind->countedLast; i >= kind->countedFirst; --i) {
      if (Slot(slot::StockSlot(i)) > 0) {
        --Slot(slot::StockSlot(i));
        break;
      }
    }
  } else if (catalogue::IsItem(item) && Slot(slot::StockSlot(item)) > 0) {
    --Slot(slot::StockSlot(item));
  }
  return true;
}

// The two trends are floats kept in integer slots, so they must be read and written through
// SlotFloat and SetSlotFloat. A trend of 18 raised by 5 stops at 20.
void CGameManager::AddTrend(int i, int n) {
  if (i < 0 || i > 1) return;
  float t = SlotFloat(block_.State, slot::Trend + i) + static_cast<float>(n);
  if (t > 20.0f) t = 20.0f;
  if (t < -20.0f) t = -20.0f;
  SetSlotFloat(block_.State, slot::Trend + i, t);
}

// Going back to kind 0 ends the event but leaves the flag set, so the flag records that an event
// has ever started in this game.
void CGameManager::SetMarketEvent(int kind) {
  Slot(slot::MarketEvent) = kind;
  if (kind != 0) SetFlag(slot::kFlagMarketEventStarted, 1);
}

// Works on the state slots in place and leaves the settings copy alone, so volumes and seen
// pictures carry over into a new game.
void CGameManager::StartNewGame() {
  int32_t* s = block_.State;
  // 1. Money, calendar and counters.
  for (int i = 0; i < slot::kItemCount; ++i) s[slot::Stock + i] = 0;
  s[slot::Money] = 10000;
  s[slot::DayCount] = 1;
  s[slot::TimeOfDay] = 0;
  s[slot::StoryStartFlag] = 1;
  s[slot::GuildPoints] = 0;
  s[slot::MoneyPopupFrames] = 0;
  s[slot::Reserved566] = 0;
  s[slot::MarketEvent] = 0;
  s[slot::SaleSpeed] = 0;
  s[slot::ContestDaysLeft] = 0;
  s[slot::ForecastDaysLeft] = 0;
  // 2. Play time, decor, display places, weather, trends, upgrades.
  for (int i = slot::PlayHours; i <= slot::PlayFrames; ++i) s[i] = 0;
  for (int i = 0; i < 4; ++i) s[slot::DecorChoice + i] = 0;
  for (int i = 0; i < slot::kPlaceCount; ++i) s[slot::ShelfItem + i] = 0;
  s[slot::WeatherToday] = 0;
  for (int i = 0; i < 3; ++i) s[slot::WeatherAhead + i] = 0;
  SetSlotFloat(s, slot::Trend, 0.0f);
  SetSlotFloat(s, slot::Trend + 1, 0.0f);
  for (int i = 0; i < 7; ++i) s[slot::Upgrade + i] = 0;
  // 3. Adventurers.
  s[slot::RanksOpen] = 1;
  for (int k = 0; k < 3; ++k) {
    s[slot::QuestProgress + k] = 0;
    s[slot::AdventurerLevel + k] = 1;
    s[slot::AdventurerExp + k] = 0;
    s[slot::QuestRank + k] = 0;
  }
  // The loop above gave all three adventurers level 1 and no experience; the second and third are
  // now raised to their own starting values.
  s[slot::AdventurerLevel + 1] = 8;
  s[slot::AdventurerExp + 1] = 1200;
  s[slot::AdventurerLevel + 2] = 11;
  s[slot::AdventurerExp + 2] = 3500;
  // 4. Contest, flags, obtained goods, equipment.
  s[slot::ContestSales] = 0;
  for (int n = 0; n < slot::kFlagCount; ++n) s[slot::Flag(n)] = 0;
  for (int k = 0; k < slot::kObtainedCount; ++k) s[slot::Obtained + k] = 0;
  const int32_t equipment[6] = {130, 140, 126, 141, 136, 147};
  for (int i = 0; i < 6; ++i) s[slot::Equipment + i] = equipment[i];
  // 5. The guild's sales history: every day of a shop starts with its row value.
  for (int r = 0; r < slot::kShopCount; ++r) {
    for (int c = 0; c < slot::kRankingDays; ++c) s[slot::Ranking(r, c)] = kStartingSales[r];
  }
  // 6. Starting ranking from the nine days before the first; the player is not ranked yet.
  int32_t sum[slot::kShopCount];
  int row[slot::kShopCount];
  for (int r = 0; r < slot::kShopCount; ++r) {
    row[r] = r;
    sum[r] = 0;
    if (r == 0) continue;
    for (int c = 1; c < slot::kRankingDays; ++c) sum[r] = WrapAdd(sum[r], s[slot::Ranking(r, c)]);
  }
  // Replaces the last three digits of shop 8's total by 777: nine days of 34777 make 312993, which
  // becomes 312777. It must happen before the sort, which moves the totals away from their shop
  // numbers.
  sum[8] = sum[8] / 1000 * 1000 + 777;
  // Sorts the totals from highest to lowest and moves row along, so that row[p] names the shop in
  // place p. Shop 14 with 75318 a day comes out at place 0, shop 2 with 73210 at place 1.
  for (int p = 0; p < slot::kShopCount - 1; ++p) {
    for (int q = p + 1; q < slot::kShopCount; ++q) {
      if (sum[p] < sum[q]) {
        std::swap(sum[p], sum[q]);
        std::swap(row[p], row[q]);
      }
    }
  }
  for (int p = 0; p < slot::kShopCount; ++p) {
    s[slot::RankPosition + row[p]] = p;
    s[slot::RankPositionBefore + row[p]] = p;
  }
  // Overwrites the place the sort gave the player's row 0, so these two lines have to follow the
  // loop.
  s[slot::RankPosition] = 100;
  s[slot::RankPositionBefore] = 100;
  // 7. No new day pending.
  SetNewDay(0);
}

// Stores the complete block, including the catalogue and the settings copy, although loading takes
// back only the state slots.
void CGameManager::SaveGameToFile(const std::string& fileName) {
  CSaveData data(fileName);  // reads the old file; its values are replaced below
  CopySaveBlock(data.block);
  data.Save(fileName);
}

// The catalogue and settings in memory survive a load. Trend tables that arrive with the file's
// state stand until UpdateFrame rebuilds them at the next scene switch.
void CGameManager::LoadGameFromFile(const std::string& fileName) {
  StartNewGame();
  CSaveData data(fileName);
  ReplaceState(data.block);
  ClearPlaySeconds();
  SetNewDay(0);
}

// ---- item catalogue ------------------------------------------------------------------------------------

void CGameManager::InitCatalogue() { catalogue::BuildCatalogue(block_.Catalogue); }

void CGameManager::RebuildTrendTables() { catalogue::BuildTrendTables(block_.State); }

// ---- settings copy -------------------------------------------------------------------------------------

void CGameManager::GetSettings(int32_t out[slot::kSettingsCount]) const {
  for (int i = 0; i < slot::kSettingsCount; ++i) out[i] = block_.State[slot::SettingsBase + i];
}

// Like the single setters below, this changes memory only; WriteSettings is what puts the values
// into the file.
void CGameManager::SetSettings(const int32_t values[slot::kSettingsCount]) {
  for (int i = 0; i < slot::kSettingsCount; ++i) Settings()[i] = values[i];
}

void CGameManager::SetSetting(int index, int value) {
  if (index >= 0 && index < slot::kSettingsCount) Settings()[index] = value;
}

void CGameManager::MarkPictureSeen(int k) {
  if (k >= 0 && k < setting::kPictureCount) Settings()[setting::PictureSeen + k] = 1;
}

void CGameManager::MarkMusicHeard(int k) {
  if (k >= 0 && k < setting::kMusicCount) Settings()[setting::MusicHeard + k] = 1;
}

// The level can only rise, so finishing again at a lower one keeps the best result.
void CGameManager::RaiseClearLevel(int level) {
  if (level > Settings()[setting::ClearLevel]) Settings()[setting::ClearLevel] = level;
}

// The file wins over memory here: a setting changed but not yet passed to WriteSettings is lost
// when the next scene loads.
void CGameManager::RefreshSettings() {
  CConfigData config(CConfigData::kFileName);
  config.Save(CConfigData::kFileName);
  SetSettings(config.values);
}

// Every value read from the file is replaced by the copy in memory before saving, so the copy must
// be complete.
void CGameManager::WriteSettings() {
  CConfigData config(CConfigData::kFileName);
  GetSettings(config.values);
  config.Save(CConfigData::kFileName);
}
