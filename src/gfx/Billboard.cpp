/*
 * Turns a placement into a world matrix and texture coordinates and hands them to the render
 * device. SetTexture picks the texture that later Draw calls use; MakeDraw is static and touches
 * no device or member.
 */
#include "gfx/Billboard.h"

#include "gfx/Math.h"
#include "gfx/Render.h"
#include "gfx/TextureCache.h"

namespace {
constexpr float kDegrees = 0.017453292f;
}  // namespace

void CBillboard::SetTexture(const std::string& file) {
  CTextureCache* cache = CTextureCache::Instance();
  texture_ = cache ? cache->FindTexture(file) : nullptr;
}

platform::BillboardDraw CBillboard::MakeDraw(const TextureRecord* texture, const BillboardPlacement& p) {
  using gfx::Multiply;
  platform::Mat4 world =
      Multiply(gfx::RotationX(p.rotationX * kDegrees), gfx::RotationY(p.rotationY * kDegrees));
  // The z scale of 0 comes after the X and Y turns and flattens the quad, so those turns show as
  // narrowing: rotationY 60 halves the width, as cos 60 is 0.5. The Z turn and the orientation
  // follow, so they act on the flat quad.
  world = Multiply(world, gfx::Scaling(p.scaleX, p.scaleY, 0.0f));
  world = Multiply(world, gfx::RotationZ(p.rotationZ * kDegrees));
  world = Multiply(world, p.orientation);
  world = Multiply(world, gfx::Translation(p.x, p.y, p.z));
  platform::BillboardDraw d;
  d.world = world;
  d.colour = p.colour;
  // The size checks guard the divisions that turn pixels into fractions of the texture: on a width
  // of 256, width 64 gives uScale 0.25 and u 128 gives uOffset 0.5.
  if (texture && texture->texture && texture->width > 0 && texture->height > 0) {
    d.texture = texture->texture;
    d.uScale = p.width / texture->width;
    d.vScale = p.height / texture->height;
    d.uOffset = p.u / texture->width;
    d.vOffset = p.v / texture->height;
  }
  return d;
}

void CBillboard::Draw(const BillboardPlacement& placement) {
  CRender* render = CRender::Instance();
  platform::IRenderDevice* device = render ? render->Device() : nullptr;
  if (device) device->DrawBillboard(MakeDraw(texture_, placement));
}
