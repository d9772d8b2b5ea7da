#include "game/GameManager.h"

#include <cstdio>

#include "app/Services.h"
#include "game/InputState.h"

namespace {
const SceneConstructor*& Table() {
  static const SceneConstructor* table = nullptr;
  return table;
}

struct SoundEffect {
  const char* alias;
  const char* file;
};
// The three cursor-move aliases open the same file so that up to three cursor sounds can overlap.
constexpr SoundEffect kSoundEffects[] = {
    {"Enter1", "DATA/Sound/SE/action_kettei_01.mp3"},
    {"Enter2", "DATA/Sound/SE/action_kettei_02.mp3"},
    {"Cancel", "DATA/Sound/SE/cancel.mp3"},
    {"CursorEnter", "DATA/Sound/SE/cursor_kettei.mp3"},
    {"CursorMove", "DATA/Sound/SE/cursor_move.mp3"},
    {"CursorMove2", "DATA/Sound/SE/cursor_move.mp3"},
    {"CursorMove3", "DATA/Sound/SE/cursor_move.mp3"},
    {"ItemOff", "DATA/Sound/SE/item_off.mp3"},
    {"ItemOn", "DATA/Sound/SE/item_on.mp3"},
    {"StoreClose", "DATA/Sound/SE/store_close.mp3"},
    {"StoreOpen", "DATA/Sound/SE/store_open.mp3"},
    {"Sale", "DATA/Sound/SE/sale.mp3"},
    {"Walk", "DATA/Sound/SE/rui_walk_01.mp3"},
    {"TimeUp", "DATA/Sound/SE/time_up.mp3"},
    {"RushStart", "DATA/Sound/SE/RushStart.mp3"},
    {"Beep", "DATA/Sound/SE/Beep.mp3"},
    {"New_chapter", "DATA/Sound/SE/new_chapter.mp3"},
    {"TotalSE", "DATA/Sound/SE/TotalSE.mp3"},
    {"TotalEnd1", "DATA/Sound/SE/TotalEnd1.mp3"},
    {"TotalEnd2", "DATA/Sound/SE/TotalEnd2.mp3"},
};
}  // namespace

CGameManager::CGameManager() {
  // Settings defaults until the settings file is read: both volumes at level 3.
  Settings()[0] = 3;
  Settings()[1] = 3;
  SetFadeLevel(255);
  OpenSoundEffects();
}

CGameManager::~CGameManager() {
  current_.reset();
  delete pending_;
  pending_ = nullptr;
}

void CGameManager::SetSceneTable(const SceneConstructor* table) { Table() = table; }

void CGameManager::RequestScene(int id, int32_t argument) {
  requestedId_ = id;
  requestedArgument_ = argument;
  changeRequested_ = true;
}

int32_t CGameManager::PackSceneArgument(int a, int b, int c, int d) {
  if (a < 0 || b < 0 || c < 0 || d < 0) return 0;
  uint32_t packed = (uint32_t(a & 0xFF) << 24) | (uint32_t(b & 0xFF) << 16) | (uint32_t(c & 0xFF) << 8) |
                    uint32_t(d & 0xFF);
  return static_cast<int32_t>(packed);
}

void CGameManager::UpdateFrame() {
  MapInput();
  AdvancePlayClock();
  if (!changeRequested_) return;
  changeRequested_ = false;

  current_.reset();  // the old scene unregisters its action and draw here
  currentId_ = 0;

  SceneConstructor construct = nullptr;
  if (requestedId_ >= 1 && requestedId_ <= 16 && Table()) construct = Table()[requestedId_];
  if (construct) {
    char line[64];
    std::snprintf(line, sizeof line, "scene %d 0x%08X", requestedId_, static_cast<uint32_t>(requestedArgument_));
    services::Trace(line);
    pending_ = construct(requestedArgument_);
  }

  current_.reset(pending_);
  if (current_) currentId_ = requestedId_;
  pending_ = nullptr;
}

