// The render device on OpenGL 3.3 core (through libepoxy). Implements, checked against the seam:
//   [x] textures from RGBA rows (mipmapped, linear filtering)
//   [x] clear colour and depth (depth writes forced on for the clear)   [x] begin/end guards
//   [x] viewport with depth range
//   [x] present (the frame is built in an off-screen buffer and copied to the window, scaled to fit it with
//       the aspect kept and black bars around it)
//   [x] read-back of the last presented frame, top row first, opaque
//   [x] sprites: no depth test or writes, source-alpha blending, alpha test passing alpha > 0, texel x
//       colour; batched: pending sprites are grouped into one draw per texture wherever that moves no
//       sprite past another it overlaps (SpriteBatcher), so every pixel is as if each were drawn alone
//   [x] billboards: depth test, no depth writes, no culling, unlit
//   [x] view, projection and light kept for the mesh operations
// Conventions: the game's row-vector matrices and depth 0..1 are converted once, in the vertex shader.
#pragma once

#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/SpriteBatcher.h"
#include "platform/sdl/TextureUploader.h"
#include "platform/sdl/WindowLayout.h"

namespace platform::sdl {

class GlRenderDevice : public IRenderDevice {
 public:
  static constexpr int kMaxQuads = 4096;  // sprites pending at most before they are drawn

  GlRenderDevice() = default;
  ~GlRenderDevice() override;
  GlRenderDevice(const GlRenderDevice&) = delete;
  GlRenderDevice& operator=(const GlRenderDevice&) = delete;

  // Builds shaders, buffers and the two frame buffers. Needs the GL context current. `swap` shows the
  // window's back buffer; `drawableWidth/Height` is the window's size in pixels.
  bool Initialise(int width, int height, std::function<void()> swap, std::string& error);
  void SetDrawableSize(int width, int height);
  int FrameWidth() const { return width_; }
  int FrameHeight() const { return height_; }
  // Whole-number scale steps (sharp, nearest texel) instead of any scale with linear filtering.
  void SetIntegerScaling(bool on) { integerScaling_ = on; }
  bool IntegerScaling() const { return integerScaling_; }
  // Where the frame lands in the window's drawable, in drawable pixels from the top-left.
  PixelRect Picture() const;
  // The window's own pixels as last shown (drawable size, RGBA8, top row first), for tests of the scaling;
  // meaningful where the window's buffer keeps its content after a swap (SDL's offscreen driver).
  bool ReadWindow(int& width, int& height, std::vector<uint8_t>& rgba);
  // False for a window nobody can see (SDL's offscreen driver): frames are then kept for ReadBack but not
  // copied to the window, which saves a full-screen copy per frame.
  void SetShowsWindow(bool shows) { showsWindow_ = shows; }
  // Reserved textures are filled by a thread of their own whose context shares this one's objects: `bind`
  // makes that context current on the calling thread (false when it cannot), `unbind` releases it. Without
  // it (or when bind fails) their texels are uploaded on this thread when first needed.
  void SetUploadContext(std::function<bool()> bind, std::function<void()> unbind);
  bool UploadsOffThread() const { return uploader_ && uploader_->Threaded(); }
  int ReservedTextures() const { return uploader_ ? uploader_->Reserved() : 0; }  // not yet used
  // Releases every GL object (the context must still be current); the upload thread stops first.
  void Shutdown();

