#include "scenes/sale/SaleManager.h"

#include <cstring>

#include "game/GameManager.h"
#include "gfx/CameraManager.h"
#include "gfx/SkinModel.h"
#include "gfx/Sprite.h"
#include "gfx/StaticModel.h"
#include "gfx/TextureCache.h"
#include "save/SaveBlock.h"
#include "scenes/sale/Assistant.h"
#include "scenes/sale/OpenPhase.h"
#include "scenes/sale/Preparation.h"
#include "scenes/sale/ShopInterior.h"
#include "scenes/sale/TutorialBox.h"
#include "scenes/ui/MarketEventPicture.h"

using namespace sale;

namespace {
constexpr uint32_t kKey = 0xFF00FF00u;
// Rows of SaleParts.pxa's digits (16 x 32 cells from x 784): plain at y 0, the price percent below 100 at
// y 32 and above 100 at y 64.
constexpr float kDigitRowBelow = 32, kDigitRowAbove = 64;
// The market-event notice beside the item list (Help.pxa's 384 x 200 picture, scaled).
constexpr float kNoticeX = 184, kNoticeY = 96, kNoticeScale = 0.75f;

SpriteRecord Cell(float sx, float sy, float w, float h, float x, float y, int alpha = 255) {
  return SpriteCell(sx, sy, w, h, x, y, alpha);
}

float SaleMeter() { return SlotFloat(CGameManager::Instance()->Block().State, slot::SaleMeter); }
void SetSaleMeter(float v) { SetSlotFloat(CGameManager::Instance()->Block().State, slot::SaleMeter, v); }

// The tutorial text box drawer of the running manager (one sale scene at a time).
CTutorialBox*& TutorialDrawer() {
  static CTutorialBox* box = nullptr;
  return box;
}
}  // namespace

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
  lastTicks_ = 0;
  resources_ = loadResources;
  if (loadResources) LoadResources();
  if (tutorialDay) StartTutorialStep();
}

void CSaleManager::LoadResources() {
  sprite_ = std::make_unique<CSprite>();
  sprite_->LoadTexture("DATA/Sprite/SaleParts.pxa", 1280, 1064, parts_, kKey);
  sprite_->LoadTexture("DATA/Sprite/SaleParts2.pxa", 1024, 1024, parts2_, kKey);
  sprite_->LoadTexture("DATA/Sprite/SaleParts3.pxa", 1024, 1024, parts3_, kKey);
  sprite_->LoadTexture("DATA/Sprite/SaleParts5.pxa", 1024, 1024, parts5_, kKey);
  sprite_->LoadTexture("DATA/Sprite/SaleParts4.pxa", 3840, 768, parts4_, kKey);
  sprite_->LoadTexture("DATA/Sprite/Help.pxa", 1920, 600, help_, kKey);
  sprite_->LoadTexture("DATA/Sprite/SeleResult.pxa", 1024, 1024, result_, kKey);
  sprite_->LoadTexture("DATA/Sprite/fead.bxa", 1024, 768, fead_, kKey);
  sprite_->LoadTexture("DATA/Sprite/ItemPictorial.pxa", 680, 840, pictorial_, kKey);
  sprite_->LoadTexture("DATA/Sprite/ItemPictorialBack.pxa", 970, 680, pictorialBack_, kKey);
  sprite_->LoadTexture("DATA/Sprite/ShopFont.pxa", 1344, 1728, shopFont_, kKey);
  if (CTextureCache* cache = CTextureCache::Instance())
    cache->GetTexture("DATA/Sprite/check.pxa", 0xFF000000u);
  marker_.SetTexture("DATA/Sprite/check.pxa");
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
    delete TutorialDrawer();
    TutorialDrawer() = new CTutorialBox();
    TutorialDrawer()->Load();
  }
}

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
  return s.decorEventPage * 10 + s.decorEventChoice;
}

void CSaleManager::EmitAssistantEmotion() {
  // The balloon itself is the emotion manager's; without one the pending emotion is dropped.
  assistant::EmitEmotion(s, emotions_);
}

// ---- per frame -------------------------------------------------------------------------------------------

void CSaleManager::UpdateTicker(int salePhase) {
  s.tickerX -= 3;
  if (s.tickerX < -384) {
    s.tickerX = 1024;
    s.tickerLine = (s.tickerLine + 1) % (salePhase == 0 ? 8 : 5);
  }
}

