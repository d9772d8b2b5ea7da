// The scene classes by id. Each scene file pair adds its constructor here when it lands.
#pragma once

#include <cstdint>
#include <vector>

#include "game/SceneBase.h"
#include "gfx/DecodeAhead.h"

namespace scenes {
// kSceneIdCount entries; entry 0 and every id without a scene class yet are null.
const SceneConstructor* SceneTable();
// The images the scene of an id loads as it is built, for decoding them ahead while the scene before fades
// out (CGameManager::ExpectScene); nothing for a scene that loads little.
void SceneSheets(int id, int32_t argument, std::vector<gfx::ImageRequest>& out);
}  // namespace scenes
