// The sale manager: its creation and resources, the walk grid, what the scene reads, and the frame that
// drives the preparation, the opening sign, the rush, the open phase and the tutorial (results and drawing
// are in SaleResults.cpp, SaleDrawing.cpp and SaleMenuDrawing.cpp).
#include "scenes/sale/SaleManager.h"

#include <cstring>

#include "game/GameManager.h"
#include "gfx/SkinModel.h"
#include "gfx/Sprite.h"
#include "gfx/StaticModel.h"
#include "gfx/TextureCache.h"
#include "save/SaveBlock.h"
#include "scenes/sale/Assistant.h"
#include "scenes/sale/OpenPhase.h"
#include "scenes/sale/Preparation.h"
#include "scenes/sale/SaleManagerParts.h"
#include "scenes/sale/ShopInterior.h"
#include "scenes/sale/TutorialBox.h"

using namespace sale;
using namespace sale_manager;

namespace {
constexpr uint32_t kKey = 0xFF00FF00u;

// The sale day's own sheets, loaded in this order, and the billboard of the place marker.
struct Sheet {
  const char* file;
  int width, height;
};
constexpr int kSheetCount = 11;
// The order is tied to the slots array in LoadResources, which pairs the entries by index;
// SaleParts5 comes before SaleParts4 in both. A new sheet needs an entry here, its record at the
// same index there, and a higher kSheetCount.
constexpr Sheet kSheets[kSheetCount] = {
    {"DATA/Sprite/SaleParts.pxa", 1280, 1064},     {"DATA/Sprite/SaleParts2.pxa", 1024, 1024},
    {"DATA/Sprite/SaleParts3.pxa", 1024, 1024},    {"DATA/Sprite/SaleParts5.pxa", 1024, 1024},
    {"DATA/Sprite/SaleParts4.pxa", 3840, 768},     {"DATA/Sprite/Help.pxa", 1920, 600},
    {"DATA/Sprite/SeleResult.pxa", 1024, 1024},    {"DATA/Sprite/fead.bxa", 1024, 768},
    {"DATA/Sprite/ItemPictorial.pxa", 680, 840},   {"DATA/Sprite/ItemPictorialBack.pxa", 970, 680},
    {"DATA/Sprite/ShopFont.pxa", 1344, 1728}};
constexpr const char* kMarkerSheet = "DATA/Sprite/check.pxa";
constexpr uint32_t kMarkerKey = 0xFF000000u;

// The meter lives in the game manager's state slots and not in SaleManagerState, so clearing the
// record does not clear it.
void SetSaleMeter(float v) { SetSlotFloat(CGameManager::Instance()->Block().State, slot::SaleMeter, v); }
}  // namespace

namespace sale_manager {
// The tutorial text box drawer of the running manager (one sale scene at a time).
CTutorialBox*& TutorialDrawer() {
  // Returned by reference so that LoadResources can store a new box here and the destructor can
  // delete it and put null back. Callers test for null, because the box exists only on a tutorial
  // day with resources.
  static CTutorialBox* box = nullptr;
  return box;
}
}  // namespace sale_manager

// Defined here rather than in the header because the unique_ptr members point to classes the
// header only declares; they need the complete types.
CSaleManager::CSaleManager() = default;

CSaleManager::~CSaleManager() {
  if (resources_) {
    for (TextureRecord* t : {&parts_, &parts2_, &parts3_, &parts4_, &parts5_, &help_, &result_,
                             &tutorialSheet_, &window_, &fead_, &pictorial_, &pictorialBack_, &shopFont_}) {
      CSprite::ReleaseTexture(*t);
    }
  }
  delete TutorialDrawer();
  TutorialDrawer() = nullptr;
}

