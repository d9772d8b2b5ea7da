#include "scenes/SceneTable.h"

#include "scenes/TitleScene.h"
#include "scenes/ChapterScene.h"
#include "story/AdvScene.h"

namespace scenes {
namespace {
CScene* MakeTitle(int32_t a) { return new CTitleScene(a); }
CScene* MakeAdv(int32_t a) { return new CAdvScene(a); }
CScene* MakeChapter(int32_t a) { return new CChapterScene(a); }

// Ids: 1 title, 2 gallery, 3 town map, 4 wholesaler, 5 sale day, 6 guild, 7 save/load, 8 story, 9 quest
// office, 10 contest, 11 chapter card, 12 difficulty, 13 weather report, 14 prologue skip, 15 ending,
// 16 final result.
// One line per id: each scene file pair puts its constructor on its own line.
const SceneConstructor kTable[kSceneIdCount] = {
    nullptr,  // 0
    MakeTitle,  // 1 title
    nullptr,  // 2 gallery
    nullptr,  // 3 town map
    nullptr,  // 4 wholesaler
    nullptr,  // 5 sale day
    nullptr,  // 6 guild
    nullptr,  // 7 save/load
    MakeAdv,  // 8 story
    nullptr,  // 9 quest office
    nullptr,  // 10 contest
    MakeChapter,  // 11 chapter card
    nullptr,  // 12 difficulty
    nullptr,  // 13 weather report
    nullptr,  // 14 prologue skip
    nullptr,  // 15 ending
    nullptr,  // 16 final result
};
}  // namespace

const SceneConstructor* SceneTable() { return kTable; }
}  // namespace scenes