  TextureHandle CreateTexture(int width, int height, const uint8_t* rgba) override;
  void ReleaseTexture(TextureHandle texture) override;
  bool FillsLater() const override { return uploader_ != nullptr; }
  TextureHandle ReserveTexture(int width, int height) override;
  void FillTexture(TextureHandle texture, Texels rgba) override;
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
  // Waits until everything issued has been drawn (benchmarks time whole frames with it).
  void Finish() { glFinish(); }
  // Hands what has been issued so far to the driver without waiting (llvmpipe's threads start drawing it).
  void Flush() { glFlush(); }
  // Draws any pending sprites now (before another kind of draw; the 3D operations call it first).
  void FlushSprites();
  // Textures are made without their mip chain, which only a minified draw samples: the chain is built here
  // before the first draw that may sample it (3D materials, billboards, sprites drawn rotated or smaller),
  // so every draw sees the texels a full chain gives while sheets drawn 1:1 never hold one. Sides that are
  // powers of two get the chain worked out on the CPU (MipChain), the same texels as the driver's.
  void PrepareMipmaps(TextureHandle texture);
  bool HasMipmaps(TextureHandle texture) const { return mipmapped_.count(texture) != 0; }
  // On: chains come from the driver's glGenerateMipmap for every texture (for comparison in tests).
  void SetDriverMipmaps(bool on) { driverMipmaps_ = on; }
  // The texels of one level of a texture (RGBA8, rows packed, bottom-up as stored); false without it.
  bool ReadTextureLevel(TextureHandle texture, int level, int& width, int& height, std::vector<uint8_t>& rgba);

  const Mat4& View() const { return view_; }
  const Mat4& Projection() const { return projection_; }
  const DirectionalLight& Light() const { return light_; }

 private:
  struct Vertex {
    float x, y, z;
    float u, v;
    uint32_t colour;  // RGBA bytes in memory order
    uint32_t unit;    // 0 textured, kNoTexture plain colour
  };
  static_assert(sizeof(Vertex) == 28, "the vertex layout is packed");
  static constexpr uint32_t kNoTexture = 255;

  bool BuildProgram(std::string& error);
  bool BuildTargets(std::string& error);
  // Sprite states stay set across consecutive sprite draws; anything else leaves them first.
  void EnterSpriteState();
  void LeaveSpriteState();
  void DrawPending();  // the pending sprites, keeping the sprite states
  // Waits until a reserved texture holds its texels, before anything here binds it.
  void Settle(TextureHandle texture);
  bool SizeFits(int width, int height) const;
  // The bound texture's levels below level 0 from its texels (MipChain); false for sides that are not
  // powers of two, which the driver's glGenerateMipmap builds instead.
  bool BuildMipChain();
  // Appends vertices to the streaming buffer; returns the index of the first.
  GLint Stream(const Vertex* vertices, size_t count);
  void UseProgram(const Mat4& m);
  Mat4 PixelProjection() const;
  // Copies a frame buffer into the window's picture, bars cleared black.
  void BlitToWindow(GLuint framebuffer);

  std::function<void()> swap_;
  int width_ = 0, height_ = 0;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  GLuint program_ = 0;
  GLint matrixLocation_ = -1;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  GLuint clampSampler_ = 0;
  GLuint fbo_[2] = {}, colour_[2] = {}, depth_[2] = {};
  int current_ = 0;  // the frame buffer being drawn
  bool presentedAny_ = false;
  bool inScene_ = false;
  bool batching_ = true;
  bool showsWindow_ = true;
  bool integerScaling_ = false;
  bool spriteState_ = false;
  bool driverMipmaps_ = false;
  TextureHandle boundTexture_ = 0;
  std::unordered_set<TextureHandle> mipmapped_;
  std::unique_ptr<TextureUploader> uploader_;
  GLint maxTextureSize_ = 0;
  static constexpr size_t kRingBytes = 28 * 4 * kMaxQuads * 4;  // room for four full batches
  size_t ringOffset_ = 0;
  int viewportX_ = 0, viewportY_ = 0, viewportW_ = 0, viewportH_ = 0;

  struct Quad {
    Vertex v[4];
    TextureHandle texture = 0;
    SpriteBatcher::Box box{};
  };
  std::vector<Quad> pending_;
  std::vector<Vertex> upload_;
  SpriteBatcher batcher_;

  int drawCalls_ = 0, drawCallsLastFrame_ = 0;
  Mat4 view_ = Mat4::Identity(), projection_ = Mat4::Identity();
  DirectionalLight light_;
};

}  // namespace platform::sdl
