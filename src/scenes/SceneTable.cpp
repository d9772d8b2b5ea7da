#include "scenes/SceneTable.h"

namespace scenes {
namespace {
// Ids: 1 title, 2 gallery, 3 town map, 4 wholesaler, 5 sale day, 6 guild, 7 save/load, 8 story, 9 quest
// office, 10 contest, 11 chapter card, 12 difficulty, 13 weather report, 14 prologue skip, 15 ending,
// 16 final result.
const SceneConstructor kTable[kSceneIdCount] = {};
}  // namespace

const SceneConstructor* SceneTable() { return kTable; }
}  // namespace scenes
