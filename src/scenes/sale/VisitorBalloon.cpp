#include "scenes/sale/VisitorBalloon.h"

#include "gfx/CameraBase.h"
#include "gfx/TextureCache.h"

// Code, cell x, cell y, frames, ticks per frame, loops, lowered.
const Emotion1::CodeValues Emotion1::kCodes[kCodeCount] = {
    {0, 0, 6, 5, false, false},      // 0 the assistant takes a refill order
    {0, 64, 6, 5, false, true},      // 1 too expensive for the money left
    {0, 128, 6, 5, false, false},    // 2 takes the item
    {0, 192, 4, 5, false, false},    // 3
    {0, 256, 3, 10, false, false},   // 4 does not want it
    {320, 192, 3, 10, true, false},  // 5 dislikes it, the place is empty; the assistant searches
    {0, 576, 2, 20, true, false},    // 6 takes a favourite item
    {256, 256, 2, 30, true, false},  // 7 the assistant found goods (cells 80 wide)
    {0, 320, 7, 5, false, false},    // 8
    {0, 384, 7, 5, false, false},    // 9
    {0, 448, 7, 5, true, true},      // 10 nothing left to refill
    {0, 512, 7, 5, false, false},    // 11
};

void Emotion1::Initialise(const glm::vec3* ownerPosition) {
  life = 0;
  frame = 0;
  frameCount = 0;
  ticksPerFrame = 0;
  if (CTextureCache* cache = CTextureCache::Instance()) cache->GetTexture(kSheet, 0xFF000000u);
  billboard_.SetTexture(kSheet);
  owner = ownerPosition;
  if (owner) ownerCopy = *owner;
  pose = ModelPose{};
  pose.position = ownerCopy;
  pose.scale = {10, 10, 10};
  pose.alpha = 255;
  pose.rotation.y = 90;
  cellX = cellY = 0;
  hold = kHold;
}

void Emotion1::ReleaseOwner(const glm::vec3* gone) {
  if (!owner || owner != gone) return;
  ownerCopy = *owner;
  owner = nullptr;
}

void Emotion1::Update() {
  if (life < 0) return;
  if (code < 0 || code >= kCodeCount) {  // no such balloon: nothing to show
    life = -1;
    return;
  }
  if (life != 0 && ticksPerFrame > 0 && life % ticksPerFrame == 0 && frame < frameCount) ++frame;
  const CodeValues& v = kCodes[code];
  cellX = v.cellX;
  cellY = v.cellY;
  frameCount = v.frames;
  ticksPerFrame = v.ticksPerFrame;
  if (v.lowered) heightOffset = -0.3f;
  if (v.loops && frame == frameCount) frame = 0;
  ++life;
  if (frame == frameCount || life > 60) {
    if (hold > 0) {
      --hold;
    } else {
      pose.alpha -= 10;
    }
  }
  if (pose.alpha < 10) life = -1;
}

BillboardPlacement Emotion1::Placement() const {
  const glm::vec3 at = owner ? *owner : ownerCopy;
  BillboardPlacement p;
  const bool wide = code == 7;
  p.x = at.x + (wide ? 0.0f : 0.5f);
  p.y = at.y + (wide ? 1.0f : 1.3f) + heightOffset;
  p.z = at.z;
  const float cellWidth = wide ? 80.0f : 64.0f;
  p.u = frame * cellWidth + cellX;
  p.v = float(cellY);
  p.width = cellWidth;
  p.height = 64;
  const uint32_t a = uint32_t(pose.alpha < 0 ? 0 : pose.alpha > 255 ? 255 : pose.alpha);
  p.colour = (a << 24) | 0x00FFFFFFu;
  return p;
}

void Emotion1::Draw(const CCameraBase* camera) {
  if (life < 1) return;
  BillboardPlacement p = Placement();
  if (camera) p.orientation = camera->BillboardOrientation();
  billboard_.Draw(p);
}
