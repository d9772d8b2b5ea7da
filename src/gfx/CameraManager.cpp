/*
 * Owns the camera set and serves one camera per Action, with next_ carrying the turn over to the
 * following call. SetCount alone changes nothing that is built: the array and built_ follow at
 * Rebuild, so bounds are tested against built_.
 */
#include "gfx/CameraManager.h"

#include "app/TaskManager.h"
#include "gfx/Render.h"

CCameraManager::CCameraManager() : CAction(1) { Rebuild(); }

void CCameraManager::Action() {
  if (built_ == 0) return;
  if (next_ >= built_) next_ = 0;
  cameras_[next_].Update();
  cameras_[next_].Apply();
  // With 3 cameras built the turns go 0, 1, 2, 0.
  ++next_;
  if (next_ > built_ - 1) next_ = 0;
}

CCamera* CCameraManager::Camera(int i) { return (i >= 0 && i < built_) ? &cameras_[i] : nullptr; }

// Pointers that Camera handed out are dead after this.
void CCameraManager::Rebuild() {
  cameras_.reset(count_ > 0 ? new CCamera[count_] : nullptr);
  built_ = count_;
  next_ = 0;
}

void CCameraManager::SetUpLight0() {
  CRender* render = CRender::Instance();
  platform::IRenderDevice* device = render ? render->Device() : nullptr;
  if (!device) return;
  platform::DirectionalLight light;
  light.enabled = true;
  device->SetLight(light);
}

void CCameraManager::SetUpSceneView() {
  CTaskManager* tasks = CTaskManager::Instance();
  if (tasks) tasks->viewCount = 1;
  SetUpLight0();
  if (CCameraManager* cameras = Instance()) {
    cameras->SetCount(tasks ? tasks->viewCount : 1);
    cameras->Rebuild();
  }
}
