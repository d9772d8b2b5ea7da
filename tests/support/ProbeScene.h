// A scene for tests of the scene protocol: counts constructions and destructions and records what its
// Action saw of the virtual buttons each frame.
#pragma once

#include <vector>

#include "game/GameManager.h"
#include "game/SceneBase.h"

namespace testing_support {

struct ButtonSample {
  bool down, pressed;
  int held;
  bool mouseDown, mouseClicked;
};

struct ProbeLog {
  int constructed = 0, destroyed = 0, actions = 0, draws = 0;
  std::vector<int32_t> arguments;
  std::vector<ButtonSample> button0, mouse0;  // button 0 (confirm) and button 4 (left) per frame
  std::vector<ButtonSample> button4;
  int watchButton = 0;
};

inline ProbeLog& Log() {
  static ProbeLog log;
  return log;
}

class ProbeScene : public CScene {
 public:
  explicit ProbeScene(int32_t argument) {
    Log().arguments.push_back(argument);
    Construct();
    ++Log().constructed;
  }
  ~ProbeScene() override { ++Log().destroyed; }
  void LoadScene() override {}
  void Action() override {
    CGameManager* gm = CGameManager::Instance();
    ++Log().actions;
    auto sample = [&](int b) {
      return ButtonSample{gm->IsButtonDown(b), gm->IsButtonPressed(b), gm->ButtonHeld(b), gm->IsMouseDown(0),
                          gm->IsMouseClicked(0)};
    };
    Log().button0.push_back(sample(0));
    Log().button4.push_back(sample(4));
    EndAction();
  }
  void Draw() override { ++Log().draws; }
};

inline CScene* MakeProbe(int32_t argument) { return new ProbeScene(argument); }

// Every id 1-16 builds a probe scene.
inline const SceneConstructor* ProbeTable() {
  static SceneConstructor table[kSceneIdCount] = {nullptr, MakeProbe, MakeProbe, MakeProbe, MakeProbe, MakeProbe,
                                                  MakeProbe, MakeProbe, MakeProbe, MakeProbe, MakeProbe, MakeProbe,
                                                  MakeProbe, MakeProbe, MakeProbe, MakeProbe, MakeProbe};
  return table;
}

}  // namespace testing_support
