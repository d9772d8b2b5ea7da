/*
 * Lets the player pick one of several stored games, confirms the choice and then writes or reads
 * that slot. LoadScene copies the slot summaries into arrays in s_, and Action steps a small phase
 * machine: fade in, take input, fade out and request the next scene. While input is taken,
 * RunSlots sets the selection and opens the dialog, and RunDialog passes a yes on to SlotAction,
 * which still relies on that selection. Draw reads the same s_ without changing it, so input and
 * picture agree through this state alone.
 */
#include "scenes/SaveScene.h"

#include <string>

#include "game/GameManager.h"
#include "save/SaveBlock.h"
#include "save/SaveData.h"
#include "save/SaveData2.h"

namespace {
constexpr uint32_t kColourKey = 0xFF00FF00;
// The selection counts differently from the summaries: in selected, 5 is the back button and 6 the
// autosave, so 6 must be turned into this index before it reaches the slot arrays or kSlotFiles.
constexpr int kAutosave = 5;  // summary index of the autosave slot

// Cells of SaveParts.pxa (1024 x 1024): left, top, width, height.
struct Cell {
  int x, y, w, h;
};
constexpr Cell kRow = {0, 0, 640, 112};
constexpr Cell kRowHighlight = {0, 112, 640, 112};
constexpr Cell kEmptyPlate = {640, 0, 320, 64};     // laid on the row at (160, 24)
constexpr Cell kPicture0 = {0, 224, 96, 96};        // chapter picture k at x 96k
constexpr Cell kDayLabel0 = {672, 224, 128, 32};    // label k at y 224 + 32k
constexpr Cell kDifficulty0 = {800, 224, 128, 32};  // row Difficulty + 1
constexpr Cell kDayDigit0 = {0, 320, 24, 32};       // digit d at x 24d
constexpr Cell kDaySuffix = {240, 320, 56, 32};
constexpr Cell kPartOfDay0 = {296, 320, 48, 48};  // morning, afternoon, night
constexpr Cell kTimeDigit0 = {0, 368, 16, 24};    // digit d at x 16d
constexpr Cell kTimeColon = {160, 368, 16, 24};
constexpr Cell kBack = {0, 400, 192, 64};
constexpr Cell kBackHighlight = {192, 400, 192, 64};
constexpr Cell kAutosavePanel = {0, 464, 288, 168};
constexpr Cell kSaveDialog = {288, 464, 384, 192};
constexpr Cell kLoadDialog = {288, 656, 384, 192};
constexpr Cell kYesHighlight = {672, 512, 112, 48};
constexpr Cell kNoHighlight = {784, 512, 112, 48};
constexpr Cell kSaveHeading = {672, 864, 300, 64};  // the load heading lies 64 below
constexpr Cell kEmptyAutosave = {400, 864, 240, 48};  // laid on the autosave panel at (24, 80)

// Where the summary items sit inside a slot row and inside the narrower autosave panel.
struct SummaryLayout {
  float pictureX, pictureY, labelX, labelY, dayX, dayY, iconX, iconY, timeX, timeY, difficultyX, difficultyY;
};
constexpr SummaryLayout kRowLayout = {16, 8, 128, 12, 128, 56, 248, 52, 330, 64, 488, 12};
constexpr SummaryLayout kPanelLayout = {16, 40, 120, 44, 120, 84, 232, 84, 150, 130, 16, 136};

// Hit rectangles.
constexpr int kBackRect[4] = {832, 682, 192, 64};
constexpr int kAutosaveRect[4] = {1, 103, 288, 168};
constexpr int kYesRect[4] = {384, 384, 112, 48};
constexpr int kNoRect[4] = {528, 384, 112, 48};
// Rows form a staircase: row 0 stands at (340, 18) and row 4 at (340 - 200, 18 + 600) = (140,
// 618).
int RowX(int i) { return 340 - 50 * i; }
int RowY(int i) { return 18 + 150 * i; }

CGameManager& Gm() { return *CGameManager::Instance(); }
bool In(const int r[4]) { return Gm().PointerIn(r[0], r[1], r[2], r[3]); }

SpriteRecord At(const Cell& c, float x, float y, int alpha) {
  SpriteRecord r;
  r.srcLeft = static_cast<float>(c.x);
  r.srcTop = static_cast<float>(c.y);
  r.srcRight = static_cast<float>(c.x + c.w);
  r.srcBottom = static_cast<float>(c.y + c.h);
  r.x = x;
  r.y = y;
  r.alpha = alpha;
  return r;
}
Cell Shift(const Cell& c, int dx, int dy) { return {c.x + dx, c.y + dy, c.w, c.h}; }
}  // namespace

