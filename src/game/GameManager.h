// The one long-lived object every scene talks to: it owns the running scene and replaces it on request, turns
// the input snapshot into virtual buttons, owns the shared sound effects, the black fade overlay and the block
// of game progress. Scenes leave by asking it for a scene id and an argument.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "gfx/DecodeAhead.h"
#include "gfx/Sprite.h"
#include "gfx/TextFont.h"
#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "save/Preferences.h"
#include "save/SaveBlock.h"

class CDayDisplay;

class CGameManager : public Singleton<CGameManager> {
 public:
  static constexpr int kButtonCount = 32;

  CGameManager();
  ~CGameManager();
  CGameManager(const CGameManager&) = delete;
  CGameManager& operator=(const CGameManager&) = delete;

  // ---- scenes ----
  // The id -> constructor table of the scenes that exist (kSceneIdCount entries). Set once at start-up; an
  // id the table leaves empty (or one outside 1-16) constructs nothing.
  static void SetSceneTable(const SceneConstructor* table);
  // Where ExpectScene learns a scene's images (none set: it does nothing).
  using SceneSheets = void (*)(int id, int32_t argument, std::vector<gfx::ImageRequest>& out);
  static void SetSceneSheets(SceneSheets sheets);
  // The scene that is to be requested once the fade now starting ends: its images are decoded on worker
  // threads meanwhile. Only a hint: the scene requested is built exactly as without it.
  void ExpectScene(int id, int32_t argument);
  void RequestScene(int id, int32_t argument);
  void UpdateFrame();
  static int32_t PackSceneArgument(int a, int b, int c, int d);
  CScene* CurrentScene() const { return current_.get(); }
  bool ChangeRequested() const { return changeRequested_; }
  int RequestedId() const { return requestedId_; }
  int32_t RequestedArgument() const { return requestedArgument_; }
  int CurrentSceneId() const { return currentId_; }  // 0 when no scene runs
  // Images decoded ahead for the scene built last that it did not load (dropped once it was built).
  int AheadUnused() const { return aheadUnused_; }

  // ---- fade overlay ----
  void SetFadeLevel(int value) { block_.State[slot::FadeLevel] = value; }
  int GetFadeLevel() const { return block_.State[slot::FadeLevel]; }
  void AddFadeLevel(int delta);
  void DrawFade();

  // ---- virtual buttons, mouse, pointer, wheel ----
  bool IsButtonDown(int i) const { return InRange(i) && down_[i]; }
  bool IsButtonPressed(int i) const { return InRange(i) && pressed_[i]; }
  bool IsButtonHeldLonger(int i, int frames) const { return InRange(i) && held_[i] > frames; }
  int ButtonHeld(int i) const { return InRange(i) ? held_[i] : 0; }
  bool IsMouseDown(int b) const { return b >= 0 && b < 2 && mouseDown_[b]; }
  bool IsMouseClicked(int b) const { return b >= 0 && b < 2 && mousePressed_[b]; }
  bool PointerIn(int x, int y, int w, int h) const;
  bool PointerMoved();
  void ForcePointerMoved() { pointerForced_ = true; }
  int PointerX() const { return pointerX_; }
  int PointerY() const { return pointerY_; }
  int WheelValue() const { return wheel_; }
  void SetWheel(int value) { wheel_ = value; }
  void UpdateButtons();
  void UpdateMouseButtons();

  // ---- sound effects ----
  void PlaySound(const std::string& alias);
  void RestartSound(const std::string& alias);
  void PlaySoundOverlapped(const std::string& alias);
  CSoundChannels& Sounds() { return sounds_; }
  // The settings-copy value a volume index selects: 0 the music volume, 1 the sound volume.
  int VolumeSetting(int volumeIndex) const;

  // ---- game progress ----
  SaveBlock& Block() { return block_; }
  const SaveBlock& Block() const { return block_; }
  int32_t& Slot(int i) { return block_.State[i]; }
  int32_t* Settings() { return &block_.State[slot::SettingsBase]; }

  // Copy out the whole save block (catalogue and game state) into a buffer the caller owns; replace the
  // game-state slots 0-1196 (the catalogue is never taken from outside, it is rebuilt).
  void CopySaveBlock(SaveBlock& out) const { out = block_; }
  void ReplaceState(const SaveBlock& in);

