// 2D sprites: the record every scene fills in for each picture it draws, and the drawer that places a
// rectangle of a sprite sheet on the 1024 x 768 screen (pixels, x right, y down) with pivot, clockwise
// rotation in radians, scale and opacity. Also loads sheets into texture slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/TextureLoader.h"
#include "platform/Platform.h"

struct SpriteRecord {
  float srcLeft = 0, srcTop = 0, srcRight = 0, srcBottom = 0;  // texels; truncated toward zero when drawn
  float centreX = 0, centreY = 0;                              // pivot, from the source rectangle's top-left
  float x = 0, y = 0;                                          // where the pivot lands on screen
  float scaleX = 1, scaleY = 1, scaleZ = 1;
  int32_t alpha = 255;  // only the low 8 bits count
  float rotation = 0;   // clockwise, radians
};

// A record that cuts the cell of width x height at (srcLeft, srcTop) and puts its top-left corner at (x, y).
inline SpriteRecord SpriteCell(float srcLeft, float srcTop, float width, float height, float x, float y,
                               int32_t alpha = 255) {
  SpriteRecord r;
  r.srcLeft = srcLeft;
  r.srcTop = srcTop;
  r.srcRight = srcLeft + width;
  r.srcBottom = srcTop + height;
  r.x = x;
  r.y = y;
  r.alpha = alpha;
  return r;
}

// One sheet for CSprite::LoadTextures: the file, the size it is loaded at, the slot it fills, its colour key;
// checkOnly for a sheet the scene may not show (see LoadTextures).
struct SpriteSheet {
  std::string file;
  int width = 0, height = 0;
  TextureRecord* slot = nullptr;
  uint32_t colourKey = 0;
  bool checkOnly = false;
};

class CSprite {
 public:
  // Without a render device shows "スプライトの作成に失敗しました"; the drawer then draws nothing.
  CSprite();
  virtual ~CSprite() = default;
  bool Valid() const { return valid_; }

  // A texture of exactly width x height from the image file (a smaller image is not stretched, the rest is
  // transparent), with pixels equal to colourKey (ARGB) transparent, into `slot` (through the texture
  // cache's keep while the cache exists). 0 on success; a failure
  // shows "ﾃｸｽﾁｬの作成に失敗" captioned with the file name and leaves the slot empty.
  int LoadTexture(const std::string& file, int width, int height, TextureRecord& slot, uint32_t colourKey);
  // LoadTexture for each sheet in order (each failure shows its message at its turn); meanwhile worker
  // threads decode the later sheets ahead through the texture cache, while it exists. A checkOnly sheet is,
  // where the keep only checks (gfx::TextureKeep::ChecksOnly: a device that holds texels), checked instead:
  // it fails with the same message at its turn, and otherwise leaves its slot empty for a later LoadTexture.
  // Returns, for each sheet, whether it was only checked (and passed).
  std::vector<bool> LoadTextures(const std::vector<SpriteSheet>& sheets);
  // Releases a slot's texture and empties it. While the texture cache exists, sheets go through its keep
  // (gfx::TextureKeep): a released sheet stays on the device for the next load of the same file.
  static void ReleaseTexture(TextureRecord& slot);

  // Draws one record: the source rectangle's pixel (centreX, centreY) lands at (x, y), rotated and scaled
  // about it. A rectangle whose bottom lies above its top is drawn upward from the pivot. An empty slot draws
  // nothing. `flush` is accepted for the game's calls; the device keeps the order either way.
  void DrawSprite(const TextureRecord* texture, const SpriteRecord& record, bool flush = false);

  // The device draw a record becomes (for tests): transform = rotation x scale, then the position.
  static platform::SpriteDraw MakeDraw(const TextureRecord& texture, const SpriteRecord& record);

 private:
  bool valid_ = false;
};