void CSaleManager::Update(const SaleFrameInput& in) {
  CGameManager& gm = *CGameManager::Instance();
  // The rush label turns every 11 frames, in every phase.
  if (++s.rushLabelTimer >= 11) {
    s.rushLabelTimer = 0;
    s.rushLabelFrame = (s.rushLabelFrame + 1) % 3;
  }
  UpdateTicker(in.salePhase);
  if (s.cooldown > 0) s.cooldown -= 1;
  if (in.fadingIn && in.salePhase == 1) StartOpenPhase();
  s.ticksPerFrame = in.ticks;
  floorX_ = in.pointerX;
  floorZ_ = in.pointerZ;
  if (!in.running) return;

  const bool confirm = gm.IsButtonPressed(0) || gm.IsMouseClicked(0);
  if (TutorialRunning()) {
    if (s.tutorial.tutorialStep % 2 == 0) {
      UpdateTutorialBox();
      if (s.tutorial.tutorialStep >= kTutorialOver) {
        s.exitRequest = 1;
        s.exitCode = 3;
      }
      // The opening sign still finishes while the text runs.
      if (in.salePhase == 1) UpdateOpeningSign();
      RunOpenPhaseFrame(in, true);
      return;
    }
    if (tutorial_box::UpdateHint(s.tutorial, confirm)) {
      RunOpenPhaseFrame(in, true);
      return;
    }
  }

  if (in.salePhase == 0) {
    UpdatePreparation();
  } else if (in.salePhase == 1) {
    UpdateOpeningSign();
    for (int i = 0; i < in.ticks; ++i) RushTick(in.timeUp);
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
    const bool orders = !s.tutorialDay || s.tutorial.tutorialStep >= 12;
    s.refillsDone += open_->RunFrame(s, in.salePhase, in.ticks, COpenPhase::CaptureInput(), in.pointerX,
                                     in.pointerZ, size, !s.tutorialDay, orders);
  }
  open_->UpdatePlacePanel(s);
  open_->ApplyTracks(seated_.get(), assistant_.get());
  assistant::Attach(s, assistant_ ? assistant_->Mesh() : nullptr);
  if (in.ticks != lastTicks_) {
    assistant::SetPeriods(in.ticks, keeper_.get(), seated_.get(), assistant_.get(), box_.get());
    lastTicks_ = in.ticks;
  }
}

void CSaleManager::UpdatePreparation() {
  preparation::PrepInput in = preparation::CaptureInput(floorX_, floorZ_, s.hoverPlace);
  s.leftHeldFrames = in.leftDown ? s.leftHeldFrames + 1 : 0;
  in.leftHeldFrames = s.leftHeldFrames;
  preparation::Update(*this, in);
}

void CSaleManager::StartOpenPhase() {
  s.menuState = kMenuNone;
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
  s.facingA = 13;
  s.facingB = 8;
  s.keeperPose.position = {0, 0, 1};
  s.keeperPose.rotation = {0, 0, 0};
  open_->Reset(s);
  s.moveMode = 0;
  s.moveFrames = 0;
  s.markerFrame = -1;
}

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
      if (s.openingAlpha < 20) s.shopOpen = 1;
      if (s.openingAlpha < 0) {
        s.openingAlpha = 0;
        s.openingStage = 5;
        if (TutorialAt(9)) FinishTutorialStep(9);
      }
      break;
    default:
      break;
  }
}

void CSaleManager::RushTick(bool timeUp) {
  CGameManager& gm = *CGameManager::Instance();
  if (s.rush) {
    if (s.rushIntro) {
      s.rushIntroCounter += 1;
      s.rushFlashAlpha -= 5;
      if (s.rushFlashAlpha < 0) s.rushFlashAlpha = 0;
      if (s.rushIntroCounter <= 29) {
        if (s.rushIntroCounter % 5 == 0 && s.rushBannerFrame < 4) s.rushBannerFrame += 1;
        s.rushBannerAlpha += 10;
        if (s.rushBannerAlpha > 255) s.rushBannerAlpha = 255;
      } else {
        s.rushBannerAlpha -= 5;
        s.rushPictureAlpha -= 5;
        if (s.rushBannerAlpha < 1) {
          s.rushBannerAlpha = 0;
          s.rushPictureAlpha = 0;
          s.rushIntro = 0;
        }
      }
    } else if (!timeUp) {
      const float meter = SaleMeter() - 0.08f;
      SetSaleMeter(meter);
      if (meter < 1) {
        s.rush = 0;
        s.restoreMusic = 1;
      }
    }
  } else if (SaleMeter() >= 100) {
    s.rush = s.rushIntro = 1;
    s.rushBannerFrame = s.rushIntroCounter = s.rushLabelFrame = s.rushBannerAlpha = 0;
    s.rushPictureAlpha = s.rushFlashAlpha = 255;
    s.rushEmblemScale = 1;
    s.rushMusic = 1;
    gm.PlaySoundOverlapped("CursorMove");
  }
}