// The order matters. The record is cleared first, the places are refilled before money, stock and
// category tables are read, and open_ has to exist before assistant::Reset and LoadResources use
// it. The tutorial step starts last, on the finished record.
void CSaleManager::Initialise(bool tutorialDay, bool loadResources) {
  CGameManager& gm = *CGameManager::Instance();
  s = SaleManagerState{};
  s.tutorialDay = tutorialDay ? 1 : 0;
  if (tutorialDay) {
    gm.Slot(slot::Stock + 0) = 2;
    s.tutorial.tutorialStep = 0;
  }
  s.cellA = 13;
  s.cellB = 7;
  s.prevA = 13;
  s.prevB = 7;
  s.facingA = 13;
  s.facingB = 8;
  s.keeperPose.position = {0, 0, 1};
  s.keeperPose.rotation = {0, 0, 0};
  s.keeperPose.scale = {10, 10, 10};
  // RushTick starts a rush at 100 or more, so a full meter carried into the day would set one off
  // on the first tick.
  if (SaleMeter() >= 100) SetSaleMeter(99.9f);
  for (int i = 0; i < kRememberedPrices; ++i) {
    s.rememberedPrice[i] = 100;
    s.rememberedFlag[i] = 0;
  }
  shop_interior::RefillAllPlaces(gm);
  s.startMoney = gm.Slot(slot::Money);
  for (int i = 0; i < kTrackedItems; ++i) s.startStock[i] = gm.StockOf(kFirstTrackedItem + i);
  preparation::BuildCategories(s);
  BuildGrid(s.shopGrid, gm.Slot(slot::Upgrade + 5));
  // Each upgrade level adds 10: level 0 gives 20, level 3 gives 50.
  s.capacity = gm.Slot(slot::Upgrade + 4) * 10 + 20;
  s.menuState = kMenuWalking;
  s.tickerX = 1024;
  s.cooldown = 0;
  s.obtainedCount = 0;
  for (int i = 0; i < slot::kObtainedCount; ++i) s.obtainedCount += gm.Slot(slot::Obtained + i) ? 1 : 0;
  s.soldList[0] = -1;
  for (int& v : s.soldList) v = -1;
  open_ = std::make_unique<COpenPhase>();
  assistant::Reset(s, open_->o);
  // No frame has 0 ticks, so the first RunOpenPhaseFrame sees a change and sets the animation
  // periods.
  lastTicks_ = 0;
  resources_ = loadResources;
  if (loadResources) LoadResources();
  if (tutorialDay) StartTutorialStep();
}

void CSaleManager::SheetsAhead(std::vector<gfx::ImageRequest>& out) {
  for (const Sheet& s : kSheets) out.push_back({s.file, s.width, s.height, kKey});
  out.push_back({kMarkerSheet, 0, 0, kMarkerKey});
}

void CSaleManager::LoadResources() {
  sprite_ = std::make_unique<CSprite>();
  TextureRecord* const slots[kSheetCount] = {&parts_,  &parts2_,  &parts3_,   &parts5_,        &parts4_,  &help_,
                                             &result_, &fead_,    &pictorial_, &pictorialBack_, &shopFont_};
  std::vector<SpriteSheet> sheets;
  for (int i = 0; i < kSheetCount; ++i) {
    sheets.push_back({kSheets[i].file, kSheets[i].width, kSheets[i].height, slots[i], kKey});
  }
  sprite_->LoadTextures(sheets);
  // The marker has a key of its own and no CSprite record, so it is fetched through the cache
  // instead of with the sheets above.
  if (CTextureCache* cache = CTextureCache::Instance()) cache->GetTexture(kMarkerSheet, kMarkerKey);
  marker_.SetTexture(kMarkerSheet);
  keeper_ = std::make_unique<CSkinModel>();
  keeper_->SetMesh("DATA/XFile/rui.xsy");
  if (keeper_->Animator()) {
    for (int k = 0; k < 3; ++k) keeper_->Animator()->SetPeriod(k, 1.0f / 3);
  }
  seated_ = std::make_unique<CSkinModel>();
  seated_->SetMesh("DATA/XFile/rui_isu.xsy");
  assistant_ = std::make_unique<CSkinModel>();
  assistant_->SetMesh("DATA/XFile/alice.xsy");
  box_ = std::make_unique<CSkinModel>();
  box_->SetMesh("DATA/XFile/box.xsy");
  shadow_ = std::make_unique<CStaticModel>();
  shadow_->SetMesh("DATA/XFile/cr_kage_01.xsy");
  duster_ = std::make_unique<CStaticModel>();
  duster_->SetMesh("DATA/XFile/arisu_hataki.xsy");
  open_->LoadModels();
  if (s.tutorialDay) {
    // Initialise may run again on the same manager; deleting the earlier box first keeps it from
    // leaking.
    delete TutorialDrawer();
    TutorialDrawer() = new CTutorialBox();
    TutorialDrawer()->Load();
  }
}

