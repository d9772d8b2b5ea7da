#include "scenes/QuestScene.h"

#include <algorithm>

#include "app/Random.h"
#include "game/Catalogue.h"
#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"

using namespace slot;

namespace {

constexpr uint32_t kKey = 0xFF00FF00u;
// The 戻る plate in the lower right corner (cells 160x48 of QuestParts.pxa at (1600,1560), lit below).
constexpr CBackPlate kBackPlate(848, 708, 1600, 1560);

// Experience needed to pass each level.
constexpr int32_t kLevelTable[CQuestScene::kLevelSteps] = {0,    50,   100,  150,  200,  250,  300,
                                                           350,  400,  500,  720,  960,  1200, 1440,
                                                           1800, 2400, 3000, 4200, 6000, 7800, 9600};

constexpr int kRewards[CQuestScene::kRankCount][10] = {
    {166, 167, 168, 154, 197, 185, 172, 130, 125, 173}, {166, 167, 168, 193, 198, 200, 136, 131, 161, 189},
    {166, 167, 170, 199, 146, 136, 174, 148, 175, 176}, {166, 167, 171, 194, 169, 200, 163, 203, 164, 165},
    {166, 167, 201, 202, 177, 164, 178, 144, 149, 139}, {166, 167, 195, 196, 204, 129, 134, 179, 180, 181},
};

// Weights of the ten reward slots by rank and result (failure, success, great success). The -1 of a great
// success makes slots 0 and 1 unreachable.
constexpr int kWeights[CQuestScene::kRankCount][3][10] = {
    {{30, 30, 10, 5, 15, 5, 5, 0, 0, 0},
     {5, 5, 5, 15, 15, 20, 15, 10, 5, 5},
     {-1, 0, 5, 10, 5, 10, 10, 20, 20, 20}},
    {{30, 30, 10, 10, 5, 5, 5, 5, 0, 0},
     {5, 5, 5, 5, 20, 20, 10, 10, 10, 10},
     {-1, 0, 5, 5, 10, 10, 10, 20, 20, 20}},
    {{30, 30, 10, 10, 5, 5, 5, 5, 0, 0},
     {5, 5, 10, 20, 20, 20, 10, 5, 5, 0},
     {-1, 0, 5, 10, 10, 10, 10, 20, 20, 15}},
    {{30, 30, 10, 10, 8, 8, 2, 2, 0, 0},
     {5, 5, 10, 10, 20, 20, 10, 10, 5, 5},
     {-1, 0, 5, 10, 10, 10, 10, 20, 20, 15}},
    {{30, 30, 10, 10, 5, 5, 5, 5, 0, 0},
     {5, 5, 15, 15, 20, 20, 10, 5, 5, 0},
     {-1, 0, 5, 10, 10, 15, 20, 15, 15, 10}},
    {{35, 35, 10, 10, 10, 0, 0, 0, 0, 0},
     {5, 5, 20, 20, 20, 10, 10, 5, 5, 0},
     {-1, 0, 5, 10, 10, 15, 15, 15, 15, 15}},
};

// Item ranges per adventurer: weapon first, last; armour first, last.
constexpr int kEquipRanges[3][2][2] = {
    {{130, 134}, {140, 144}}, {{124, 129}, {140, 144}}, {{135, 139}, {145, 149}}};

// ---- screen boxes (also the hit rectangles) ----
constexpr int kTileX = 10, kTileStep = 114, kTileY = 105, kTileW = 112, kTileH = 100;
constexpr int kRankX = 128, kRankBottomY = 622, kRankStep = 70, kRankW = 100, kRankH = 70;
constexpr int kEquipButtonX = 359, kEquipButtonY = 90, kEquipButtonW = 38, kEquipButtonH = 110;
constexpr int kTabX[2] = {700, 812};
constexpr int kTabY = 124, kTabW = 110, kTabH = 32;
constexpr int kRowX = 699, kRowY = 158, kRowStep = 34, kRowW = 288, kRowH = 30;
constexpr int kDoneX = 701, kDoneY = 398, kDoneW = 288, kDoneH = 27;
constexpr int kSendX = 263, kSendY = 493, kSendW = 498, kSendH = 36;
constexpr int kOkX = 362, kOkY = 680, kOkW = 300, kOkH = 40;
constexpr int kRateTensX = 784, kRateOnesX = 866, kRateY = 156;

constexpr int kSendDuration = 121;
constexpr int kReportWait = 30;

// ---- cells of DATA/Sprite/QuestParts.pxa (sheet x, y, width, height), as the data kit paints them
// (data/sheets/quest.tsv) ----
struct Cell4 {
  int sx, sy, w, h;
};
constexpr int kBigDigitW = 80, kBigDigitH = 112;  // digit d at (80d, 0)
constexpr Cell4 kPercent = {800, 0, 80, 112}, kRateLabel = {880, 0, 160, 48};
// Adventurer tiles 112x100: adventurer a at x 112a; y 128 at home, 228 selected, 328 away, 428 back.
constexpr int kTileHomeY = 128, kTileSelectedY = 228, kTileAwayY = 328, kTileBackY = 428;
// Rank boxes 100x70 at y 560 + 70r: x 0 open, 100 selected, 200 closed.
constexpr int kRankCellY = 560, kRankOpenX = 0, kRankSelectedX = 100, kRankClosedX = 200;
constexpr Cell4 kEquipButton = {320, 560, 38, 110}, kEquipButtonHi = {358, 560, 38, 110};
// Tabs 110x32: weapon x 400, armour x 510; y 560, selected 592.
constexpr int kTabCellX = 400, kTabCellY = 560;
constexpr Cell4 kRow = {640, 560, 288, 30}, kRowHi = {640, 590, 288, 30}, kRowWorn = {640, 620, 288, 30},
                kWornBadge = {928, 560, 64, 30};
constexpr Cell4 kDone = {640, 660, 288, 27}, kDoneHi = {640, 687, 288, 27};
constexpr Cell4 kSend = {0, 1000, 498, 36}, kSendHi = {0, 1036, 498, 36};
constexpr Cell4 kOk = {500, 1000, 300, 40}, kOkHi = {500, 1040, 300, 40};
constexpr Cell4 kMenuPanel = {0, 1100, 640, 400}, kReportPanel = {640, 1100, 640, 440};
constexpr int kResultX = 1280, kResultY = 1100, kResultW = 240, kResultH = 64;  // y + 64 x result
constexpr Cell4 kLevelUp = {1280, 1292, 300, 64};
// Labels 160x36 at y 1370 + 36j.
constexpr int kLabelX = 1280, kLabelY = 1370, kLabelW = 160, kLabelH = 36;
enum Label { kLabelExperience, kLabelGoods, kLabelLevel, kLabelFee, kLabelDaysAway };
constexpr int kSmallDigitY = 1560, kSmallDigitW = 24, kSmallDigitH = 36;  // digit d at (24d, 1560)
constexpr Cell4 kUnitDays = {240, 1560, 36, 36}, kUnitMoney = {276, 1560, 36, 36};

// DATA/Sprite/QuestMap.pxa: one map of the six destinations.
constexpr int kMapW = 1320, kMapH = 1000;
// DATA/Sprite/QuestChara.pxa: 640x700, adventurer a at x 640a; y 0 ready, 700 setting out, 1400 back.
constexpr int kCharaW = 640, kCharaH = 700;
// DATA/Sprite/SaleParts2.pxa: name strips 224x32 (x 0 food kinds, 224 equipment, 448 sundries).
constexpr int kStripW = 224, kStripH = 32;

SpriteRecord Cell(float sx, float sy, float w, float h, float x, float y) { return SpriteCell(sx, sy, w, h, x, y); }
SpriteRecord Cell(const Cell4& c, float x, float y) { return Cell(c.sx, c.sy, c.w, c.h, x, y); }

CGameManager* Gm() { return CGameManager::Instance(); }

}  // namespace