void CSaleManager::ComputeResults() {
  CGameManager& gm = *CGameManager::Instance();
  s.resultsReady = 1;
  for (int i = 0; i < kTrackedItems; ++i) s.endStock[i] = gm.StockOf(kFirstTrackedItem + i);
  int n = 0;
  for (int v : {0, 1}) {
    const int first = v == 0 ? 182 : 124, last = v == 0 ? 204 : 181;
    for (int id = first; id <= last && n < 20; ++id) {
      const int i = id - kFirstTrackedItem;
      if (s.endStock[i] != s.startStock[i]) s.soldList[n++] = id;
    }
  }
  for (int k = n; k < 20; ++k) s.soldList[k] = -1;
  int grade = 0;
  const int revenue = gm.Slot(slot::Money) - s.startMoney;
  if (revenue <= 5000)
    grade -= 1;
  else if (revenue <= 15000)
    grade += 0;
  else if (revenue <= 30000)
    grade += 1;
  else if (revenue <= 60000)
    grade += 2;
  else
    grade += 3;
  int units = 0;
  for (int i = 0; i < kTrackedItems; ++i) units += s.startStock[i] - s.endStock[i];
  if (units <= 5)
    grade -= 1;
  else if (units <= 15)
    grade += 0;
  else if (units <= 30)
    grade += 1;
  else if (units <= 60)
    grade += 2;
  else
    grade += 3;
  s.resultGrade = grade < 0 ? 0 : (grade > 3 ? 3 : grade);
  s.resultsWait = 0;
  s.resultsSlide = 1024;
  s.resultsPanelAlpha = 0;
  s.resultsStampAlpha = 0;
  s.resultsPanel2Alpha = 0;
  s.revenueShown = 0;
  s.rollUpDone = 0;
  s.stampZoom = 10.0f;
}

void CSaleManager::UpdateResults() {
  CGameManager& gm = *CGameManager::Instance();
  if (!s.resultsReady) return;
  const bool skip = gm.IsButtonPressed(0) || gm.IsMouseClicked(0);
  const int revenue = gm.Slot(slot::Money) - s.startMoney;
  if (s.resultsSlide > 0) {
    s.resultsSlide = skip ? 0 : (s.resultsSlide - 10 < 0 ? 0 : s.resultsSlide - 10);
  } else if (s.resultsPanelAlpha < 255) {
    s.resultsPanelAlpha = skip ? 255 : (s.resultsPanelAlpha + 5 > 255 ? 255 : s.resultsPanelAlpha + 5);
  } else if (!s.rollUpDone) {
    s.revenueShown += 17;
    if (skip || s.revenueShown > revenue) s.rollUpDone = 1;
  } else if (s.resultsPanel2Alpha < 255) {
    s.resultsPanel2Alpha = skip ? 255 : (s.resultsPanel2Alpha + 5 > 255 ? 255 : s.resultsPanel2Alpha + 5);
  } else if (s.stampZoom > 1.0f || s.resultsStampAlpha < 255) {
    if (skip) {
      s.stampZoom = 1.0f;
      s.resultsStampAlpha = 255;
    } else {
      s.stampZoom -= 0.3f;
      if (s.stampZoom < 1.0f) s.stampZoom = 1.0f;
      s.resultsStampAlpha += 5;
      if (s.resultsStampAlpha > 255) s.resultsStampAlpha = 255;
    }
  } else if (s.resultsWait < 90) {
    s.resultsWait = skip ? 90 : s.resultsWait + 1;
  }
}

// ---- tutorial
// ----------------------------------------------------------------------------------------------

void CSaleManager::StartTutorialStep() { tutorial_box::StartStep(s.tutorial); }

void CSaleManager::UpdateTutorialBox() {
  CGameManager& gm = *CGameManager::Instance();
  const bool advance =
      gm.IsButtonPressed(0) || gm.IsMouseClicked(0) || gm.IsButtonHeldLonger(0, story::kHoldToSkip) ||
      gm.IsButtonHeldLonger(9, story::kHoldToSkip) || gm.IsButtonHeldLonger(10, story::kHoldToSkip);
  bool sound = false;
  tutorial_box::Update(s.tutorial, advance, sound);
  if (sound && TutorialDrawer()) TutorialDrawer()->PlaySound(s.tutorial.page.soundEffect);
}

void CSaleManager::FinishTutorialStep(int step) {
  if (!TutorialAt(step) || step % 2 == 0) return;
  s.tutorial.tutorialStep += 1;
  if (s.tutorial.tutorialStep < kTutorialOver) StartTutorialStep();
}

