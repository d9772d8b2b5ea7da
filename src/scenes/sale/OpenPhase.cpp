/*
 * Handles the player's cursor, the speed button, refill orders and the panel for the selected
 * place while the shop is open. A frame first turns the floor point under the pointer into a
 * place, then applies the input once, then runs the timed steps for each tick. The cursor,
 * selection and register timer live in the shared sale state, while `o` holds values used for
 * display, such as animation tracks and the panel offset. The cursor has to be settled before the
 * selection, the orders and the cursor kind, which are all worked out from it.
 */
#include "scenes/sale/OpenPhase.h"

#include <cmath>

#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"
#include "scenes/sale/Assistant.h"

namespace {

CGameManager& Gm() { return *CGameManager::Instance(); }

SpriteRecord Cell(float sx, float sy, float w, float h, float x, float y) {
  return SpriteCell(sx, sy, w, h, x, y);
}

}  // namespace

COpenPhase::Input COpenPhase::CaptureInput() {
  CGameManager& gm = Gm();
  Input in;
  in.pointerMoved = gm.PointerMoved();
  in.pointerOnButton = gm.PointerIn(kButtonX, kButtonY, kButtonW, kButtonH);
  in.confirm = gm.IsButtonPressed(0);
  in.leftClick = gm.IsMouseClicked(0);
  in.button8 = gm.IsButtonPressed(8);
  in.up = gm.IsButtonPressed(2) || gm.IsButtonHeldLonger(2, 30);
  in.down = gm.IsButtonPressed(3) || gm.IsButtonHeldLonger(3, 30);
  in.left = gm.IsButtonPressed(4) || gm.IsButtonHeldLonger(4, 30);
  in.right = gm.IsButtonPressed(5) || gm.IsButtonHeldLonger(5, 30);
  return in;
}

// Returns the place under a floor point, or -1. In the rows the cells are 1 wide but 1.05 or a
// little more apart, and the bounds are exclusive, so the narrow gaps hit nothing: at z 4.5, x
// -4.0 is place 1 and x -4.58 is none.
int COpenPhase::HoverPlaceAt(float x, float z, int shopSize) {
  if (x > -5.6f && x < -1.4f && z >= 4 && z <= 5) {
    for (int i = 0; i < 4; ++i) {
      if (x > -5.6f + 1.05f * i && x < -4.6f + 1.05f * i) return i;
    }
    return -1;
  }
  if (x > 2.8f && x < 7 && z >= 4 && z <= 5) {
    for (int i = 0; i < 4; ++i) {
      if (x > 2.8f + 1.05f * i && x < 3.8f + 1.05f * i) return 4 + i;
    }
    return -1;
  }
  // A block of two by two: x picks 8 or 9, and the half with lower z adds 2, so x 1, z -1 is place
  // 11.
  if (x > -0.3f && x < 1.8f && z >= -1.3f && z <= 0.8f) return (x < 0.75f ? 8 : 9) + (z < -0.25f ? 2 : 0);
  // These places count only from shop size 2, and the next four from size 3. The index rises as z
  // falls.
  if (x > -5.6f && x < -4.6f && z >= -2.3f && z <= 1.8f && shopSize > 1) {
    for (int i = 0; i < 4; ++i) {
      if (z > 0.8f - 1.025f * i && z < 1.8f - 1.025f * i) return 12 + i;
    }
    return -1;
  }
  if (x > -1.4f && x < 2.9f && z >= -4.5f && z <= -3.4f && shopSize > 2) {
    for (int i = 0; i < 4; ++i) {
      if (x > -1.4f + 1.075f * i && x < -0.4f + 1.075f * i) return 16 + i;
    }
    return -1;
  }
  return -1;
}

