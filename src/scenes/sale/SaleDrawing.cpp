// The sale manager's drawing: the 3D figures, the first overlay layer (status bar, ticker, gauge, buttons,
// the current menu, the place panel, results and rush) and the second layer (encyclopedia, status, tutorial).
#include "game/GameManager.h"
#include "gfx/CameraManager.h"
#include "gfx/SkinModel.h"
#include "gfx/Sprite.h"
#include "gfx/StaticModel.h"
#include "save/SaveBlock.h"
#include "scenes/sale/OpenPhase.h"
#include "scenes/sale/SaleManager.h"
#include "scenes/sale/SaleManagerParts.h"
#include "scenes/sale/TutorialBox.h"

using namespace sale;
using namespace sale_manager;

// Only the keeper's figure, the cursor and the marker depend on the phase. StartOpenPhase sets
// kMenuNone, and that value alone swaps the walking model and its shadow for the seated one, so
// the two are never drawn together.
void CSaleManager::DrawFigures() {
  if (!resources_) return;
  const bool open = s.menuState == kMenuNone;  // open and results phases
  if (open) {
    if (seated_) seated_->Draw(s.seatedPose);
  } else if (keeper_) {
    ModelPose shade = s.keeperPose;
    // The shadow uses a copy of her pose, so it follows her position and yaw while the record
    // keeps its own height.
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
    // The marker's frames lie side by side, 64 texels apart, so frame 2 starts at u = 128.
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
  // The filled part grows by 1.72 pixels per meter point, so 50 gives 86 pixels and 100 covers the
  // 172 of the frame drawn just before it.
  sprite_->DrawSprite(&parts3_, Cell(592, 480, 1.72f * SaleMeter(), 32, 151, 89));
  if (salePhase >= 1 && !s.tutorialDay) {
    const int speed = gm.Slot(slot::SaleSpeed);
    sprite_->DrawSprite(&parts5_, Cell(672, 640 + 88.0f * speed, 194, 88, 0, 115));
    // A running press outranks the hover; the three looks of the button are cut at y = 645, 685
    // and 725.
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
    // With the centre at half the cell size, the record's position is the sign's middle and the
    // sign turns about it. The slide runs from 1024 to 0, which moves that middle from x = 1536 to
    // 512.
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
    // Banner frames are 768 wide, so the last one, 4, starts at 3072 and just fits the 3840 wide
    // sheet.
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
  // The drawer exists only when the tutorial day was created with resources.
  if (s.tutorialDay && TutorialDrawer()) {
    TutorialDrawer()->Draw(s.tutorial);
    TutorialDrawer()->DrawHint(s.tutorial);
  }
}

// Digits are taken from the low end and placed leftwards from rightX. With w = 10, rightX = 100
// and count = 5, the value 305 draws 5 at x = 90, 0 at 80 and 3 at 70. A value with more digits
// than count loses its high ones: 1234 with count 3 shows 234. Negative values show as 0.
void CSaleManager::DrawDigits(const TextureRecord* sheet, float cellX, float cellY, float w, float h,
                              int value, int count, float rightX, float y, bool leadingZeros, int alpha) {
  if (value < 0) value = 0;
  for (int i = 0; i < count; ++i) {
    // The test on i keeps the units digit, so a value of 0 still draws one 0.
    if (!leadingZeros && i > 0 && value == 0) break;
    const int d = value % 10;
    value /= 10;
    sprite_->DrawSprite(sheet, Cell(cellX + w * d, cellY, w, h, rightX - w * (i + 1), y, alpha));
  }
}