// ---- tables ----------------------------------------------------------------------------------------------

int CQuestScene::RewardItem(int rank, int slot) {
  if (slot < 0 || slot > 9) return 0;
  return kRewards[std::clamp(rank, 0, kRankCount - 1)][slot];
}

int CQuestScene::ItemBonus(int item) {
  constexpr int kLow[4] = {2, 4, 6, 8};         // 124-127
  constexpr int kCycle[5] = {10, 15, 3, 5, 7};  // 128-149 in steps of five
  if (item >= 124 && item <= 127) return kLow[item - 124];
  if (item >= 128 && item <= 149) return kCycle[(item - 128) % 5];
  return 0;
}

void CQuestScene::EquipRange(int adventurer, int piece, int& first, int& last) {
  const int a = std::clamp(adventurer, 0, 2), p = std::clamp(piece, 0, 1);
  first = kEquipRanges[a][p][0];
  last = kEquipRanges[a][p][1];
}

int CQuestScene::LevelForExperience(int32_t experience) {
  int64_t sum = 0;
  for (int i = 0; i < kLevelSteps; ++i) {
    sum += kLevelTable[i];
    if (sum > experience) return i;
  }
  return kLevelSteps;  // past the last step
}

int CQuestScene::Fee(int level, int rank) {
  const QuestRankRow& r = quest::Rank(rank);
  return level * r.feePerLevel + r.feeBase;
}

int CQuestScene::ShownRate(int level, int rank, int q) {
  const QuestRankRow& r = quest::Rank(rank);
  if (level < r.requiredLevel) return 0;
  return std::min(99, (level - r.requiredLevel) * 5 + 50 + q);
}