// The rules overlap and the last match wins, so their order is part of the layout. Cell (20, 1) is
// first blocked as border and then becomes shelf. Cell (5, 2) is blocked in size 0, where
// everything up to a = 9 is closed off, and is shelf from size 1 on. Any size outside 0-2 gets the
// largest layout.
void CSaleManager::BuildGrid(int32_t grid[kGridSize][kGridSize], int shopSize) {
  for (int a = 0; a < kGridSize; ++a) {
    for (int b = 0; b < kGridSize; ++b) {
      int v = 0;
      if (a < 2 || a > 24 || b < 2 || b > 18) v = 1;
      if (a >= 11 && a <= 15 && b >= 9 && b <= 13) v = 2;
      if (a >= 17 && a <= 24 && b >= 1 && b <= 3) v = 2;
      if (a > 23 && b > 11) v = 1;
      if (a >= 19 && a <= 23 && b >= 9 && b <= 18) v = 1;
      const bool leftWall = a >= 2 && a <= 9 && b >= 1 && b <= 3;
      const bool side = a >= 2 && a <= 3 && b >= 7 && b <= 15;
      const bool front = a >= 9 && a <= 17 && b >= 17 && b <= 18;
      switch (shopSize) {
        case 0:
          if (b > 18 || a <= 9) v = 1;
          break;
        case 1:
          if (leftWall) v = 2;
          break;
        case 2:
          if (leftWall || side) v = 2;
          break;
        default:
          if (leftWall || side || front) v = 2;
          break;
      }
      grid[a][b] = v;
    }
  }
  // Set after the loop because its rules leave both cells free: one becomes the open-shop spot and
  // the cell beside it is blocked.
  grid[24][10] = 3;
  grid[24][11] = 1;
}

int CSaleManager::ExitRequest() {
  if (!s.exitRequest) return -1;
  s.exitRequest = 0;
  return s.exitCode;
}

PendingPlacement CSaleManager::TakePlacement() {
  PendingPlacement p = s.placement;
  s.placement = PendingPlacement{};
  return p;
}

void CSaleManager::FacingCell(int& a, int& b) const {
  // The facing is stored as floats, so it is cut to whole cells and range-checked before it
  // indexes the grid. (0, 0) can stand for no shelf because BuildGrid always blocks that corner.
  const int fa = int(s.facingA), fb = int(s.facingB);
  if (fa >= 0 && fa < kGridSize && fb >= 0 && fb < kGridSize && s.shopGrid[fa][fb] == 2) {
    a = fa;
    b = fb;
  } else {
    a = b = 0;
  }
}

int CSaleManager::TakeDecorChoice() {
  if (!s.decorEvent) return -1;
  s.decorEvent = 0;
  // Page 2 with choice 3 reads as 23.
  return s.decorEventPage * 10 + s.decorEventChoice;
}

void CSaleManager::EmitAssistantEmotion() {
  // The balloon itself is the emotion manager's; without one the pending emotion is dropped.
  assistant::EmitEmotion(s, emotions_);
}

// ---- per frame -------------------------------------------------------------------------------------------