void CGameManager::MapInput() {
  const CInputState* in = CInputState::Instance();
  if (!in) return;
  const uint32_t bits = in->bits;
  if (bits & 0x10) down_[0] = true;
  if (bits & 0x20) down_[1] = true;
  if (in->yAxis > 0.0f) down_[2] = true;
  if (in->yAxis < 0.0f) down_[3] = true;
  if (in->xAxis < 0.0f) down_[4] = true;
  if (in->xAxis > 0.0f) down_[5] = true;
  if (bits & 0x100) down_[6] = true;
  if (bits & 0x40) down_[7] = true;
  if (bits & 0x200) down_[8] = true;
  if (bits & 0x10000) down_[9] = true;
  if (bits & 0x20000) down_[10] = true;
  // A set bit 0x1 or 0x2 with the x axis at rest can only come from the mouse.
  if ((bits & 0x1) && in->xAxis == 0.0f) mouseDown_[0] = true;
  if ((bits & 0x2) && in->xAxis == 0.0f) mouseDown_[1] = true;
  pointerX_ = in->pointerX;
  pointerY_ = in->pointerY;
}

void CGameManager::AdvancePlayClock() {
  int32_t* s = block_.State;
  if (++s[slot::PlayFrames] < 60) return;
  s[slot::PlayFrames] = 0;
  if (++s[slot::PlaySeconds] < 60) return;
  s[slot::PlaySeconds] = 0;
  if (++s[slot::PlayMinutes] < 60) return;
  s[slot::PlayMinutes] = 0;
  ++s[slot::PlayHours];
}

void CGameManager::AddFadeLevel(int delta) {
  int v = GetFadeLevel() + delta;
  if (v >= 256) v = 255;
  if (v < 0) v = 0;
  SetFadeLevel(v);
}

void CGameManager::DrawFade() {
  // The overlay is drawn by the sprite layer (shared fade texture, alpha = FadeLevel).
}

bool CGameManager::PointerIn(int x, int y, int w, int h) const {
  return x <= pointerX_ && pointerX_ <= x + w && y <= pointerY_ && pointerY_ <= y + h;
}

bool CGameManager::PointerMoved() {
  if (pointerX_ == previousPointerX_ && pointerY_ == previousPointerY_ && !pointerForced_) return false;
  pointerForced_ = false;
  return true;
}

void CGameManager::UpdateButtons() {
  for (int i = 0; i < kButtonCount; ++i) {
    pressed_[i] = down_[i] && !before_[i];
    held_[i] = down_[i] ? held_[i] + 1 : 0;
    before_[i] = down_[i];
    down_[i] = false;
  }
}

void CGameManager::UpdateMouseButtons() {
  for (int b = 0; b < 2; ++b) {
    mousePressed_[b] = mouseDown_[b] && !mouseBefore_[b];
    mouseHeld_[b] = mouseDown_[b] ? mouseHeld_[b] + 1 : 0;
    mouseBefore_[b] = mouseDown_[b];
    mouseDown_[b] = false;
  }
  previousPointerX_ = pointerX_;
  previousPointerY_ = pointerY_;
  wheel_ = 0;
}

int CGameManager::VolumeSetting(int volumeIndex) const {
  if (volumeIndex < 0 || volumeIndex >= slot::kSettingsCount) return 4;
  return block_.State[slot::SettingsBase + volumeIndex];
}

void CGameManager::OpenSoundEffects() {
  for (const SoundEffect& e : kSoundEffects) sounds_.Open(e.file, e.alias);
}

void CGameManager::PlaySound(const std::string& alias) { sounds_.PlayFromStart(alias, 1); }

void CGameManager::RestartSound(const std::string& alias) {
  sounds_.SeekToStart(alias);
  sounds_.Play(alias, 1);
}

void CGameManager::PlaySoundOverlapped(const std::string& alias) {
  std::string chosen;
  if (sounds_.Status(alias) == 0) {
    chosen = alias;
  } else if (alias == "CursorMove") {
    if (sounds_.Status("CursorMove2") == 0) {
      chosen = "CursorMove2";
    } else if (sounds_.Status("CursorMove3") == 0) {
      chosen = "CursorMove3";
    }
  }
  if (chosen.empty()) return;
  sounds_.SeekToStart(chosen);
  sounds_.Play(chosen, 0);
}
