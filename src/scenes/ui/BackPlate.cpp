/*
 * Hit test, click test and drawing share one kW x kH rectangle, so the plate lights up exactly
 * where a click counts.
 */
#include "scenes/ui/BackPlate.h"

#include "game/GameManager.h"
#include "gfx/Sprite.h"

bool CBackPlate::Hovered() const { return CGameManager::Instance()->PointerIn(x_, y_, kW, kH); }

bool CBackPlate::Clicked() const { return CGameManager::Instance()->IsMouseClicked(0) && Hovered(); }

void CBackPlate::Draw(CSprite& sprite, const TextureRecord& sheet) const {
  // With cellY_ 96 the lit cell starts at 96 + 48 = 144.
  const float top = static_cast<float>(cellY_ + (Hovered() ? kH : 0));
  sprite.DrawSprite(&sheet, SpriteCell(static_cast<float>(cellX_), top, kW, kH, static_cast<float>(x_),
                                       static_cast<float>(y_)),
                    true);
}