void CSaleManager::UpdateTicker(int salePhase) {
  // A strip is 384 wide, so it has left the screen completely below -384. At 3 pixels a frame one
  // pass from 1024 takes 470 frames, and only then does the line change, out of sight.
  s.tickerX -= 3;
  if (s.tickerX < -384) {
    s.tickerX = 1024;
    s.tickerLine = (s.tickerLine + 1) % (salePhase == 0 ? 8 : 5);
  }
}

// Work before the running test also goes on during fades; the rest waits for it. On a tutorial
// day, even steps show text and hold back the phase's own logic, while odd steps let the player
// act and end when their condition is met.
void CSaleManager::Update(const SaleFrameInput& in) {
  CGameManager& gm = *CGameManager::Instance();
  // The rush label turns every 11 frames, in every phase.
  if (++s.rushLabelTimer >= 11) {
    s.rushLabelTimer = 0;
    s.rushLabelFrame = (s.rushLabelFrame + 1) % 3;
  }
  UpdateTicker(in.salePhase);
  if (s.cooldown > 0) s.cooldown -= 1;
  // This repeats on each frame of the fade-in, after the ticker has moved, so the sign and the
  // ticker are held at their start until the scene runs.
  if (in.fadingIn && in.salePhase == 1) StartOpenPhase();
  s.ticksPerFrame = in.ticks;
  floorX_ = in.pointerX;
  floorZ_ = in.pointerZ;
  if (!in.running) return;

  const bool confirm = gm.IsButtonPressed(0) || gm.IsMouseClicked(0);
  if (TutorialRunning()) {
    if (s.tutorial.tutorialStep % 2 == 0) {
      UpdateTutorialBox();
      // The box update above may just have passed the last step. TutorialRunning is false from the
      // next frame on, so the exit is requested once.
      if (s.tutorial.tutorialStep >= kTutorialOver) {
        s.exitRequest = 1;
        s.exitCode = 3;
      }
      // The opening sign still finishes while the text runs.
      if (in.salePhase == 1) UpdateOpeningSign();
      RunOpenPhaseFrame(in, true);
      return;
    }
    // A true result ends the frame here, so the confirm handed to the hint does not also reach the
    // menus.
    if (tutorial_box::UpdateHint(s.tutorial, confirm)) {
      RunOpenPhaseFrame(in, true);
      return;
    }
  }

  if (in.salePhase == 0) {
    UpdatePreparation();
  } else if (in.salePhase == 1) {
    UpdateOpeningSign();
    // The rush counts in ticks, not frames: at 10 ticks a frame the meter drains ten times as
    // fast.
    for (int i = 0; i < in.ticks; ++i) RushTick(in.timeUp);
    // Written after the ticks so that it reflects this frame's outcome; the slot stays 0 while the
    // intro plays.
    gm.Slot(slot::RushActive) = (s.rush && !s.rushIntro) ? 1 : 0;
  } else {
    UpdateResults();
  }
  RunOpenPhaseFrame(in, false);
  if (in.salePhase == 1) {
    // The tutorial's customer: the step ends once the first payment of the day has been made and the
    // register animation has at most 4 frames left (it is cut to 0). The animation starts when the customer
    // reaches the register, a second before she pays, so ending on the animation alone would praise a sale
    // that has not happened yet. Payments are the only thing that changes the money on a sale day.
    const bool paid = gm.Slot(slot::Money) != s.startMoney;
    if (TutorialAt(11) && paid && s.registerTimer <= 4) {
      s.registerTimer = 0;
      FinishTutorialStep(11);
    }
    // Refills are also counted during text steps, so one finished during the text of step 12 ends
    // step 13 on its first frame.
    if (TutorialAt(13) && s.refillsDone > 0) FinishTutorialStep(13);
  }
}

