/*
 * Draws sprites and billboards into one of two off-screen frame buffers and, on Present, copies
 * the finished one to the window and switches to the other. Sprites are not drawn when asked for:
 * DrawSprite queues them in pending_, and DrawPending later groups them by texture, streams their
 * vertices and issues the draws. Whatever changes the target, the viewport or the GL states
 * therefore calls FlushSprites first, or queued sprites would land in the wrong place or order.
 * boundTexture_ records what texture unit 0 holds while the sprite states are set, and helpers
 * that bind something else put it back. Initialise has to succeed before any drawing, with the GL
 * context current here and in Shutdown.
 */
#include "platform/sdl/GlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/GlSpriteProgram.h"
#include "platform/sdl/MipChain.h"

namespace platform::sdl {
namespace {

// Reorders 0xAARRGGBB so that the bytes lie in memory as R, G, B, A on a little-endian machine,
// which is how vertex attribute 2 reads them. 0x80FF4020 becomes 0x802040FF, stored as FF 40 20
// 80.
uint32_t PackColour(Argb c) {
  uint32_t a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return r | (g << 8) | (b << 16) | (a << 24);
}

// Row-vector product: a first, then b.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i * 4 + k] * b.m[k * 4 + j];
      r.m[i * 4 + j] = s;
    }
  }
  return r;
}

}  // namespace

// Deletes no GL names itself: Shutdown does that, while the context is still current.
GlRenderDevice::~GlRenderDevice() = default;

// The sizes are stored before anything else because BuildTargets allocates from them and
// SetViewport checks against them. The drawable starts out as large as the frame until
// SetDrawableSize says otherwise.
bool GlRenderDevice::Initialise(int width, int height, std::function<void()> swap, std::string& error) {
  width_ = width;
  height_ = height;
  drawableWidth_ = width;
  drawableHeight_ = height;
  swap_ = std::move(swap);
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is not available";
    return false;
  }
  if (!BuildProgram(error) || !BuildTargets(error)) return false;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  // Reserved textures are uploaded here when first needed, until SetUploadContext gives them a thread.
  if (!uploader_) uploader_ = std::make_unique<TextureUploader>(nullptr, nullptr);

  glGenVertexArrays(1, &vao_);
  // The vertex array records the attribute layout set up below, so later draws only bind vao_ and
  // need not describe the vertex again.
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, kRingBytes, nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // Normalised: each colour byte 0..255 reaches the shader as 0..1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(3);
  glVertexAttribIPointer(3, 1, GL_UNSIGNED_INT, sizeof(Vertex),
                         reinterpret_cast<void*>(offsetof(Vertex, unit)));

  std::vector<uint16_t> indices(6 * kMaxQuads);
  // Two triangles per quad over corners stored top-left, top-right, bottom-left, bottom-right.
  // Quad 1 has b = 4 and gets 4, 5, 6, 6, 5, 7. The last of 4096 quads ends at index 16383, so
  // 16-bit indices suffice; a larger kMaxQuads must stay at or below 16384.
  for (int q = 0; q < kMaxQuads; ++q) {
    const uint16_t b = static_cast<uint16_t>(q * 4);
    const uint16_t quad[6] = {
        b, uint16_t(b + 1), uint16_t(b + 2), uint16_t(b + 2), uint16_t(b + 1), uint16_t(b + 3)};
    std::memcpy(&indices[q * 6], quad, sizeof quad);
  }
  glGenBuffers(1, &ibo_);
  // Bound while vao_ is bound, so the vertex array remembers it and the indexed draws find it
  // without a bind of their own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);

  // A sampler object overrides the wrap and filter settings of the texture bound to its unit.
  // Sprites use this one so that a sheet's edge does not blend with its opposite side;
  // LeaveSpriteState takes it off again.
  glGenSamplers(1, &clampSampler_);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(clampSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

  // Fixed states: alpha blending by source alpha (the alpha test lives in the fragment shader), depth test
  // passing nearer-or-equal, clockwise front faces with counter-clockwise ones culled for meshes.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_CULL_FACE);

  const char* batch = std::getenv("TEMBROW_SPRITE_BATCH");
  // Only the exact value "0" turns batching off; an unset variable or any other text leaves it on.
  batching_ = !(batch && std::strcmp(batch, "0") == 0);
  pending_.reserve(kMaxQuads);
  current_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_[current_]);
  SetViewport(0, 0, width_, height_, 0.0f, 1.0f);
  // The comma expression stores the message and then yields false, so a GL error anywhere in the
  // set-up makes the whole call fail.
  return glGetError() == GL_NO_ERROR || (error = "OpenGL set-up failed", false);
}

