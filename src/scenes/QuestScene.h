// The quest office: up to three adventurers are sent on quests of six ranks for a fee. A quest lasts three
// days; its outcome (failure, success, great success) is decided when the adventurer leaves, and the report
// brings experience, perhaps a level and up to three goods for the shop's stock. Equipment from the stock
// raises the chances. Leaving the office uses up one part of the day.
#pragma once

#include <cstdint>
#include <memory>

#include "game/QuestRolls.h"
#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/TextureLoader.h"
#include "scenes/ui/BackPlate.h"
#include "scenes/ui/LeaveQuestion.h"
#include "scenes/ui/SceneTextures.h"

class CSprite;

struct QuestSceneState {
  int32_t questState = 1;  // 1 fading in, 2 open, 0 leaving
  int32_t page = 0;        // 0 choose adventurer, 1 adventurer menu, 2 equipment, 3 confirm quest
  uint8_t reportShown = 0;
  int32_t reportFrames = 0;  // frames the report has been on screen
  int32_t adventurer = 0;    // -1 none
  int32_t rank = 0;          // -1 none
  int32_t selection = -1;    // page 1: 0 the rank boxes, 1 the equipment button; page 2: see kEquip*
  int32_t equipTab = 0;      // 0 weapon, 1 armour
  int32_t equipList[2][7] = {};
  int32_t equipBonus[2][7] = {};
  int32_t equipCount[2] = {};
  int32_t sendFrames = 0;
  uint8_t sending = 0;
  int32_t rewardSlots[3] = {99, 99, 99};
  uint8_t leaveAsk = 0;
  int32_t leaveChoice = -1;  // 0 yes, 1 no, -1 none
  int32_t adventurerCount = 1;
  int32_t levelBefore = 0;  // the report's level before the experience was added
  int32_t expGained = 0;
};

class CQuestScene : public CScene {
 public:
  static constexpr int kRankCount = quest::kRankCount;
  static constexpr int kLevelSteps = 21;
  // Page 2 selections: rows 0-6, the two tabs, the done button.
  static constexpr int kEquipTab = 10;
  static constexpr int kEquipDone = 11;

  explicit CQuestScene(int32_t argument);
  ~CQuestScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const QuestSceneState& State() const { return s_; }
  // The leave question (for tests and for on-screen buttons that stand for the cancel button).
  CLeaveQuestion& Leave() { return leave_; }

  // Experience, level, opened ranks and reward draws of the returned adventurer s_.adventurer.
  void MakeReport();
  // The owned items the selected adventurer can take, per slot.
  void BuildEquipLists();
  // A weighted draw of one reward slot 0-9 for the weights of a rank and result.
  static int RewardSlot(int roll, int rank, int result);

  // Tables.
  static int RewardItem(int rank, int slot);  // 0 for a slot outside 0-9
  static int ItemBonus(int item);             // 0 for items that are no equipment
  // The item range an adventurer may take in a slot (0 weapon, 1 armour).
  static void EquipRange(int adventurer, int piece, int& first, int& last);
  // The level an amount of experience reads as in the level table (1-20; 21 beyond its last step).
  static int LevelForExperience(int32_t experience);
  static int Fee(int level, int rank);
  // The success rate shown for a rank (0-99).
  static int ShownRate(int level, int rank, int equipmentBonus);
  static int AdventurerCount(const int32_t* state);
  static int EquipmentBonusOf(const int32_t* state, int adventurer);

 private:
  void RunReport();
  void RunPage0();
  void RunPage1();
  void RunPage2();
  void RunPage3();
  void LeaveAfterFade();
  int TileUnderPointer() const;
  // Confirm on a tile: 0 at home, 1 away ("Beep"), 2 back (report opened).
  int OpenTile(int adventurer);
  bool Confirmed(bool pointerOnTarget) const;
  bool Cancelled() const;

  void DrawTiles();
  void DrawPage1();
  void DrawPage2();
  void DrawPage3();
  void DrawReport();
  void DrawDigits(int value, int minDigits, float rightX, float y);
  void DrawBonus(int bonus, float rightX, float y);  // "+N" in the small bonus digits

  QuestSceneState s_;
  CLeaveQuestion leave_;
  bool backClicked_ = false;  // the 戻る plate was clicked this frame: the cancel button
  bool left_ = false;
  CSoundChannels music_;
  std::unique_ptr<CSprite> sprite_;
  TextureRecord background_{}, parts_{}, map_{}, chara_{}, names_{}, returnTown_{};
  CSceneTextures textures_;  // releases the records above when the scene ends
};
