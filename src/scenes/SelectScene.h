// The town map, from which the player spends each part of the day. On entering it fires the calendar's story
// events, shows the new-day banner and the dialogs of a market event, spoiled goods and the periodic payment,
// writes the autosave once per day, and offers optional story events as character markers. The player then
// picks a place: the shop (a sale day), the wholesaler, the guild, the quest office, a story, save or load.
//
// The cells it cuts from its sheets are those the data kit lays out (data/sheets/town.tsv).
#pragma once

#include <cstdint>
#include <memory>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/TextureLoader.h"

class CSprite;

struct SelectState {
  int32_t phase = 1;        // 1 fading in, 2 on the map, 0 fading out towards destination
  int32_t destination = 0;  // 0-8
  int32_t hovered = -1;     // place 0-8 (in the help viewer: button 0 previous, 1 next, 2 close), -1 none
  int32_t inputWait = 1;
  int32_t wheelWait = 0;
  int32_t labelSlide = 600, labelAlpha = 0, labelTimer = 0;
  int32_t eventIcon[4] = {-1, -1, -1, -1};
  int32_t eventStory[4] = {0, 0, 0, 0};
  int32_t paymentAmount = 0;
  int32_t bannerDrop = -600, bannerAlpha = 0, bannerScroll = 0, bannerFade = 255;
  int32_t dialogAlpha = 0, dialogClose = 0, paymentTimer = 0, dialogSlide = 512;
  int32_t autosaveTimer = 0;
  int32_t helpSet = -1, helpPage = 0, helpPages = 0;
  int32_t helpSize = 0;  // the viewer frame grows in, 0-255
  float markerBounce = 0.0f, markerSpeed = 0.0f;
  int32_t tickerX = 1024, tickerLine = 0;
  uint8_t newDay = 0;
  uint8_t autosavePending = 0;
  uint8_t storyPending = 0;
  uint8_t finalMode = 0;
  uint8_t helpOpen = 0;
};

struct SelectRect {
  int x, y, w, h;
};

class CSelectScene : public CScene {
 public:
  // Hit rectangles of the places 0-8 (the right-hand list repeats places 0-6 as rows).
  static constexpr SelectRect kPlaces[9] = {{605, 335, 50, 50},   {554, 388, 70, 40}, {303, 536, 90, 64},
                                            {624, 493, 100, 100}, {881, 503, 90, 64}, {175, 242, 60, 48},
                                            {325, 338, 84, 62},   {10, 176, 128, 48}, {10, 228, 128, 48}};
  static constexpr const char* kAutosaveFile = "DATA/SAVE/autosave.sav";

  explicit CSelectScene(int32_t argument);
  ~CSelectScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const SelectState& State() const { return s_; }

  // The background of the map for a part of the day, the weather and the day number.
  static const char* BackgroundFile(int32_t timeOfDay, int32_t weather, int32_t day);
  // The story the calendar fires on a day (0 none); its flag is checked by the caller.
  static int CalendarStory(const int32_t* state, int32_t paymentAmount);
  // Whether a place's choice is refused now (it only beeps).
  static bool Refused(int place, int32_t timeOfDay, int32_t day, bool finalMode);
  // True once the banner has dropped, shown the new day, scrolled the old one away and faded.
  bool BannerDone() const;

 private:
  void FillEventSlots(const int32_t* state);
  void FillFinalSlots(const int32_t* state);
  bool Hoverable(int place) const;
  void NewHover(int place);
  void MoveByKeys(int step);
  void RunBanner();
  void RunDialog(int flag, int closeX, int closeY, int closeW, int closeH);
  void RunPayment();
  void RunHelp();
  void RunAutosave();
  void RunMap();
  void Choose(int place);
  void RunLeaving();

  void DrawMap();
  void DrawBanner();
  void DrawDialogs();
  void DrawHelp();

  SelectState s_;
  CSoundChannels music_;
  std::unique_ptr<CSprite> sprite_;
  TextureRecord background_{}, parts_{}, parts3_{}, parts4_{}, bar_{}, help_{}, dayStart_{}, tutorialParts_{};
  TextureRecord helpPagesTex_[7]{};
};
