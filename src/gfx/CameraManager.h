// Owns the cameras and, as the action of priority 1, updates and applies one camera per frame before any
// scene runs. Also sets light 0, which every scene does when it is built.
#pragma once

#include <memory>

#include "app/Action.h"
#include "app/Singleton.h"
#include "gfx/Camera.h"

class CCameraManager : public CAction, public Singleton<CCameraManager> {
 public:
  CCameraManager();

  void Action() override;
  CCamera* Camera(int i);
  int Count() const { return count_; }
  void SetCount(int n) { count_ = n < 0 ? 0 : n; }
  // Destroys the cameras and creates `count` fresh ones with their start values.
  void Rebuild();

  // The one directional light every scene sets up: white, half ambient, direction (-1, -20, 0).
  static void SetUpLight0();
  // The view set-up every scene constructor runs: one view, light 0, a fresh camera set.
  static void SetUpSceneView();

 private:
  std::unique_ptr<CCamera[]> cameras_;
  int count_ = 1;
  int built_ = 0;
  int next_ = 0;
};
