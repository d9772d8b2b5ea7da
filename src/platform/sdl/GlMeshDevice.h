// The desktop render device with meshes: wraps the OpenGL device and adds the mesh operations through
// GlMeshRenderer, forwarding everything else. Sprites pending in the wrapped device's batch are flushed
// before each mesh draw, so the drawing order stays exactly as issued. What a frame has issued before
// its first skinned figure is flushed to the driver then, so that llvmpipe draws it while the figures
// are issued.
//
// Wiring (SdlPlatform): keep a GlMeshDevice next to the GlRenderDevice and hand it out as Backends::render;
// call Shutdown() before the GL context goes.
#pragma once

#include "platform/sdl/GlMesh.h"
#include "platform/sdl/GlRenderDevice.h"

namespace platform::sdl {

class GlMeshDevice : public IRenderDevice {
 public:
  explicit GlMeshDevice(GlRenderDevice* inner) : inner_(inner) {}
  ~GlMeshDevice() override = default;
  void Shutdown() { meshes_.Shutdown(); }

  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba) override {
    return inner_->CreateTexture(width, height, rgba);
  }
  void ReleaseTexture(TextureHandle texture) override { inner_->ReleaseTexture(texture); }
  bool FillsLater() const override { return inner_->FillsLater(); }
  TextureHandle ReserveTexture(int width, int height) override { return inner_->ReserveTexture(width, height); }
  void FillTexture(TextureHandle texture, Texels rgba) override {
    inner_->FillTexture(texture, std::move(rgba));
  }
  bool SetViewport(int x, int y, int width, int height, float minDepth, float maxDepth) override {
    return inner_->SetViewport(x, y, width, height, minDepth, maxDepth);
  }
  void Clear(Argb colour, float depth) override { inner_->Clear(colour, depth); }
  bool BeginScene() override { return inner_->BeginScene(); }
  void EndScene() override { inner_->EndScene(); }
  bool Present() override;
  bool ReadBack(int& width, int& height, std::vector<uint8_t>& rgba) override {
    return inner_->ReadBack(width, height, rgba);
  }
  void SetTransform(TransformKind kind, const Mat4& matrix) override { inner_->SetTransform(kind, matrix); }
  void SetLight(const DirectionalLight& light) override { inner_->SetLight(light); }
  void DrawSprite(const SpriteDraw& sprite) override { inner_->DrawSprite(sprite); }
  void DrawBillboard(const BillboardDraw& billboard) override { inner_->DrawBillboard(billboard); }
  int DrawCallsLastFrame() const override { return inner_->DrawCallsLastFrame() + meshCallsLastFrame_; }

  MeshHandle CreateMesh(const MeshData& data) override { return meshes_.Create(data); }
  void ReleaseMesh(MeshHandle mesh) override { meshes_.Release(mesh); }
  void DrawMesh(const MeshDraw& draw) override;

  GlRenderDevice& Inner() { return *inner_; }

 private:
  GlRenderDevice* inner_;
  GlMeshRenderer meshes_;
  int meshCalls_ = 0, meshCallsLastFrame_ = 0;
  bool figuresStarted_ = false;  // a mesh with a bone palette (a figure) has been drawn in this frame
};

}  // namespace platform::sdl
