#include "platform/sdl/GlMeshDevice.h"

namespace platform::sdl {

bool GlMeshDevice::Present() {
  meshCallsLastFrame_ = meshCalls_;
  meshCalls_ = 0;
  return inner_->Present();
}

void GlMeshDevice::DrawMesh(const MeshDraw& draw) {
  inner_->FlushSprites();
  inner_->PrepareMipmaps(draw.material.texture);
  if (meshes_.Draw(draw, inner_->View(), inner_->Projection(), inner_->Light())) ++meshCalls_;
}

}  // namespace platform::sdl