void CSaleManager::RunOpenPhaseFrame(const SaleFrameInput& in, bool textStep) {
  CGameManager& gm = *CGameManager::Instance();
  const int size = gm.Slot(slot::Upgrade + 5);
  if (textStep) {
    // During the tutorial's text the assistant keeps moving, except at its last step.
    if (!TutorialAt(14)) s.refillsDone += open_->AssistantTick(s, size) ? 1 : 0;
  } else {
    // On the tutorial day orders are held back until step 12.
    const bool orders = !s.tutorialDay || s.tutorial.tutorialStep >= 12;
    s.refillsDone += open_->RunFrame(s, in.salePhase, in.ticks, COpenPhase::CaptureInput(), in.pointerX,
                                     in.pointerZ, size, !s.tutorialDay, orders);
  }
  open_->UpdatePlacePanel(s);
  // The tracks are applied before Attach is given the assistant's mesh. Without resources the
  // models are null and only the record is worked on.
  open_->ApplyTracks(seated_.get(), assistant_.get());
  assistant::Attach(s, assistant_ ? assistant_->Mesh() : nullptr);
  // Periods are set again only when the tick count changes, for example from 1 to 3.
  if (in.ticks != lastTicks_) {
    assistant::SetPeriods(in.ticks, keeper_.get(), seated_.get(), assistant_.get(), box_.get());
    lastTicks_ = in.ticks;
  }
}

void CSaleManager::UpdatePreparation() {
  preparation::PrepInput in = preparation::CaptureInput(floorX_, floorZ_, s.hoverPlace);
  // PrepInput is built anew each frame, so the count is kept in the record; one frame without the
  // button sets it back to 0.
  s.leftHeldFrames = in.leftDown ? s.leftHeldFrames + 1 : 0;
  in.leftHeldFrames = s.leftHeldFrames;
  preparation::Update(*this, in);
}

void CSaleManager::StartOpenPhase() {
  s.menuState = kMenuNone;
  // The shop stays shut until UpdateOpeningSign has nearly faded the sign out.
  s.shopOpen = 0;
  s.restoreMusic = 1;
  s.openingStage = 1;
  s.openingSlide = 1024;
  s.openingAlpha = 0;
  s.openingAngle = 0;
  // The hint ticker starts over with the open phase's first line: preparation has eight lines, the open
  // phase only five, and a line carried over would show a strip of the sheet that is no hint.
  s.tickerX = 1024;
  s.tickerLine = 0;
  // The walking shopkeeper goes back to her start cell (so no place stays marked) and takes her seat at the
  // register; the assistant starts circling again.
  s.cellA = s.prevA = 13;
  s.cellB = s.prevB = 7;
  // (13, 8) lies just in front of the shelf block that starts at b = 9 and is a free cell, so
  // FacingCell reports (0, 0).
  s.facingA = 13;
  s.facingB = 8;
  s.keeperPose.position = {0, 0, 1};
  s.keeperPose.rotation = {0, 0, 0};
  open_->Reset(s);
  // A step cut short by the phase change is dropped, so it cannot carry on from the cell just
  // reset.
  s.moveMode = 0;
  s.moveFrames = 0;
  s.markerFrame = -1;
}

// One step per frame whatever the tick count, so a faster sale speed does not shorten the sign.
// From a slide of 1024 the stages take 52, 26, 60 and 128 frames, 266 in all. Each stage clamps
// its value before handing over, so the next one starts from an exact figure.
void CSaleManager::UpdateOpeningSign() {
  switch (s.openingStage) {
    case 1:
      s.openingSlide -= 20;
      if (s.openingSlide <= 0) {
        s.openingSlide = 0;
        s.openingStage = 2;
      }
      break;
    case 2:
      s.openingAlpha += 10;
      if (s.openingAlpha >= 255) {
        s.openingAlpha = 255;
        s.openingStage = 3;
      }
      break;
    case 3:
      s.openingAngle += 6;
      if (s.openingAngle >= 360) {
        s.openingAngle = 360;
        s.openingStage = 4;
      }
      break;
    case 4:
      s.openingAlpha -= 2;
      // Falling by 2 from 255, the alpha first drops below 20 on the 118th frame, at 19. The shop
      // therefore opens ten frames before the sign is gone.
      if (s.openingAlpha < 20) s.shopOpen = 1;
      if (s.openingAlpha < 0) {
        s.openingAlpha = 0;
        s.openingStage = 5;
        // This starts the text of step 10, from which the assistant is shown.
        if (TutorialAt(9)) FinishTutorialStep(9);
      }
      break;
    default:
      break;
  }
}

