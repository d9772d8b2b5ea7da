/*
 * Creates the sprite and loads the sheet at the first Draw; the record is set up at construction,
 * and Draw changes only its alpha.
 */
#include "gfx/FadeOverlay.h"

CFadeOverlay::CFadeOverlay() {
  record_.srcRight = 1024;
  record_.srcBottom = 768;
  record_.alpha = 255;
}

CFadeOverlay::~CFadeOverlay() { CSprite::ReleaseTexture(sheet_); }

void CFadeOverlay::Draw(int level) {
  if (!loaded_) {
    loaded_ = true;
    sprite_ = std::make_unique<CSprite>();
    if (sprite_->Valid()) sprite_->LoadTexture(kFile, 1024, 768, sheet_, kColourKey);
  }
  record_.alpha = level;
  sprite_->DrawSprite(&sheet_, record_, false);
}