bool GlRenderDevice::BuildProgram(std::string& error) {
  program_ = BuildSpriteProgram(error);
  if (!program_) return false;
  // glUniform1i writes to the program in use, so this has to come before the sampler is pointed at
  // texture unit 0. That setting stays with the program and is made only once.
  glUseProgram(program_);
  matrixLocation_ = glGetUniformLocation(program_, "u_matrix");
  glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
  return true;
}

// Makes both frame buffers alike, each with its own colour texture and depth-stencil buffer, so
// that current_ can switch between them freely.
bool GlRenderDevice::BuildTargets(std::string& error) {
  glGenFramebuffers(2, fbo_);
  glGenTextures(2, colour_);
  glGenRenderbuffers(2, depth_);
  for (int i = 0; i < 2; ++i) {
    glBindTexture(GL_TEXTURE_2D, colour_[i]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The colour texture has a single level. The default minifying filter expects a mip chain and
    // would leave the texture incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_[i]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_[i], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_[i]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error = "the frame buffer is incomplete";
      return false;
    }
    // Starts both buffers black, so a copy or overlay made before the first frame shows black
    // instead of undefined memory.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void GlRenderDevice::SetDrawableSize(int width, int height) {
  drawableWidth_ = width;
  drawableHeight_ = height;
}

PixelRect GlRenderDevice::Picture() const {
  return FitPicture(width_, height_, drawableWidth_, drawableHeight_, integerScaling_);
}

// Leaves the window bound as draw target and the given buffer as read source, so callers bind the
// frame buffer they need afterwards.
void GlRenderDevice::BlitToWindow(GLuint framebuffer) {
  const PixelRect picture = Picture();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Bars exist only when the picture does not fill the drawable; otherwise the copy overwrites
  // every pixel and a clear would be wasted. The scissor and colour mask are reset because both
  // limit glClear.
  if (picture.w != drawableWidth_ || picture.h != drawableHeight_) {
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // GL counts rows from the bottom. A picture of the frame's own size is copied texel for texel.
  const bool sameSize = picture.w == width_ && picture.h == height_;
  const GLenum filter = integerScaling_ || sameSize ? GL_NEAREST : GL_LINEAR;
  // With a drawable 720 high and a picture at y = 0 with height 600, the GL rows run from 720 -
  // 600 = 120 to 720, which leaves the bar at the bottom.
  glBlitFramebuffer(0, 0, width_, height_, picture.x, drawableHeight_ - (picture.y + picture.h),
                    picture.x + picture.w, drawableHeight_ - picture.y, GL_COLOR_BUFFER_BIT, filter);
}

bool GlRenderDevice::ReadWindow(int& width, int& height, std::vector<uint8_t>& rgba) {
  FlushSprites();
  width = drawableWidth_;
  height = drawableHeight_;
  std::vector<uint8_t> rows(size_t(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // Binds the frame buffer back for reading and drawing, so the next draw goes to the frame in
  // progress.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_[current_]);
  rgba.resize(rows.size());
  const size_t stride = size_t(width) * 4;
  // GL delivers the bottom row first: with three rows, output row 0 comes from row 2.
  for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * stride], &rows[(height - 1 - y) * stride], stride);
  return glGetError() == GL_NO_ERROR;
}

// The uploader goes first, since it may still be filling textures. program_ doubles as the mark
// that the GL objects exist, so a second call, or one before the program was built, deletes
// nothing.
void GlRenderDevice::Shutdown() {
  uploader_.reset();  // what it holds is uploaded, its thread gone with its context
  if (!program_) return;
  glDeleteProgram(program_);
  program_ = 0;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteSamplers(1, &clampSampler_);
  glDeleteFramebuffers(2, fbo_);
  glDeleteTextures(2, colour_);
  glDeleteRenderbuffers(2, depth_);
}

bool GlRenderDevice::SizeFits(int width, int height) const {
  GLint maxSize = maxTextureSize_;
  // Before Initialise has stored the limit, it is asked of GL directly.
  if (maxSize <= 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  return width > 0 && height > 0 && width <= maxSize && height <= maxSize;
}

// Uploads at once on the calling thread and returns 0 for missing texels, a size outside
// 1..maximum or a GL error. The mip chain is left to PrepareMipmaps.
TextureHandle GlRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba) {
  if (!rgba || !SizeFits(width, height)) return 0;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  TextureUploader::Upload(texture, width, height, rgba);
  // The upload may have changed the binding of unit 0. With 0 recorded, DrawPending binds the next
  // textured batch anew instead of relying on the old binding.
  boundTexture_ = 0;
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &texture);
    return 0;
  }
  return texture;
}

