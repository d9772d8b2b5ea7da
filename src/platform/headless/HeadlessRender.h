// Headless render device: keeps texture sizes and records every draw of the current frame, so tests can
// assert placement without pixels. Nothing is rasterised and there is no frame to read back.
#pragma once

#include <map>
#include <vector>

#include "platform/Platform.h"
#include "platform/headless/HeadlessMesh.h"

namespace platform::headless {

class HeadlessRender : public IRenderDevice {
 public:
  struct TextureInfo {
    int width = 0, height = 0;
  };
  struct Frame {
    std::vector<SpriteDraw> sprites;
    std::vector<BillboardDraw> billboards;
    int clears = 0;
  };

  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba) override;
  void ReleaseTexture(TextureHandle texture) override { textures_.erase(texture); }
  bool SetViewport(int x, int y, int width, int height, float minDepth, float maxDepth) override;
  void Clear(Argb colour, float depth) override;
  bool BeginScene() override;
  void EndScene() override { inScene_ = false; }
  bool Present() override;
  bool ReadBack(int&, int&, std::vector<uint8_t>&) override { return false; }
  void SetTransform(TransformKind kind, const Mat4& matrix) override;
  void SetLight(const DirectionalLight& light) override { light_ = light; }
  void DrawSprite(const SpriteDraw& sprite) override;
  void DrawBillboard(const BillboardDraw& billboard) override;
  int DrawCallsLastFrame() const override { return drawCallsLastFrame_; }
  bool HoldsTexels() const override { return holdsTexels_; }
  // Tests of memory budgets make the device answer as a desktop one would.
  void SetHoldsTexels(bool holds) { holdsTexels_ = holds; }
  bool DefersBonePalettes() const override { return true; }
  MeshHandle CreateMesh(const MeshData& data) override { return meshes_.Create(data); }
  void ReleaseMesh(MeshHandle mesh) override { meshes_.Release(mesh); }
  void DrawMesh(const MeshDraw& draw) override;

  // Automation: what the frame being drawn and the last presented frame hold.
  const Frame& Current() const { return current_; }
  const Frame& LastPresented() const { return presented_; }
  const TextureInfo* Texture(TextureHandle handle) const;
  std::size_t TextureCount() const { return textures_.size(); }
  int FramesPresented() const { return framesPresented_; }
  const Mat4& View() const { return view_; }
  const Mat4& Projection() const { return projection_; }
  const DirectionalLight& Light() const { return light_; }
  // Draws issued outside BeginScene/EndScene (a fault the GL device would also reject).
  int DrawsOutsideScene() const { return drawsOutsideScene_; }
  // Meshes and the mesh draws of the current and last presented frame.
  const HeadlessMeshes& Meshes() const { return meshes_; }

 private:
  std::map<TextureHandle, TextureInfo> textures_;
  TextureHandle next_ = 1;
  bool holdsTexels_ = false;
  Frame current_, presented_;
  bool inScene_ = false;
  int drawCalls_ = 0, drawCallsLastFrame_ = 0, framesPresented_ = 0, drawsOutsideScene_ = 0;
  Mat4 view_ = Mat4::Identity(), projection_ = Mat4::Identity();
  DirectionalLight light_;
  HeadlessMeshes meshes_;
};

}  // namespace platform::headless
