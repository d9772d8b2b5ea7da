// The scene classes by id. Each scene file pair adds its constructor here when it lands.
#pragma once

#include "game/SceneBase.h"

namespace scenes {
// kSceneIdCount entries; entry 0 and every id without a scene class yet are null.
const SceneConstructor* SceneTable();
}  // namespace scenes
