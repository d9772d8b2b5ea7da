// The open phase's controls, held by the sale manager: the speed button, the register animation of the seated
// shopkeeper, the display place under the pointer (also used in preparation), the refill cursor with the
// orders it gives the assistant, and the place panel at the lower right (every phase).
//
// The sale manager keeps one COpenPhase beside its record and calls, in its update:
//   first frame of salePhase 1:  Reset(s)
//   every frame (not during the tutorial's text steps):
//                                RunFrame(s, salePhase, ticks, CaptureInput(), floor x, floor z, shop size,
//                                         speed button = !tutorialDay, orders = no tutorial or step >= 12)
//                                (the tutorial's text steps: AssistantTick(s, size) once per frame, not at
//                                14)
//   every frame, after that:     UpdatePlacePanel(s), ApplyTracks(seated, assistant), and
//                                assistant::Attach(s, assistant mesh); on a change of the ticks per frame
//                                assistant::SetPeriods(ticks, keeper, seated, assistant, box)
//   the scene, on an arrival:    s.registerTimer = 60 (Tick plays the serving track while it runs)
// and in its drawing DrawCursor(s) with the 3D figures (open and results phases), DrawPlacePanel(...) in the
// first overlay layer (every phase).
#pragma once

#include <cstdint>

#include "gfx/SkinModel.h"
#include "gfx/TextureLoader.h"
#include "scenes/sale/OpenPhaseState.h"
#include "scenes/sale/SaleManager.h"

class CSprite;

class COpenPhase {
 public:
  // The corner button's rectangle (the speed button while the shop is open).
  static constexpr int kButtonX = 15, kButtonY = 655, kButtonW = 128, kButtonH = 40;

  // The input of one frame, read from the game manager (or made up by tests).
  struct Input {
    bool pointerMoved = false;
    bool pointerOnButton = false;
    bool confirm = false;                                        // virtual button 0 pressed
    bool leftClick = false;                                      // left mouse button clicked
    bool button8 = false;                                        // virtual button 8 pressed
    bool up = false, down = false, left = false, right = false;  // pressed or repeating
  };
  static Input CaptureInput();

  // The display place (hover index 0-19 = place 1-20) under the floor point (x, z), -1 for none.
  static int HoverPlaceAt(float x, float z, int shopSize);
  // The point in front of hover place h a figure walks to (x, z).
  static void ApproachPoint(int hover, float& x, float& z);

  COpenPhase() = default;
  // Loads the two floor-cursor models from the mesh cache.
  void LoadModels();

  // hoverPlace from the floor point, whenever the pointer has moved (every phase).
  void UpdateHover(sale::SaleManagerState& s, bool pointerMoved, float floorX, float floorZ, int shopSize);
  // The first frame of the open phase: the seated shopkeeper, the assistant, the floor cursor.
  void Reset(sale::SaleManagerState& s);
  // Once per frame while the shop is open: the speed button (when `speedButton`), the cursor, the selected
  // place and a refill order (when `orders`).
  void UpdateFrame(sale::SaleManagerState& s, const Input& in, bool speedButton, bool orders);
  // One tick of the open phase: the register animation, then the assistant; true when a place was refilled.
  bool Tick(sale::SaleManagerState& s, int shopSize);
  // One tick of the assistant alone (preparation, results, the tutorial's text); true when a place was
  // refilled.
  bool AssistantTick(sale::SaleManagerState& s, int shopSize);
  // All of the above for one frame of the manager's update outside the tutorial's text steps, after the
  // menus (preparation) or the opening sign (open phase): the hover place when the pointer moved; then in
  // preparation one assistant step, in the open phase the frame's controls and `ticks` ticks, in the results
  // `ticks` assistant steps. Returns the places refilled.
  int RunFrame(sale::SaleManagerState& s, int salePhase, int ticks, const Input& in, float floorX,
               float floorZ, int shopSize, bool speedButton, bool orders);
  // The place panel's slide (every frame, every phase) from the selected place and its flag.
  void UpdatePlacePanel(const sale::SaleManagerState& s);
  // Which floor cursor shows for the cursor cell on this walk grid.
  void UpdateCursorKind(const sale::SaleManagerState& s);

  // The seated shopkeeper's and the assistant's tracks on their models (either may be missing).
  void ApplyTracks(CSkinModel* seated, CSkinModel* assistantModel) const;
  // The floor cursor (open and results phases).
  void DrawCursor(const sale::SaleManagerState& s);
  // The place panel at the lower right: sheets SaleParts.pxa and SaleParts2.pxa.
  void DrawPlacePanel(CSprite* sprite, const TextureRecord* parts, const TextureRecord* parts2,
                      const sale::SaleManagerState& s) const;

  // The pieces of the place panel (for tests): name strip cell, the units on no place, digit cells.
  static bool NameStrip(int item, float& srcX, float& srcY);
  static int FreeUnits(int place);
  // Right-aligned digits of a value (none for 0): their count and each digit from the last one backwards.
  static int Digits(int value, int maxDigits, int out[10]);

  open_phase::OpenPhaseState o;

 private:
  CSkinModel shelfCursor_{nullptr}, floorCursor_{nullptr};
};