// ---- drawing
// -----------------------------------------------------------------------------------------------

void CSaleManager::DrawFigures() {
  if (!resources_) return;
  const bool open = s.menuState == kMenuNone;  // open and results phases
  if (open) {
    if (seated_) seated_->Draw(s.seatedPose);
  } else if (keeper_) {
    ModelPose shade = s.keeperPose;
    shade.position.y += 0.1f;
    if (shadow_) shadow_->Draw(shade);
    keeper_->Draw(s.keeperPose);
  }
  // On the tutorial day the assistant first appears with the text of step 10, which introduces her; her box
  // and duster stay hidden with her.
  if (AssistantShown()) {
    if (assistant_) assistant_->Draw(s.assistantPose);
    if (box_ && s.boxPose.alpha > 0) box_->Draw(s.boxPose);
    if (duster_ && s.dusterPose.alpha > 0) duster_->Draw(s.dusterPose);
  }
  if (open) open_->DrawCursor(s);
  if (!open && s.markerFrame >= 0) {
    BillboardPlacement b;
    b.x = s.keeperPose.position.x - 0.3f;
    b.y = 2.1f;
    b.z = s.keeperPose.position.z;
    b.scaleX = b.scaleY = 0.6f;
    b.u = 64.0f * s.markerFrame;
    b.width = b.height = 64;
    if (CCameraManager* cameras = CCameraManager::Instance()) {
      if (CCamera* camera = cameras->Camera(0)) b.orientation = camera->BillboardOrientation();
    }
    marker_.Draw(b);
  }
}

void CSaleManager::DrawOverlay(int salePhase) {
  if (!resources_ || !sprite_) return;
  CGameManager& gm = *CGameManager::Instance();
  sprite_->DrawSprite(&parts_, Cell(0, 984, 1024, 40, 0, 708));
  if (salePhase <= 1) {
    sprite_->DrawSprite(&help_,
                        Cell(salePhase == 0 ? 0 : 768, 40.0f * s.tickerLine, 384, 40, float(s.tickerX), 708));
  }
  sprite_->DrawSprite(&parts3_, Cell(592, 448, 172, 32, 151, 89));
  sprite_->DrawSprite(&parts3_, Cell(592, 480, 1.72f * SaleMeter(), 32, 151, 89));
  if (salePhase >= 1 && !s.tutorialDay) {
    const int speed = gm.Slot(slot::SaleSpeed);
    sprite_->DrawSprite(&parts5_, Cell(672, 640 + 88.0f * speed, 194, 88, 0, 115));
    float dy = s.speedButtonPress > 0 ? 40 : (open_->o.speedHover ? 80 : 0);
    sprite_->DrawSprite(&parts5_, Cell(867, 645 + dy, 128, 40, 15, 655));
  }
  if (salePhase == 0 && !s.tutorialDay) {
    sprite_->DrawSprite(&parts_, Cell(s.pointerOnCorner ? 0 : 128, 1024, 128, 40, 15, 655));
  }
  DrawMenu();
  if (salePhase == 1 && s.openingStage >= 1 && s.openingStage <= 4) {
    // The opening sign: a 512 x 256 panel of SaleParts.pxa at (0, 0), centred.
    SpriteRecord r = Cell(0, 0, 512, 256, 512.0f + s.openingSlide, 384, s.openingAlpha);
    r.centreX = 256;
    r.centreY = 128;
    r.rotation = s.openingAngle * 0.017453292f;
    sprite_->DrawSprite(&parts_, r);
  }
  open_->DrawPlacePanel(sprite_.get(), &parts_, &parts2_, s);
  if (s.resultsReady) DrawResults();
  if (s.rush) {
    sprite_->DrawSprite(&parts3_, Cell(400, 448 + 56.0f * s.rushLabelFrame, 192, 56, 146, 78, 200));
    if (s.rushIntro) sprite_->DrawSprite(&fead_, Cell(0, 0, 1024, 768, 0, 0, 120));
    sprite_->DrawSprite(&parts4_, Cell(768.0f * s.rushBannerFrame, 0, 768, 768, 128, 0, s.rushPictureAlpha));
    SpriteRecord e = Cell(400, 0, 448, 448, 512, 384, s.rushBannerAlpha);
    e.centreX = e.centreY = 224;
    e.scaleX = e.scaleY = s.rushEmblemScale;
    sprite_->DrawSprite(&parts3_, e);
  }
}

void CSaleManager::DrawSecondLayer() {
  if (!resources_) return;
  if (s.menuState == kMenuEncyclopedia) DrawEncyclopedia();
  if (s.menuState == kMenuStatus) DrawStatus();
  if (s.tutorialDay && TutorialDrawer()) {
    TutorialDrawer()->Draw(s.tutorial);
    TutorialDrawer()->DrawHint(s.tutorial);
  }
}