void GlRenderDevice::SetUploadContext(std::function<bool()> bind, std::function<void()> unbind) {
  // The new uploader knows nothing of textures reserved with the old one, so those are completed
  // before it is replaced.
  if (uploader_) uploader_->SettleAll();
  uploader_ = std::make_unique<TextureUploader>(std::move(bind), std::move(unbind));
}

// Hands out a texture name at once and leaves the texels to FillTexture. Code here that binds such
// a texture has to call Settle first.
TextureHandle GlRenderDevice::ReserveTexture(int width, int height) {
  if (!uploader_ || !SizeFits(width, height)) return 0;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (!texture) return 0;
  uploader_->Reserve(texture, width, height);
  return texture;
}

void GlRenderDevice::FillTexture(TextureHandle texture, Texels rgba) {
  if (uploader_) uploader_->Fill(texture, std::move(rgba));
}

void GlRenderDevice::Settle(TextureHandle texture) {
  // When the uploader returns true, unit 0 is bound back to boundTexture_, so that the record and
  // the real binding agree again.
  if (uploader_ && texture && uploader_->Settle(texture)) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
  }
}

void GlRenderDevice::ReleaseTexture(TextureHandle texture) {
  if (!texture) return;
  Settle(texture);  // a texture still being filled goes once it is
  for (const Quad& q : pending_) {
    if (q.texture == texture) {
      FlushSprites();  // a pending sprite still samples it
      // The flush emptied pending_, so the loop's iterator is no longer valid and the loop has to
      // end here.
      break;
    }
  }
  GLuint name = texture;
  glDeleteTextures(1, &name);  // also unbinds it
  // GL may give the same name to a later texture. Left in the set, it would count as having its
  // mip chain and never get one.
  mipmapped_.erase(texture);
  // GL puts 0 in place of a deleted bound texture; the record follows, so a new texture with the
  // same name is bound properly.
  if (boundTexture_ == texture) boundTexture_ = 0;
}

// A rectangle that is empty or reaches outside the frame, or a depth range outside 0..1 or
// reversed, is refused and the old viewport stays.
bool GlRenderDevice::SetViewport(int x, int y, int width, int height, float minDepth, float maxDepth) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > width_ || y + height > height_ ||
      minDepth < 0.0f || maxDepth > 1.0f || minDepth > maxDepth) {
    return false;
  }
  // Queued sprites are placed in pixels of the old viewport, so they are drawn before its size
  // changes. Leaving the sprite states also makes the next sprite draw load a matrix for the new
  // size.
  FlushSprites();
  viewportX_ = x;
  viewportY_ = y;
  viewportW_ = width;
  viewportH_ = height;
  // In a frame 600 high, y = 100 with height 200 becomes GL row 600 - 300 = 300.
  glViewport(x, height_ - (y + height), width, height);  // GL counts rows from the bottom
  glDepthRange(minDepth, maxDepth);
  return true;
}

