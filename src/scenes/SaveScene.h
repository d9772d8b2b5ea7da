// The save and load screen: five slot rows (and the autosave slot when loading), each with a summary of the
// game stored there. Saving asks yes/no and stays in the scene; loading asks yes/no and always continues on
// the town map. Leaving without loading returns to where the screen was opened from.
#pragma once

#include <cstdint>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/Sprite.h"

struct SaveSceneState {
  uint8_t saveMode = 0;  // 1 save, 0 load
  int32_t origin = 0;    // 0 the title screen, 1 the town map
  int32_t phase = 1;     // 1 fading in, 2 running, 0 fading out
  int32_t fade = 255;
  int32_t leaveTo = 0;    // 1 title screen, 3 town map
  int32_t selected = -1;  // 0-4 slot rows, 5 the back button, 6 the autosave slot (load mode), -1 none
  int32_t inputWait = 0;
  uint8_t confirmOpen = 0;
  int32_t confirmChoice = 1;  // 0 yes, 1 no, -1 none
  float rowSlide[5] = {};
  int32_t rowAlpha[5] = {};
  // Summaries of save1-save5 (0-4) and the autosave (5).
  int32_t slotDay[6] = {}, slotTime[6] = {}, slotHours[6] = {}, slotMinutes[6] = {}, slotDifficulty[6] = {};
};

class CSaveScene : public CScene {
 public:
  explicit CSaveScene(int32_t argument);
  ~CSaveScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const SaveSceneState& State() const { return s_; }

  // Which of the seven chapter pictures a row shows for a day.
  static int ChapterPictureForDay(int day);
  // Which of the eight day labels a row shows for a day.
  static int DayLabelForDay(int day);

 private:
  void RunDialog();
  void RunSlots();
  void CloseDialog();
  void Leave();
  void SlotAction();
  void DrawSummary(int index, float x, float y, int alpha, bool panel);

  SaveSceneState s_;
  CSoundChannels music_;
  CSprite sprite_;
  TextureRecord background_, parts_;
};