// ---- menus, results, encyclopedia and status
// ----------------------------------------------------------------

void CSaleManager::DrawDigits(const TextureRecord* sheet, float cellX, float cellY, float w, float h,
                              int value, int count, float rightX, float y, bool leadingZeros, int alpha) {
  if (value < 0) value = 0;
  for (int i = 0; i < count; ++i) {
    if (!leadingZeros && i > 0 && value == 0) break;
    const int d = value % 10;
    value /= 10;
    sprite_->DrawSprite(sheet, Cell(cellX + w * d, cellY, w, h, rightX - w * (i + 1), y, alpha));
  }
}

namespace {
// A window panel of SaleParts3.pxa (384 x 192 at (0, 448)) stretched over a screen rectangle.
SpriteRecord Panel(float x, float y, float w, float h, int alpha) {
  SpriteRecord r = Cell(0, 448, 384, 192, x, y, alpha);
  r.scaleX = w / 384.0f;
  r.scaleY = h / 192.0f;
  return r;
}
// The name strip of an item in SaleParts2.pxa (224 x 32).
bool NameStripCell(int item, float& x, float& y) { return COpenPhase::NameStrip(item, x, y); }
}  // namespace

void CSaleManager::DrawMenu() {
  CGameManager& gm = *CGameManager::Instance();
  CTextFont* font = gm.Font();
  const int alpha = s.panelAlpha;
  switch (s.menuState) {
    case kMenuItemList:
    case kMenuPrice:
    case kMenuQuantity: {
      const float off = float(s.panelSlide);
      const CategoryTable& t = s.categories[s.listCategory];
      sprite_->DrawSprite(&parts3_, Panel(480 + off, 96, 396, 556, alpha));
      for (int k = 0; k < 3; ++k) {
        SpriteRecord tab = Cell(96.0f * k, k == s.listCategory ? 192.0f : 0.0f, 96, 96,
                                502 + 104.0f * k + 28 + off, 110, alpha);
        tab.scaleX = tab.scaleY = 0.5f;
        sprite_->DrawSprite(&pictorial_, tab);
      }
      const int rows = t.inStockCount < 13 ? t.inStockCount : 13;
      for (int r = 0; r < rows; ++r) {
        const int item = t.firstItem + t.inStock[s.listScroll + r];
        const float y = 192 + 33.0f * r;
        if (r == s.listCursor) sprite_->DrawSprite(&pictorial_, Cell(300, 0, 224, 32, 495 + off, y, alpha));
        float nx = 0, ny = 0;
        if (NameStripCell(item, nx, ny))
          sprite_->DrawSprite(&parts2_, Cell(nx, ny, 224, 32, 495 + off, y, alpha));
        int free = preparation::FreeUnits(s, item);
        free = free < 0 ? 0 : (free > 99 ? 99 : free);
        DrawDigits(&parts_, 784, 0, 16, 32, free, 2, 800 + off, y, true, alpha);
      }
      if (t.inStockCount > 13) {
        sprite_->DrawSprite(&pictorial_, Cell(300, 40, 22, 444, 835 + off, 172, alpha));
        const int range = t.inStockCount - 13;
        sprite_->DrawSprite(&pictorial_,
                            Cell(330, 40, 22, 40, 835 + off, 172 + 404.0f * s.listScroll / range, alpha));
        sprite_->DrawSprite(&pictorial_, Cell(330, 90, 22, 22, 835 + off, 150, alpha));
        sprite_->DrawSprite(&pictorial_, Cell(330, 112, 22, 22, 835 + off, 615, alpha));
      }
      const int event = gm.Slot(slot::MarketEvent);
      if (event > 0) {
        // The notice of the running market event, left of the list: its picture of Help.pxa at 3/4 size.
        float ex = 0, ey = 0;
        ui::MarketEventPicture(event, ex, ey);
        SpriteRecord notice = Cell(ex, ey, ui::kMarketPictureW, ui::kMarketPictureH, kNoticeX + off, kNoticeY,
                                   alpha);
        notice.scaleX = notice.scaleY = kNoticeScale;
        sprite_->DrawSprite(&help_, notice);
      }
      if (s.menuState == kMenuItemList) break;
      // Price or quantity over the list.
      sprite_->DrawSprite(&parts3_, Panel(330, 300, 380, 160, 255));
      float nx = 0, ny = 0;
      if (NameStripCell(s.chosenItem, nx, ny)) sprite_->DrawSprite(&parts2_, Cell(nx, ny, 224, 32, 345, 329));
      sprite_->DrawSprite(&pictorial_, Cell(330, 90, 22, 22, 480, 368));
      sprite_->DrawSprite(&pictorial_, Cell(330, 112, 22, 22, 480, 424));
      SpriteRecord ok = Cell(300, 0, 224, 32, 584, 426);
      ok.scaleX = 100.0f / 224;
      ok.scaleY = 24.0f / 32;
      sprite_->DrawSprite(&pictorial_, ok);
      if (font) font->DrawText("OK", 620, 422);
      if (s.menuState == kMenuPrice) {
        const int base = gm.GetBasePrice(s.chosenItem);
        DrawDigits(&parts_, 784, 0, 16, 32, base, 6, 690, 325, true);
        // The percent in the plain digits at 100, in the second colour below and the third above.
        const float row = s.pricePercent < 100 ? kDigitRowBelow : (s.pricePercent > 100 ? kDigitRowAbove : 0);
        DrawDigits(&parts_, 784, row, 16, 32, s.pricePercent, 3, 560, 380, true);
        if (font) font->DrawText("%", 562, 378);
        DrawDigits(&parts_, 784, 0, 16, 32, base * s.pricePercent / 100, 6, 690, 380, true);
      } else {
        DrawDigits(&parts_, 784, 0, 16, 32, s.unitSize, 3, 690, 325, true);
        DrawDigits(&parts_, 784, 0, 16, 32, s.quantity, 2, 560, 380, true);
        const int used = s.quantity * s.unitSize;
        DrawDigits(&parts_, 784, 0, 16, 32, used > 99 ? 99 : used, 2, 640, 380, true);
        if (font) font->DrawText("/", 646, 378);
        DrawDigits(&parts_, 784, 0, 16, 32, s.capacity > 99 ? 99 : s.capacity, 2, 700, 380, true);
        if (used > s.capacity && font) font->DrawText("!", 560, 410);
      }
      break;
    }
    case kMenuCloseLeave:
    case kMenuShop: {
      const bool shop = s.menuState == kMenuShop;
      const int count = shop ? 4 : 2;
      sprite_->DrawSprite(&parts_, Cell(shop ? 0 : 352, 560, 352, 48, 332, 268, alpha));
      for (int i = 0; i < count; ++i) {
        const float sx = i == s.highlight ? 352.0f : 0.0f;
        const float sy = (shop ? 300.0f : 460.0f) + 40 * i;
        sprite_->DrawSprite(&parts_,
                            Cell(sx, sy, 352, 40, 332.0f + s.entryOffset[i], 320 + 40.0f * i, alpha));
      }
      break;
    }
    case kMenuDecor: {
      const float off = float(s.decorSlide);
      const int p = s.decorPage;
      sprite_->DrawSprite(&parts3_, Cell(0, 448, 384, 192, 320 + off, 318, alpha));
      sprite_->DrawSprite(&parts3_, Cell(0, 704 + 48.0f * p, 384, 48, 320 + off, 326, alpha));
      sprite_->DrawSprite(&parts3_, Cell(0, 900, 20, 48, 290, 391, alpha));
      sprite_->DrawSprite(&parts3_, Cell(20, 900, 20, 48, 714, 391, alpha));
      const int current = gm.Slot(slot::DecorChoice + p);
      const int shown = s.decorMode == 1 ? s.decorChoice[p] : current;
      // Each choice shows a swatch of its texture inside its frame.
      constexpr const char* kSwatch[4] = {"heya_kabe_01", "heya_yuka_01", "item_tana_01", "katen"};
      for (int j = 0; j < 4; ++j) {
        CTextureCache* cache = CTextureCache::Instance();
        TextureRecord* swatch =
            cache ? cache->FindTexture(shop_interior::TextureFile(kSwatch[p], j, false)) : nullptr;
        if (swatch && swatch->width > 0 && swatch->height > 0) {
          SpriteRecord r = Cell(0, 0, swatch->width, swatch->height, 346 + 92.0f * j + off, 385, alpha);
          r.scaleX = 56.0f / swatch->width;
          r.scaleY = 56.0f / swatch->height;
          sprite_->DrawSprite(swatch, r);
        }
        sprite_->DrawSprite(&parts3_,
                            Cell(j == shown ? 64.0f : 0.0f, 640, 64, 64, 342 + 92.0f * j + off, 381, alpha));
      }
      if (s.decorMode == 1) {
        const int c = s.decorChoice[p];
        const bool allowed = c <= gm.Slot(slot::Upgrade + p);
        sprite_->DrawSprite(&parts3_, allowed ? Cell(400 + 154.0f * p, 704 + 50.0f * c, 154, 50, 814, 338)
                                              : Cell(400, 654, 154, 50, 814, 338));
        if (allowed) {
          for (int k = 0; k < 4; ++k) {
            const int now = gm.Slot(slot::TrendCell(p, current, k));
            const int then = gm.Slot(slot::TrendCell(p, c, k));
            if (now == then) continue;
            sprite_->DrawSprite(&parts3_, Cell(then > now ? 400 : 424, 616, 24, 24, 931, 412 + 28.0f * k));
          }
        }
      }
      break;
    }
    default:
      break;
  }
}