// The low byte gives the mode and the next byte the origin: 0x0101 means save mode opened from
// origin 1, and 0x0100 load mode from the same place.
CSaveScene::CSaveScene(int32_t argument) {
  s_.saveMode = static_cast<uint8_t>(argument & 0xFF);
  s_.origin = (argument >> 8) & 0xFF;
  Construct();
}

CSaveScene::~CSaveScene() {
  CSprite::ReleaseTexture(background_);
  CSprite::ReleaseTexture(parts_);
}

// Each limit is the first day of the next picture, so day 6 still gives 0 and day 7 gives 1.
int CSaveScene::ChapterPictureForDay(int day) {
  if (day < 7) return 0;
  if (day < 20) return 1;
  if (day < 34) return 2;
  if (day < 48) return 3;
  if (day < 66) return 4;
  if (day < 78) return 5;
  return 6;
}

// Tens of days pick the label, and days 80 to 99 reuse the first two: day 75 gives 7, day 83 gives
// 0 and day 95 gives 1.
int CSaveScene::DayLabelForDay(int day) {
  int label = day / 10;
  if (label > 7) label -= 8;
  return label;
}

void CSaveScene::LoadScene() {
  CGameManager& gm = Gm();
  gm.RefreshSettings();
  sprite_.LoadTexture("DATA/Sprite/Save.bxa", 1024, 768, background_, kColourKey);
  sprite_.LoadTexture("DATA/Sprite/SaveParts.pxa", 1024, 1024, parts_, kColourKey);
  s_.phase = 1;
  s_.fade = 255;
  s_.selected = -1;
  s_.inputWait = 0;
  s_.confirmOpen = 0;
  s_.confirmChoice = 1;
  for (int i = 0; i < 5; ++i) {
    // Later rows start further right and so arrive later: at 30 pixels a frame row 0 needs 35
    // frames and row 4, starting at 1224, needs 41.
    s_.rowSlide[i] = 1024.0f + 50.0f * static_cast<float>(i);
    s_.rowAlpha[i] = 0;
  }
  // Reading the summaries writes them straight back: a missing slot file becomes an empty slot.
  SlotSummary summaries[CSaveData::kSlotFileCount];
  ReadSlotSummaries(summaries);
  for (int i = 0; i < CSaveData::kSlotFileCount; ++i) {
    s_.slotDay[i] = summaries[i].dayCount;
    s_.slotTime[i] = summaries[i].timeOfDay;
    s_.slotHours[i] = summaries[i].playHours;
    s_.slotMinutes[i] = summaries[i].playMinutes;
    s_.slotDifficulty[i] = summaries[i].difficulty;
  }
  // Hit tests run only when PointerMoved reports a move, so one is forced to catch a pointer that
  // already rests on a row.
  gm.ForcePointerMoved();
}