void GlRenderDevice::Clear(Argb colour, float depth) {
  // Sprites queued before the clear would otherwise be drawn after it and survive.
  FlushSprites();
  // glClear obeys the write masks, so a depth mask left off would keep the old depth values.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
               (colour >> 24) / 255.0f);
  glClearDepth(depth);
  // The stencil bits are cleared with the depth (nothing reads them): llvmpipe clears a depth buffer
  // with stencil whole with plain stores, but depth alone by reading and masking every pixel.
  glClearStencil(0);
  glStencilMask(0xFF);
  // The clear covers the viewport only, as the game's device does.
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewportX_, height_ - (viewportY_ + viewportH_), viewportW_, viewportH_);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

bool GlRenderDevice::BeginScene() {
  // Scenes do not nest: a second call before EndScene is refused and changes nothing.
  if (inScene_) return false;
  inScene_ = true;
  return true;
}

void GlRenderDevice::EndScene() {
  FlushSprites();
  inScene_ = false;
}

// Finishes the frame, shows it if the window is visible, and switches buffers either way, so
// ReadBack also works for a hidden window. The buffer switched to keeps its old picture until it
// is cleared or drawn over.
bool GlRenderDevice::Present() {
  FlushSprites();
  if (showsWindow_) {
    BlitToWindow(fbo_[current_]);
    if (swap_) swap_();
  }
  presentedAny_ = true;
  current_ ^= 1;  // the presented buffer stays intact for ReadBack while the next frame is drawn
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_[current_]);
  // The finished frame's count moves to drawCallsLastFrame_, and counting starts again for the
  // next one.
  drawCallsLastFrame_ = drawCalls_;
  drawCalls_ = 0;
  return glGetError() == GL_NO_ERROR;
}

bool GlRenderDevice::ReadBack(int& width, int& height, std::vector<uint8_t>& rgba) {
  // Until something has been presented there is no finished frame to read.
  if (!presentedAny_) return false;
  FlushSprites();
  width = width_;
  height = height_;
  std::vector<uint8_t> rows(size_t(width_) * height_ * 4);
  // current_ ^ 1 is the buffer last presented: with current_ at 1, buffer 0 is read. The frame
  // being drawn is not touched.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_[current_ ^ 1]);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_[current_]);
  rgba.resize(rows.size());
  const size_t stride = size_t(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::memcpy(&rgba[y * stride], &rows[(height_ - 1 - y) * stride], stride);  // top row first
  }
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the back buffer has no alpha channel
  return glGetError() == GL_NO_ERROR;
}

// No flush is needed here: queued sprites use PixelProjection, and billboards are drawn at once
// with the matrices of that moment.
void GlRenderDevice::SetTransform(TransformKind kind, const Mat4& matrix) {
  (kind == TransformKind::View ? view_ : projection_) = matrix;
}

void GlRenderDevice::SetBatching(bool on) {
  // What was queued under the old setting is drawn now, so the new one applies from the next
  // sprite on.
  FlushSprites();
  batching_ = on;
}

// With a 640 x 480 viewport, x = 320 gives 2 / 640 * 320 - 1 = 0, the middle, and y = 480 gives -2
// + 1 = -1, the bottom edge. Elements 12 and 13 hold the translation, as row vectors need. The
// viewport must not be empty, which DrawSprite checks.
Mat4 GlRenderDevice::PixelProjection() const {
  // Pixels of the viewport (x right, y down) to clip space.
  Mat4 m = Mat4::Identity();
  m.m[0] = 2.0f / viewportW_;
  m.m[5] = -2.0f / viewportH_;
  m.m[12] = -1.0f;
  m.m[13] = 1.0f;
  return m;
}

// Overwrites the matrix the sprites use, so the sprite states have to be left first;
// EnterSpriteState then loads the pixel projection again. No transpose is asked for, because a
// row-vector matrix stored by rows has the same layout as GL's column-vector matrix stored by
// columns.
void GlRenderDevice::UseProgram(const Mat4& m) {
  glUseProgram(program_);
  glUniformMatrix4fv(matrixLocation_, 1, GL_FALSE, m.m);
}