void CSaleManager::DrawResults() {
  CGameManager& gm = *CGameManager::Instance();
  const float x = float(s.resultsSlide);
  const int a = s.resultsPanelAlpha;
  sprite_->DrawSprite(&result_, Cell(0, 0, 1024, 600, x, 84, a));
  for (int k = 0; k < 20; ++k) {
    const int item = s.soldList[k];
    if (item < 0) break;
    const float px = x + (k < 10 ? 100.0f : 540.0f), py = 84 + 110 + 36.0f * (k % 10);
    float nx = 0, ny = 0;
    if (NameStripCell(item, nx, ny)) sprite_->DrawSprite(&parts2_, Cell(nx, ny, 224, 32, px, py, a));
    int units = s.startStock[item - kFirstTrackedItem] - s.endStock[item - kFirstTrackedItem];
    units = units < 0 ? 0 : (units > 99 ? 99 : units);
    DrawDigits(&result_, 0, 610, 24, 36, units, 2, px + 320, py - 2, true, a);
  }
  const int revenue = gm.Slot(slot::Money) - s.startMoney;
  int shown = s.rollUpDone ? revenue : (s.revenueShown < revenue ? s.revenueShown : revenue);
  if (shown < 0) shown = 0;
  DrawDigits(&result_, 0, 610, 24, 36, shown, 10, x + 600, 84 + 500, false, s.resultsPanel2Alpha);
  sprite_->DrawSprite(&result_, Cell(276, 610, 36, 36, x + 604, 84 + 500, s.resultsPanel2Alpha));
  SpriteRecord stamp = Cell(256.0f * s.resultGrade, 660, 256, 160, x + 830, 84 + 500, s.resultsStampAlpha);
  stamp.centreX = 128;
  stamp.centreY = 80;
  stamp.scaleX = stamp.scaleY = s.stampZoom;
  sprite_->DrawSprite(&result_, stamp);
  if (s.resultsWait > 89) sprite_->DrawSprite(&result_, Cell(0, 830, 400, 48, 312, 690));
}

