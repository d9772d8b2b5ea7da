/*
 * Runs the shop's preparation phase: walking the keeper over the cell grid, putting goods on
 * display places, setting prices, and the shop menus. Each frame's input comes in as one
 * PrepInput, and Update hands it to the handler for the current menuState. Handlers share no
 * locals: choices, slides and fades are kept in SaleManagerState, so a menu can stop and go on in
 * a later frame. Results leave as requests in that state (placement, exitRequest, decorEvent),
 * while shelf slots are only read here. BuildCategories must have filled the category tables
 * before the item list or FreeUnits is used. The cooldown is set and tested here but not counted
 * down.
 */
#include "scenes/sale/Preparation.h"

#include <cmath>

#include "game/GameManager.h"
#include "save/SaveBlock.h"
#include "scenes/sale/ShopInterior.h"

using namespace sale;

namespace preparation {

namespace {

// The same rectangle as the corner button in COpenPhase; the two must stay equal for both phases
// to react at the same spot.
constexpr int kCornerX = 15, kCornerY = 655, kCornerW = 128, kCornerH = 40;
// First item and item count of each category. Category 0 is 182 to 204, since 182 + 23 - 1 = 204.
// CategoryOf repeats these limits as plain numbers, so change both together.
constexpr int kCategoryFirst[3] = {182, 124, 150};
constexpr int kCategoryCount[3] = {23, 26, 32};

CGameManager& Gm() { return *CGameManager::Instance(); }

// Both edges count as inside, so stacked rows share a border pixel. With rows 40 high from 320, y
// = 360 lies in rows 0 and 1, and the loops that keep the last match pick row 1.
bool In(const PrepInput& in, int x, int y, int w, int h) {
  return in.pointerX >= x && in.pointerX <= x + w && in.pointerY >= y && in.pointerY <= y + h;
}
bool OnCorner(const PrepInput& in) { return In(in, kCornerX, kCornerY, kCornerW, kCornerH); }

// Cancel in the menus: a right click at any time, or the cancel button held while the cooldown is 0.
bool Cancel(const SaleManagerState& s, const PrepInput& in) {
  return in.rightClick || (in.down[1] && s.cooldown == 0);
}
bool PressedOrRepeat(const PrepInput& in, int b) { return in.pressed[b] || in.repeat[b]; }

// Cells outside the grid read as 1, which Blocked refuses, so the keeper can't step off the grid
// and callers may pass a facing cell beyond the edge.
int GridAt(const SaleManagerState& s, int a, int b) {
  if (a < 0 || a >= kGridSize || b < 0 || b >= kGridSize) return 1;
  return s.shopGrid[a][b];
}
// 2 blocks like 1 but can be used: Walk opens the item list when the faced cell is 2. Cells with
// 3, the open-shop spot, can be walked on.
bool Blocked(const SaleManagerState& s, int a, int b) {
  const int v = GridAt(s, a, b);
  return v == 1 || v == 2;
}

// A cell is half a floor unit wide. a = 13 gives x = 0, and b = 2 gives z = 3.5; z falls as b
// grows.
float CellX(float a) { return a / 2 - 6.5f; }
float CellZ(float b) { return 4.5f - b / 2; }

// The display place (1-20) of the facing cell, 0 for none.
int FacingPlace(const SaleManagerState& s) {
  return shop_interior::PlaceOfCell(int(s.facingA), int(s.facingB)).place;
}

// The panel fades in by 20 a frame before a menu takes input. True once it is in.
bool PanelIn(SaleManagerState& s) {
  // From 0 this takes 13 calls (12 reach 240, the 13th is cut to 255). The call that completes the
  // fade still returns false, so input starts on the call after it.
  if (s.panelAlpha < 255) {
    s.panelAlpha += 20;
    if (s.panelAlpha > 255) s.panelAlpha = 255;
    return false;
  }
  return true;
}

// Entries slide in one at a time, the last first; no input until the first is in.
bool EntriesIn(SaleManagerState& s, int count) {
  // Entry 0 is the last to arrive, so its offset alone tells whether all have. From 600 each entry
  // needs 8 calls of 80: two entries take 16 calls and four take 32.
  if (s.entryOffset[0] == 0) return true;
  for (int i = count - 1; i >= 0; --i) {
    if (s.entryOffset[i] > 0) {
      s.entryOffset[i] -= 80;
      if (s.entryOffset[i] < 0) s.entryOffset[i] = 0;
      break;
    }
  }
  return false;
}

// Menus 4 and 5: the highlight by keys (wrapping) and by the pointer.
void MoveHighlight(SaleManagerState& s, const PrepInput& in, int count, int top) {
  CGameManager& gm = Gm();
  // C++ remainders keep the sign, so count is added before the second remainder: going up from
  // entry 0 of four, -1 becomes 3.
  if (PressedOrRepeat(in, 2)) {
    s.highlight = s.highlight < 0 ? (count == 2 ? 0 : ((-1 - 1) % count + count) % count)
                                  : ((s.highlight - 1) % count + count) % count;
    gm.PlaySoundOverlapped("CursorMove");
  } else if (PressedOrRepeat(in, 3)) {
    s.highlight = s.highlight < 0 ? 0 : (s.highlight + 1) % count;
    gm.PlaySoundOverlapped("CursorMove");
  } else if (in.pointerMoved) {
    int under = -1;
    for (int i = 0; i < count; ++i) {
      if (In(in, 332, top + 40 * i, 352, 40)) under = i;
    }
    if (under != s.highlight && under >= 0) gm.PlaySoundOverlapped("CursorMove");
    // Moving the pointer off all entries leaves -1, without a sound. The menus confirm only with a
    // highlight of 0 or more, so a click beside the entries does nothing.
    s.highlight = under;
  }
}

// Puts the offsets back to 600 so the shop menu slides in again, and starts on entry 0, unlike
// OpenMenu, which starts with no highlight. The cooldown keeps a cancel button that is still held
// from closing the shop menu as well.
void BackToShopMenu(SaleManagerState& s) {
  s.menuState = kMenuShop;
  s.panelAlpha = 0;
  s.highlight = 0;
  for (int& e : s.entryOffset) e = 600;
  s.cooldown = 30;
  Gm().PlaySound("Cancel");
}

// The first call shows frame 0, then every second call moves on by one, so frame 5 is reached on
// the 11th call and stays. Walk resets the frame to -1 when the keeper is on no special cell.
int MarkerStep(SaleManagerState& s) {
  if (s.markerFrame < 0) {
    s.markerFrame = 0;
    s.markerTimer = 0;
  } else if (s.markerFrame < 5) {
    if (++s.markerTimer >= 2) {
      s.markerTimer = 0;
      s.markerFrame += 1;
    }
  }
  return s.markerFrame;
}

}  // namespace

PrepInput CaptureInput(float floorX, float floorZ, int hoverPlace) {
  CGameManager& gm = Gm();
  PrepInput in;
  // As used below, button 0 confirms, 1 cancels, 2 to 5 are up, down, left and right, and 8 acts
  // like a click on the corner button.
  for (int b = 0; b < 9; ++b) {
    in.down[b] = gm.IsButtonDown(b);
    in.pressed[b] = gm.IsButtonPressed(b);
    in.repeat[b] = gm.IsButtonHeldLonger(b, 30);
  }
  in.leftClick = gm.IsMouseClicked(0);
  in.rightClick = gm.IsMouseClicked(1);
  in.leftDown = gm.IsMouseDown(0);
  in.wheel = gm.WheelValue();
  in.pointerX = gm.PointerX();
  in.pointerY = gm.PointerY();
  in.pointerMoved = gm.PointerMoved();
  in.floorX = floorX;
  in.floorZ = floorZ;
  in.hoverPlace = hoverPlace;
  return in;
}

int CategoryItem(int category, int index) {
  if (category < 0 || category > 2 || index < 0 || index >= kCategoryCount[category]) return -1;
  return kCategoryFirst[category] + index;
}

int CategoryOf(int item) {
  if (item >= 182 && item <= 204) return 0;
  if (item >= 124 && item <= 149) return 1;
  if (item >= 150 && item <= 181) return 2;
  return -1;
}

// Takes a snapshot of stock and prices, so it has to run again after stock changes. inStock lists
// only the indexes with units left, in item order; the item list turns a row into an index through
// it.
void BuildCategories(SaleManagerState& s) {
  CGameManager& gm = Gm();
  for (int c = 0; c < 3; ++c) {
    CategoryTable& t = s.categories[c];
    t = CategoryTable{};
    t.count = kCategoryCount[c];
    t.firstItem = kCategoryFirst[c];
    for (int i = 0; i < t.count; ++i) {
      const int item = t.firstItem + i;
      t.basePrice[i] = gm.GetBasePrice(item);
      t.shownValue[i] = gm.GetShownValue(item);
      t.stock[i] = gm.StockOf(item);
      if (t.stock[i] > 0) t.inStock[t.inStockCount++] = i;
    }
  }
}

// Stock minus the units on display, except those on the selected place, which are given back
// because a new placement there replaces them. With 10 in stock, 4 on selected place 3 and 2 on
// place 5, the result is 10 - 4 - 2 + 4 = 8.
int FreeUnits(const SaleManagerState& s, int item) {
  const int c = CategoryOf(item);
  if (c < 0) return 0;
  CGameManager& gm = Gm();
  int free = s.categories[c].stock[item - kCategoryFirst[c]];
  for (int p = 0; p < kPlaceCount; ++p) {
    if (gm.Slot(slot::ShelfItem + p) == item) free -= gm.Slot(slot::ShelfCount + p);
  }
  if (s.selectedPlace > 0 && s.selectedPlace < kPlaceCount &&
      gm.Slot(slot::ShelfItem + s.selectedPlace) == item) {
    free += gm.Slot(slot::ShelfCount + s.selectedPlace);
  }
  return free;
}

// The market event sets the suggested price: events 1 to 4 touch only category 0 and 5 to 8 only
// category 1. Event 2 gives 200 for category 0 and event 7 gives 70 for category 1; all other
// pairs give 100.
int EventPricePercent(int category, int e) {
  if (category == 0 && e >= 1 && e <= 4) {
    constexpr int kFood[5] = {100, 150, 200, 75, 40};
    return kFood[e];
  }
  if (category == 1 && e >= 5 && e <= 8) {
    constexpr int kEquipment[4] = {120, 150, 70, 50};
    return kEquipment[e - 5];
  }
  return 100;
}

// The largest count up to 99 that fits both limits: 8 free units of size 3 with capacity 20 give
// 6, as 7 would need 21. The result is 1 even when one unit doesn't fit, so Quantity checks the
// capacity again on confirm.
int DefaultQuantity(int freeUnits, int unitSize, int capacity) {
  int best = 1;
  for (int n = 1; n <= 99; ++n) {
    if (n <= freeUnits && n * unitSize <= capacity) best = n;
  }
  return best;
}

// The floor point in front of hover place h (0-19), in runs that follow the shelves: 0 to 3 give x
// from -5.2 to -2.2, 4 to 7 give 2.2 to 5.2, both at z = 3.4.
void HoverApproach(int h, float& x, float& z) {
  if (h <= 3) {
    x = h - 5.2f;
    z = 3.4f;
  } else if (h <= 7) {
    x = h - 4 + 2.2f;
    z = 3.4f;
  } else if (h <= 9) {
    x = h - 8 - 0.7f;
    z = -0.4f;
  } else if (h <= 11) {
    x = h - 10 - 0.7f;
    z = -1.2f;
  } else if (h <= 15) {
    x = -5.7f;
    z = 0.6f - (h - 12);
  } else {
    x = h - 16 - 1.7f;
    z = -4.5f;
  }
}

// The highlight of -1 makes the player pick an entry by key or pointer before confirming, and the
// cooldown stops the press that opened the menu from acting in it too.
void OpenMenu(SaleManagerState& s, int menu) {
  s.menuState = menu;
  s.cooldown = 30;
  s.panelAlpha = 0;
  s.highlight = -1;
  for (int& e : s.entryOffset) e = 600;
}

// ---- walking
// -----------------------------------------------------------------------------------------------

void Walk(CSaleManager& m, const PrepInput& in) {
  SaleManagerState& s = m.s;
  CGameManager& gm = Gm();
  s.pointerOnCorner = OnCorner(in) ? 1 : 0;
  // Direction, shelf and corner input are read only between steps, so a started step always runs
  // to its cell.
  if (s.moveFrames == 0) {
    s.prevA = s.cellA;
    s.prevB = s.cellB;
    bool left = in.down[4], right = in.down[5], up = in.down[2], down = in.down[3];
    bool keys = left || right || up || down;
    bool mouseWalk = false;
    // The frame of the click itself is left out because a click can open the faced shelf's menu;
    // walking starts while the button stays down.
    if (!keys && in.leftDown && !in.leftClick && !OnCorner(in)) {
      float tx = in.floorX, tz = in.floorZ;
      // Over a display place the goal is the spot in front of it, not the floor point under the
      // pointer, which may lie inside the shelf.
      if (in.hoverPlace >= 0) HoverApproach(in.hoverPlace, tx, tz);
      const float px = s.keeperPose.position.x, pz = s.keeperPose.position.z;
      const float dx = tx - px, dz = tz - pz;
      // Half a unit is one cell. Nearer than that on both axes the keeper stands still, or he
      // would step back and forth around the goal.
      if (std::fabs(dx) > 0.5f || std::fabs(dz) > 0.5f) {
        mouseWalk = true;
        if (std::fabs(dx) > 0.5f) {
          left = dx < 0;
          right = dx > 0;
          if (std::fabs(dz) > 0.5f) {
            up = dz > 0;  // z toward the street is b - 1
            down = dz < 0;
          }
        } else {
          up = dz > 0;
          down = dz < 0;
        }
      }
    }
    if (keys || mouseWalk) {
      int da = 0, db = 0;
      float yaw = 0;
      // Left wins over right and up over down when both are held. moveMode 1 is a straight step; 2
      // to 5 are the diagonals left-up, left-down, right-up and right-down.
      if (left) {
        da = -1;
        yaw = up ? 135 : (down ? 45 : 90);
        db = up ? -1 : (down ? 1 : 0);
        s.moveMode = up ? 2 : (down ? 3 : 1);
      } else if (right) {
        da = 1;
        yaw = up ? 225 : (down ? 315 : 270);
        db = up ? -1 : (down ? 1 : 0);
        s.moveMode = up ? 4 : (down ? 5 : 1);
      } else if (up) {
        db = -1;
        yaw = 180;
        s.moveMode = 1;
      } else {
        db = 1;
        yaw = 0;
        s.moveMode = 1;
      }
      s.keeperPose.rotation.y = yaw;
      s.cellA = s.prevA + da;
      s.cellB = s.prevB + db;
      // The faced cell lies one step beyond the target cell, so it is the cell ahead once the step
      // is done.
      s.facingA = s.cellA + da;
      s.facingB = s.cellB + db;
      // Blocked: a diagonal slides along a free axis, anything else stops.
      if (Blocked(s, int(s.cellA), int(s.cellB))) {
        const int pa = int(s.prevA), pb = int(s.prevB);
        bool slid = false;
        if (da != 0 && db != 0) {
          // Going left and up from (10, 10) with (9, 9) blocked, (9, 10) is tried first, then (10,
          // 9). Only cells with 0 are taken, so a slide never ends on the open-shop spot.
          if (GridAt(s, pa + da, pb) == 0) {
            s.cellA = float(pa + da);
            s.cellB = float(pb);
            s.facingA = float(pa + 2 * da);
            s.facingB = float(pb);
            s.keeperPose.rotation.y = da < 0 ? 90.0f : 270.0f;
            slid = true;
          } else if (GridAt(s, pa, pb + db) == 0) {
            s.cellA = float(pa);
            s.cellB = float(pb + db);
            s.facingA = float(pa);
            s.facingB = float(pb + 2 * db);
            s.keeperPose.rotation.y = db < 0 ? 180.0f : 0.0f;
            slid = true;
          }
          // A slide runs along one axis, so it must use the straight step's speed and length.
          if (slid) s.moveMode = 1;
        }
        if (!slid) {
          // The keeper stays in place but turns to face the blocked cell. That is how a shelf
          // becomes the faced cell that the confirm button acts on.
          s.facingA = s.cellA;
          s.facingB = s.cellB;
          s.cellA = s.prevA;
          s.cellB = s.prevB;
          s.moveMode = 0;
        }
      }
    } else {
      s.moveMode = 0;
      const int fa = int(s.facingA), fb = int(s.facingB);
      if (GridAt(s, fa, fb) == 2 && !OnCorner(in)) {
        // A click counts only when the place under the pointer is the one faced. Hover indexes
        // start at 0 and places at 1, so hover 4 matches place 5; a hover of -1 is ruled out
        // first, as it would match the 0 of no place.
        const bool matching = in.hoverPlace >= 0 && in.hoverPlace + 1 == FacingPlace(s);
        if ((in.pressed[0] && s.cooldown == 0) || (in.leftClick && matching)) {
          if (!m.TutorialRunning() || m.TutorialAt(1)) {
            OpenMenu(s, kMenuItemList);
            // A click leaves no row marked until the pointer moves over one; the button starts on
            // the first row.
            s.listCursor = in.leftClick ? -1 : 0;
            s.panelSlide = 800;
            gm.PlaySound("CursorEnter");
          }
        } else if ((in.down[1] && s.cooldown == 0) || (in.rightClick && matching)) {
          if (!m.TutorialRunning()) {
            // A pending placement with item -1 asks for the place to be emptied; Quantity sends
            // the same request with an item filled in.
            s.placement = PendingPlacement{};
            s.placement.pending = 1;
            s.placement.item = -1;
          }
        }
      }
      if (!m.TutorialRunning() && ((in.leftClick && OnCorner(in)) || in.pressed[8]) &&
          s.menuState == kMenuWalking) {
        OpenMenu(s, kMenuCloseLeave);
        gm.PlaySound("CursorEnter");
      }
    }
  }
  if (s.moveMode != 0) {
    s.moveFrames += 1;
    s.walkFrames += 1;
    // walkFrames runs on across steps, unlike moveFrames, so the footstep sound keeps an even beat
    // of 12 frames.
    if (s.walkFrames % 12 == 0) gm.RestartSound("Walk");
    if (s.moveMode == 1) {
      const float yaw = s.keeperPose.rotation.y * 0.017453292f;
      s.keeperPose.position.x -= 0.1f * std::sin(yaw);
      s.keeperPose.position.z -= 0.1f * std::cos(yaw);
    } else {
      // A straight step takes 5 frames of 0.1 and a diagonal one 7 frames of 1/14 per axis, so
      // both move exactly half a unit, one cell.
      const float step = 1.0f / 14;
      const float sx = (s.moveMode == 2 || s.moveMode == 3) ? -step : step;
      const float sz = (s.moveMode == 2 || s.moveMode == 4) ? step : -step;
      s.keeperPose.position.x += sx;
      s.keeperPose.position.z += sz;
    }
    if (s.moveFrames >= (s.moveMode == 1 ? 5 : 7)) {
      s.moveFrames = 0;
      s.moveMode = 0;
      // Snapping to the cell's centre keeps float rounding from adding up over many steps.
      s.keeperPose.position.x = CellX(s.cellA);
      s.keeperPose.position.z = CellZ(s.cellB);
    }
  }
  // Special cells: the open-shop spot and the door.
  const int here = GridAt(s, int(s.cellA), int(s.cellB));
  const bool standing = s.moveMode == 0;
  if (here == 3) {
    MarkerStep(s);
    if (standing && s.menuState == kMenuWalking && (in.pressed[0] || in.leftClick)) {
      OpenMenu(s, kMenuShop);
      gm.PlaySound("CursorEnter");
    }
  } else if (!m.TutorialRunning() && s.cellA >= 12 && s.cellA <= 14 && int(s.cellB) == 2) {
    MarkerStep(s);
    if (s.markerFrame >= 5 && standing && s.menuState == kMenuWalking &&
        ((in.pressed[0] && s.cooldown == 0) || in.leftClick)) {
      OpenMenu(s, kMenuCloseLeave);
      gm.PlaySound("CursorEnter");
    }
  } else {
    s.markerFrame = -1;
    s.markerTimer = 0;
  }
}

// ---- menus
// ---------------------------------------------------------------------------------------------------

void ItemList(CSaleManager& m, const PrepInput& in) {
  SaleManagerState& s = m.s;
  CGameManager& gm = Gm();
  // Slide and fade run together: 800 by 30 takes 27 calls, longer than the 13 of the fade. Coming
  // back from the price menu leaves both finished, so the list takes input at once.
  if (s.panelSlide > 0 || s.panelAlpha < 255) {
    s.panelSlide -= 30;
    if (s.panelSlide < 0) s.panelSlide = 0;
    PanelIn(s);
    if (s.panelSlide == 0 && s.panelAlpha >= 255 && m.TutorialAt(1)) m.FinishTutorialStep(1);
    return;
  }
  CategoryTable& t = s.categories[s.listCategory];
  if (!m.TutorialRunning()) {
    int tab = -1;
    for (int k = 0; k < 3; ++k) {
      if (in.leftClick && In(in, 502 + 104 * k, 110, 104, 48)) tab = k;
    }
    // Adding 2 modulo 3 goes back one category without a negative remainder: from 0 to 2.
    if (in.pressed[4]) tab = (s.listCategory + 2) % 3;
    if (in.pressed[5]) tab = (s.listCategory + 1) % 3;
    if (tab >= 0 && tab != s.listCategory) {
      s.listCategory = tab;
      s.listScroll = 0;
      s.listCursor = 0;
      gm.PlaySoundOverlapped("CursorMove");
      return;
    }
  }
  // At most 13 rows show, and the entry under a row is listScroll + row. With 20 items in stock
  // the list scrolls by up to 7. The cursor moves inside the window first and the list scrolls
  // only at its edge.
  const int rows = t.inStockCount < 13 ? t.inStockCount : 13;
  const int maxScroll = t.inStockCount > 13 ? t.inStockCount - 13 : 0;
  if (PressedOrRepeat(in, 2)) {
    if (s.listCursor > 0)
      s.listCursor -= 1;
    else if (s.listScroll > 0)
      s.listScroll -= 1;
    else if (s.listCursor < 0)
      s.listCursor = 0;
  } else if (PressedOrRepeat(in, 3)) {
    if (s.listCursor < rows - 1)
      s.listCursor += 1;
    else if (s.listScroll < maxScroll)
      s.listScroll += 1;
  }
  if (maxScroll > 0) {
    if (in.wheel > 0 && s.listScroll > 0) s.listScroll -= 1;
    if (in.wheel < 0 && s.listScroll < maxScroll) s.listScroll += 1;
    if (in.leftDown && In(in, 835, 150, 22, 22) && s.listScroll > 0) s.listScroll -= 1;
    if (in.leftDown && In(in, 835, 615, 22, 22) && s.listScroll < maxScroll) s.listScroll += 1;
  }
  if (in.pointerMoved) {
    for (int r = 0; r < rows; ++r) {
      if (In(in, 495, 192 + 33 * r, 224, 32)) s.listCursor = r;
    }
  }
  int row = -1;
  if (in.leftClick) {
    for (int r = 0; r < rows; ++r) {
      if (In(in, 495, 192 + 33 * r, 224, 32)) row = r;
    }
  } else if (in.down[0] && s.listCursor >= 0 && s.listCursor < rows) {
    row = s.listCursor;
  }
  if (row >= 0 && s.cooldown == 0 && (!m.TutorialRunning() || m.TutorialAt(3))) {
    const int index = t.inStock[s.listScroll + row];
    const int item = t.firstItem + index;
    const int free = FreeUnits(s, item);
    // An item whose units are all on other places can't be chosen; the click has no effect and the
    // list stays open.
    if (free > 0) {
      s.chosenItem = item;
      s.freeUnits = free;
      s.menuState = kMenuPrice;
      s.cooldown = 30;
      gm.PlaySound("CursorMove");
      // The event's price is only the start value. A price already set on this place for the same
      // item comes first, then the one remembered from the item's last placement.
      s.pricePercent = EventPricePercent(s.listCategory, gm.Slot(slot::MarketEvent));
      const int place = s.selectedPlace;
      if (place > 0 && place < kPlaceCount && gm.Slot(slot::ShelfItem + place) == item) {
        s.pricePercent = gm.Slot(slot::ShelfPricePercent + place);
      } else if (s.rememberedFlag[item - kFirstTrackedItem]) {
        s.pricePercent = s.rememberedPrice[item - kFirstTrackedItem];
      }
      if (m.TutorialAt(3)) m.FinishTutorialStep(3);
      return;
    }
  }
  if (!m.TutorialRunning() && Cancel(s, in)) {
    s.menuState = kMenuWalking;
    s.cooldown = 30;
    gm.PlaySound("Cancel");
  }
}

void Price(CSaleManager& m, const PrepInput& in) {
  SaleManagerState& s = m.s;
  CGameManager& gm = Gm();
  if (!m.TutorialRunning()) {
    const bool heldRepeat = in.leftDown && in.leftHeldFrames > 30;
    int delta = 0;
    if (in.pressed[2] || in.repeat[2] || in.wheel > 0 || (in.leftClick && In(in, 467, 368, 48, 20)) ||
        (heldRepeat && In(in, 467, 368, 48, 20))) {
      delta = 1;
    } else if (in.pressed[3] || in.repeat[3] || in.wheel < 0 || (in.leftClick && In(in, 467, 424, 48, 20)) ||
               (heldRepeat && In(in, 467, 424, 48, 20))) {
      delta = -1;
    } else if (in.pressed[5]) {
      delta = 10;
    } else if (in.pressed[4]) {
      delta = -10;
    }
    if (delta != 0) {
      // The limits are applied after the step, so 245 plus 10 stops at 250.
      s.pricePercent += delta;
      if (s.pricePercent > 250) s.pricePercent = 250;
      if (s.pricePercent < 10) s.pricePercent = 10;
      gm.PlaySoundOverlapped("CursorMove");
    }
  }
  if (((in.pressed[0] && s.cooldown == 0) || (in.leftClick && In(in, 584, 426, 100, 24))) &&
      (!m.TutorialRunning() || m.TutorialAt(5))) {
    s.unitSize = gm.GetShownValue(s.chosenItem);
    // Quantity divides by the unit size, so it must be at least 1.
    if (s.unitSize < 1) s.unitSize = 1;
    s.quantity = DefaultQuantity(s.freeUnits, s.unitSize, s.capacity);
    s.menuState = kMenuQuantity;
    s.cooldown = 30;
    gm.PlaySound("CursorEnter");
    if (m.TutorialAt(5)) {
      s.quantity = 1;
      m.FinishTutorialStep(5);
    }
    return;
  }
  if (!m.TutorialRunning() && Cancel(s, in)) {
    s.menuState = kMenuItemList;
    s.cooldown = 30;
    gm.PlaySound("Cancel");
  }
}

void Quantity(CSaleManager& m, const PrepInput& in) {
  SaleManagerState& s = m.s;
  CGameManager& gm = Gm();
  if (!m.TutorialRunning()) {
    if (in.pressed[2] || in.repeat[2] || in.wheel > 0 || (in.leftClick && In(in, 467, 368, 48, 20))) {
      if (s.quantity * s.unitSize < s.capacity && s.quantity < s.freeUnits) s.quantity += 1;
    } else if (in.pressed[3] || in.repeat[3] || in.wheel < 0 || (in.leftClick && In(in, 467, 424, 48, 20))) {
      if (s.quantity > 1) s.quantity -= 1;
    } else if (in.pressed[5]) {
      // Right fills the place: capacity 20 with size 3 gives 6, then the lines below cut it to the
      // free units. A unit larger than the capacity gives 0, which is raised to 1.
      s.quantity = s.capacity / s.unitSize;
    } else if (in.pressed[4]) {
      s.quantity = 1;
    }
    if (s.quantity > s.freeUnits) s.quantity = s.freeUnits;
    if (s.quantity < 1) s.quantity = 1;
  }
  if (((in.pressed[0] && s.cooldown == 0) || (in.leftClick && In(in, 584, 426, 100, 24))) &&
      (!m.TutorialRunning() || m.TutorialAt(7))) {
    // The capacity is enforced here because a step up may pass it: with size 3 and capacity 10,
    // quantity 3 (9) can still rise to 4 (12). Confirming then beeps and the menu stays open.
    if (s.capacity < s.quantity * s.unitSize) {
      gm.PlaySound("Beep");
      return;
    }
    gm.RestartSound("ItemOn");
    // Only records the request; the shelf slots are not written here. The price is kept per item,
    // so ItemList can offer it again the next time.
    s.placement.pending = 1;
    s.placement.item = s.chosenItem;
    s.placement.quantity = s.quantity;
    s.placement.pricePercent = s.pricePercent;
    s.placement.category = CategoryOf(s.chosenItem);
    s.rememberedPrice[s.chosenItem - kFirstTrackedItem] = s.pricePercent;
    s.rememberedFlag[s.chosenItem - kFirstTrackedItem] = 1;
    s.menuState = kMenuWalking;
    s.cooldown = 30;
    if (m.TutorialAt(7)) m.FinishTutorialStep(7);
    return;
  }
  if (!m.TutorialRunning() && Cancel(s, in)) {
    s.menuState = kMenuPrice;
    s.cooldown = 30;
    gm.PlaySound("Cancel");
  }
}

void CloseAndLeave(CSaleManager& m, const PrepInput& in) {
  SaleManagerState& s = m.s;
  CGameManager& gm = Gm();
  // The single | is needed: || would skip EntriesIn while the panel fades, and the entries would
  // start sliding only afterwards.
  if (!PanelIn(s) | !EntriesIn(s, 2)) return;
  MoveHighlight(s, in, 2, 320);
  if ((in.down[0] || in.leftClick) && s.cooldown == 0 && s.highlight >= 0) {
    if (s.highlight == 0) {
      s.exitRequest = 1;
      s.exitCode = 2;
      gm.RestartSound("StoreClose");
    } else {
      s.menuState = kMenuWalking;
      s.cooldown = 30;
      gm.PlaySound("Cancel");
    }
    return;
  }
  if (Cancel(s, in)) {
    s.menuState = kMenuWalking;
    s.cooldown = 30;
    gm.PlaySound("Cancel");
  }
}

void ShopMenu(CSaleManager& m, const PrepInput& in) {
  SaleManagerState& s = m.s;
  CGameManager& gm = Gm();
  if (!PanelIn(s) | !EntriesIn(s, 4)) return;
  MoveHighlight(s, in, 4, 320);
  if ((in.down[0] || in.leftClick) && s.cooldown == 0 && s.highlight >= 0) {
    switch (s.highlight) {
      case 0: {
        bool goods = false;
        // The shop opens only with goods on at least one place, and during the tutorial only at
        // step 9; otherwise it beeps and the menu stays.
        for (int p = 0; p < kPlaceCount; ++p) goods = goods || gm.Slot(slot::ShelfItem + p) != 0;
        if (goods && (!m.TutorialRunning() || m.TutorialAt(9))) {
          s.exitRequest = 1;
          s.exitCode = 1;
          gm.PlaySound("CursorEnter");
        } else {
          gm.PlaySound("Beep");
          s.cooldown = 30;
        }
        break;
      }
      case 1:
      case 2:
      case 3:
        if (m.TutorialRunning()) {
          gm.PlaySound("Beep");
          s.cooldown = 30;
          break;
        }
        // Entries 1 to 3 map straight to menu numbers, so encyclopedia, decor and status must stay
        // consecutive and in this order.
        s.menuState = kMenuEncyclopedia + (s.highlight - 1);
        s.cooldown = 30;
        s.panelAlpha = 0;
        if (s.menuState == kMenuEncyclopedia) {
          s.encyclopediaCategory = 0;
          s.encyclopediaScroll = 0;
          s.encyclopediaRow = 0;
        } else if (s.menuState == kMenuDecor) {
          s.decorPage = 0;
          s.decorMode = 0;
          s.decorSlide = 0;
        }
        gm.PlaySound("CursorEnter");
        break;
      default:
        break;
    }
    return;
  }
  if (Cancel(s, in)) {
    s.menuState = kMenuWalking;
    s.cooldown = 30;
    gm.PlaySound("Cancel");
  }
}

void Encyclopedia(CSaleManager& m, const PrepInput& in) {
  SaleManagerState& s = m.s;
  CGameManager& gm = Gm();
  const int count = kCategoryCount[s.encyclopediaCategory];
  // 16 rows show at once, so the three categories scroll by up to 7, 10 and 16.
  const int range = count - 16;
  if (in.pointerMoved) {
    int row = -1;
    for (int r = 0; r < 16; ++r) {
      if (In(in, 607, 111 + 37 * r, 224, 32)) row = r;
    }
    s.encyclopediaRow = row;
  }
  if (in.leftDown) {
    if (In(in, 891, 242, 22, 444)) {
      // Splits the bar's 445 pixels into range + 1 equal parts. With range 7 the top pixel gives 0
      // and the last one, 444 * 8 / 445, gives 7.
      const int segment = (in.pointerY - 242) * (range + 1) / 445;
      s.encyclopediaScroll = segment < 0 ? 0 : (segment > range ? range : segment);
    } else if (In(in, 891, 220, 22, 22) && s.encyclopediaScroll > 0) {
      s.encyclopediaScroll -= 1;
    } else if (In(in, 891, 685, 22, 22) && s.encyclopediaScroll < range) {
      s.encyclopediaScroll += 1;
    }
  }
  if (in.leftClick) {
    for (int k = 0; k < 3; ++k) {
      if (k != s.encyclopediaCategory && In(in, 133 + 110 * k, 88, 96, 96)) {
        s.encyclopediaCategory = k;
        s.encyclopediaScroll = 0;
        gm.PlaySound("CursorEnter");
      }
    }
  }
  if (in.wheel > 0 && s.encyclopediaScroll > 0) s.encyclopediaScroll -= 1;
  if (in.wheel < 0 && s.encyclopediaScroll < range) s.encyclopediaScroll += 1;
  if (in.pressed[4] || in.pressed[5]) {
    s.encyclopediaCategory = (s.encyclopediaCategory + (in.pressed[5] ? 1 : 2)) % 3;
    s.encyclopediaRow = 0;
    s.encyclopediaScroll = 0;
    gm.PlaySound("CursorEnter");
  }
  // The category may have changed above, so the limit for scrolling by key is worked out again.
  const int newRange = kCategoryCount[s.encyclopediaCategory] - 16;
  if (PressedOrRepeat(in, 2)) {
    if (s.encyclopediaRow > 0)
      s.encyclopediaRow -= 1;
    else if (s.encyclopediaScroll > 0)
      s.encyclopediaScroll -= 1;
    else
      s.encyclopediaRow = 0;
  } else if (PressedOrRepeat(in, 3)) {
    if (s.encyclopediaRow < 15)
      s.encyclopediaRow += 1;
    else if (s.encyclopediaScroll < newRange)
      s.encyclopediaScroll += 1;
  }
  if (Cancel(s, in)) BackToShopMenu(s);
}

void Decor(CSaleManager& m, const PrepInput& in) {
  SaleManagerState& s = m.s;
  CGameManager& gm = Gm();
  // The page slide from 1024 takes 21 frames but doesn't hold up input, so pages can be turned
  // quickly.
  if (s.decorSlide > 0) {
    s.decorSlide -= 50;
    if (s.decorSlide < 0) s.decorSlide = 0;
  }
  if (!PanelIn(s)) return;
  if (s.decorMode == 0) {
    if (in.pressed[4] || (in.leftClick && In(in, 290, 391, 20, 48))) {
      s.decorPage = (s.decorPage + 3) % 4;
      s.decorSlide = 1024;
    } else if (in.pressed[5] || (in.leftClick && In(in, 714, 391, 20, 48))) {
      s.decorPage = (s.decorPage + 1) % 4;
      s.decorSlide = 1024;
    } else if ((in.pressed[0] && s.cooldown == 0) || (in.leftClick && In(in, 320, 318, 384, 192))) {
      s.decorMode = 1;
      // Starts from the saved choice, so one left unconfirmed on an earlier visit is dropped.
      s.decorChoice[s.decorPage] = gm.Slot(slot::DecorChoice + s.decorPage);
      s.cooldown = 30;
      gm.PlaySound("CursorEnter");
    } else if (Cancel(s, in)) {
      BackToShopMenu(s);
    }
    return;
  }
  int& choice = s.decorChoice[s.decorPage];
  if (in.pressed[4]) {
    choice = (choice + 3) % 4;
    gm.PlaySoundOverlapped("CursorMove");
  } else if (in.pressed[5]) {
    choice = (choice + 1) % 4;
    gm.PlaySoundOverlapped("CursorMove");
  }
  int clicked = -1;
  if (in.leftClick) {
    for (int j = 0; j < 4; ++j) {
      if (In(in, 342 + 92 * j, 381, 64, 64)) clicked = j;
    }
    // A click both selects and confirms in one frame, while left and right only move the choice
    // until button 0 is pressed.
    if (clicked >= 0) choice = clicked;
  }
  if (((in.pressed[0]) || clicked >= 0) && s.cooldown == 0) {
    // The page's upgrade level is the highest choice allowed: level 1 permits 0 and 1, and higher
    // ones beep.
    if (choice <= gm.Slot(slot::Upgrade + s.decorPage)) {
      // Posts the change as an event with its page and choice. The menu stays in choice mode, so
      // another can be tried after the short cooldown.
      s.decorEvent = 1;
      s.decorEventPage = s.decorPage;
      s.decorEventChoice = choice;
      gm.PlaySound("CursorEnter");
      s.cooldown = 5;
    } else {
      gm.PlaySound("Beep");
    }
    return;
  }
  if (Cancel(s, in)) {
    s.decorMode = 0;
    s.cooldown = 30;
    gm.PlaySound("Cancel");
  }
}

void Status(CSaleManager& m, const PrepInput& in) {
  if (Cancel(m.s, in)) BackToShopMenu(m.s);
}

void Update(CSaleManager& m, const PrepInput& in) {
  SaleManagerState& s = m.s;
  CGameManager& gm = Gm();
  // One handler runs per call, so a menu opened by a handler gets its first input on the next call
  // and one press can't pass through two menus.
  switch (s.menuState) {
    case kMenuWalking:
      Walk(m, in);
      break;
    case kMenuItemList:
      ItemList(m, in);
      break;
    case kMenuPrice:
      Price(m, in);
      break;
    case kMenuQuantity:
      Quantity(m, in);
      break;
    case kMenuCloseLeave:
      CloseAndLeave(m, in);
      break;
    case kMenuShop:
      ShopMenu(m, in);
      break;
    case kMenuEncyclopedia:
      Encyclopedia(m, in);
      break;
    case kMenuDecor:
      Decor(m, in);
      break;
    case kMenuStatus:
      Status(m, in);
      break;
    default:
      break;
  }
  const int p = s.selectedPlace;
  // Worked out anew each frame, after the handler, so it follows the shelf slots. Place 0 means
  // none is selected.
  s.selectedFlag = (p > 0 && p < kPlaceCount && gm.Slot(slot::ShelfItem + p) != 0) ? 1 : 0;
}

}  // namespace preparation