int CQuestScene::AdventurerCount(const int32_t* s) {
  return 1 + (s[Flag(203)] != 0 ? 1 : 0) + (s[Flag(204)] != 0 ? 1 : 0);
}

int CQuestScene::EquipmentBonusOf(const int32_t* s, int a) {
  if (a < 0 || a > 2) return 0;
  return ItemBonus(s[EquipmentSlot(a, 0)]) + ItemBonus(s[EquipmentSlot(a, 1)]);
}

int CQuestScene::RewardSlot(int roll, int rank, int result) {
  const int* w = kWeights[std::clamp(rank, 0, kRankCount - 1)][std::clamp(result, 0, 2)];
  int sum = 0;
  for (int i = 0; i < 10; ++i) {
    sum += w[i];
    if (sum >= roll) return i;
  }
  return 9;
}

// ---- scene -----------------------------------------------------------------------------------------------

CQuestScene::CQuestScene(int32_t /*argument: not used*/) { Construct(); }

CQuestScene::~CQuestScene() = default;

void CQuestScene::LoadScene() {
  CGameManager* gm = Gm();
  gm->RefreshSettings();
  sprite_ = std::make_unique<CSprite>();
  textures_.Load(*sprite_, {{"DATA/Sprite/tb_map_08.pxa", 1024, 768, &background_, kKey},
                            {"DATA/Sprite/QuestParts.pxa", 2048, 2048, &parts_, kKey},
                            {"DATA/Sprite/QuestMap.pxa", 1320, 1000, &map_, kKey},
                            {"DATA/Sprite/QuestChara.pxa", 1940, 2100, &chara_, kKey},
                            {"DATA/Sprite/SaleParts2.pxa", 1024, 1024, &names_, kKey},
                            {"DATA/Sprite/ReturnTown.pxa", 384, 234, &returnTown_, kKey}});

  s_ = QuestSceneState{};
  s_.adventurerCount = AdventurerCount(gm->Block().State);
  s_.questState = 1;
  s_.page = 0;
  s_.adventurer = 0;
  s_.rank = 0;
  // The first visit is remembered.
  if (gm->Slot(Flag(216)) == 0) gm->SetFlag(216, 1);

  music_.StartMusic("DATA/Sound/Town.wav");
  if (gm->Settings()[setting::MusicHeard + 1] == 0) {
    gm->MarkMusicHeard(1);
    gm->WriteSettings();
  }
}

void CQuestScene::Action() {
  CGameManager* gm = Gm();
  music_.KeepMusicLooping();
  backClicked_ = s_.questState == 2 && kBackPlate.Clicked();
  if (s_.questState == 1) {
    gm->AddFadeLevel(-5);
    if (gm->GetFadeLevel() < 5) s_.questState = 2;
  } else if (s_.questState == 0) {
    gm->AddFadeLevel(5);
    if (gm->GetFadeLevel() > 250) LeaveAfterFade();
  } else if (leave_.open) {
    if (backClicked_) {
      leave_.Dismiss();
    } else if (leave_.Step()) {
      s_.questState = 0;
    }
  } else if (s_.reportShown) {
    RunReport();
  } else {
    switch (s_.page) {
      case 0:
        RunPage0();
        break;
      case 1:
        RunPage1();
        break;
      case 2:
        RunPage2();
        break;
      default:
        RunPage3();
        break;
    }
  }
  s_.leaveAsk = leave_.open;
  s_.leaveChoice = leave_.choice;
  EndAction();
}

void CQuestScene::LeaveAfterFade() {
  if (left_) return;
  left_ = true;
  CLeaveQuestion::LeaveToTown();
}

bool CQuestScene::Confirmed(bool pointerOnTarget) const {
  CGameManager* gm = Gm();
  return gm->IsButtonPressed(0) || (gm->IsMouseClicked(0) && pointerOnTarget);
}

bool CQuestScene::Cancelled() const {
  CGameManager* gm = Gm();
  return gm->IsButtonPressed(1) || gm->IsMouseClicked(1) || backClicked_;
}

void CQuestScene::RunReport() {
  CGameManager* gm = Gm();
  s_.reportFrames += 1;
  if (s_.reportFrames <= kReportWait) return;
  if (!Confirmed(gm->PointerIn(kOkX, kOkY, kOkW, kOkH))) return;
  const int a = s_.adventurer;
  const int rank = gm->Slot(QuestRank + a);
  s_.reportShown = 0;
  gm->Slot(QuestProgress + a) = 0;
  for (int slotIndex : s_.rewardSlots) {
    if (slotIndex == 99) continue;
    const int item = RewardItem(rank, slotIndex);
    if (item < catalogue::kFirstFoodKind) {
      gm->AddStock(item, 1);
    } else {
      gm->AddStockOfKind(item, 1);
    }
  }
}