void CSaleManager::DrawEncyclopedia() {
  CGameManager& gm = *CGameManager::Instance();
  const int c = s.encyclopediaCategory;
  const int firstItem = c == 0 ? 182 : (c == 1 ? 124 : 150);
  const int count = c == 0 ? 23 : (c == 1 ? 26 : 32);
  sprite_->DrawSprite(&pictorialBack_, Cell(0, 0, 970, 680, 27, 44));
  for (int k = 0; k < 3; ++k) {
    sprite_->DrawSprite(&pictorial_, Cell(96.0f * k, k == c ? 192.0f : 0.0f, 96, 96, 133 + 110.0f * k, 88));
  }
  for (int r = 0; r < 16 && s.encyclopediaScroll + r < count; ++r) {
    const int item = firstItem + s.encyclopediaScroll + r;
    const float y = 111 + 37.0f * r;
    if (r == s.encyclopediaRow) sprite_->DrawSprite(&pictorial_, Cell(300, 0, 224, 32, 607, y));
    float nx = 0, ny = 0;
    if (gm.Slot(slot::ObtainedSlot(item)) == 1 && NameStripCell(item, nx, ny)) {
      sprite_->DrawSprite(&parts2_, Cell(nx, ny, 224, 32, 607, y));
    } else {
      sprite_->DrawSprite(&parts2_, Cell(0, 768, 224, 32, 607, y));
    }
  }
  const int range = count - 16;
  sprite_->DrawSprite(&pictorial_, Cell(300, 40, 22, 444, 891, 242));
  sprite_->DrawSprite(&pictorial_, Cell(330, 40, 22, 40, 891, 242 + 404.0f * s.encyclopediaScroll / range));
  sprite_->DrawSprite(&pictorial_, Cell(330, 90, 22, 22, 891, 220));
  sprite_->DrawSprite(&pictorial_, Cell(330, 112, 22, 22, 891, 685));
  if (s.encyclopediaRow >= 0) {
    const int index = s.encyclopediaScroll + s.encyclopediaRow;
    const int item = firstItem + index;
    if (index < count && gm.Slot(slot::ObtainedSlot(item)) == 1) {
      const int column = (c == 2 && index >= 16) ? 3 : c;
      const int row = (c == 2 && index >= 16) ? index - 16 : index;
      sprite_->DrawSprite(&shopFont_, Cell(336.0f * column, 64.0f * row, 336, 64, 123, 604));
      int sheet = 0;
      float sx = 0, sy = 0;
      if (shop_interior::ItemCell(item, sheet, sx, sy)) {
        if (CTextureCache* cache = CTextureCache::Instance()) {
          if (TextureRecord* pic = cache->FindTexture(shop_interior::kItemSheets[sheet])) {
            sprite_->DrawSprite(pic, Cell(sx, sy, 256, 256, 164, 333));
          }
        }
      }
      const int value = gm.GetShownValue(item);
      for (int d = 0; d < 3; ++d) {
        const int digit = d == 0 ? (value / 100) % 10 : (d == 1 ? (value / 10) % 10 : value % 10);
        sprite_->DrawSprite(&pictorial_, Cell(441 + 16.0f * digit, 808, 16, 32, 178 + 18.0f * d, 670));
      }
      const bool special = item == 129 || item == 134 || item == 139 || item == 144 || item == 149 ||
                           (item >= 163 && item <= 181) || item == 189 || (item >= 195 && item <= 204);
      sprite_->DrawSprite(&pictorial_, Cell(441, 711 + 32.0f * (special ? 1 : 0), 128, 32, 329, 670));
    }
  }
  // The share of obtained items, in percent.
  sprite_->DrawSprite(&pictorial_, Cell(441, 600, 128, 32, 170, 250));
  DrawDigits(&pictorial_, 441, 808, 16, 32, s.obtainedCount * 100 / slot::kObtainedCount, 3, 370, 250, false);
  sprite_->DrawSprite(&pictorial_, Cell(569, 600, 32, 32, 372, 250));
}

