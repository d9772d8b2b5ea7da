#include "app/Application.h"

#include <malloc.h>

#include "app/Random.h"
#include "app/Services.h"
#include "app/TaskManager.h"
#include "game/GameManager.h"
#include "game/InputDevices.h"
#include "game/InputState.h"
#include "gfx/CameraManager.h"
#include "gfx/Render.h"
#include "gfx/SkinMeshCache.h"
#include "gfx/StaticMeshCache.h"
#include "gfx/TextureCache.h"
#include "save/FileStore.h"

namespace app {
namespace {
bool exitDialogOpen = false;
bool quitPosted = false;
int64_t framesRun = 0;
constexpr const char* kTitle = "Tembrow Ver1.2";
}  // namespace

bool InitApplication(const platform::Backends& backends, const SceneConstructor* sceneTable) {
  // Blocks of 1 MiB and more (decoded pictures, texture storage) go straight back to the system when freed.
  // Left to itself the allocator raises that threshold to the largest block freed so far (up to 32 MiB),
  // and the pictures of one scene after another then fragment the heap: a long desktop session held some
  // 150 MiB more that way. Smaller blocks stay in the heap, where reusing them costs no page faults.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  services::Install(backends);
  filestore::RemoveStaleTemporaries("DATA/SAVE");
  exitDialogOpen = false;
  quitPosted = false;
  framesRun = 0;

  CRender* render = CRender::Create();
  if (render->Initialise(kTitle, kTitle, 1024, 768, false) != 0) return false;

  CTaskManager::Create();
  CInputDevices* devices = CInputDevices::Create();
  if (!devices->InitDirectInput(backends.input)) return false;
  if (!devices->CreateKeyboard()) return false;
  if (!devices->CreateMouse()) return false;
  if (!devices->EnumerateControllers()) return false;

  CInputState::Create();
  CCameraManager::Create();
  CTextureCache::Create();
  CStaticMeshCache::Create();
  CSkinMeshCache::Create();
  CGameManager::SetSceneTable(sceneTable);
  CGameManager* gm = CGameManager::Create();

  gm->RequestScene(1, 0);
  Random();  // the first draw is discarded
  return true;
}

void RunFrame() {
  CRender* render = CRender::Instance();
  CTaskManager* tasks = CTaskManager::Instance();
  const int width = render->BackBufferWidth();
  const int height = render->BackBufferHeight();

  if (tasks->viewCount > 4) tasks->viewCount = 4;
  if (tasks->viewCount == 0) tasks->viewCount = 1;

  CGameManager::Instance()->UpdateFrame();

  if (CCameraManager* cameras = CCameraManager::Instance()) {
    if (CCamera* camera = cameras->Camera(0)) camera->aspect = 1.3333334f;
  }

  render->SetViewport(0, 0, width, height, 0.0f, 1.0f);
  CInputDevices::Instance()->PollInput();
  tasks->RunActions();
  render->BeginFrame();
  tasks->RunDraws();
  render->EndFrame();
  tasks->frameRate = render->FrameRateMeter().Sample();
  render->Present();
  ++framesRun;
}

void ShutdownApplication() {
  CGameManager::Destroy();
  CStaticMeshCache::Destroy();
  CTextureCache::Destroy();
  CSkinMeshCache::Destroy();
  CCameraManager::Destroy();
  CTaskManager::Destroy();
  CInputState::Destroy();
  CInputDevices::Destroy();
  CRender::Destroy();
}

platform::DialogResult ConfirmExit() {
  return services::Message("ゲームを終了します、よろしいですか", "Tembrow",
                           platform::DialogButtons::ExitConfirm);
}

bool ExitDialogOpen() { return exitDialogOpen; }

bool WindowProc(const platform::WindowEvent& event) {
  switch (event.type) {
    case platform::EventType::KeyDown:
      if (event.scancode != platform::key::Escape && event.scancode != platform::key::Delete) return false;
      [[fallthrough]];
    case platform::EventType::Close: {
      if (exitDialogOpen) return false;
      exitDialogOpen = true;
      switch (ConfirmExit()) {
        case platform::DialogResult::Yes:
          PostQuit();  // exitDialogOpen stays set: no second dialog while quitting
          return true;
        case platform::DialogResult::No:
          exitDialogOpen = false;
          if (CGameManager* gm = CGameManager::Instance()) {
            gm->SetFadeLevel(255);
            gm->RequestScene(1, 0);
          }
          return false;
        default:
          exitDialogOpen = false;
          return false;
      }
    }
    case platform::EventType::End:
      // As the confirmation's "終了": the loop ends after this iteration, and no dialog opens any more.
      exitDialogOpen = true;
      PostQuit();
      return true;
    case platform::EventType::Wheel:
      if (CGameManager* gm = CGameManager::Instance()) {
        if (event.wheelDelta > 0) gm->SetWheel(1);
        if (event.wheelDelta < 0) gm->SetWheel(-1);
      }
      return false;
    default:
      return false;
  }
}

void PostQuit() { quitPosted = true; }
int64_t FramesRun() { return framesRun; }

int64_t MainLoop(const LoopHooks& hooks) {
  platform::IWindowSystem* window = services::Get().window;
  const float interval = 1000.0f / 60.0f;
  uint32_t last = window->Milliseconds();
  int64_t frames = 0;
  if (hooks.beforeFrame) hooks.beforeFrame(1);
  // A quit posted during an iteration ends the loop after that iteration, as the quit message would.
  while (!quitPosted) {
    if (window->Suspended()) {
      // Set aside (an unfocused or minimised desktop window): no frame runs and the clock stands still, but
      // events are still taken, so a close request still asks and focus brings the game back.
      platform::WindowEvent event;
      if (window->TakeEvent(event))
        WindowProc(event);
      else
        window->WaitForEvent(100);
      continue;
    }
    if (!hooks.fast) window->Sleep(1);
    const uint32_t now = window->Milliseconds();
    platform::WindowEvent event;
    if (window->TakeEvent(event)) WindowProc(event);
    if (hooks.fast || static_cast<float>(now - last) >= interval) {
      last = now;
      RunFrame();
      ++frames;
      if (hooks.afterFrame) hooks.afterFrame(frames);
      if (quitPosted) break;
      if (hooks.maxFrames > 0 && frames >= hooks.maxFrames) break;
      if (hooks.beforeFrame) hooks.beforeFrame(frames + 1);
    }
  }
  services::Trace("quit");
  return frames;
}

}  // namespace app
