// Base of the sixteen scenes. A scene is a CSceneBase, a CDraw (priority 6) and a CAction (priority 3);
// its constructor initialises its members from the argument, then calls Construct(), which sets up the
// view, runs LoadScene and enables the draw, so a scene is never drawn half-loaded.
#pragma once

#include <cstdint>

#include "app/Action.h"
#include "app/Draw.h"

class CSceneBase {
 public:
  CSceneBase() = default;
  virtual ~CSceneBase() = default;
  virtual void LoadScene() = 0;
};

class CScene : public CSceneBase, public CDraw, public CAction {
 public:
  CScene() : CDraw(6), CAction(3) {}

 protected:
  // Steps 3-5 of building a scene: light 0 and a fresh camera set, LoadScene, then the draw is enabled.
  void Construct();
  // The input bookkeeping every scene's Action ends with.
  static void EndAction();
};

// Builds the scene of an id with its argument; nullptr for an id that has no scene.
// Builds one scene class from its argument. The game manager keeps one per scene id 1-16; an id without one
// constructs nothing.
using SceneConstructor = CScene* (*)(int32_t argument);
constexpr int kSceneIdCount = 17;  // ids 1-16; index 0 unused
