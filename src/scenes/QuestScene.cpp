// The quest office: its tables (levels, rewards, equipment), the scene's loading, its frame and the order
// in which its pages are drawn; the pages are in QuestPages.cpp and the report in QuestReport.cpp.
#include "scenes/QuestScene.h"

#include <algorithm>

#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"
#include "scenes/QuestOfficeLayout.h"

using namespace slot;
using namespace quest_office;

namespace {

// Holds the quest tables with the functions that read them, and runs the scene around the pages.
// The static functions depend only on their arguments and constant tables, so pages, report and
// drawing get the same fees, levels and bonuses. LoadScene must run before Action and Draw, as it
// creates the sprite and textures and resets s_. Each frame Action gives input to one receiver: a
// fade, the leave question, the report or the current page. Draw then paints the state from back
// to front.
constexpr uint32_t kKey = 0xFF00FF00u;
// The 戻る plate in the lower right corner (cells 160x48 of QuestParts.pxa at (1600,1560), lit below).
constexpr CBackPlate kBackPlate(848, 708, 1600, 1560);

// Experience needed to pass each level.
constexpr int32_t kLevelTable[CQuestScene::kLevelSteps] = {0,    50,   100,  150,  200,  250,  300,
                                                           350,  400,  500,  720,  960,  1200, 1440,
                                                           1800, 2400, 3000, 4200, 6000, 7800, 9600};

// One row per rank; the column is the slot number that RewardSlot draws, so the order must match
// the columns of kWeights. Rank 0 with slot 7 gives item 130.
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
  // The cycle starts at 128 so that each later group of five runs 3, 5, 7, 10, 15. Item 130 gives
  // (130 - 128) % 5 = 2 and so 3; item 134 gives 6 % 5 = 1 and so 15.
  if (item >= 128 && item <= 149) return kCycle[(item - 128) % 5];
  return 0;
}

void CQuestScene::EquipRange(int adventurer, int piece, int& first, int& last) {
  // Values out of range are clamped, not refused, so -1 reads as adventurer 0; callers that can
  // have nobody chosen must check first.
  const int a = std::clamp(adventurer, 0, 2), p = std::clamp(piece, 0, 1);
  first = kEquipRanges[a][p][0];
  last = kEquipRanges[a][p][1];
}

// The table holds steps, not totals, so they are added up until the sum exceeds the experience. 49
// is still level 1, as 50 > 49 at step 1; 50 is level 2, as the sum must reach 150 to exceed it.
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
  // Below the required level the rate is 0 whatever the equipment. At that level it starts at 50
  // and gains 5 per further level: three levels above with a bonus of 20 shows 85.
  if (level < r.requiredLevel) return 0;
  return std::min(99, (level - r.requiredLevel) * 5 + 50 + q);
}

int CQuestScene::AdventurerCount(const int32_t* s) {
  // Each flag adds one, so the count is 1 to 3, which fits the adventurer indices 0 to 2 used by
  // the tables.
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
    // The first slot whose running sum reaches the roll wins. For a failure at rank 0, roll 30
    // gives slot 0 and roll 31 slot 1. For a great success the sum is still -1 after slot 1, so
    // even roll 0 goes on to slot 2.
    if (sum >= roll) return i;
  }
  // Every row adds up to 99 or 100, so rolls of 0 to 99 end inside the loop; only larger ones come
  // here.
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
  // The settings are written only when the mark is new, not on every visit.
  if (gm->Settings()[setting::MusicHeard + 1] == 0) {
    gm->MarkMusicHeard(1);
    gm->WriteSettings();
  }
}

void CQuestScene::Action() {
  CGameManager* gm = Gm();
  music_.KeepMusicLooping();
  // Read once per frame, before any page runs, because Cancelled and RunPage0 rely on it. Clicks
  // on the plate during a fade do not count.
  backClicked_ = s_.questState == 2 && kBackPlate.Clicked();
  if (s_.questState == 1) {
    gm->AddFadeLevel(-5);
    if (gm->GetFadeLevel() < 5) s_.questState = 2;
  } else if (s_.questState == 0) {
    gm->AddFadeLevel(5);
    // This holds in every further frame until the scene is gone, so LeaveAfterFade uses left_ to
    // leave just once.
    if (gm->GetFadeLevel() > 250) LeaveAfterFade();
  } else if (leave_.open) {
    // While the question is open it takes all input, and neither the page nor the report below it
    // moves on. A click on the plate closes the question again.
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
  // Copied after the input is handled, so State() shows the question as it stands at the end of
  // this frame.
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
  // The key confirms wherever the pointer is; a click counts only on the target.
  return gm->IsButtonPressed(0) || (gm->IsMouseClicked(0) && pointerOnTarget);
}

bool CQuestScene::Cancelled() const {
  CGameManager* gm = Gm();
  return gm->IsButtonPressed(1) || gm->IsMouseClicked(1) || backClicked_;
}

// ---- drawing ---------------------------------------------------------------------------------------------

void CQuestScene::DrawDigits(int value, int minDigits, float rightX, float y) {
  if (value < 0) value = 0;
  int digits = 0;
  // Digits run from right to left, and the loop body comes before the test so that 0 still draws
  // one digit. For 120 the 0 ends at rightX, with 2 and 1 to its left.
  do {
    const int d = value % 10;
    sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kSmallDigitW * d), kSmallDigitY, kSmallDigitW,
                                      kSmallDigitH, rightX - kSmallDigitW * (digits + 1), y));
    value /= 10;
    ++digits;
  } while (value > 0 || digits < minDigits);
}

void CQuestScene::DrawBonus(int bonus, float rightX, float y) {
  if (bonus < 0) bonus = 0;
  float x = rightX;
  do {
    x -= kBonusDigitW;
    sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kBonusDigitX + kBonusDigitW * (bonus % 10)),
                                      kBonusDigitY, kBonusDigitW, kBonusDigitH, x, y));
    bonus /= 10;
  } while (bonus > 0);
  // The plus sign is the cell after the ten digits and goes left of the last digit drawn, so +15
  // and +5 both end at rightX.
  sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kBonusDigitX + kBonusDigitW * 10), kBonusDigitY,
                                    kBonusDigitW, kBonusDigitH, x - kBonusDigitW, y));
}

void CQuestScene::Draw() {
  CGameManager* gm = Gm();
  sprite_->DrawSprite(&background_, Cell(0, 0, 1024, 768, 0, 0), true);
  DrawTiles();
  if (s_.page == 0) {
    sprite_->DrawSprite(&parts_, Cell(1600, 1660, 360, 40, 10, 212));  // what to do
    const int a = s_.adventurer;
    if (a >= 0 && a < s_.adventurerCount) {
      const int progress = gm->Slot(QuestProgress + a);
      // Pose 0 is at home, 1 away and 2 back from a quest.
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
  // Drawn after the pages so that it covers them; the plate and the leave question follow, and the
  // fade comes last to darken everything.
  if (s_.reportShown) DrawReport();
  kBackPlate.Draw(*sprite_, parts_);
  leave_.Draw(*sprite_, returnTown_);
  gm->SetFadeLevel(gm->GetFadeLevel());
  gm->DrawFade();
}
