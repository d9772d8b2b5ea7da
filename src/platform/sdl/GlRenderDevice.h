// The render device on OpenGL 3.3 core (through libepoxy). Implements, checked against the seam:
//   [x] textures from RGBA rows (mipmapped, linear filtering)      [x] clear colour + depth (depth writes
//   forced on) [x] begin/end guards                                          [x] viewport with depth range
//   [x] present (the frame is built in an off-screen buffer and copied to the window)
//   [x] read-back of the last presented frame, top row first, opaque
//   [x] sprites: no depth test or writes, source-alpha blending, alpha test passing alpha > 0, texel x
//   colour,
//       batched: consecutive sprites share one draw call while they use at most kUnits textures between them,
//       so the draw order (and every blended pixel) is exactly as if each were drawn alone
//   [x] billboards: depth test, no depth writes, no culling, unlit   [x] view/projection/light kept for
//   meshes
// Conventions: the game's row-vector matrices and depth 0..1 are converted once, in the vertex shader.
#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform::sdl {

class GlRenderDevice : public IRenderDevice {
 public:
  static constexpr int kUnits = 8;        // textures one sprite batch may draw from
  static constexpr int kMaxQuads = 4096;  // quads in one sprite batch

  GlRenderDevice() = default;
  ~GlRenderDevice() override;
  GlRenderDevice(const GlRenderDevice&) = delete;
  GlRenderDevice& operator=(const GlRenderDevice&) = delete;

  // Builds shaders, buffers and the two frame buffers. Needs the GL context current. `swap` shows the
  // window's back buffer; `drawableWidth/Height` is the window's size in pixels.
  bool Initialise(int width, int height, std::function<void()> swap, std::string& error);
  void SetDrawableSize(int width, int height);
  // Releases every GL object (the context must still be current).
  void Shutdown();

  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba) override;
  void ReleaseTexture(TextureHandle texture) override;
  bool SetViewport(int x, int y, int width, int height, float minDepth, float maxDepth) override;
  void Clear(Argb colour, float depth) override;
  bool BeginScene() override;
  void EndScene() override;
  bool Present() override;
  bool ReadBack(int& width, int& height, std::vector<uint8_t>& rgba) override;
  void SetTransform(TransformKind kind, const Mat4& matrix) override;
  void SetLight(const DirectionalLight& light) override { light_ = light; }
  void DrawSprite(const SpriteDraw& sprite) override;
  void DrawBillboard(const BillboardDraw& billboard) override;
  int DrawCallsLastFrame() const override { return drawCallsLastFrame_; }

  // Off: one draw call per sprite (for comparison in benchmarks). TEMBROW_SPRITE_BATCH=0 sets it at start.
  void SetBatching(bool on);
  bool Batching() const { return batching_; }
  // Draws the sprites over the last presented frame straight into the window and shows the result; the
  // frame being built, the last presented frame and the draw-call count are left as they were. Used by the
  // in-window modal dialog.
  void PresentOverlay(const std::vector<SpriteDraw>& sprites);
  // Draws any pending sprites now (before another kind of draw; the 3D operations call it first).
  void FlushSprites();

  const Mat4& View() const { return view_; }
  const Mat4& Projection() const { return projection_; }
  const DirectionalLight& Light() const { return light_; }

 private:
  struct Vertex {
    float x, y, z;
    float u, v;
    uint32_t colour;  // RGBA bytes in memory order
    uint32_t unit;    // texture unit of the batch, kNoTexture for plain colour
  };
  static constexpr uint32_t kNoTexture = 255;

  bool BuildProgram(std::string& error);
  bool BuildTargets(std::string& error);
  void SpriteState();
  void UseMatrix(const Mat4& m);
  void AppendSprite(const SpriteDraw& s, uint32_t unit);
  int UnitFor(TextureHandle texture);  // -1 when the batch must be flushed first
  Mat4 PixelProjection() const;

  std::function<void()> swap_;
  int width_ = 0, height_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLint matrixLocation_ = -1;
  GLuint clampSampler_ = 0;
  GLuint fbo_[2] = {}, colour_[2] = {}, depth_[2] = {};
  int current_ = 0;  // the frame buffer being drawn
  bool presentedAny_ = false;
  bool inScene_ = false;
  bool batching_ = true;
  int viewportX_ = 0, viewportY_ = 0, viewportW_ = 0, viewportH_ = 0;

  std::vector<Vertex> batch_;
  TextureHandle units_[kUnits] = {};
  int unitCount_ = 0;

  int drawCalls_ = 0, drawCallsLastFrame_ = 0;
  Mat4 view_ = Mat4::Identity(), projection_ = Mat4::Identity();
  DirectionalLight light_;
};

}  // namespace platform::sdl