void CQuestScene::MakeReport() {
  CGameManager* gm = Gm();
  const int a = s_.adventurer;
  if (a < 0 || a > 2) return;
  const int rank = std::clamp(gm->Slot(QuestRank + a), 0, kRankCount - 1);
  const int result = std::clamp(gm->Slot(QuestResult + a), 0, 2);
  const QuestRankRow& r = quest::Rank(rank);

  int32_t& exp = gm->Slot(AdventurerExp + a);
  const int32_t before = exp;
  int64_t sum = int64_t(exp) + r.expBase;
  if (result == 1) sum += r.expSuccess;
  if (result == 2) sum += r.expGreat;
  exp = int32_t(std::min<int64_t>(sum, INT32_MAX));
  s_.expGained = int32_t(int64_t(exp) - before);
  int32_t& level = gm->Slot(AdventurerLevel + a);
  s_.levelBefore = level;
  // A report never lowers the level the adventurer already has.
  level = std::max<int32_t>(level, LevelForExperience(exp));

  if (result != 0 && gm->Slot(RanksOpen) == rank + 1) gm->Slot(RanksOpen) += 1;

  for (int& v : s_.rewardSlots) v = 99;
  int drawn = 0;
  for (int k = 0; k < 3; ++k) {
    const int slotIndex = RewardSlot(static_cast<int>(Random() % 100), rank, result);
    bool seen = false;
    for (int j = 0; j < drawn; ++j) seen = seen || s_.rewardSlots[j] == slotIndex;
    if (!seen) s_.rewardSlots[drawn++] = slotIndex;
  }
  std::sort(s_.rewardSlots, s_.rewardSlots + 3);
}

void CQuestScene::BuildEquipLists() {
  CGameManager* gm = Gm();
  for (int p = 0; p < 2; ++p) {
    s_.equipCount[p] = 0;
    for (int k = 0; k < 7; ++k) s_.equipList[p][k] = s_.equipBonus[p][k] = 0;
    if (s_.adventurer < 0) continue;
    int first = 0, last = 0;
    EquipRange(s_.adventurer, p, first, last);
    for (int item = first; item <= last && s_.equipCount[p] < 7; ++item) {
      if (gm->StockOf(item) <= 0) continue;
      s_.equipList[p][s_.equipCount[p]] = item;
      s_.equipBonus[p][s_.equipCount[p]] = ItemBonus(item);
      s_.equipCount[p] += 1;
    }
  }
}

int CQuestScene::TileUnderPointer() const {
  CGameManager* gm = Gm();
  for (int i = 0; i < s_.adventurerCount; ++i) {
    if (gm->PointerIn(kTileX + kTileStep * i, kTileY, kTileW, kTileH)) return i;
  }
  return -1;
}

int CQuestScene::OpenTile(int a) {
  CGameManager* gm = Gm();
  const int progress = gm->Slot(QuestProgress + a);
  s_.adventurer = a;
  if (progress >= 1 && progress <= 3) {
    gm->PlaySound("Beep");
    return 1;
  }
  if (progress == 4) {
    MakeReport();
    s_.reportShown = 1;
    s_.reportFrames = 0;
    return 2;
  }
  return 0;
}

void CQuestScene::RunPage0() {
  CGameManager* gm = Gm();
  const int count = s_.adventurerCount;
  if (gm->PointerMoved()) {
    const int tile = TileUnderPointer();
    if (tile >= 0) s_.adventurer = tile;
  }
  if (gm->IsButtonPressed(4) || gm->IsButtonPressed(2)) {
    s_.adventurer = s_.adventurer <= 0 ? count - 1 : s_.adventurer - 1;
  } else if (gm->IsButtonPressed(5) || gm->IsButtonPressed(3)) {
    s_.adventurer = s_.adventurer < 0 || s_.adventurer >= count - 1 ? 0 : s_.adventurer + 1;
  }
  if (gm->IsMouseClicked(1)) {
    leave_.AskFromRightClick();
    return;
  }
  if (gm->IsButtonPressed(1) || backClicked_) {
    leave_.AskFromCancelKey();
    return;
  }
  // A click on a tile chooses that adventurer, wherever the key cursor was.
  const int tile = gm->IsMouseClicked(0) ? TileUnderPointer() : -1;
  if (tile >= 0) s_.adventurer = tile;
  if (s_.adventurer >= 0 && s_.adventurer < count && (gm->IsButtonPressed(0) || tile >= 0)) {
    if (OpenTile(s_.adventurer) == 0) {
      s_.page = 1;
      s_.rank = 0;
      s_.selection = 0;
    }
  }
}