void CSaveScene::Action() {
  CGameManager& gm = Gm();
  // No music of its own: it keeps whatever the previous scene left on the channel going.
  music_.KeepMusicLooping();
  for (int i = 0; i < 5; ++i) {
    // A row stays at alpha 0 until its slide reaches 0, and then gains 10 a frame. The jump from
    // 230 to 255 also holds it there afterwards, since 265 is cut back each frame.
    if (s_.rowSlide[i] > 0.0f) {
      s_.rowSlide[i] -= 30.0f;
      if (s_.rowSlide[i] < 0.0f) s_.rowSlide[i] = 0.0f;
    } else {
      s_.rowAlpha[i] += 10;
      if (s_.rowAlpha[i] >= 230) s_.rowAlpha[i] = 255;
    }
  }
  if (s_.phase == 0) {
    s_.fade += 5;
    // From 0 the fade passes 255 on the 52nd frame, and the next scene is requested at that point,
    // with the fade at its full level.
    if (s_.fade > 255) {
      s_.fade = 255;
      gm.RequestScene(s_.leaveTo, 0);
    }
  } else if (s_.phase == 1) {
    s_.fade -= 5;
    // Reached 51 frames after starting from 255. The last row has finished sliding after 41, so
    // input begins with the rows standing on their hit rectangles.
    if (s_.fade < 5) {
      s_.fade = 0;
      s_.phase = 2;
    }
  } else if (s_.phase == 2) {
    // The wait comes before both input handlers. Without it a button still held from opening the
    // dialog would answer it on the next frame.
    if (s_.inputWait > 0) {
      --s_.inputWait;
    } else if (s_.confirmOpen) {
      RunDialog();
    } else {
      RunSlots();
    }
  }
  EndAction();
}

// The selection is kept, so keys resume on the same row; the forced pointer move lets RunSlots
// test the pointer against the rows again.
void CSaveScene::CloseDialog() {
  s_.confirmOpen = 0;
  s_.inputWait = 10;
  Gm().PlaySound("Cancel");
  Gm().ForcePointerMoved();
}

void CSaveScene::Leave() {
  Gm().PlaySound("Cancel");
  s_.phase = 0;
  s_.leaveTo = s_.origin == 0 ? 1 : 3;
}

void CSaveScene::RunDialog() {
  CGameManager& gm = Gm();
  if (gm.PointerMoved()) {
    const int hit = In(kYesRect) ? 0 : In(kNoRect) ? 1 : -1;
    if (hit != -1 && hit != s_.confirmChoice) gm.PlaySoundOverlapped("CursorMove");
    // Moving off both buttons stores -1, after which a confirm does nothing until a button is
    // chosen again.
    s_.confirmChoice = hit;
  }
  if (gm.IsButtonDown(5) || gm.IsButtonDown(4)) {
    s_.confirmChoice = s_.confirmChoice == 0 ? 1 : 0;
    s_.inputWait = 10;
    gm.PlaySoundOverlapped("CursorMove");
  } else if (gm.IsButtonDown(0) || gm.IsMouseClicked(0)) {
    if (s_.confirmChoice == 0) {
      gm.PlaySound("CursorEnter");
      SlotAction();
    } else if (s_.confirmChoice == 1) {
      CloseDialog();
    }
    if (gm.IsMouseClicked(1)) CloseDialog();
  } else if (gm.IsButtonDown(1) || gm.IsMouseClicked(1)) {
    CloseDialog();
  }
}

void CSaveScene::SlotAction() {
  CGameManager& gm = Gm();
  if (s_.saveMode) {
    if (s_.selected < 0 || s_.selected > 4) return;
    gm.SaveGameToFile(CSaveData::kSlotFiles[s_.selected]);
    const int i = s_.selected;
    // The row's summary is refreshed from the running game, so it shows the new save without
    // reading the files again.
    s_.slotDay[i] = gm.Slot(slot::DayCount);
    s_.slotTime[i] = gm.Slot(slot::TimeOfDay);
    s_.slotHours[i] = gm.Slot(slot::PlayHours);
    s_.slotMinutes[i] = gm.Slot(slot::PlayMinutes);
    s_.slotDifficulty[i] = gm.Slot(slot::Difficulty);
    s_.confirmOpen = 0;
    s_.inputWait = 10;
    gm.ForcePointerMoved();
    return;
  }
  // Selection 5 would also give the autosave index, but RunSlots treats it as the back button and
  // never opens the dialog for it.
  const int file = s_.selected == 6 ? kAutosave : s_.selected;
  if (file < 0 || file > kAutosave) return;
  // A new game first, then the file's values; the play seconds and the new-day flag are cleared.
  gm.LoadGameFromFile(CSaveData::kSlotFiles[file]);
  s_.phase = 0;
  s_.leaveTo = 3;
}