void GlRenderDevice::PrepareMipmaps(TextureHandle texture) {
  // The chain is worked out from level 0, so the texels have to be there before it is built.
  Settle(texture);
  if (!texture || mipmapped_.count(texture)) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);  // first: the chain is built up to it
  if (driverMipmaps_ || !BuildMipChain()) glGenerateMipmap(GL_TEXTURE_2D);
  // Puts back the sprite drawer's texture, since this can run between sprites while their states
  // are set.
  glBindTexture(GL_TEXTURE_2D, boundTexture_);
  mipmapped_.insert(texture);
}

// Works on the texture bound to unit 0. The size check comes before any level is written, so after
// false the caller can still let the driver build the whole chain.
bool GlRenderDevice::BuildMipChain() {
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  if (!PowerOfTwo(w) || !PowerOfTwo(h)) return false;
  std::vector<uint8_t> level(size_t(w) * h * 4), next;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // An 8 x 2 texture gets levels 4 x 1, 2 x 1 and 1 x 1: a side that has reached 1 stays there
  // while the other goes on halving. A 1 x 1 texture needs no further level.
  for (int n = 1; w > 1 || h > 1; ++n) {
    HalveLevel(level.data(), w, h, next);
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
    glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
    // The level just made becomes the source of the next, and the old buffer is reused for output.
    level.swap(next);
  }
  return true;
}

bool GlRenderDevice::ReadTextureLevel(TextureHandle texture, int level, int& width, int& height,
                                      std::vector<uint8_t>& rgba) {
  if (!texture) return false;
  Settle(texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint w = 0, h = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
  // GL reports size 0 for a level the texture does not have; rgba is then left alone, and width
  // and height come back as 0.
  if (w > 0 && h > 0) {
    rgba.resize(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  }
  glBindTexture(GL_TEXTURE_2D, boundTexture_);
  width = w;
  height = h;
  return w > 0 && h > 0 && glGetError() == GL_NO_ERROR;
}

// Works out the sprite's four corners in viewport pixels and queues them. It issues a draw itself
// only when batching is off or the queue is full.
void GlRenderDevice::DrawSprite(const SpriteDraw& s) {
  if (viewportW_ <= 0 || viewportH_ <= 0) return;
  // At opacity 0 every fragment fails the alpha test: nothing to draw (a faded-in scene's overlay).
  if ((s.colour >> 24) == 0) return;
  // Drawn axis-aligned at one screen pixel or more per texel, a sprite never samples a mip level.
  const float* t = s.transform.m;
  // Elements 0 and 5 are the scale, 1 and 4 the rotation or skew. A scale of 0.5 samples smaller
  // levels and needs the chain; 2 does not.
  if (!(t[1] == 0.0f && t[4] == 0.0f && std::fabs(t[0]) >= 1.0f && std::fabs(t[5]) >= 1.0f)) {
    PrepareMipmaps(s.texture);
  }
  // Corners relative to the pivot; a rectangle whose bottom lies above its top spans upwards.
  const float x0 = -s.centreX, x1 = float(s.srcRight - s.srcLeft) - s.centreX;
  const float y0 = -s.centreY, y1 = float(s.srcBottom - s.srcTop) - s.centreY;
  float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  // Without a texture size the coordinates stay 0, which avoids dividing by zero. Otherwise texels
  // 32 to 64 of a sheet 256 wide become 0.125 to 0.25.
  if (s.textureWidth > 0 && s.textureHeight > 0) {
    u0 = float(s.srcLeft) / s.textureWidth;
    u1 = float(s.srcRight) / s.textureWidth;
    v0 = float(s.srcTop) / s.textureHeight;
    v1 = float(s.srcBottom) / s.textureHeight;
  }
  const float* m = s.transform.m;
  Quad q;
  q.texture = s.texture;
  const uint32_t colour = PackColour(s.colour), unit = s.texture ? 0u : kNoTexture;
  const float corners[4][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x0, y1, u0, v1}, {x1, y1, u1, v1}};
  // Starts inside out, so the first corner sets all four bounds. The box is then widened to whole
  // pixels: 10.3 to 20.2 becomes 10 to 21.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int i = 0; i < 4; ++i) {
    Vertex& v = q.v[i];
    v.x = corners[i][0] * m[0] + corners[i][1] * m[4] + m[12];
    v.y = corners[i][0] * m[1] + corners[i][1] * m[5] + m[13];
    v.z = 0.0f;
    v.u = corners[i][2];
    v.v = corners[i][3];
    v.colour = colour;
    v.unit = unit;
    minX = std::min(minX, v.x);
    maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y);
    maxY = std::max(maxY, v.y);
  }
  // The pixels a quad can touch: those whose centres lie inside it are within these bounds.
  q.box = SpriteBatcher::Box{int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)),
                             int(std::ceil(maxY))};
  pending_.push_back(q);
  // The index buffer describes kMaxQuads quads, so the queue must not grow past that. DrawPending
  // keeps the sprite states set, which spares consecutive batches the set-up.
  if (!batching_ || int(pending_.size()) >= kMaxQuads) DrawPending();
}