void CQuestScene::RunPage1() {
  CGameManager* gm = Gm();
  if (gm->PointerMoved()) {
    for (int r = 0; r < kRankCount; ++r) {
      if (gm->PointerIn(kRankX, kRankBottomY - kRankStep * r, kRankW, kRankH)) {
        s_.rank = r;
        s_.selection = 0;
      }
    }
    if (gm->PointerIn(kEquipButtonX, kEquipButtonY, kEquipButtonW, kEquipButtonH)) s_.selection = 1;
  }
  // The tiles stay live: another adventurer at home is chosen, one that is back shows the report.
  if (gm->IsMouseClicked(0)) {
    const int tile = TileUnderPointer();
    if (tile >= 0 && tile != s_.adventurer) {
      const int progress = gm->Slot(QuestProgress + tile);
      if (progress == 0) {
        s_.adventurer = tile;
        return;
      }
      if (progress == 4) {
        OpenTile(tile);
        s_.page = 0;
        return;
      }
    }
  }
  if (gm->IsButtonPressed(3)) {
    s_.rank = s_.rank <= 0 ? kRankCount - 1 : s_.rank - 1;
    s_.selection = 0;
  } else if (gm->IsButtonPressed(2)) {
    s_.rank = s_.rank < 0 || s_.rank >= kRankCount - 1 ? 0 : s_.rank + 1;
    s_.selection = 0;
  } else if (gm->IsButtonPressed(5)) {
    s_.selection = 1;
  } else if (gm->IsButtonPressed(4)) {
    s_.selection = 0;
  }
  if (Cancelled()) {
    s_.page = 0;
    return;
  }
  // A click on a rank box or the equipment button moves the cursor there and confirms.
  bool clicked = false;
  if (gm->IsMouseClicked(0)) {
    for (int r = 0; r < kRankCount; ++r) {
      if (gm->PointerIn(kRankX, kRankBottomY - kRankStep * r, kRankW, kRankH)) {
        s_.rank = r;
        s_.selection = 0;
        clicked = true;
      }
    }
    if (gm->PointerIn(kEquipButtonX, kEquipButtonY, kEquipButtonW, kEquipButtonH)) {
      s_.selection = 1;
      clicked = true;
    }
  }
  const bool confirm = gm->IsButtonPressed(0) || clicked;
  if (s_.selection == 1) {
    if (confirm) {
      s_.page = 2;
      s_.equipTab = 0;
      s_.selection = kEquipTab;
      BuildEquipLists();
    }
    return;
  }
  if (s_.rank >= 0 && confirm) {
    if (s_.rank < gm->Slot(RanksOpen)) {
      s_.page = 3;
      s_.selection = -1;
    } else {
      gm->PlaySound("Beep");
    }
  }
}

void CQuestScene::RunPage2() {
  CGameManager* gm = Gm();
  int count = s_.equipCount[s_.equipTab];
  if (gm->PointerMoved()) {
    for (int t = 0; t < 2; ++t) {
      if (gm->PointerIn(kTabX[t], kTabY, kTabW, kTabH)) s_.selection = kEquipTab;
    }
    for (int i = 0; i < count; ++i) {
      if (gm->PointerIn(kRowX, kRowY + kRowStep * i, kRowW, kRowH)) s_.selection = i;
    }
    if (gm->PointerIn(kDoneX, kDoneY, kDoneW, kDoneH)) s_.selection = kEquipDone;
  }
  if (gm->IsButtonPressed(5) || gm->IsButtonPressed(4)) {
    s_.equipTab = 1 - s_.equipTab;
    count = s_.equipCount[s_.equipTab];
    if (s_.selection >= count && s_.selection < kEquipTab) s_.selection = count > 0 ? count - 1 : kEquipTab;
  } else if (gm->IsButtonPressed(3)) {
    // Down: tabs, rows, done, and round again.
    if (s_.selection == kEquipTab) {
      s_.selection = count > 0 ? 0 : kEquipDone;
    } else if (s_.selection == kEquipDone) {
      s_.selection = kEquipTab;
    } else {
      s_.selection = s_.selection + 1 < count ? s_.selection + 1 : kEquipDone;
    }
  } else if (gm->IsButtonPressed(2)) {
    if (s_.selection == kEquipTab) {
      s_.selection = kEquipDone;
    } else if (s_.selection == kEquipDone) {
      s_.selection = count > 0 ? count - 1 : kEquipTab;
    } else {
      s_.selection = s_.selection > 0 ? s_.selection - 1 : kEquipTab;
    }
  }
  if (Cancelled()) {
    s_.page = 1;
    s_.selection = 1;
    return;
  }
  // A click on the other tab switches to it.
  if (gm->IsMouseClicked(0)) {
    for (int t = 0; t < 2; ++t) {
      if (t != s_.equipTab && gm->PointerIn(kTabX[t], kTabY, kTabW, kTabH)) {
        s_.equipTab = t;
        s_.selection = kEquipTab;
        return;
      }
    }
  }
  bool clicked = false;
  if (gm->IsMouseClicked(0)) {
    for (int i = 0; i < count; ++i) {
      if (gm->PointerIn(kRowX, kRowY + kRowStep * i, kRowW, kRowH)) {
        s_.selection = i;
        clicked = true;
      }
    }
    if (gm->PointerIn(kDoneX, kDoneY, kDoneW, kDoneH)) {
      s_.selection = kEquipDone;
      clicked = true;
    }
  }
  const bool confirm = gm->IsButtonPressed(0) || clicked;
  if (s_.selection == kEquipDone) {
    if (confirm) {
      s_.page = 1;
      s_.selection = 1;
    }
    return;
  }
  if (s_.selection < 0 || s_.selection >= count) return;
  if (!confirm) return;
  const int a = s_.adventurer;
  const int item = s_.equipList[s_.equipTab][s_.selection];
  int32_t& worn = gm->Slot(EquipmentSlot(a, s_.equipTab));
  if (item == worn) return;
  gm->AddStock(worn, 1);
  gm->AddStock(item, -1);
  worn = item;
  BuildEquipLists();
  count = s_.equipCount[s_.equipTab];
  if (s_.selection >= count) s_.selection = count > 0 ? count - 1 : kEquipTab;
  gm->PlaySound("CursorEnter");
}

