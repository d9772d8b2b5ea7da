/*
 * Opens the game window and brackets each frame on the render device, which is fetched from the
 * services at each use and not stored. inScene_ pairs BeginFrame with EndFrame: a repeated call of
 * either does nothing.
 */
#include "gfx/Render.h"

#include "app/Services.h"

int CRender::Initialise(const std::string& className, const std::string& title, int width, int height,
                        bool fullScreen) {
  fullScreen_ = fullScreen;
  width_ = width;
  height_ = height;
  const platform::Backends& b = services::Get();
  if (!b.window) return 1;
  // Taken before the window is created, so a second instance returns 2 without opening one.
  if (!b.window->AcquireInstanceLock(className)) {
    services::Message("このｹﾞｰﾑは起動中です", "");
    return 2;
  }
  if (!b.window->CreateGameWindow(title, width, height)) return 3;
  if (!b.render) return 4;
  inScene_ = false;
  return 0;
}

platform::IRenderDevice* CRender::Device() const { return services::Get().render; }

void CRender::BeginFrame() {
  if (inScene_) return;
  if (platform::IRenderDevice* device = Device()) {
    device->Clear(0xFF000000u, 1.0f);
    device->BeginScene();
  }
  // Set without a device as well, so the pairing holds either way.
  inScene_ = true;
}

void CRender::EndFrame() {
  if (!inScene_) return;
  if (platform::IRenderDevice* device = Device()) device->EndScene();
  inScene_ = false;
}

int CRender::SetViewport(int x, int y, int width, int height, float minDepth, float maxDepth) {
  platform::IRenderDevice* device = Device();
  if (!device || !device->SetViewport(x, y, width, height, minDepth, maxDepth)) {
    services::Message("ビューポート切り替え失敗", "Error");
    return 1;
  }
  return 0;
}

void CRender::Present() {
  if (platform::IRenderDevice* device = Device()) device->Present();
}