// Gives a point in front of a place, which UpdateFrame() rounds down to a cell: place 5 gives
// (3.2, 3.4) and so cell (3, 3). The caller must rule out -1, which would be treated like one of
// the first four places.
void COpenPhase::ApproachPoint(int h, float& x, float& z) {
  const float f = float(h);
  if (h < 4) {
    x = f - 5.2f, z = 3.4f;
  } else if (h < 8) {
    x = f - 1.8f, z = 3.4f;
  } else if (h < 10) {
    x = f - 8.7f, z = -0.4f;
  } else if (h < 12) {
    x = f - 10.7f, z = -1.2f;
  } else if (h < 16) {
    x = -5.7f, z = 12.6f - f;
  } else {
    x = f - 17.7f, z = -4.5f;
  }
}

void COpenPhase::LoadModels() {
  shelfCursor_.SetMesh("DATA/XFile/kasoru_01.xsy");
  floorCursor_.SetMesh("DATA/XFile/kasoru_02.xsy");
  for (CSkinModel* m : {&shelfCursor_, &floorCursor_}) {
    if (m->Animator()) m->Animator()->SetPeriod(0, 1.0f / 3.0f);
  }
}

void COpenPhase::UpdateHover(sale::SaleManagerState& s, bool pointerMoved, float x, float z, int shopSize) {
  // Without pointer movement the last hovered place is kept.
  if (pointerMoved) s.hoverPlace = HoverPlaceAt(x, z, shopSize);
}

void COpenPhase::Reset(sale::SaleManagerState& s) {
  s.seatedPose = ModelPose{};
  s.seatedPose.position = {4.3f, 0, -1.3f};
  s.seatedPose.rotation = {0, 100, 0};
  s.seatedPose.scale = {10, 10, 10};
  o.seatedTrack = 0;
  assistant::Reset(s, o);
  s.floorCursorX = s.floorCursorZ = 0;
}

void COpenPhase::UpdateFrame(sale::SaleManagerState& s, const Input& in, bool speedButton, bool orders) {
  CGameManager& gm = Gm();
  if (speedButton) {
    if (in.pointerMoved) {
      if (in.pointerOnButton && !o.speedHover) gm.PlaySoundOverlapped("CursorMove");
      o.speedHover = in.pointerOnButton ? 1 : 0;
    }
    // A click or confirm needs the pointer on the button, while button 8 works from anywhere. The
    // speed runs 0, 1, 2 and back to 0.
    if (((in.confirm || in.leftClick) && o.speedHover) || in.button8) {
      gm.Slot(slot::SaleSpeed) = (gm.Slot(slot::SaleSpeed) + 1) % 3;
      // Falls by one on each later frame without a press, so it is back at 0 after three.
      s.speedButtonPress = 3;
      gm.PlaySound("CursorEnter");
    } else if (s.speedButtonPress > 0) {
      --s.speedButtonPress;
    }
  }
  // 1. The pointer over a place puts the cursor on the cell in front of it.
  if (in.pointerMoved && s.hoverPlace != -1) {
    // Only a moved pointer gets here; a resting one would otherwise pull the cursor back after the
    // arrows had moved it.
    float x = 0, z = 0;
    ApproachPoint(s.hoverPlace, x, z);
    s.floorCursorX = std::floor(x);
    s.floorCursorZ = std::floor(z);
  }
  // 2. The arrows move it a cell.
  if (in.up) s.floorCursorZ += 1;
  if (in.down) s.floorCursorZ -= 1;
  if (in.left) s.floorCursorX -= 1;
  if (in.right) s.floorCursorX += 1;
  // The limits are whole numbers like every other cursor value, which the exact comparison below
  // relies on.
  s.floorCursorX = std::fmin(std::fmax(s.floorCursorX, -6.0f), 5.0f);
  s.floorCursorZ = std::fmin(std::fmax(s.floorCursorZ, -8.0f), 3.0f);
  // 3. The place whose goods stand at the cursor's drawn position.
  const int32_t* st = gm.Block().State;
  // The selection is rebuilt every frame. The flag tells whether a place was found, as index 0
  // alone could mean either.
  s.selectedPlace = 0;
  s.selectedFlag = 0;
  for (int i = 0; i < slot::kPlaceCount; ++i) {
    if (st[slot::ShelfItem + i] == 0) continue;
    // Whole numbers plus 0.5 have an exact float form at this size, so == works. Goods are found
    // only if they are stored at exactly such a position.
    if (SlotFloat(st, slot::ShelfX(i)) == s.floorCursorX + 0.5f &&
        SlotFloat(st, slot::ShelfY(i)) == s.floorCursorZ + 0.5f) {
      s.selectedPlace = i;
      s.selectedFlag = 1;
      break;
    }
  }
  // 4. A refill order.
  const bool click = in.leftClick && !in.pointerOnButton;
  // `click` leaves out the button's area, so that a mouse click on the speed button does not send
  // an order as well.
  if (orders && assistant::TakesOrders(s) && s.selectedFlag && (in.confirm || click)) {
    assistant::Order(s, s.selectedPlace, s.floorCursorX + 0.5f, s.floorCursorZ + 0.5f);
  }
  UpdateCursorKind(s);
}