void CQuestScene::RunPage3() {
  CGameManager* gm = Gm();
  if (s_.sending) {
    // The departure runs its course; confirm and cancel wait for it.
    s_.sendFrames += 1;
    if (s_.sendFrames >= kSendDuration) {
      const int a = s_.adventurer;
      const int roll = static_cast<int>(Random() % 100);
      gm->StartQuest(a, s_.rank, roll, EquipmentBonusOf(gm->Block().State, a));
      s_.sending = 0;
      s_.sendFrames = 0;
      s_.page = 0;
      s_.adventurer = -1;
      s_.rank = -1;
      s_.selection = -1;
    }
    return;
  }
  if (gm->PointerMoved()) s_.selection = gm->PointerIn(kSendX, kSendY, kSendW, kSendH) ? 0 : -1;
  if (Cancelled()) {
    s_.page = 1;
    s_.selection = 0;
    return;
  }
  if (!Confirmed(gm->PointerIn(kSendX, kSendY, kSendW, kSendH))) return;
  const int fee = Fee(gm->Slot(AdventurerLevel + s_.adventurer), s_.rank);
  if (gm->Slot(Money) < fee) {
    gm->PlaySound("Beep");
    return;
  }
  gm->Slot(Money) -= fee;
  s_.sending = 1;
  s_.sendFrames = 0;
}

// ---- drawing ---------------------------------------------------------------------------------------------

void CQuestScene::DrawDigits(int value, int minDigits, float rightX, float y) {
  if (value < 0) value = 0;
  int digits = 0;
  do {
    const int d = value % 10;
    sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kSmallDigitW * d), kSmallDigitY, kSmallDigitW,
                                      kSmallDigitH, rightX - kSmallDigitW * (digits + 1), y));
    value /= 10;
    ++digits;
  } while (value > 0 || digits < minDigits);
}

namespace {
SpriteRecord LabelCell(int label, float x, float y) {
  return Cell(kLabelX, static_cast<float>(kLabelY + kLabelH * label), kLabelW, kLabelH, x, y);
}
SpriteRecord CharaCell(int adventurer, int pose, float x, float y, float scale) {
  SpriteRecord c = Cell(static_cast<float>(kCharaW * adventurer), static_cast<float>(kCharaH * pose), kCharaW,
                        kCharaH, x, y);
  c.scaleX = c.scaleY = scale;
  return c;
}
}  // namespace

void CQuestScene::DrawTiles() {
  CGameManager* gm = Gm();
  for (int i = 0; i < s_.adventurerCount; ++i) {
    const int progress = gm->Slot(QuestProgress + i);
    int y = progress == 0 ? kTileHomeY : (progress == 4 ? kTileBackY : kTileAwayY);
    if (progress == 0 && i == s_.adventurer) y = kTileSelectedY;
    sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kTileW * i), static_cast<float>(y), kTileW, kTileH,
                                      static_cast<float>(kTileX + kTileStep * i), kTileY));
  }
}