// Does nothing when the states are already set, so the matrix is loaded only on entry. A viewport
// change therefore has to leave the sprite states first.
void GlRenderDevice::EnterSpriteState() {
  if (spriteState_) return;
  glUseProgram(program_);
  glUniformMatrix4fv(matrixLocation_, 1, GL_FALSE, PixelProjection().m);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, clampSampler_);
  // DrawBillboard binds textures without recording them, so both the record and the binding start
  // from 0 here.
  boundTexture_ = 0;
  glBindTexture(GL_TEXTURE_2D, 0);
  spriteState_ = true;
}

void GlRenderDevice::LeaveSpriteState() {
  if (!spriteState_) return;
  // The sprite drawer leaves the fixed states as it found them.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindSampler(0, 0);
  spriteState_ = false;
}

// The buffer is filled from front to back and renewed when the next vertices do not fit. It holds
// four batches of 4096 quads, so a fifth full one starts again at offset 0. A single call must not
// exceed the whole buffer; DrawPending passes at most a quarter of it.
GLint GlRenderDevice::Stream(const Vertex* vertices, size_t count) {
  const size_t bytes = count * sizeof(Vertex);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (ringOffset_ + bytes > kRingBytes) {
    glBufferData(GL_ARRAY_BUFFER, kRingBytes, nullptr, GL_STREAM_DRAW);  // fresh storage, no waiting
    ringOffset_ = 0;
  }
  // The range was never used since the storage was renewed, so no draw can still be reading it.
  void* target = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(ringOffset_), GLsizeiptr(bytes),
                                  GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
  if (target) {
    std::memcpy(target, vertices, bytes);
    glUnmapBuffer(GL_ARRAY_BUFFER);
  }
  // Only whole vertices are added, so the division is exact: after 10 quads the offset is 1120
  // bytes and the next base is 1120 / 28 = 40.
  const GLint base = GLint(ringOffset_ / sizeof(Vertex));
  ringOffset_ += bytes;
  return base;
}

void GlRenderDevice::FlushSprites() {
  DrawPending();
  // Needed even when nothing is pending, because an earlier full batch may have been drawn and
  // left the sprite states set.
  LeaveSpriteState();
}