  // The game-state operations. Out-of-range item, flag or upgrade numbers change nothing.
  void AddMoney(int amount);
  void AddMoneyWithPopup(int amount);        // also shows the amount for 60 frames at full opacity
  void AdvanceTimeSlot();                    // TimeOfDay = (TimeOfDay + 1) mod 3
  void AddStock(int item, int units);        // capped at 99; marks Obtained for ids above 123
  void AddStockOfKind(int item, int units);  // food kinds 182-204: into the kind's first slot
  int StockOf(int item) const;               // food kinds: the sum over their counted slots
  void SetFlag(int n, int value);
  void SetStockSlot(int item, int units);
  void SetDifficulty(int value);
  void SetContestDaysLeft(int n);
  void SetContestSales(int n);
  void AddContestSales(int n);
  void SetForecastDaysLeft(int n);
  void SetNewDay(int value);  // lowest byte of slot 1196
  void ClearPlaySeconds();    // PlaySeconds = PlayFrames = 0
  void AddUpgrade(int i, int n);
  void AddGuildPoints(int n);
  void AddTrend(int i, int n);    // then kept within -20 to 20
  void SetMarketEvent(int kind);  // a non-zero kind also sets EventFlags[202]
  // An adventurer sets out: QuestProgress 1, the rank, and the outcome decided now from the roll (0-99) and
  // the bonus of the equipment worn.
  void StartQuest(int adventurer, int rank, int roll, int equipmentBonus);
  void StartNewGame();
  void AdvanceDay();  // the day change; its body lives with the calendar
  // Display places 0-20: the price a customer pays at a place (the item's basePrice x ShelfPricePercent / 100),
  // and one unit taken from a place by a customer: ShelfCount - 1 and one unit out of stock (food from the
  // oldest counted slot that still holds some). False, changing nothing, when the place is empty.
  int PlacePrice(int place) const;
  bool TakeUnit(int place);

  // ---- day display ----
  // The status panel (clock, money, day, guild gauge, calendar, payment, money pop-up); scenes call it from
  // their Draw before DrawFade. clockValue 0 on the map and at the wholesaler, 0-119 on the sale day.
  void DrawDayDisplay(int clockValue, bool showPayment);
  CDayDisplay* DayDisplay() { return dayDisplay_.get(); }
  // The shared text object (the game font).
  CTextFont* Font() { return font_.get(); }

  // The player's own preferences (tembrow.ini), not the game's settings. The desktop program hands them over
  // at start-up together with the file they came from; headless runs keep the defaults and no file.
  CPreferences& Preferences() { return preferences_; }
  void SetPreferences(const CPreferences& prefs, const std::string& path) {
    preferences_ = prefs;
    preferencesPath_ = path;
  }
  // Writes them back to their file at once (nothing without one); false when the write fails.
  bool SavePreferences() const { return preferencesPath_.empty() || preferences_.Save(preferencesPath_); }

  // Save slots: write the running game into a slot file; load one (new game first, then the file's values,
  // then the play seconds and the new-day flag are cleared).
  void SaveGameToFile(const std::string& fileName);
  void LoadGameFromFile(const std::string& fileName);

  // ---- item catalogue ----
  void InitCatalogue();       // all 205 records
  void RebuildTrendTables();  // TrendTable slots 583-646 from the decor effect table
  int GetFamily(int item) const { return CatalogueField(item, catalogue_field::Family); }
  int GetBasePrice(int item) const { return CatalogueField(item, catalogue_field::BasePrice); }
  int GetShownValue(int item) const { return CatalogueField(item, catalogue_field::ShownValue); }
  int GetSalePoints(int item) const { return CatalogueField(item, catalogue_field::SalePoints); }

  // ---- settings copy (slots 1197-1233) ----
  void GetSettings(int32_t out[slot::kSettingsCount]) const;
  void SetSettings(const int32_t values[slot::kSettingsCount]);
  void SetSetting(int index, int value);
  void MarkPictureSeen(int k);
  void MarkMusicHeard(int k);
  void RaiseClearLevel(int level);
  // The first step of every scene's load routine: read the settings file, write it straight back (a missing
  // file is created with the defaults, a partial one completed) and take its values.
  void RefreshSettings();
  // After a settings operation: write the copy into the settings file.
  void WriteSettings();

 private:
  static bool InRange(int i) { return i >= 0 && i < kButtonCount; }
  int CatalogueField(int item, int field) const {
    return item >= 0 && item < slot::kItemCount ? block_.Catalogue[item].field[field] : 0;
  }
  void MapInput();
  void AdvancePlayClock();
  void OpenSoundEffects();
  void PreloadMeshes();  // the shop's room, furniture and figures, loaded once for the whole run

  std::unique_ptr<CDayDisplay> dayDisplay_;  // before the scene, so it outlives it
  TextureRecord fadeTexture_;
  SpriteRecord fadeRecord_;
  std::unique_ptr<CSprite> sprite_;          // draws the fade overlay
  std::unique_ptr<CTextFont> font_;          // the shared font
  std::unique_ptr<CScene> current_;
  CPreferences preferences_;
  std::string preferencesPath_;
  CScene* pending_ = nullptr;
  int requestedId_ = 1;
  int32_t requestedArgument_ = 0;
  bool changeRequested_ = false;
  int currentId_ = 0;
  int aheadUnused_ = 0;

  CSoundChannels sounds_;
  SaveBlock block_{};

  bool down_[kButtonCount] = {};
  bool pressed_[kButtonCount] = {};
  bool before_[kButtonCount] = {};
  int32_t held_[kButtonCount] = {};
  bool mouseDown_[2] = {};
  bool mousePressed_[2] = {};
  bool mouseBefore_[2] = {};
  int32_t mouseHeld_[2] = {};
  int pointerX_ = 0, pointerY_ = 0;
  int previousPointerX_ = 0, previousPointerY_ = 0;
  bool pointerForced_ = false;
  int wheel_ = 0;
};