void CSaleManager::DrawStatus() {
  CGameManager& gm = *CGameManager::Instance();
  const int32_t* st = gm.Block().State;
  sprite_->DrawSprite(&parts5_, Cell(0, 0, 640, 640, 9, 69));
  sprite_->DrawSprite(&parts5_, Cell(640, 0, 360, 360, 609, 151));
  auto clampTrend = [](float v) {
    int g = int(v / 2);
    return g < -9 ? -9 : (g > 9 ? 9 : g);
  };
  const float t0 = SlotFloat(st, slot::Trend), t1 = SlotFloat(st, slot::Trend + 1);
  const int g = clampTrend(t0), h = clampTrend(t1);
  sprite_->DrawSprite(&parts5_, Cell(t0 < 0 ? 912 : 864, 598, 48, 48, 287 + 24.0f * g, 392 - 24.0f * h));
  int level = 1;
  for (int i = 0; i < 7; ++i) level += st[slot::Upgrade + i];
  level = level > 99 ? 99 : level;
  sprite_->DrawSprite(&parts5_, Cell(18.0f * (level / 10), 928, 18, 24, 862, 218));
  sprite_->DrawSprite(&parts5_, Cell(18.0f * (level % 10), 928, 18, 24, 882, 218));
  const int levels[4] = {
      st[slot::Upgrade + 0] + st[slot::Upgrade + 1] + st[slot::Upgrade + 2] + st[slot::Upgrade + 3],
      st[slot::Upgrade + 4], st[slot::Upgrade + 6], st[slot::Upgrade + 5]};
  constexpr int kMaxRow[4] = {12, 5, 3, 3};
  int n = 0;
  for (int j = 0; j < 4; ++j) {
    const int L = levels[j] > kMaxRow[j] ? kMaxRow[j] : levels[j];
    if (L < 1) continue;
    sprite_->DrawSprite(&parts5_, Cell(168.0f * j, 640 + 24.0f * (L - 1), 168, 24, 706, 256 + 25.0f * n));
    ++n;
  }
  for (int k = 0; k < 4; ++k) {
    int sum = 0;
    for (int p = 0; p < 4; ++p) {
      int v = st[slot::DecorChoice + p];
      v = v < 0 || v > 3 ? 0 : v;
      sum += st[slot::TrendCell(p, v, k)];
    }
    const int mag = sum < 0 ? -sum : sum;
    const float column = sum > 0 ? 720.0f : (sum < 0 ? 768.0f : 816.0f);
    const float row = sum == 0 ? 520.0f : 520 + 24.0f * ((mag > 4 ? 4 : mag) - 1);
    sprite_->DrawSprite(&parts5_, Cell(column, row, 48, 24, 858, 380 + 30.0f * k));
  }
}