void CQuestScene::DrawPage1() {
  CGameManager* gm = Gm();
  const int32_t* s = gm->Block().State;
  const int a = s_.adventurer;
  for (int r = 0; r < kRankCount; ++r) {
    int x = r < s[RanksOpen] ? kRankOpenX : kRankClosedX;
    if (r == s_.rank && r < s[RanksOpen]) x = kRankSelectedX;
    SpriteRecord box = Cell(static_cast<float>(x), static_cast<float>(kRankCellY + kRankH * r), kRankW,
                            kRankH, kRankX, static_cast<float>(kRankBottomY - kRankStep * r));
    // A closed rank under the cursor shows brighter, so the choice stays visible.
    if (r == s_.rank && r >= s[RanksOpen]) box.alpha = 160;
    sprite_->DrawSprite(&parts_, box);
  }
  const bool onEquip = s_.page == 1 && s_.selection == 1;
  sprite_->DrawSprite(&parts_, Cell(onEquip ? kEquipButtonHi : kEquipButton, kEquipButtonX, kEquipButtonY));
  if (a < 0 || s_.page == 3) return;
  // The menu panel: the map of the destinations, the adventurer, level and fee.
  sprite_->DrawSprite(&parts_, Cell(kMenuPanel, 240, 280));
  SpriteRecord m = Cell(0, 0, kMapW, kMapH, 252, 292);
  m.scaleX = m.scaleY = 0.3f;
  sprite_->DrawSprite(&map_, m);
  if (s_.page == 1) sprite_->DrawSprite(&chara_, CharaCell(a, 0, 660, 296, 0.32f));
  sprite_->DrawSprite(&parts_, LabelCell(kLabelLevel, 256, 598));
  DrawDigits(s[AdventurerLevel + a], 1, 500, 598);
  if (s_.rank >= 0) {
    sprite_->DrawSprite(&parts_, LabelCell(kLabelFee, 256, 636));
    const float right = 500;
    DrawDigits(Fee(s[AdventurerLevel + a], s_.rank), 1, right, 636);
    sprite_->DrawSprite(&parts_, Cell(kUnitMoney, right + 2, 636));
  }
  if (s_.page == 1 && s_.rank >= 0 && s_.rank < s[RanksOpen]) {
    const int rate = ShownRate(s[AdventurerLevel + a], s_.rank, EquipmentBonusOf(s, a));
    sprite_->DrawSprite(&parts_, Cell(kRateLabel, 620, 190));
    sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kBigDigitW * (rate / 10)), 0, kBigDigitW, kBigDigitH,
                                      kRateTensX, kRateY));
    sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kBigDigitW * (rate % 10)), 0, kBigDigitW, kBigDigitH,
                                      kRateOnesX, kRateY));
    sprite_->DrawSprite(&parts_, Cell(kPercent, kRateOnesX + kBigDigitW, kRateY));
  }
}

void CQuestScene::DrawPage2() {
  CGameManager* gm = Gm();
  const int a = s_.adventurer;
  if (a < 0) return;
  for (int t = 0; t < 2; ++t) {
    const bool lit = t == s_.equipTab;
    sprite_->DrawSprite(
        &parts_, Cell(static_cast<float>(kTabCellX + kTabW * t),
                      static_cast<float>(kTabCellY + (lit ? kTabH : 0)), kTabW, kTabH, kTabX[t], kTabY));
  }
  if (s_.selection == kEquipTab) {
    // The tab strip has the key cursor: the current tab is outlined by the row highlight, squeezed.
    SpriteRecord h = Cell(kRowHi, kTabX[s_.equipTab], kTabY);
    h.scaleX = static_cast<float>(kTabW) / kRowW;
    h.scaleY = static_cast<float>(kTabH) / kRowH;
    sprite_->DrawSprite(&parts_, h);
  }
  const int worn = gm->Slot(EquipmentSlot(a, s_.equipTab));
  for (int i = 0; i < s_.equipCount[s_.equipTab]; ++i) {
    const int item = s_.equipList[s_.equipTab][i];
    const float y = static_cast<float>(kRowY + kRowStep * i);
    const Cell4& row = i == s_.selection ? kRowHi : (item == worn ? kRowWorn : kRow);
    sprite_->DrawSprite(&parts_, Cell(row, kRowX, y));
    sprite_->DrawSprite(
        &names_, Cell(kStripW, static_cast<float>(kStripH * (item - catalogue::kFirstEquipment)), kStripW,
                      kStripH, kRowX + 2, y - 1));
    if (item == worn) sprite_->DrawSprite(&parts_, Cell(kWornBadge, kRowX + kRowW - kWornBadge.w, y));
  }
  sprite_->DrawSprite(&parts_, Cell(s_.selection == kEquipDone ? kDoneHi : kDone, kDoneX, kDoneY));
}

