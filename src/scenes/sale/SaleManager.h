// The sale day's manager: the shopkeeper and the assistant, the preparation menus, the tutorial state, the
// rush, the results and the 2D overlay. The scene hands it the phase, the fade state and the ticks of every
// frame and reads back the exit request, the pending placement, the facing cell and the decor event.
//
// All of its state is the plain record SaleManagerState (public, fixed arrays), so the open phase, the
// assistant and the tests work on the same fields. The models and sprite sheets it draws with live beside
// the record and are never read by the logic.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Billboard.h"
#include "gfx/DecodeAhead.h"
#include "gfx/ModelPose.h"
#include "gfx/TextureLoader.h"
#include "story/PageCounters.h"
#include "story/ScriptPage.h"

class CSprite;
class CSkinModel;
class CStaticModel;
class CEmotionManager;
class COpenPhase;

namespace sale {

constexpr int kOpenTicks = 5400;   // ticks of the open phase
constexpr int kGridSize = 26;      // walk grid cells per side
constexpr int kPlaceCount = 21;    // display places 0-20 (0 never holds goods)
constexpr int kTrackedItems = 81;  // item ids 124-204
constexpr int kFirstTrackedItem = 124;
constexpr int kRememberedPrices = 82;  // per item id 124 + i
constexpr int kTutorialOver = 15;

// Menu states of the preparation phase (9 in the open and results phases).
enum MenuState : int32_t {
  kMenuWalking = 0,
  kMenuItemList = 1,
  kMenuPrice = 2,
  kMenuQuantity = 3,
  kMenuCloseLeave = 4,
  kMenuShop = 5,
  kMenuEncyclopedia = 6,
  kMenuDecor = 7,
  kMenuStatus = 8,
  kMenuNone = 9,
};

// What the scene gives the manager every frame.
struct SaleFrameInput {
  bool running = false;   // fadeState 2
  int32_t salePhase = 0;  // 0 preparation, 1 open, 2 results
  bool fadingIn = false;  // the frames of the fade-in after the shop was opened
  bool timeUp = false;
  float pointerX = 0, pointerY = 0, pointerZ = 0;  // floor point under the pointer
  int32_t ticks = 1;                               // ticks this frame (1, 3 or 10)
};

// A placement the scene hands to the shelf display: item id (-1 clears the place), quantity, price percent,
// list category (0 food kinds, 1 equipment, 2 sundries).
struct PendingPlacement {
  uint8_t pending = 0;
  int32_t item = 0;
  int32_t quantity = 0;
  int32_t pricePercent = 100;
  int32_t category = 0;
};

// One category of the item list: the ids, their catalogue values, the stock at creation, and the indices of
// those in stock (in id order).
struct CategoryTable {
  int32_t count = 0;  // ids in the category (23, 26, 32)
  int32_t firstItem = 0;
  int32_t basePrice[32] = {};
  int32_t shownValue[32] = {};
  int32_t stock[32] = {};
  int32_t inStock[32] = {};  // indices into the arrays above
  int32_t inStockCount = 0;
};

// The tutorial text box (a reduced copy of the story page player).
struct TutorialBoxState {
  int32_t tutorialStep = 0;  // 0-15; 15 the tutorial is over
  ScriptPage page;
  story::PageCounters counters;
  int32_t boxDelay = 0;      // frames before the box is drawn (2 at step start)
  int32_t advanceDelay = 0;  // frames before an advance is accepted (5 at step start)
  uint8_t stepDone = 0;
  int32_t pointerTarget = -1;  // hint picture 0-3 shown after steps 0, 2, 8, 12; -1 none
  int32_t pointerTimer = 0;
  float bodyX[2] = {512, 512};
  int32_t bodyAlpha[2] = {255, 255};
  int32_t balloonAlpha[2] = {255, 255};
  // The hint picture: 0 hidden, 1 fading in, 2 waiting for confirm, 3 flying off (29 frames).
  int32_t hintStage = 0;
  int32_t hintAlpha = 0;
  int32_t hintFrames = 0;
  float hintX = 0, hintY = 0, hintScale = 1;
};

struct SaleManagerState {
  // ---- tutorial ----
  uint8_t tutorialDay = 0;
  TutorialBoxState tutorial;

  // ---- time slot ----
  uint8_t shopOpen = 0;
  uint8_t rush = 0;
  uint8_t rushIntro = 0;
  uint8_t restoreMusic = 0;  // one-frame events read by the scene
  uint8_t rushMusic = 0;
  int32_t registerTimer = 0;
  int32_t startMoney = 0;
  int32_t startStock[kTrackedItems] = {};
  int32_t endStock[kTrackedItems] = {};
  int32_t soldList[20] = {};
  int32_t resultGrade = 0;
  uint8_t resultsReady = 0;
  int32_t obtainedCount = 0;  // Obtained entries set when the manager was created