void CSaveScene::RunSlots() {
  CGameManager& gm = Gm();
  if (gm.PointerMoved()) {
    int hit = -1;
    for (int i = 0; i < 5 && hit == -1; ++i) {
      if (gm.PointerIn(RowX(i), RowY(i), 640, 112)) hit = i;
    }
    if (hit == -1 && In(kBackRect)) hit = 5;
    if (hit == -1 && !s_.saveMode && In(kAutosaveRect)) hit = 6;
    if (hit != -1 && hit != s_.selected) gm.PlaySoundOverlapped("CursorMove");
    s_.selected = hit;
  }
  if (gm.IsButtonDown(3)) {
    // Keys cycle through 0 to 5. From the autosave (6) this wraps to 0 and the step back gives 5;
    // from -1 the two also give 0 and 5.
    s_.selected = s_.selected + 1 > 5 ? 0 : s_.selected + 1;
    s_.inputWait = 10;
    gm.PlaySoundOverlapped("CursorMove");
  } else if (gm.IsButtonDown(2)) {
    s_.selected = s_.selected - 1 < 0 ? 5 : s_.selected - 1;
    s_.inputWait = 10;
    gm.PlaySoundOverlapped("CursorMove");
  }
  if (!s_.saveMode) {
    if (gm.IsButtonPressed(5) && (s_.selected == -1 || s_.selected == 6)) {
      s_.selected = 0;
      s_.inputWait = 10;
      gm.PlaySoundOverlapped("CursorMove");
    } else if (gm.IsButtonPressed(4) && s_.selected != 6) {
      s_.selected = 6;
      s_.inputWait = 10;
      gm.PlaySoundOverlapped("CursorMove");
    }
  }
  if ((gm.IsButtonDown(0) || gm.IsMouseClicked(0)) && s_.selected >= 0) {
    // For the back button this value goes unused, since that case is taken first. An empty slot is
    // refused only when loading; when saving it is a valid target.
    const int summary = s_.selected == 6 ? kAutosave : s_.selected;
    if (s_.selected == 5) {
      Leave();
    } else if (!s_.saveMode && s_.slotDay[summary] < 0) {
      gm.PlaySound("Beep");
      s_.inputWait = 10;
    } else {
      s_.confirmOpen = 1;
      // Opened by mouse, no answer is preselected, so a second click counts only after a button
      // has been chosen; opened by key, yes is preselected.
      s_.confirmChoice = gm.IsMouseDown(0) ? -1 : 0;
      s_.inputWait = 10;
      gm.PlaySound("CursorEnter");
    }
  }
  if (gm.IsButtonDown(1) || gm.IsMouseClicked(1)) Leave();
}

