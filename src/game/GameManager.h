// The one long-lived object every scene talks to: it owns the running scene and replaces it on request, turns
// the input snapshot into virtual buttons, owns the shared sound effects, the black fade overlay and the block
// of game progress. Scenes leave by asking it for a scene id and an argument.
#pragma once

#include <cstdint>
#include <memory>

#include "app/Singleton.h"
#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "save/SaveBlock.h"

class CGameManager : public Singleton<CGameManager> {
 public:
  static constexpr int kButtonCount = 32;

  CGameManager();
  ~CGameManager();
  CGameManager(const CGameManager&) = delete;
  CGameManager& operator=(const CGameManager&) = delete;

  // ---- scenes ----
  // The id -> constructor table of the scenes that exist (kSceneIdCount entries). Set once at start-up; an
  // id the table leaves empty (or one outside 1-16) constructs nothing.
  static void SetSceneTable(const SceneConstructor* table);
  void RequestScene(int id, int32_t argument);
  void UpdateFrame();
  static int32_t PackSceneArgument(int a, int b, int c, int d);
  CScene* CurrentScene() const { return current_.get(); }
  bool ChangeRequested() const { return changeRequested_; }
  int RequestedId() const { return requestedId_; }
  int32_t RequestedArgument() const { return requestedArgument_; }
  int CurrentSceneId() const { return currentId_; }  // 0 when no scene runs

  // ---- fade overlay ----
  void SetFadeLevel(int value) { block_.State[slot::FadeLevel] = value; }
  int GetFadeLevel() const { return block_.State[slot::FadeLevel]; }
  void AddFadeLevel(int delta);
  void DrawFade();

  // ---- virtual buttons, mouse, pointer, wheel ----
  bool IsButtonDown(int i) const { return InRange(i) && down_[i]; }
  bool IsButtonPressed(int i) const { return InRange(i) && pressed_[i]; }
  bool IsButtonHeldLonger(int i, int frames) const { return InRange(i) && held_[i] > frames; }
  int ButtonHeld(int i) const { return InRange(i) ? held_[i] : 0; }
  bool IsMouseDown(int b) const { return b >= 0 && b < 2 && mouseDown_[b]; }
  bool IsMouseClicked(int b) const { return b >= 0 && b < 2 && mousePressed_[b]; }
  bool PointerIn(int x, int y, int w, int h) const;
  bool PointerMoved();
  void ForcePointerMoved() { pointerForced_ = true; }
  int PointerX() const { return pointerX_; }
  int PointerY() const { return pointerY_; }
  int WheelValue() const { return wheel_; }
  void SetWheel(int value) { wheel_ = value; }
  void UpdateButtons();
  void UpdateMouseButtons();

  // ---- sound effects ----
  void PlaySound(const std::string& alias);
  void RestartSound(const std::string& alias);
  void PlaySoundOverlapped(const std::string& alias);
  CSoundChannels& Sounds() { return sounds_; }
  // The settings-copy value a volume index selects: 0 the music volume, 1 the sound volume.
  int VolumeSetting(int volumeIndex) const;

  // ---- game progress ----
  SaveBlock& Block() { return block_; }
  const SaveBlock& Block() const { return block_; }
  int32_t& Slot(int i) { return block_.State[i]; }
  int32_t* Settings() { return &block_.State[slot::SettingsBase]; }

 private:
  static bool InRange(int i) { return i >= 0 && i < kButtonCount; }
  void MapInput();
  void AdvancePlayClock();
  void OpenSoundEffects();

  std::unique_ptr<CScene> current_;
  CScene* pending_ = nullptr;
  int requestedId_ = 1;
  int32_t requestedArgument_ = 0;
  bool changeRequested_ = false;
  int currentId_ = 0;

  CSoundChannels sounds_;
  SaveBlock block_{};

  bool down_[kButtonCount] = {};
  bool pressed_[kButtonCount] = {};
  bool before_[kButtonCount] = {};
  int32_t held_[kButtonCount] = {};
  bool mouseDown_[2] = {};
  bool mousePressed_[2] = {};
  bool mouseBefore_[2] = {};
  int32_t mouseHeld_[2] = {};
  int pointerX_ = 0, pointerY_ = 0;
  int previousPointerX_ = 0, previousPointerY_ = 0;
  bool pointerForced_ = false;
  int wheel_ = 0;
};
