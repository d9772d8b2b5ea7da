#include "scenes/SceneTable.h"

#include "scenes/ChapterScene.h"
#include "scenes/DifficultyScene.h"
#include "scenes/EndScene.h"
#include "scenes/FinalResultScene.h"
#include "scenes/GalleryScene.h"
#include "scenes/KumiaiScene.h"
#include "scenes/PrologueSkipScene.h"
#include "scenes/QuestScene.h"
#include "scenes/SaveScene.h"
#include "scenes/SelectScene.h"
#include "scenes/SyosenScene.h"
#include "scenes/ShopScene.h"
#include "scenes/TitleScene.h"
#include "scenes/WeatherReportScene.h"
#include "scenes/sale/SaleScene.h"
#include "story/AdvScene.h"

namespace scenes {
namespace {
CScene* MakeTitle(int32_t a) { return new CTitleScene(a); }
CScene* MakeFinalResult(int32_t a) { return new CFinalResultScene(a); }
CScene* MakeEnd(int32_t a) { return new CEndScene(a); }
CScene* MakePrologueSkip(int32_t a) { return new CPrologueSkipScene(a); }
CScene* MakeDifficulty(int32_t a) { return new CDifficultyScene(a); }
CScene* MakeSave(int32_t a) { return new CSaveScene(a); }
CScene* MakeGallery(int32_t a) { return new CGalleryScene(a); }
CScene* MakeAdv(int32_t a) { return new CAdvScene(a); }
CScene* MakeChapter(int32_t a) { return new CChapterScene(a); }
CScene* MakeSelect(int32_t a) { return new CSelectScene(a); }
CScene* MakeWeatherReport(int32_t a) { return new CWeatherReportScene(a); }
CScene* MakeSale(int32_t a) { return new CSaleScene(a); }
CScene* MakeQuest(int32_t a) { return new CQuestScene(a); }
CScene* MakeSyosen(int32_t a) { return new CSyosenScene(a); }
CScene* MakeShop(int32_t a) { return new CShopScene(a); }
CScene* MakeKumiai(int32_t a) { return new CKumiaiScene(a); }

// Ids: 1 title, 2 gallery, 3 town map, 4 wholesaler, 5 sale day, 6 guild, 7 save/load, 8 story, 9 quest
// office, 10 contest, 11 chapter card, 12 difficulty, 13 weather report, 14 prologue skip, 15 ending,
// 16 final result.
// One line per id: each scene file pair puts its constructor on its own line.
const SceneConstructor kTable[kSceneIdCount] = {
    nullptr,  // 0
    MakeTitle,  // 1 title
    MakeGallery,  // 2 gallery
    MakeSelect,  // 3 town map
    MakeShop,  // 4 wholesaler
    MakeSale,  // 5 sale day
    MakeKumiai,  // 6 guild
    MakeSave,  // 7 save/load
    MakeAdv,  // 8 story
    MakeQuest,  // 9 quest office
    MakeSyosen,  // 10 contest
    MakeChapter,  // 11 chapter card
    MakeDifficulty,  // 12 difficulty
    MakeWeatherReport,  // 13 weather report
    MakePrologueSkip,  // 14 prologue skip
    MakeEnd,  // 15 ending
    MakeFinalResult,  // 16 final result
};
}  // namespace

const SceneConstructor* SceneTable() { return kTable; }
void SceneSheets(int id, int32_t argument, std::vector<gfx::ImageRequest>& out) {
  switch (id) {
    case 5:
      CSaleScene::SheetsAhead(out);
      break;
    case 8:
      CAdvScene::SheetsAhead(argument, out);
      break;
    default:
      break;
  }
}

}  // namespace scenes
