// The black overlay every scene draws last: the full-screen fade sheet at an opacity of 0 (clear) to 255
// (black). The game manager owns one; its sheet loads on the first draw, so a start-up without DATA shows no
// message before a scene draws, and a sheet that failed to load is not tried again.
#pragma once

#include <memory>

#include "gfx/Sprite.h"
#include "gfx/TextureLoader.h"

class CFadeOverlay {
 public:
  static constexpr const char* kFile = "DATA/Sprite/fead.bxa";  // 1024 x 768
  static constexpr uint32_t kColourKey = 0xFF00FF00;

  CFadeOverlay();
  ~CFadeOverlay();
  CFadeOverlay(const CFadeOverlay&) = delete;
  CFadeOverlay& operator=(const CFadeOverlay&) = delete;

  // Draws the sheet with the fade record, its alpha = level (only the low byte counts), without flushing.
  void Draw(int level);
  const SpriteRecord& Record() const { return record_; }
  const TextureRecord& Sheet() const { return sheet_; }

 private:
  std::unique_ptr<CSprite> sprite_;
  bool loaded_ = false;
  TextureRecord sheet_{};
  SpriteRecord record_;  // source (0, 0)-(1024, 768), centre and position (0, 0), scale 1, rotation 0
};