bool COpenPhase::Tick(sale::SaleManagerState& s, int shopSize) {
  // The track is chosen before the timer is lowered, so a timer of 60 gives track 1 for 60 ticks
  // and track 0 on the 61st.
  o.seatedTrack = s.registerTimer > 0 ? 1 : 0;
  if (s.registerTimer > 0) --s.registerTimer;
  return AssistantTick(s, shopSize);
}

bool COpenPhase::AssistantTick(sale::SaleManagerState& s, int shopSize) {
  return assistant::Step(s, o, shopSize);
}

// Returns how many assistant steps reported a refill. Phase 0 runs one step per frame whatever
// `ticks` says. Phase 1 reads the input once, so a press is not repeated at higher speeds, and
// then runs every tick. Other phases only let the assistant go on.
int COpenPhase::RunFrame(sale::SaleManagerState& s, int salePhase, int ticks, const Input& in, float floorX,
                         float floorZ, int shopSize, bool speedButton, bool orders) {
  UpdateHover(s, in.pointerMoved, floorX, floorZ, shopSize);
  int refilled = 0;
  if (salePhase == 0) {
    refilled += AssistantTick(s, shopSize) ? 1 : 0;
  } else if (salePhase == 1) {
    UpdateFrame(s, in, speedButton, orders);
    for (int t = 0; t < ticks; ++t) refilled += Tick(s, shopSize) ? 1 : 0;
  } else {
    for (int t = 0; t < ticks; ++t) refilled += AssistantTick(s, shopSize) ? 1 : 0;
  }
  return refilled;
}

void COpenPhase::UpdatePlacePanel(const sale::SaleManagerState& s) {
  if (!(s.selectedFlag && s.selectedPlace > 0)) {
    o.placePanelOffset = 300;
    return;
  }
  // An offset of 300 marks a hidden panel, so the sound plays only on the first frame of the
  // slide. At 20 per frame the panel is in place after 15 frames.
  if (o.placePanelOffset == 300) Gm().PlaySoundOverlapped("CursorMove");
  o.placePanelOffset -= 20;
  if (o.placePanelOffset < 0) o.placePanelOffset = 0;
}

void COpenPhase::UpdateCursorKind(const sale::SaleManagerState& s) {
  // The grid has two cells per world unit and its second index runs against z: a cursor at (0, 0)
  // reads cell [14][8]. Positions outside the grid count as 1, for which no cursor is drawn.
  const int a = int(2 * (s.floorCursorX + 7)), b = int(2 * (4 - s.floorCursorZ));
  const int v = (a >= 0 && a < sale::kGridSize && b >= 0 && b < sale::kGridSize) ? s.shopGrid[a][b] : 1;
  o.cursorKind = v == 2 ? 1 : v == 1 ? 0 : 2;
}

void COpenPhase::ApplyTracks(CSkinModel* seated, CSkinModel* assistantModel) const {
  if (seated && seated->Animator()) seated->Animator()->ChangeTrack(o.seatedTrack);
  if (assistantModel && assistantModel->Animator()) assistantModel->Animator()->ChangeTrack(o.assistantTrack);
}