void CSaveScene::DrawSummary(int i, float x, float y, int alpha, bool panel) {
  const SummaryLayout& l = panel ? kPanelLayout : kRowLayout;
  const int day = s_.slotDay[i];
  const int picture = ChapterPictureForDay(day);
  sprite_.DrawSprite(&parts_,
                     At(Shift(kPicture0, kPicture0.w * picture, 0), x + l.pictureX, y + l.pictureY, alpha));
  const int label = DayLabelForDay(day);
  if (label >= 0 && label <= 7) {
    sprite_.DrawSprite(&parts_,
                       At(Shift(kDayLabel0, 0, kDayLabel0.h * label), x + l.labelX, y + l.labelY, alpha));
  }
  // Two digits are drawn even for small days, so day 7 appears as 07.
  const int lastTwo = day % 100;
  sprite_.DrawSprite(&parts_,
                     At(Shift(kDayDigit0, kDayDigit0.w * (lastTwo / 10), 0), x + l.dayX, y + l.dayY, alpha));
  sprite_.DrawSprite(
      &parts_, At(Shift(kDayDigit0, kDayDigit0.w * (lastTwo % 10), 0), x + l.dayX + 24, y + l.dayY, alpha));
  sprite_.DrawSprite(&parts_, At(kDaySuffix, x + l.dayX + 48, y + l.dayY, alpha));

  const int part = s_.slotTime[i] >= 0 && s_.slotTime[i] <= 2 ? s_.slotTime[i] : 0;
  sprite_.DrawSprite(&parts_,
                     At(Shift(kPartOfDay0, kPartOfDay0.w * part, 0), x + l.iconX, y + l.iconY, alpha));

  const int hours = s_.slotHours[i] % 100, minutes = s_.slotMinutes[i] % 100;
  const int digits[4] = {hours / 10, hours % 10, minutes / 10, minutes % 10};
  float cx = x + l.timeX;
  for (int d = 0; d < 4; ++d) {
    // A negative stored time gives negative remainders, which would point outside the digit strip,
    // so those fall back to 0.
    const int v = digits[d] >= 0 && digits[d] <= 9 ? digits[d] : 0;
    sprite_.DrawSprite(&parts_, At(Shift(kTimeDigit0, kTimeDigit0.w * v, 0), cx, y + l.timeY, alpha));
    cx += 16.0f;
    if (d == 1) {
      sprite_.DrawSprite(&parts_, At(kTimeColon, cx, y + l.timeY, alpha));
      cx += 16.0f;
    }
  }
  // Stored values -1 to 2 map to cells 0 to 3; a value outside that range draws no label.
  const int difficulty = s_.slotDifficulty[i] + 1;
  if (difficulty >= 0 && difficulty <= 3) {
    sprite_.DrawSprite(&parts_, At(Shift(kDifficulty0, 0, kDifficulty0.h * difficulty), x + l.difficultyX,
                                   y + l.difficultyY, alpha));
  }
}

void CSaveScene::Draw() {
  CGameManager& gm = Gm();
  sprite_.DrawSprite(&background_, At({0, 0, 1024, 768}, 0, 0, 255));
  // The heading says which of the two the screen does.
  sprite_.DrawSprite(&parts_, At(Shift(kSaveHeading, 0, s_.saveMode ? 0 : kSaveHeading.h), 16, 26, 255));
  for (int i = 0; i < 5; ++i) {
    const float x = static_cast<float>(RowX(i)) + s_.rowSlide[i];
    const float y = static_cast<float>(RowY(i));
    const int alpha = s_.rowAlpha[i];
    sprite_.DrawSprite(&parts_, At(i == s_.selected ? kRowHighlight : kRow, x, y, alpha));
    if (s_.slotDay[i] < 0) {
      sprite_.DrawSprite(&parts_, At(kEmptyPlate, x + 160, y + 24, alpha));
    } else {
      DrawSummary(i, x, y, alpha, false);
    }
  }
  if (!s_.saveMode) {
    // The autosave panel has no highlighted cell of its own: unselected it is drawn dimmed.
    const float x = 1.0f - s_.rowSlide[0];
    // At full alpha 255 the dimmed value is 153. The panel's x subtracts row 0's slide, so it
    // comes in from the left while the rows come from the right.
    const int alpha = s_.selected == 6 ? s_.rowAlpha[0] : s_.rowAlpha[0] * 3 / 5;
    sprite_.DrawSprite(&parts_, At(kAutosavePanel, x, 103, alpha));
    if (s_.slotDay[kAutosave] >= 0) {
      DrawSummary(kAutosave, x, 103, alpha, true);
    } else {
      sprite_.DrawSprite(&parts_, At(kEmptyAutosave, x + 24, 103 + 80, alpha));
    }
  }
  sprite_.DrawSprite(&parts_, At(s_.selected == 5 ? kBackHighlight : kBack, kBackRect[0], kBackRect[1], 255));
  if (s_.confirmOpen) {
    sprite_.DrawSprite(&parts_, At(s_.saveMode ? kSaveDialog : kLoadDialog, 320, 288, 255));
    if (s_.confirmChoice == 0) sprite_.DrawSprite(&parts_, At(kYesHighlight, kYesRect[0], kYesRect[1], 255));
    if (s_.confirmChoice == 1) sprite_.DrawSprite(&parts_, At(kNoHighlight, kNoRect[0], kNoRect[1], 255));
  }
  // The fade goes on last so that it covers the rows and the dialog too.
  gm.SetFadeLevel(s_.fade);
  gm.DrawFade();
}
