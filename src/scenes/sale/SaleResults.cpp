// The time slot's results: the totals and grade computed once the shop is empty, the results screen's
// stages and its drawing.
#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"
#include "scenes/sale/SaleManager.h"
#include "scenes/sale/SaleManagerParts.h"

using namespace sale;
using namespace sale_manager;

// Called by CSaleScene::ClosingSequence once the customers have left, as a later sale would change
// the money and stock measured here. Setting resultsReady keeps that caller from computing twice
// and lets UpdateResults start.
void CSaleManager::ComputeResults() {
  CGameManager& gm = *CGameManager::Instance();
  s.resultsReady = 1;
  for (int i = 0; i < kTrackedItems; ++i) s.endStock[i] = gm.StockOf(kFirstTrackedItem + i);
  int n = 0;
  // Items 182 to 204 are listed before 124 to 181, and the list ends at 20 entries. An item enters
  // when its stock differs from the start in either direction.
  for (int v : {0, 1}) {
    const int first = v == 0 ? 182 : 124, last = v == 0 ? 204 : 181;
    for (int id = first; id <= last && n < 20; ++id) {
      const int i = id - kFirstTrackedItem;
      if (s.endStock[i] != s.startStock[i]) s.soldList[n++] = id;
    }
  }
  // -1 marks the end of the list; DrawResults stops at the first one.
  for (int k = n; k < 20; ++k) s.soldList[k] = -1;
  // Revenue and units score -1 to 3 each, and the sum is held to 0..3. A revenue of 20000 scores 1
  // and 40 units score 2, which makes grade 3; 4000 and 3 units make -2, which becomes 0.
  int grade = 0;
  const int revenue = gm.Slot(slot::Money) - s.startMoney;
  if (revenue <= 5000)
    grade -= 1;
  else if (revenue <= 15000)
    grade += 0;
  else if (revenue <= 30000)
    grade += 1;
  else if (revenue <= 60000)
    grade += 2;
  else
    grade += 3;
  int units = 0;
  for (int i = 0; i < kTrackedItems; ++i) units += s.startStock[i] - s.endStock[i];
  if (units <= 5)
    grade -= 1;
  else if (units <= 15)
    grade += 0;
  else if (units <= 30)
    grade += 1;
  else if (units <= 60)
    grade += 2;
  else
    grade += 3;
  s.resultGrade = grade < 0 ? 0 : (grade > 3 ? 3 : grade);
  // The starting values of the stages that UpdateResults runs through; it finds the current stage
  // by testing them in turn.
  s.resultsWait = 0;
  s.resultsSlide = 1024;
  s.resultsPanelAlpha = 0;
  s.resultsStampAlpha = 0;
  s.resultsPanel2Alpha = 0;
  s.revenueShown = 0;
  s.rollUpDone = 0;
  s.stampZoom = 10.0f;
}

// Advances one stage per call: slide, panel, count, second panel, stamp, wait. A press completes
// the current stage only, so skipping the whole screen takes one press per stage.
void CSaleManager::UpdateResults() {
  CGameManager& gm = *CGameManager::Instance();
  if (!s.resultsReady) return;
  const bool skip = gm.IsButtonPressed(0) || gm.IsMouseClicked(0);
  const int revenue = gm.Slot(slot::Money) - s.startMoney;
  if (s.resultsSlide > 0) {
    s.resultsSlide = skip ? 0 : (s.resultsSlide - 10 < 0 ? 0 : s.resultsSlide - 10);
  } else if (s.resultsPanelAlpha < 255) {
    s.resultsPanelAlpha = skip ? 255 : (s.resultsPanelAlpha + 5 > 255 ? 255 : s.resultsPanelAlpha + 5);
  } else if (!s.rollUpDone) {
    // Counts up by 17 a call, so a revenue of 1000 takes 59 calls. It ends on the first value
    // above the revenue, and DrawResults hides the overshoot.
    s.revenueShown += 17;
    if (skip || s.revenueShown > revenue) s.rollUpDone = 1;
  } else if (s.resultsPanel2Alpha < 255) {
    s.resultsPanel2Alpha = skip ? 255 : (s.resultsPanel2Alpha + 5 > 255 ? 255 : s.resultsPanel2Alpha + 5);
  } else if (s.stampZoom > 1.0f || s.resultsStampAlpha < 255) {
    if (skip) {
      s.stampZoom = 1.0f;
      s.resultsStampAlpha = 255;
    } else {
      // The zoom falls from 10 to 1 in about 30 calls and the alpha needs 51, so the stamp stands
      // at its final size while it finishes appearing.
      s.stampZoom -= 0.3f;
      if (s.stampZoom < 1.0f) s.stampZoom = 1.0f;
      s.resultsStampAlpha += 5;
      if (s.resultsStampAlpha > 255) s.resultsStampAlpha = 255;
    }
  } else if (s.resultsWait < 90) {
    s.resultsWait = skip ? 90 : s.resultsWait + 1;
  }
}

void CSaleManager::DrawResults() {
  CGameManager& gm = *CGameManager::Instance();
  const float x = float(s.resultsSlide);
  const int a = s.resultsPanelAlpha;
  sprite_->DrawSprite(&result_, Cell(0, 0, 1024, 600, x, 84, a));
  for (int k = 0; k < 20; ++k) {
    const int item = s.soldList[k];
    if (item < 0) break;
    // Two columns of ten: entry 13 is the fourth row of the second column, at x + 540 and y 194 +
    // 108 = 302.
    const float px = x + (k < 10 ? 100.0f : 540.0f), py = 84 + 110 + 36.0f * (k % 10);
    float nx = 0, ny = 0;
    if (NameStripCell(item, nx, ny)) sprite_->DrawSprite(&parts2_, Cell(nx, ny, 224, 32, px, py, a));
    int units = s.startStock[item - kFirstTrackedItem] - s.endStock[item - kFirstTrackedItem];
    // An item whose stock grew would count below zero and is shown as 0.
    units = units < 0 ? 0 : (units > 99 ? 99 : units);
    DrawDigits(&result_, 0, 610, 24, 36, units, 2, px + 320, py - 2, true, a);
  }
  const int revenue = gm.Slot(slot::Money) - s.startMoney;
  int shown = s.rollUpDone ? revenue : (s.revenueShown < revenue ? s.revenueShown : revenue);
  if (shown < 0) shown = 0;
  DrawDigits(&result_, 0, 610, 24, 36, shown, 10, x + 600, 84 + 500, false, s.resultsPanel2Alpha);
  sprite_->DrawSprite(&result_, Cell(276, 610, 36, 36, x + 604, 84 + 500, s.resultsPanel2Alpha));
  // The grade picks one of four cells 256 wide, which is why it must be 0..3. The centre is the
  // middle of the cell, so the zoom shrinks the stamp around its own middle.
  SpriteRecord stamp = Cell(256.0f * s.resultGrade, 660, 256, 160, x + 830, 84 + 500, s.resultsStampAlpha);
  stamp.centreX = 128;
  stamp.centreY = 80;
  stamp.scaleX = stamp.scaleY = s.stampZoom;
  sprite_->DrawSprite(&result_, stamp);
  // Appears under the same condition that lets ClosingSequence accept the press that leaves the
  // scene.
  if (s.resultsWait > 89) sprite_->DrawSprite(&result_, Cell(0, 830, 400, 48, 312, 690));
}
