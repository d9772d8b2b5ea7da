#include "platform/sdl/GlMeshDevice.h"

namespace platform::sdl {

bool GlMeshDevice::Present() {
  meshCallsLastFrame_ = meshCalls_;
  meshCalls_ = 0;
  figuresStarted_ = false;
  return inner_->Present();
}

void GlMeshDevice::DrawMesh(const MeshDraw& draw) {
  inner_->FlushSprites();
  // llvmpipe draws nothing until the frame is flushed, and works out every vertex on this thread while
  // the draws are issued. The room's big surfaces come first and cost its threads most of their time,
  // the figures after them cost this thread most of its own: handed over before the first figure, the
  // room is drawn while the figures' vertices are skinned. Once a frame: each flush costs every thread
  // a wake-up.
  if (draw.boneCount > 1 && !figuresStarted_) {
    figuresStarted_ = true;
    if (meshCalls_ > 0) inner_->Flush();
  }
  inner_->PrepareMipmaps(draw.material.texture);
  if (meshes_.Draw(draw, inner_->View(), inner_->Projection(), inner_->Light())) ++meshCalls_;
}

}  // namespace platform::sdl
