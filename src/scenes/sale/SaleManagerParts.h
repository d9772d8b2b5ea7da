// What the sale manager's files share: the sprite-record builder, the sale meter, the tutorial box drawer
// and the cells and places of the overlay that more than one of them draws.
#pragma once

#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"
#include "scenes/sale/OpenPhase.h"

class CTutorialBox;

namespace sale_manager {

// Rows of SaleParts.pxa's digits (16 x 32 cells from x 784): plain at y 0, the price percent below 100 at
// y 32 and above 100 at y 64.
constexpr float kDigitRowBelow = 32, kDigitRowAbove = 64;
// The market-event notice beside the item list (Help.pxa's 384 x 200 picture, scaled), below the day display.
constexpr float kNoticeX = 184, kNoticeY = 146, kNoticeScale = 0.75f;
// The price and quantity boxes of SaleParts3.pxa (price at (0, 0), quantity below it) and where they go.
constexpr float kBoxX = 330, kBoxY = 296, kBoxW = 380, kBoxH = 172, kQuantityBoxY = 172;

inline SpriteRecord Cell(float sx, float sy, float w, float h, float x, float y, int alpha = 255) {
  return SpriteCell(sx, sy, w, h, x, y, alpha);
}

inline float SaleMeter() { return SlotFloat(CGameManager::Instance()->Block().State, slot::SaleMeter); }

// The tutorial text box drawer of the running manager (one sale scene at a time).
CTutorialBox*& TutorialDrawer();

// A window panel of SaleParts3.pxa (384 x 192 at (0, 448)) stretched over a screen rectangle.
inline SpriteRecord Panel(float x, float y, float w, float h, int alpha) {
  SpriteRecord r = Cell(0, 448, 384, 192, x, y, alpha);
  r.scaleX = w / 384.0f;
  r.scaleY = h / 192.0f;
  return r;
}
// The name strip of an item in SaleParts2.pxa (224 x 32).
inline bool NameStripCell(int item, float& x, float& y) { return COpenPhase::NameStrip(item, x, y); }

}  // namespace sale_manager
