/*
 * Runs the shared start and end steps of a scene, leaving the loading itself to the derived class.
 */
#include "game/SceneBase.h"

#include "game/GameManager.h"
#include "gfx/CameraManager.h"

// LoadScene is virtual, so this has to be called from the derived constructor; in CScene's own
// constructor it would still be pure.
void CScene::Construct() {
  CCameraManager::SetUpSceneView();
  LoadScene();
  EnableDraw(true);
}

void CScene::EndAction() {
  if (CGameManager* gm = CGameManager::Instance()) {
    gm->UpdateButtons();
    gm->UpdateMouseButtons();
  }
}