  // ---- rush banner ----
  int32_t rushIntroCounter = 0;
  int32_t rushBannerFrame = 0;  // 0-4
  int32_t rushLabelFrame = 0;   // 0-2, every 11 frames
  int32_t rushLabelTimer = 0;
  int32_t rushBannerAlpha = 0;
  int32_t rushPictureAlpha = 0;
  int32_t rushFlashAlpha = 0;
  float rushEmblemScale = 1;

  // ---- results screen ----
  int32_t resultsWait = 0;
  int32_t resultsSlide = 1024;
  int32_t resultsPanelAlpha = 0;
  int32_t resultsStampAlpha = 0;
  int32_t resultsPanel2Alpha = 0;
  int32_t revenueShown = 0;
  uint8_t rollUpDone = 0;
  float stampZoom = 10;

  // ---- opening sign (the open phase's first frames) ----
  int32_t openingStage = 0;  // 0 not run, 1 sliding, 2 fading in, 3 turning, 4 fading out, 5 done
  int32_t openingSlide = 1024;
  int32_t openingAlpha = 0;
  int32_t openingAngle = 0;

  // ---- menus ----
  int32_t menuState = kMenuWalking;
  int32_t cooldown = 0;
  int32_t panelSlide = 0;
  int32_t panelAlpha = 0;
  int32_t entryOffset[4] = {};
  int32_t highlight = -1;  // highlighted entry of menus 4 and 5, row of menu 6
  int32_t listCategory = 0;
  int32_t listCursor = 0;  // 0-12 rows, 13 and 14 the scroll arrows, -1 none
  int32_t listScroll = 0;
  CategoryTable categories[3];
  int32_t chosenItem = 0;
  int32_t pricePercent = 100;
  int32_t quantity = 1;
  int32_t unitSize = 1;
  int32_t freeUnits = 0;  // of the chosen item
  int32_t capacity = 20;
  int32_t rememberedPrice[kRememberedPrices] = {};
  uint8_t rememberedFlag[kRememberedPrices] = {};
  PendingPlacement placement;
  int32_t decorPage = 0;
  int32_t decorChoice[4] = {};
  int32_t decorMode = 0;   // 0 paging, 1 choosing
  int32_t decorSlide = 0;  // page slide, 1024 down by 50
  uint8_t decorEvent = 0;
  int32_t decorEventPage = 0, decorEventChoice = 0;
  int32_t encyclopediaCategory = 0, encyclopediaScroll = 0, encyclopediaRow = 0;
  uint8_t exitRequest = 0;
  int32_t exitCode = -1;
  int32_t tickerX = 1024;
  int32_t tickerLine = 0;
  uint8_t pointerOnCorner = 0;
  int32_t leftHeldFrames = 0;  // frames the left mouse button has been held (the price's on-screen repeat)

  // ---- shopkeeper ----
  float cellA = 13, cellB = 7;      // grid cell
  float prevA = 13, prevB = 7;      // the cell before the current move
  float facingA = 13, facingB = 8;  // the cell in front of her
  ModelPose keeperPose;             // position, yaw
  int32_t moveMode = 0;             // 0 standing, 1 straight, 2-5 diagonal
  int32_t moveFrames = 0;
  int32_t walkFrames = 0;
  int32_t markerFrame = -1;  // the "!" marker, -1 hidden
  int32_t markerTimer = 0;
  int32_t selectedPlace = 0;
  uint8_t selectedFlag = 0;

  // ---- walk grid: 0 free, 1 blocked, 2 shelf, 3 the open-shop spot; shopGrid[a][b] ----
  int32_t shopGrid[kGridSize][kGridSize] = {};

  // ---- open phase and assistant (worked by the open-phase controls) ----
  ModelPose seatedPose;
  ModelPose assistantPose;
  ModelPose boxPose;
  ModelPose dusterPose;
  int32_t assistantState = 0;
  int32_t assistantCounter = 0;
  int32_t turnTicks = 0;
  int32_t restCooldown = 0;
  int32_t wanderSpot = 0;
  float targetX = 0, targetZ = 0;
  int32_t orderPlace = 0;
  int32_t assistantEmotion = -1;
  int32_t hoverPlace = -1;
  float floorCursorX = 0, floorCursorZ = 0;
  int32_t speedButtonPress = 0;
  int32_t ticksPerFrame = 1;
  int32_t refillsDone = 0;  // places the assistant refilled (the tutorial's step 13 waits for one)
};

}  // namespace sale