// The rush is either off, in its intro, or draining the meter. It starts at 100 and ends below 1,
// so the meter must fill up again before another can begin.
void CSaleManager::RushTick(bool timeUp) {
  CGameManager& gm = *CGameManager::Instance();
  if (s.rush) {
    if (s.rushIntro) {
      s.rushIntroCounter += 1;
      s.rushFlashAlpha -= 5;
      if (s.rushFlashAlpha < 0) s.rushFlashAlpha = 0;
      if (s.rushIntroCounter <= 29) {
        // The banner moves on at counts 5, 10, 15 and 20 and then stays at frame 4, the last one.
        if (s.rushIntroCounter % 5 == 0 && s.rushBannerFrame < 4) s.rushBannerFrame += 1;
        s.rushBannerAlpha += 10;
        if (s.rushBannerAlpha > 255) s.rushBannerAlpha = 255;
      } else {
        // Both alphas are at 255 when the count reaches 30 and fall together by 5, so they reach 0
        // on the 51st tick of the fade, 80 ticks after the rush began. The meter does not drain
        // before that.
        s.rushBannerAlpha -= 5;
        s.rushPictureAlpha -= 5;
        if (s.rushBannerAlpha < 1) {
          s.rushBannerAlpha = 0;
          s.rushPictureAlpha = 0;
          s.rushIntro = 0;
        }
      }
    } else if (!timeUp) {
      // From 100 this lasts about 1238 ticks. Once time is up the meter stands still, so a rush
      // running then is not ended here.
      const float meter = SaleMeter() - 0.08f;
      SetSaleMeter(meter);
      if (meter < 1) {
        s.rush = 0;
        s.restoreMusic = 1;
      }
    }
  } else if (SaleMeter() >= 100) {
    // The start values matter to the intro: the banner alpha climbs from 0 while the picture alpha
    // holds at 255 until the common fade.
    s.rush = s.rushIntro = 1;
    s.rushBannerFrame = s.rushIntroCounter = s.rushLabelFrame = s.rushBannerAlpha = 0;
    s.rushPictureAlpha = s.rushFlashAlpha = 255;
    s.rushEmblemScale = 1;
    s.rushMusic = 1;
    gm.PlaySoundOverlapped("CursorMove");
  }
}

// ---- tutorial
// ----------------------------------------------------------------------------------------------

void CSaleManager::StartTutorialStep() { tutorial_box::StartStep(s.tutorial); }

void CSaleManager::UpdateTutorialBox() {
  CGameManager& gm = *CGameManager::Instance();
  // A press or click advances once; holding button 0, 9 or 10 beyond kHoldToSkip keeps the flag
  // true on every frame, which runs through the text.
  const bool advance =
      gm.IsButtonPressed(0) || gm.IsMouseClicked(0) || gm.IsButtonHeldLonger(0, story::kHoldToSkip) ||
      gm.IsButtonHeldLonger(9, story::kHoldToSkip) || gm.IsButtonHeldLonger(10, story::kHoldToSkip);
  bool sound = false;
  tutorial_box::Update(s.tutorial, advance, sound);
  if (sound && TutorialDrawer()) TutorialDrawer()->PlaySound(s.tutorial.page.soundEffect);
}

void CSaleManager::FinishTutorialStep(int step) {
  // Calls for a step that is not the current one are ignored, so callers may repeat them each
  // frame. Even steps are refused because the text box ends those itself.
  if (!TutorialAt(step) || step % 2 == 0) return;
  s.tutorial.tutorialStep += 1;
  if (s.tutorial.tutorialStep < kTutorialOver) StartTutorialStep();
}
