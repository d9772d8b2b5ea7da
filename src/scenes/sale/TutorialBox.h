// The tutorial's text box on the first sale day: a reduced story page player laid over the shop (portraits,
// balloons, name plate, typewriter reveal and page-end icon; no fades, background or music). The box state
// lives in the sale manager's record; these functions play it, CTutorialBox draws it.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/Sprite.h"
#include "gfx/TextureLoader.h"
#include "scenes/sale/SaleManager.h"

namespace tutorial_box {

// The hint picture shown after the step that ends (0, 2, 8, 12 give 0-3), -1 for none.
int PointerTargetAfter(int step);
// Cell of an expression in Face.pxa for characters 0-2 (false for others).
bool TutorialFaceCell(int character, int expression, int& column, int& row);
int FaceTop(int character);

// Step start: counters reset, page 0 of the step's script read.
void StartStep(sale::TutorialBoxState& t);
// One frame. `advance` is this frame's advance request (confirm, click, or held past 30 frames). Returns true
// on the frame the step counter moves on.
bool Update(sale::TutorialBoxState& t, bool advance, bool& playSound);
// Whether the box is drawn this frame.
inline bool Visible(const sale::TutorialBoxState& t) {
  return t.tutorialStep % 2 == 0 && t.tutorialStep < sale::kTutorialOver && t.boxDelay == 0;
}
// The hint picture after a step: fades in by 10, waits for confirm, flies off for 29 frames. True while it
// holds up the normal logic.
bool UpdateHint(sale::TutorialBoxState& t, bool confirm);

}  // namespace tutorial_box

class CTutorialBox {
 public:
  CTutorialBox();
  ~CTutorialBox();
  void Load();
  void Draw(const sale::TutorialBoxState& t);
  void DrawHint(const sale::TutorialBoxState& t);
  void PlaySound(int soundEffect);

 private:
  std::unique_ptr<CSprite> sprite_;
  TextureRecord window_{}, body_[3]{}, speaker_[3]{}, face_{}, emotion_{}, namePlate_{}, icon_{}, hint_{};
};
