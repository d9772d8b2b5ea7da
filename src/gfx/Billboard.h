// A textured 1 x 1 quad in 3D centred on its origin, usually turned to face the camera; shows a pixel
// rectangle of a texture from the texture cache. Angles in degrees.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/TextureLoader.h"
#include "platform/Platform.h"

struct BillboardPlacement {
  float x = 0, y = 0, z = 0;
  float scaleX = 1, scaleY = 1;
  float rotationX = 0, rotationY = 0, rotationZ = 0;  // degrees
  float u = 0, v = 0, width = 0, height = 0;          // source rectangle, texture pixels
  uint32_t colour = 0xFFFFFFFF;                       // ARGB
  platform::Mat4 orientation = platform::Mat4::Identity();
};

class CBillboard {
 public:
  CBillboard() = default;
  virtual ~CBillboard() = default;

  // Takes the texture from the cache; it must have been loaded there before (else the quad is untextured).
  void SetTexture(const std::string& file);
  const TextureRecord* Texture() const { return texture_; }
  // World = Rx x Ry x S x Rz x orientation x T; the quad shows the placement's pixel rectangle.
  void Draw(const BillboardPlacement& placement);

  static platform::BillboardDraw MakeDraw(const TextureRecord* texture, const BillboardPlacement& placement);

 private:
  TextureRecord* texture_ = nullptr;
};
