// The renderer: the game window and the render device, the per-frame begin/end/viewport/present steps and
// the frame-rate meter. Every drawing class reaches the device through this singleton.
#pragma once

#include <string>

#include "app/Singleton.h"
#include "gfx/FPSCounter.h"
#include "platform/Platform.h"

class CRender : public Singleton<CRender> {
 public:
  CRender() = default;

  // Takes the single-instance lock, creates the window and binds the device. 0 on success.
  int Initialise(const std::string& className, const std::string& title, int width, int height, bool fullScreen);

  // Clears to opaque black and depth 1.0 and begins the scene, once until EndFrame.
  void BeginFrame();
  void EndFrame();
  // Depth range minDepth..maxDepth; a failure shows its message and returns non-zero.
  int SetViewport(int x, int y, int width, int height, float minDepth = 0.0f, float maxDepth = 1.0f);
  void Present();

  platform::IRenderDevice* Device() const;
  int BackBufferWidth() const { return width_; }
  int BackBufferHeight() const { return height_; }
  bool InScene() const { return inScene_; }
  CFPSCounter& FrameRateMeter() { return fps_; }

 private:
  CFPSCounter fps_;
  bool fullScreen_ = false;
  int width_ = 1024;
  int height_ = 768;
  bool inScene_ = false;
};