void COpenPhase::DrawCursor(const sale::SaleManagerState& s) {
  ModelPose p;
  p.scale = {10, 10, 10};
  p.position = {s.floorCursorX + 0.5f, 0, s.floorCursorZ + 0.5f};
  if (o.cursorKind == 1) {
    shelfCursor_.Draw(p);
  } else if (o.cursorKind == 2) {
    // Raised a little so that it does not lie in the plane y = 0.
    p.position.y = 0.01f;
    floorCursor_.Draw(p);
  }
}

// The name images stand in three columns, 224 wide with 32 per row: item 151 is at (448, 32). For
// an item without a name the outputs stay unchanged and the result is false.
bool COpenPhase::NameStrip(int item, float& srcX, float& srcY) {
  if (item >= 182 && item <= 204) {
    srcX = 0, srcY = 32.0f * (item - 182);
  } else if (item >= 124 && item <= 149) {
    srcX = 224, srcY = 32.0f * (item - 124);
  } else if (item >= 150 && item <= 181) {
    srcX = 448, srcY = 32.0f * (item - 150);
  } else {
    return false;
  }
  return true;
}

// Units in stock that stand on no place. All places with the same item are subtracted, not just
// this one: with 10 in stock and 3 and 2 on show, 5 are free.
int COpenPhase::FreeUnits(int place) {
  CGameManager& gm = Gm();
  const int32_t* st = gm.Block().State;
  if (place < 0 || place >= slot::kPlaceCount) return 0;
  const int item = st[slot::ShelfItem + place];
  int shown = 0;
  for (int i = 0; i < slot::kPlaceCount; ++i) {
    if (st[slot::ShelfItem + i] == item) shown += st[slot::ShelfCount + i];
  }
  return gm.StockOf(item) - shown;
}

// Writes the lowest digit first: 1250 gives 0, 5, 2, 1 and returns 4. Zero and negative values
// give no digits, and a value longer than maxDigits loses its leading ones. maxDigits must not
// exceed 10, the size of the buffer.
int COpenPhase::Digits(int value, int maxDigits, int out[10]) {
  int n = 0;
  for (; value > 0 && n < maxDigits; value /= 10) out[n++] = value % 10;
  return n;
}

void COpenPhase::DrawPlacePanel(CSprite* sprite, const TextureRecord* parts, const TextureRecord* parts2,
                                const sale::SaleManagerState& s) const {
  if (!sprite || !(s.selectedFlag && s.selectedPlace > 0)) return;
  CGameManager& gm = Gm();
  const int32_t* st = gm.Block().State;
  const int place = s.selectedPlace;
  const float off = float(o.placePanelOffset);
  sprite->DrawSprite(parts, Cell(768, 832, 256, 116, 768 + off, 625));
  const int item = st[slot::ShelfItem + place];
  float nx = 0, ny = 0;
  if (NameStrip(item, nx, ny)) sprite->DrawSprite(parts2, Cell(nx, ny, 224, 32, 786 + off, 645));
  auto digit = [&](int d, float x, float y) {
    sprite->DrawSprite(parts, Cell(784 + 16.0f * d, 0, 16, 32, x + off, y));
  };
  auto twoDigits = [&](int v, float x, float y) {
    // Kept to 0 to 99, since there is room for two digits and digit() uses the value to find its
    // image.
    v = v < 0 ? 0 : v > 99 ? 99 : v;
    digit(v / 10, x, y);
    digit(v % 10, x + 17, y);
  };
  twoDigits(st[slot::ShelfCount + place], 853, 710);
  twoDigits(FreeUnits(place), 966, 710);
  int d[10];
  const int priceDigits = Digits(gm.PlacePrice(place), 6, d);
  // The lowest digit comes first, so drawing goes leftwards from a fixed right edge: for 1250 the
  // 0 is at 921 and the 1 at 870.
  for (int i = 0; i < priceDigits; ++i) digit(d[i], 921 - 17.0f * i, 679);
  const int percentDigits = Digits(st[slot::ShelfPricePercent + place], 3, d);
  for (int i = 0; i < percentDigits; ++i) digit(d[i], 983 - 17.0f * i, 679);
}
