/*
 * Draws gather in current_ and the mesh recorder, and Present turns both into the last presented
 * frame and closes the draw count. BeginScene empties the draw lists but leaves clears and the
 * draw count alone, so a Clear issued before it still shows in the frame.
 */
#include "platform/headless/HeadlessRender.h"

namespace platform::headless {

TextureHandle HeadlessRender::CreateTexture(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || (!rgba && holdsTexels_)) return 0;  // no texels: a picture known to decode
  TextureHandle handle = next_++;
  textures_[handle] = TextureInfo{width, height};
  return handle;
}

bool HeadlessRender::SetViewport(int, int, int width, int height, float minDepth, float maxDepth) {
  // Nothing is stored; equal depths pass, a viewport without area does not.
  return width > 0 && height > 0 && minDepth >= 0.0f && maxDepth <= 1.0f && minDepth <= maxDepth;
}

void HeadlessRender::Clear(Argb, float) { ++current_.clears; }

bool HeadlessRender::BeginScene() {
  // A nested call fails before anything is emptied, so the open scene keeps its draws.
  if (inScene_) return false;
  inScene_ = true;
  current_.sprites.clear();
  current_.billboards.clear();
  meshes_.BeginFrame();
  return true;
}

bool HeadlessRender::Present() {
  presented_ = current_;
  current_ = Frame{};
  meshes_.Present();
  drawCallsLastFrame_ = drawCalls_;
  drawCalls_ = 0;
  ++framesPresented_;
  return true;
}

void HeadlessRender::SetTransform(TransformKind kind, const Mat4& matrix) {
  (kind == TransformKind::View ? view_ : projection_) = matrix;
}

void HeadlessRender::DrawSprite(const SpriteDraw& sprite) {
  if (!inScene_) ++drawsOutsideScene_;
  current_.sprites.push_back(sprite);
  ++drawCalls_;
}

void HeadlessRender::DrawBillboard(const BillboardDraw& billboard) {
  if (!inScene_) ++drawsOutsideScene_;
  current_.billboards.push_back(billboard);
  ++drawCalls_;
}

void HeadlessRender::DrawMesh(const MeshDraw& draw) {
  // A refused mesh draw counts nowhere, not even as outside the scene, whereas sprites and
  // billboards are recorded unchecked.
  if (!meshes_.Record(draw)) return;
  if (!inScene_) ++drawsOutsideScene_;
  ++drawCalls_;
}

const HeadlessRender::TextureInfo* HeadlessRender::Texture(TextureHandle handle) const {
  auto it = textures_.find(handle);
  return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace platform::headless