void CQuestScene::DrawPage3() {
  CGameManager* gm = Gm();
  const int a = s_.adventurer;
  if (a < 0 || s_.rank < 0) return;
  sprite_->DrawSprite(&parts_, Cell(kMenuPanel, 192, 160));
  // While setting out the adventurer walks off to the right and fades.
  SpriteRecord c = CharaCell(a, s_.sending ? 1 : 0, 212.0f + 3.0f * s_.sendFrames, 175, 0.45f);
  c.alpha = std::max(0, 255 - 2 * s_.sendFrames);
  sprite_->DrawSprite(&chara_, c);
  sprite_->DrawSprite(&parts_, LabelCell(kLabelLevel, 520, 200));
  DrawDigits(gm->Slot(AdventurerLevel + a), 1, 776, 200);
  sprite_->DrawSprite(&parts_, LabelCell(kLabelFee, 520, 250));
  DrawDigits(Fee(gm->Slot(AdventurerLevel + a), s_.rank), 1, 776, 250);
  sprite_->DrawSprite(&parts_, Cell(kUnitMoney, 778, 250));
  sprite_->DrawSprite(&parts_, LabelCell(kLabelDaysAway, 520, 300));
  DrawDigits(3, 1, 776, 300);
  sprite_->DrawSprite(&parts_, Cell(kUnitDays, 778, 300));
  if (!s_.sending) sprite_->DrawSprite(&parts_, Cell(s_.selection == 0 ? kSendHi : kSend, kSendX, kSendY));
}

void CQuestScene::DrawReport() {
  CGameManager* gm = Gm();
  const int a = s_.adventurer;
  if (a < 0) return;
  const int result = std::clamp(gm->Slot(QuestResult + a), 0, 2);
  const int rank = std::clamp(gm->Slot(QuestRank + a), 0, kRankCount - 1);
  sprite_->DrawSprite(&parts_, Cell(kReportPanel, 192, 236));
  sprite_->DrawSprite(&chara_, CharaCell(a, 2, 212, 306, 0.45f));
  sprite_->DrawSprite(&parts_, Cell(kResultX, static_cast<float>(kResultY + kResultH * result), kResultW,
                                    kResultH, 552, 302));
  sprite_->DrawSprite(&parts_, LabelCell(kLabelExperience, 520, 376));
  DrawDigits(s_.expGained, 1, 812, 376);
  sprite_->DrawSprite(&parts_, LabelCell(kLabelLevel, 520, 414));
  DrawDigits(gm->Slot(AdventurerLevel + a), 1, 812, 414);
  if (gm->Slot(AdventurerLevel + a) > s_.levelBefore) sprite_->DrawSprite(&parts_, Cell(kLevelUp, 516, 454));
  sprite_->DrawSprite(&parts_, LabelCell(kLabelGoods, 520, 524));
  for (int k = 0; k < 3; ++k) {
    if (s_.rewardSlots[k] == 99) continue;
    const int item = RewardItem(rank, s_.rewardSlots[k]);
    int column = 2, row = item - catalogue::kFirstSundry;
    if (item >= catalogue::kFirstFoodKind) {
      column = 0;
      row = item - catalogue::kFirstFoodKind;
    } else if (item < catalogue::kFirstSundry) {
      column = 1;
      row = item - catalogue::kFirstEquipment;
    }
    sprite_->DrawSprite(&names_, Cell(static_cast<float>(kStripW * column), static_cast<float>(kStripH * row),
                                      kStripW, kStripH, 540, 562.0f + 34.0f * k));
  }
  const bool lit = s_.reportFrames > kReportWait && gm->PointerIn(kOkX, kOkY, kOkW, kOkH);
  SpriteRecord ok = Cell(lit ? kOkHi : kOk, kOkX, kOkY);
  if (s_.reportFrames <= kReportWait) ok.alpha = 128;  // not yet
  sprite_->DrawSprite(&parts_, ok);
}

void CQuestScene::Draw() {
  CGameManager* gm = Gm();
  sprite_->DrawSprite(&background_, Cell(0, 0, 1024, 768, 0, 0), true);
  DrawTiles();
  if (s_.page == 0) {
    const int a = s_.adventurer;
    if (a >= 0 && a < s_.adventurerCount) {
      const int progress = gm->Slot(QuestProgress + a);
      const int pose = progress == 0 ? 0 : (progress == 4 ? 2 : 1);
      sprite_->DrawSprite(&chara_, CharaCell(a, pose, 320, 230, 0.6f));
      if (progress >= 1 && progress <= 3) {
        // Away: the days until the return.
        sprite_->DrawSprite(&parts_, LabelCell(kLabelDaysAway, 330, 672));
        DrawDigits(4 - progress, 1, 560, 672);
        sprite_->DrawSprite(&parts_, Cell(kUnitDays, 562, 672));
      }
    }
  } else {
    DrawPage1();
    if (s_.page == 2) DrawPage2();
    if (s_.page == 3) DrawPage3();
  }
  if (s_.reportShown) DrawReport();
  kBackPlate.Draw(*sprite_, parts_);
  leave_.Draw(*sprite_, returnTown_);
  gm->SetFadeLevel(gm->GetFadeLevel());
  gm->DrawFade();
}
