/*
 * Each test gets its own back end, renderer and texture cache, set up in SetUp and taken down in
 * TearDown. MakeTexture and WritePng turn a pixel function into a texture or a file, and Draw
 * sends one frame through the renderer and returns what the device reads back. Draw and
 * MakeTexture go through platform_, so they need a SetUp that succeeded.
 */
#include "RenderFixture.h"

#include <stb_image_write.h>

#include <filesystem>

namespace render_test {

bool Frame::Save(const std::string& path) const {
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

void RenderTest::SetUp() {
  // The last argument 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  platform_ = platform::sdl::SdlPlatform::Create(true, error);
  ASSERT_TRUE(platform_) << error;
  services::Install(platform_->GetBackends());
  CRender* render = CRender::Create();
  ASSERT_EQ(render->Initialise("Tembrow render test", "Tembrow render test", 1024, 768, false), 0);
  CTextureCache::Create();
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  dir_ = (std::filesystem::temp_directory_path() /
          (std::string("tembrow_render_") + info->test_suite_name() + "_" + info->name()))
             .string();
  std::filesystem::create_directories(dir_);
}

void RenderTest::TearDown() {
  // The cache and renderer go while the back end still exists, and the services are emptied before
  // platform_ is destroyed.
  CTextureCache::Destroy();
  CRender::Destroy();
  services::Install(platform::Backends{});
  platform_.reset();
  std::error_code ec;
  // A failed test keeps its directory for inspection; dir_ is still empty if SetUp stopped early.
  if (!dir_.empty() && !HasFailure()) std::filesystem::remove_all(dir_, ec);
}

Frame RenderTest::Draw(const std::function<void()>& draw) {
  CRender* render = CRender::Instance();
  render->SetViewport(0, 0, 1024, 768);
  render->BeginFrame();
  draw();
  render->EndFrame();
  render->Present();
  Frame f;
  EXPECT_TRUE(Device().ReadBack(f.width, f.height, f.rgba));
  return f;
}

TextureRecord RenderTest::MakeTexture(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = pixel(x, y);
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      // Reorders 0xAARRGGBB into R, G, B, A bytes: 0xFF0000FF, opaque blue, becomes 00 00 FF FF.
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
      p[3] = c >> 24;
    }
  }
  TextureRecord r;
  r.texture = Device().CreateTexture(w, h, rgba.data());
  r.width = float(w);
  r.height = float(h);
  return r;
}

std::string RenderTest::WritePng(const std::string& name, int w, int h,
                                 const std::function<uint32_t(int, int)>& pixel) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = pixel(x, y);
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = (c >> 16) & 0xFF;
      p[1] = (c >> 8) & 0xFF;
      p[2] = c & 0xFF;
      p[3] = c >> 24;
    }
  }
  const std::string path = dir_ + "/" + name;
  stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
  return path;
}

std::string RenderTest::OutPath(const std::string& name) const {
  const char* out = std::getenv("TEMBROW_RENDER_OUT");
  // An empty variable counts as unset.
  return (out && *out ? std::string(out) : dir_) + "/" + name;
}

}  // namespace render_test