class CSaleManager {
 public:
  CSaleManager();
  ~CSaleManager();
  CSaleManager(const CSaleManager&) = delete;
  CSaleManager& operator=(const CSaleManager&) = delete;

  // Creation at the scene's load: tutorial stock, the shopkeeper, the meter cap, remembered prices, the
  // refill of the display places, the start stock and money, the category tables, the walk grid and the
  // capacity. `loadResources` false leaves out the sheets and models (logic tests).
  void Initialise(bool tutorialDay, bool loadResources = true);
  void SetEmotionManager(CEmotionManager* emotions) { emotions_ = emotions; }
  CEmotionManager* EmotionManager() const { return emotions_; }

  // Once per frame from the scene.
  void Update(const sale::SaleFrameInput& in);

  // Read by the scene.
  // -1, or the exit code chosen (1 open, 2 close and leave, 3 tutorial over); reading it clears it.
  int ExitRequest();
  // The pending placement; reading it clears it (the shelf display takes it once).
  sale::PendingPlacement TakePlacement();
  // The cell in front of the shopkeeper, or (0, 0) when it is not a shelf cell.
  void FacingCell(int& a, int& b) const;
  // -1, or page x 10 + value after the decor menu confirmed; reading it clears it.
  int TakeDecorChoice();
  // Emits the assistant's pending balloon into the emotion manager.
  void EmitAssistantEmotion();

  // The rush, run once per tick from Update (public for tests).
  void RushTick(bool timeUp);
  // Totals the time slot once the shop is empty: end stock, the list of goods sold, the grade.
  void ComputeResults();
  // One frame of the results screen (salePhase 2).
  void UpdateResults();
  // The open phase's reset and opening sign when salePhase became 1 by a fade-in; then one frame of it.
  void StartOpenPhase();
  void UpdateOpeningSign();

  // The tutorial text box.
  void StartTutorialStep();
  void UpdateTutorialBox();
  // Ends the running odd tutorial step (the sale day's checks call it) and starts the next even one.
  void FinishTutorialStep(int step);
  bool TutorialRunning() const { return s.tutorialDay && s.tutorial.tutorialStep < sale::kTutorialOver; }
  bool TutorialAt(int step) const { return TutorialRunning() && s.tutorial.tutorialStep == step; }
  // Whether the assistant (with her box and duster) is drawn: always, except on the tutorial day before the
  // text of step 10 introduces her.
  bool AssistantShown() const { return !s.tutorialDay || s.tutorial.tutorialStep >= 10; }

  // The images LoadResources loads, in order, for decoding ahead.
  static void SheetsAhead(std::vector<gfx::ImageRequest>& out);

  // The walk grid of the shop size (0-3).
  static void BuildGrid(int32_t grid[sale::kGridSize][sale::kGridSize], int shopSize);

  // Drawing: the 3D figures, the first overlay layer, the second layer (encyclopedia, status, tutorial box,
  // hint picture).
  void DrawFigures();
  void DrawOverlay(int salePhase);
  void DrawSecondLayer();

  // The open phase's controls and the assistant (none until Initialise).
  COpenPhase* OpenPhase() const { return open_.get(); }

  sale::SaleManagerState s;

 private:
  void LoadResources();
  void UpdatePreparation();
  void UpdateTicker(int salePhase);
  void RunOpenPhaseFrame(const sale::SaleFrameInput& in, bool textStep);
  void DrawMenu();
  void DrawResults();
  void DrawEncyclopedia();
  void DrawStatus();
  void DrawDigits(const TextureRecord* sheet, float cellX, float cellY, float w, float h, int value,
                  int count, float rightX, float y, bool leadingZeros, int alpha = 255);

  bool resources_ = false;
  float floorX_ = 0, floorZ_ = 0;
  CEmotionManager* emotions_ = nullptr;
  std::unique_ptr<CSprite> sprite_;
  TextureRecord parts_{}, parts2_{}, parts3_{}, parts4_{}, parts5_{}, help_{}, result_{}, tutorialSheet_{},
      window_{}, fead_{}, pictorial_{}, pictorialBack_{}, shopFont_{};
  std::unique_ptr<CSkinModel> keeper_, seated_, assistant_, box_;
  std::unique_ptr<CStaticModel> shadow_, duster_;
  std::unique_ptr<COpenPhase> open_;
  CBillboard marker_;
  int32_t lastTicks_ = 0;
};
