// The title screen: fades in from black, drops the logo with a bounce, slides in the four-item menu (new
// game, load, gallery, quit) and leaves with a hop of the chosen item and a fade to black. Quit asks in a
// panel of its own; yes fades out and ends the program.
#pragma once

#include <cstdint>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/Sprite.h"

struct TitleState {
  int32_t phase = 1;  // 1 fading in, 2 running, 0 leaving
  int32_t fade = 255;
  int32_t fadeInFrames = 0;
  int32_t introFrames = 0;
  float logoX = 17.0f, logoY = -300.0f;
  float logoVelocity = 0.0f;
  int32_t menuSlide[5] = {868, 868, 868, 868, 868};  // entries 1-4 are the items; entry 0 only delays them
  int32_t selected = -1;                             // menu item 1-4, -1 none
  int32_t inputWait = 0;
  float swing = 0.0f;
  int32_t swingFrames = 0;
  int32_t destination = 0;  // 3 new game, 7 load, 2 gallery, 17 quit
  int32_t leaveFrames = 0;
  float hopOffset = 0.0f;
  bool confirmOpen = false;
  int32_t confirmChoice = -1;  // 0 yes, 1 no, -1 none
};

class CTitleScene : public CScene {
 public:
  explicit CTitleScene(int32_t argument);
  ~CTitleScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const TitleState& State() const { return s_; }

  // The plate's rotation in degrees for a swing value (the rocking of the highlighted item).
  static int SwingDegrees(float swing);

 private:
  void RunIntro();
  void RunQuitPanel();
  void RunMenu();
  void RunLeaving();
  void ResetSwing();

  TitleState s_;
  CSoundChannels music_;
  CSprite sprite_;
  SpriteRecord background_, parts_;  // the full-screen record and the parts-sheet record
  TextureRecord backgroundTexture_, partsTexture_;
};
