/*
 * Load fills the caller's records and remembers only their addresses for the destructor to
 * release, so the records must outlive this object.
 */
#include "scenes/ui/SceneTextures.h"

#include "gfx/Sprite.h"

CSceneTextures::~CSceneTextures() {
  for (TextureRecord* record : records_) CSprite::ReleaseTexture(*record);
}

void CSceneTextures::Load(CSprite& sprite, std::initializer_list<SheetToLoad> sheets) {
  std::vector<SpriteSheet> list;
  for (const SheetToLoad& sheet : sheets) {
    list.push_back({sheet.file, sheet.width, sheet.height, sheet.record, sheet.colourKey});
    records_.push_back(sheet.record);
  }
  sprite.LoadTextures(list);
}
