// The quest office's screen layout, shared by its files: the boxes the pointer is tested against, the cells
// of its sheets as the data kit paints them, and the record builders for them.
#pragma once

#include "game/GameManager.h"
#include "gfx/Sprite.h"

namespace quest_office {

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
// The equipment page's panel behind the tabs, rows and done button, and the block of what is worn in the
// menu panel's free right part; bonus digits 14x22 at (1600 + 14d, 0), "+" as glyph 10.
constexpr Cell4 kEquipPanel = {1040, 0, 312, 352}, kWornBlock = {1360, 0, 220, 208};
constexpr int kEquipPanelX = 688, kEquipPanelY = 82, kWornBlockX = 652, kWornBlockY = 440;
constexpr int kBonusDigitX = 1600, kBonusDigitY = 0, kBonusDigitW = 14, kBonusDigitH = 22;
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

inline SpriteRecord Cell(float sx, float sy, float w, float h, float x, float y) {
  return SpriteCell(sx, sy, w, h, x, y);
}
inline SpriteRecord Cell(const Cell4& c, float x, float y) { return Cell(c.sx, c.sy, c.w, c.h, x, y); }

inline SpriteRecord LabelCell(int label, float x, float y) {
  return Cell(kLabelX, static_cast<float>(kLabelY + kLabelH * label), kLabelW, kLabelH, x, y);
}
inline SpriteRecord CharaCell(int adventurer, int pose, float x, float y, float scale) {
  SpriteRecord c = Cell(static_cast<float>(kCharaW * adventurer), static_cast<float>(kCharaH * pose), kCharaW,
                        kCharaH, x, y);
  c.scaleX = c.scaleY = scale;
  return c;
}

inline CGameManager* Gm() { return CGameManager::Instance(); }

}  // namespace quest_office
