// A desktop back end on SDL's offscreen driver with the renderer singleton bound to it, for tests that draw
// and probe the frame read back from the device.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Services.h"
#include "gfx/Render.h"
#include "gfx/TextureCache.h"
#include "platform/sdl/SdlPlatform.h"

namespace render_test {

struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  uint32_t At(int x, int y) const {  // 0xRRGGBB
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  bool Near(int x, int y, uint32_t rgb, int tolerance = 8) const {
    const uint32_t c = At(x, y);
    for (int shift = 0; shift <= 16; shift += 8) {
      const int a = (c >> shift) & 0xFF, b = (rgb >> shift) & 0xFF;
      if (std::abs(a - b) > tolerance) return false;
    }
    return true;
  }
  bool Save(const std::string& path) const;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame through the renderer: viewport, begin (clear to black), draw, end, present, read back.
  Frame Draw(const std::function<void()>& draw);
  // A texture of w x h filled by `pixel(x, y)` (0xAARRGGBB).
  TextureRecord MakeTexture(int w, int h, const std::function<uint32_t(int, int)>& pixel);
  platform::sdl::GlRenderDevice& Device() { return platform_->Render(); }
  // Writes a PNG of w x h from `pixel` into the test's temporary directory; returns its path.
  std::string WritePng(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& pixel);
  // Where screenshots of failing or interesting frames go (TEMBROW_RENDER_OUT, else the temporary dir).
  std::string OutPath(const std::string& name) const;

  std::unique_ptr<platform::sdl::SdlPlatform> platform_;
  std::string dir_;
};

}  // namespace render_test
