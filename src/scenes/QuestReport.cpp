// The report of an adventurer back from a quest: the experience, the new level, the opened rank and the
// goods drawn from the rank's rewards, how it is confirmed and how it is drawn.
#include <algorithm>

#include "app/Random.h"
#include "game/Catalogue.h"
#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"
#include "scenes/QuestOfficeLayout.h"
#include "scenes/QuestScene.h"

using namespace slot;
using namespace quest_office;

// Turns a finished quest into gains in two steps and shows them. MakeReport, called when the
// adventurer's tile is opened, raises experience, level and open ranks and draws the reward slots
// into s_. DrawReport shows those results each frame while RunReport waits out kReportWait and
// then a confirm. Only that confirm puts the goods into stock and sets the progress to 0, which
// puts the adventurer at home again.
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
    // 99 marks an unused place, left when a draw repeated an earlier one.
    if (slotIndex == 99) continue;
    const int item = RewardItem(rank, slotIndex);
    // Numbers from kFirstFoodKind on name a kind of food, not a single item, and go into stock
    // through their own call.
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
  // The sum is taken in 64 bits and cut at INT32_MAX, so very large experience stops there instead
  // of overflowing. The gain shown is the difference really added, which is smaller when the cut
  // applies.
  int64_t sum = int64_t(exp) + r.expBase;
  if (result == 1) sum += r.expSuccess;
  if (result == 2) sum += r.expGreat;
  exp = int32_t(std::min<int64_t>(sum, INT32_MAX));
  s_.expGained = int32_t(int64_t(exp) - before);
  int32_t& level = gm->Slot(AdventurerLevel + a);
  // Kept before the level changes, because DrawReport compares the two to decide on the level-up
  // sign.
  s_.levelBefore = level;
  // A report never lowers the level the adventurer already has.
  level = std::max<int32_t>(level, LevelForExperience(exp));

  // Only success at the highest open rank opens another: with 3 open, rank 2 makes it 4, while
  // rank 1 changes nothing.
  if (result != 0 && gm->Slot(RanksOpen) == rank + 1) gm->Slot(RanksOpen) += 1;

  for (int& v : s_.rewardSlots) v = 99;
  int drawn = 0;
  for (int k = 0; k < 3; ++k) {
    const int slotIndex = RewardSlot(static_cast<int>(Random() % 100), rank, result);
    bool seen = false;
    for (int j = 0; j < drawn; ++j) seen = seen || s_.rewardSlots[j] == slotIndex;
    // Repeated draws are dropped and not drawn again, so a report brings one to three different
    // goods. Draws of 4, 1 and 4 store 4, 1 and 99, and the sort makes that 1, 4, 99 with the
    // unused place last.
    if (!seen) s_.rewardSlots[drawn++] = slotIndex;
  }
  std::sort(s_.rewardSlots, s_.rewardSlots + 3);
}

void CQuestScene::DrawReport() {
  CGameManager* gm = Gm();
  const int a = s_.adventurer;
  if (a < 0) return;
  // Result and rank are clamped as in MakeReport, so the picture fits the rewards that were drawn.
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
    // The name sheet has a column for each group: food kinds 0, equipment 1, sundries 2. The row
    // is the distance from the group's first number. Sundries are the default and lie between the
    // other two.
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
  // The same limit as in RunReport, so the button looks dim exactly as long as it takes no
  // confirm.
  if (s_.reportFrames <= kReportWait) ok.alpha = 128;  // not yet
  sprite_->DrawSprite(&parts_, ok);
}