void GlRenderDevice::DrawPending() {
  if (pending_.empty()) return;
  batcher_.Clear();
  // Added in queue order, so the item numbers in the batches index pending_.
  for (const Quad& q : pending_) batcher_.Add(q.texture, q.box);
  upload_.clear();
  for (const SpriteBatcher::Batch& b : batcher_.Batches()) {
    // Done before EnterSpriteState and the draw loop, so each texture holds its texels by the time
    // it is bound.
    Settle(b.texture);
    // Vertices are copied in batch order, not queue order, which makes each batch one unbroken run
    // that a single draw can cover.
    for (int item : b.items) upload_.insert(upload_.end(), pending_[item].v, pending_[item].v + 4);
  }
  EnterSpriteState();
  const GLint base = Stream(upload_.data(), upload_.size());
  GLint first = 0;
  for (const SpriteBatcher::Batch& b : batcher_.Batches()) {
    if (b.texture != boundTexture_) {
      glBindTexture(GL_TEXTURE_2D, b.texture);
      boundTexture_ = b.texture;
    }
    const GLsizei quads = GLsizei(b.items.size());
    // The indices always start at quad 0, and the base vertex moves them to the batch. With base
    // 40 and batches of 3 and 2 quads, the second draws 12 indices from vertex 40 + 3 * 4 = 52.
    glDrawElementsBaseVertex(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr, base + first * 4);
    first += quads;
    ++drawCalls_;
  }
  pending_.clear();
}

// Draws a 1 x 1 quad centred on the origin, placed by the world matrix, then view and projection.
// It is drawn at once, so sprites queued earlier are flushed first to keep the order.
void GlRenderDevice::DrawBillboard(const BillboardDraw& b) {
  FlushSprites();
  glBindVertexArray(vao_);
  UseProgram(Multiply(Multiply(b.world, view_), projection_));
  const uint32_t colour = PackColour(b.colour);
  const uint32_t unit = b.texture ? 0u : kNoTexture;
  const float corners[4][4] = {
      {-0.5f, 0.5f, 0, 0}, {0.5f, 0.5f, 1, 0}, {-0.5f, -0.5f, 0, 1}, {0.5f, -0.5f, 1, 1}};
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i] = Vertex{corners[i][0],
                     corners[i][1],
                     0.0f,
                     b.uOffset + corners[i][2] * b.uScale,
                     b.vOffset + corners[i][3] * b.vScale,
                     colour,
                     unit};
  }
  // Comes before the bind below, because it ends by binding boundTexture_ again.
  PrepareMipmaps(b.texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, b.texture);
  // Without a sampler object the texture's own wrap and filter settings apply, which matters when
  // the offset and scale take the coordinates outside 0..1.
  glBindSampler(0, 0);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  // The quad is tested against the depth buffer but leaves no depth of its own, so its see-through
  // parts do not hide what is drawn later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  const GLint base = Stream(quad, 4);
  glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr, base);
  ++drawCalls_;
  glDepthMask(GL_TRUE);
}

void GlRenderDevice::PresentOverlay(const std::vector<SpriteDraw>& sprites) {
  // Sprites queued for the frame in progress have to reach its own buffer before the window
  // becomes the target.
  FlushSprites();
  const int savedCalls = drawCalls_;
  const int vx = viewportX_, vy = viewportY_, vw = viewportW_, vh = viewportH_;
  GLfloat depthRange[2] = {0, 1};
  glGetFloatv(GL_DEPTH_RANGE, depthRange);

  // Shows the last presented frame or, before the first Present, the buffer being drawn.
  BlitToWindow(presentedAny_ ? fbo_[current_ ^ 1] : fbo_[current_]);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  viewportX_ = viewportY_ = 0;
  // The members keep the frame's size while glViewport below gets the picture's, and GL does the
  // scaling. With a frame 640 wide and a picture 960 wide, a sprite at x = 320 lands 480 pixels
  // into the picture.
  viewportW_ = width_;
  viewportH_ = height_;
  // The sprites' pixel coordinates are the frame's: the viewport is the picture.
  const PixelRect picture = Picture();
  glViewport(picture.x, drawableHeight_ - (picture.y + picture.h), picture.w, picture.h);
  for (const SpriteDraw& s : sprites) DrawSprite(s);
  // Draws the overlay's sprites while the window is still the target, and before the swap shows
  // it.
  FlushSprites();
  if (swap_) swap_();

  glBindFramebuffer(GL_FRAMEBUFFER, fbo_[current_]);
  drawCalls_ = savedCalls;
  // Restores the members, the GL viewport and the depth range together; the frame buffer is
  // already bound again.
  SetViewport(vx, vy, vw, vh, depthRange[0], depthRange[1]);
}

}  // namespace platform::sdl
