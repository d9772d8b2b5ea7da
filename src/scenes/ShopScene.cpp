/*
 * Runs the screen where the player buys goods into stock with the shop's money. LoadScene builds
 * the price, popularity and stock tables, and BuildOffer picks the goods listed for the current
 * tab. Action then steps a fade-in, an interactive state and a fade-out; while interactive, input
 * goes to the leave question, the catalogue or the quantity box, in that order of precedence. A
 * list row leads through the offer to a goods number, which indexes the tables and picture sheets,
 * and ItemOf turns it into the item number the game manager takes. Draw shows the same state.
 */
#include "scenes/ShopScene.h"

#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF00u;
constexpr uint32_t kGoodsKey = 0xFFFFFF00u;

// Assortment by tab, shop level and season: goods numbers in display order, -1 ends a list.
constexpr int8_t kOffers[3][4][4][13] = {
    {
        // food
        {{0, 1, 2, 8, -1}, {0, 1, 3, 8, 9, -1}, {0, 1, 2, 8, -1}, {0, 1, 3, 8, 9, -1}},
        {{0, 1, 2, 5, 8, 10, -1},
         {0, 1, 3, 4, 8, 9, 11, -1},
         {0, 1, 2, 5, 8, 10, -1},
         {0, 1, 3, 4, 8, 9, 11, -1}},
        {{0, 1, 2, 5, 8, 10, 12, -1},
         {0, 1, 3, 4, 6, 8, 9, 11, -1},
         {0, 1, 2, 5, 8, 10, 12, -1},
         {0, 1, 3, 4, 6, 8, 9, 11, -1}},
        {{0, 1, 2, 5, 8, 10, 12, -1},
         {0, 1, 3, 4, 6, 8, 9, 11, -1},
         {0, 1, 2, 5, 8, 10, 12, -1},
         {0, 1, 3, 4, 6, 8, 9, 11, -1}},
    },
    {
        // equipment
        {{0, 6, 11, 21, -1}, {0, 1, 11, 16, -1}, {0, 6, 11, 21, -1}, {0, 1, 11, 16, -1}},
        {{0, 6, 7, 11, 12, 17, 21, -1},
         {0, 1, 2, 11, 16, 22, -1},
         {0, 6, 7, 11, 17, 21, -1},
         {0, 1, 2, 11, 12, 16, 22, -1}},
        {{0, 6, 7, 8, 11, 12, 13, 17, 21, 23, -1},
         {0, 1, 2, 3, 11, 16, 18, 22, -1},
         {0, 6, 7, 8, 11, 17, 21, 23, -1},
         {0, 1, 2, 3, 11, 12, 16, 18, 22, -1}},
        {{0, 6, 7, 8, 9, 11, 12, 13, 17, 19, 21, 23, -1},
         {0, 1, 2, 3, 4, 11, 16, 18, 22, 24, -1},
         {0, 6, 7, 8, 9, 11, 17, 19, 21, 23, -1},
         {0, 1, 2, 3, 4, 11, 12, 14, 16, 18, 22, 24, -1}},
    },
    {
        // sundries
        {{0, 2, 3, -1}, {1, 2, 3, -1}, {0, 1, 2, -1}, {0, 1, 3, -1}},
        {{0, 2, 3, 5, 6, -1}, {1, 2, 3, 4, 5, -1}, {0, 1, 2, 4, 6, -1}, {0, 1, 3, 5, 6, -1}},
        {{0, 2, 3, 5, 6, 7, 8, -1},
         {1, 2, 3, 4, 5, 7, 9, -1},
         {0, 1, 2, 4, 6, 7, 8, 9, -1},
         {0, 1, 3, 5, 6, 8, 9, -1}},
        {{0, 2, 3, 5, 6, 7, 8, 10, 12, -1},
         {1, 2, 3, 4, 5, 7, 9, 10, -1},
         {0, 1, 2, 4, 6, 7, 8, 9, 11, 12, -1},
         {0, 1, 3, 5, 6, 8, 9, 11, -1}},
    },
};

// How many goods each tab's price tables are filled for.
constexpr int kTableSize[3] = {23, 27, 31};

// Screen boxes.
constexpr int kRowX = 172, kRowY = 235, kRowStep = 35, kRowW = 220, kRowH = 32;
constexpr int kPlusX = 467, kPlusY = 368, kMinusX = 467, kMinusY = 424, kStepW = 48, kStepH = 20;
constexpr int kBuyX = 584, kBuyY = 424, kBuyW = 100, kBuyH = 24;

// Pieces of ShopParts.pxa (sheet x, y, width, height): the tab strip with tab t in front at row t, the row
// highlight, the quantity box and its lit plus, minus and buy buttons; digits and event badges as placed.
constexpr int kStripW = 256, kStripH = 32, kStripX = 150, kStripY = 168;
constexpr int kHighlightY = 96;
constexpr int kBoxY = 128, kBoxW = 400, kBoxH = 220, kBoxX = 320, kBoxScreenY = 288;
constexpr int kLitX = 400;  // lit plus at (400,128), minus at (400,148), buy at (400,168)
constexpr int kDigitX = 736, kDigitW = 16, kDigitH = 32;
constexpr int kBadgeY = 703, kBadgeW = 184, kBadgeH = 72;
// The 戻る plate on the floor below the catalogue panel (cells 160x48 of AllParts.pxa at (320,400), lit
// below).
constexpr CBackPlate kBackPlate(848, 700, 320, 400);

SpriteRecord Cell(float sx, float sy, float w, float h, float x, float y) { return SpriteCell(sx, sy, w, h, x, y); }

}  // namespace

CShopScene::CShopScene(int32_t /*argument*/) { Construct(); }

CShopScene::~CShopScene() = default;

// Seasons are bands of 20 days: day 59 gives 2 and day 60 gives 3. Days from 80 on, like those
// below 20, count as season 0.
int CShopScene::SeasonOfDay(int day) {
  if (day <= 19) return 0;
  if (day <= 39) return 1;
  if (day <= 59) return 2;
  if (day <= 79) return 3;
  return 0;
}

// Unused places in out hold -1, and an argument out of range yields 0 goods instead of reading
// past the table. The longest lists have 12 goods, which fills out exactly; their -1 sits in the
// 13th place.
int CShopScene::Assortment(int tab, int level, int season, int32_t out[12]) {
  for (int i = 0; i < 12; ++i) out[i] = -1;
  if (tab < 0 || tab > 2 || level < 0 || level > 3 || season < 0 || season > 3) return 0;
  int n = 0;
  // The -1 is essential: places after it are zero-filled, and 0 is a valid goods number.
  for (const int8_t* k = kOffers[tab][level][season]; *k >= 0 && n < 12; ++k) out[n++] = *k;
  return n;
}

// The price is 80 percent of the base price times the factor of market event e. Events 1-4 touch
// only food and 5-8 only equipment; sundries keep the plain 80 percent.
int CShopScene::WholesalePrice(int basePrice, int tab, int e) {
  // The factor as a fraction, so the truncation sees the exact product.
  int num = 1, den = 1;
  if (tab == 0) {
    if (e == 1) num = 3, den = 2;
    if (e == 2) num = 2;
    if (e == 3) num = 3, den = 4;
    if (e == 4) den = 2;
  } else if (tab == 1) {
    if (e == 5) num = 6, den = 5;
    if (e == 6) num = 3, den = 2;
    if (e == 7) num = 4, den = 5;
    if (e == 8) num = 3, den = 5;
  }
  // Everything is multiplied in 64 bits and divided once. Base price 7 with a doubled food price
  // gives 7 * 8 * 2 / 10 = 11, whereas truncating the 80 percent first would give 5 * 2 = 10.
  return static_cast<int>(int64_t{basePrice} * 8 * num / (10 * den));
}

void CShopScene::LoadScene() {
  CGameManager* gm = CGameManager::Instance();
  gm->RefreshSettings();
  sprite_ = std::make_unique<CSprite>();
  // Days 60-79, the band SeasonOfDay calls season 3, get their own background.
  const int day = gm->Slot(slot::DayCount);
  textures_.Load(*sprite_,
                 {{day < 60 || day > 79 ? "DATA/Sprite/shop.bxa" : "DATA/Sprite/shop2.bxa", 1024, 768,
                   &background_, kKey},
                  {"DATA/Sprite/ShopParts.pxa", 1024, 1024, &parts_, kKey},
                  {"DATA/Sprite/AllParts.pxa", 512, 512, &allParts_, kKey},
                  {"DATA/Sprite/SaleParts2.pxa", 1024, 1024, &names_, kKey},
                  {"DATA/Sprite/ShopFont.pxa", 1344, 1728, &descriptions_, kKey},
                  {"DATA/Sprite/Food1.pxa", 1024, 1024, &goods_[0], kGoodsKey},
                  {"DATA/Sprite/Food2.pxa", 1024, 1024, &goods_[1], kGoodsKey},
                  {"DATA/Sprite/Weapon.pxa", 1024, 1024, &goods_[2], kGoodsKey},
                  {"DATA/Sprite/Armor.pxa", 1024, 1024, &goods_[3], kGoodsKey},
                  {"DATA/Sprite/Zakka1.pxa", 1024, 1024, &goods_[4], kGoodsKey},
                  {"DATA/Sprite/Zakka2.pxa", 1024, 1024, &goods_[5], kGoodsKey},
                  {"DATA/Sprite/window_02e.pxa", 985, 288, &window_, kKey},
                  {"DATA/Sprite/louis_s_01.pxa", 256, 512, &portrait_, kKey},
                  {"DATA/Sprite/SelectIcon2.pxa", 256, 256, &icons_, kKey},
                  {"DATA/Sprite/ReturnTown.pxa", 384, 234, &returnTown_, kKey}});

  s_ = ShopState{};
  const int event = gm->Slot(slot::MarketEvent);
  // The tables cover each tab's full range of goods, not only those on offer, so a tab change
  // needs no reload. Prices and shown values stay as computed here; the stock is read again by
  // Catalogue and Buy.
  for (int tab = 0; tab < 3; ++tab) {
    for (int k = 0; k < kTableSize[tab]; ++k) {
      const int item = ItemOf(tab, k);
      s_.priceTable[tab][k] = WholesalePrice(gm->GetBasePrice(item), tab, event);
      s_.shownTable[tab][k] = gm->GetShownValue(item);
      s_.stockTable[tab][k] = gm->StockOf(item);
    }
  }
  music_.StartMusic("DATA/Sound/Town.wav");
  BuildOffer(0);
}

// Rebuilds the list from the shop level and the day. It leaves the selected row alone, so a caller
// that changes tab must check the row against the new offerCount, as Catalogue does.
void CShopScene::BuildOffer(int tab) {
  CGameManager* gm = CGameManager::Instance();
  s_.offerCount =
      Assortment(tab, gm->Slot(slot::Upgrade + 6), SeasonOfDay(gm->Slot(slot::DayCount)), s_.offer);
}

// Returns the goods number, not the row, or -1 when no valid row is selected. Test for -1 before
// indexing a table with it.
int CShopScene::SelectedGood() const {
  if (s_.row < 0 || s_.row >= s_.offerCount) return -1;
  return s_.offer[s_.row];
}

void CShopScene::Action() {
  music_.KeepMusicLooping();
  // The counters drop before input is handled, so a lock of 20 set in one call lets input through
  // again on the 20th call after it.
  if (s_.inputLock > 0) --s_.inputLock;
  if (s_.plusFlash > 0) --s_.plusFlash;
  if (s_.minusFlash > 0) --s_.minusFlash;

  // Read once per call, so the leave question, the catalogue and the quantity box all act on the
  // same answer. It stays false during the fades.
  backClicked_ = s_.shopState == 2 && kBackPlate.Clicked();
  if (s_.shopState == 1) {
    s_.fade -= 5;
    if (s_.fade < 5) {
      s_.fade = 0;
      s_.shopState = 2;
    }
  } else if (s_.shopState == 0) {
    s_.fade += 5;
    // Fading out from 0 takes 51 steps of 5 to pass 250. The leaving_ flag keeps LeaveToTown to a
    // single call if Action runs again in this state.
    if (s_.fade > 250 && !leaving_) {
      s_.fade = 255;
      leaving_ = true;
      CLeaveQuestion::LeaveToTown();
    }
  } else if (leave_.open) {
    // A click on the back plate while the question is open withdraws it; only a true result from
    // Step starts the fade-out.
    if (backClicked_) {
      leave_.Dismiss();
    } else if (leave_.Step()) {
      s_.shopState = 0;
    }
  } else if (!s_.quantityOpen) {
    Catalogue();
  } else {
    QuantityBox();
  }
  s_.leaveAsk = leave_.open;
  s_.leaveChoice = leave_.choice;
  EndAction();
}

// Handles one step of the list. The order matters: the tab is settled and its offer rebuilt before
// the arrow keys and the confirmation use the row.
void CShopScene::Catalogue() {
  CGameManager* gm = CGameManager::Instance();
  for (int tab = 0; tab < 3; ++tab) {
    for (int k = 0; k < kTableSize[tab]; ++k) s_.stockTable[tab][k] = gm->StockOf(ItemOf(tab, k));
  }
  // Hovering selects only when the pointer has moved, so a resting mouse does not undo a choice
  // made by keys. Moving off the rows clears the selection, as does the gap of 3 between rows 32
  // high and 35 apart.
  if (gm->PointerMoved()) {
    int over = -1;
    for (int r = 0; r < s_.offerCount; ++r) {
      if (gm->PointerIn(kRowX, kRowY + kRowStep * r, kRowW, kRowH)) over = r;
    }
    if (over != s_.row) {
      s_.row = over;
      s_.highlight = 0;
      if (over >= 0) gm->PlaySoundOverlapped("CursorMove");
    }
  }
  // Tabs other than the current one, as the strip lays them out.
  struct Box {
    int tab, x, w;
  };
  // Indexed by the current tab, since the clickable places shift with it: tab 1 is at x 278 while
  // tab 0 is in front, but at x 212 while tab 2 is.
  const Box boxes[3][2] = {
      {{1, 278, 55}, {2, 338, 55}}, {{0, 152, 58}, {2, 338, 55}}, {{0, 152, 58}, {1, 212, 55}}};
  s_.tabHover = -1;
  for (const Box& b : boxes[s_.tab]) {
    if (gm->PointerIn(b.x, 172, b.w, 24)) s_.tabHover = b.tab;
  }
  int newTab = s_.tab;
  if (gm->IsButtonPressed(5)) {
    newTab = (s_.tab + 1) % 3;
    gm->PlaySoundOverlapped("CursorMove");
  } else if (gm->IsButtonPressed(4)) {
    // Adding 2 modulo 3 steps back one tab without going negative: tab 0 leads to tab 2.
    newTab = (s_.tab + 2) % 3;
    gm->PlaySoundOverlapped("CursorMove");
  } else if (gm->IsMouseClicked(0) && s_.tabHover >= 0) {
    newTab = s_.tabHover;
    gm->PlaySound("CursorEnter");
  }
  // A tab change by key selects the first row, while one by mouse keeps the row number if the new
  // list is long enough.
  const bool byKey = newTab != s_.tab && !gm->IsMouseClicked(0);
  if (newTab != s_.tab) {
    s_.tab = newTab;
    s_.highlight = 0;
  }
  BuildOffer(s_.tab);
  if (byKey) s_.row = 0;
  // A row that the new tab does not fill is no selection.
  if (s_.row >= s_.offerCount) s_.row = -1;

  if (s_.offerCount > 0) {
    const bool up = gm->IsButtonPressed(2) || gm->IsButtonHeldLonger(2, 30);
    const bool down = gm->IsButtonPressed(3) || gm->IsButtonHeldLonger(3, 30);
    if (up || down) {
      if (s_.row < 0) {
        s_.row = up ? s_.offerCount - 1 : 0;
      } else {
        // Adding offerCount - 1 moves up one row and wraps: with 5 rows, row 0 goes to (0 + 4) % 5
        // = 4.
        s_.row = (s_.row + (up ? s_.offerCount - 1 : 1)) % s_.offerCount;
      }
      s_.highlight = 0;
      gm->PlaySoundOverlapped("CursorMove");
    }
  }
  // A left click anywhere confirms the selected row, except over another tab or on the back plate,
  // which have their own meaning.
  const bool confirm = gm->IsButtonPressed(0) || (gm->IsMouseClicked(0) && s_.tabHover < 0 && !backClicked_);
  if (confirm && SelectedGood() >= 0 && s_.inputLock == 0) {
    s_.quantityOpen = 1;
    s_.quantity = 1;
    s_.quantityButton = -1;
    s_.plusHeld = s_.minusHeld = 0;
    // The lock delays the confirm and cancel buttons and the back plate in the box just opened.
    // Mouse clicks on its plus, minus and buy buttons, and a right click, are not held back.
    s_.inputLock = 20;
    gm->PlaySound("CursorEnter");
  } else if ((gm->IsButtonPressed(1) || backClicked_) && s_.inputLock == 0) {
    leave_.AskFromCancelKey();
  } else if (gm->IsMouseClicked(1)) {
    leave_.AskFromRightClick();
  }
  if (s_.highlight < 255) s_.highlight = s_.highlight + 10 > 255 ? 255 : s_.highlight + 10;
}

// Tests whether one more piece is affordable and keeps stock plus purchase within 99. With 100
// money and price 40, quantity 1 may rise (80) but 2 may not (120); with 95 in stock the quantity
// stops at 4.
bool CShopScene::CanRaise() const {
  const int k = SelectedGood();
  if (k < 0) return false;
  const int64_t p = s_.priceTable[s_.tab][k];
  const int64_t m = CGameManager::Instance()->Slot(slot::Money);
  return m >= (s_.quantity + 1) * p && s_.quantity + s_.stockTable[s_.tab][k] < 99;
}

// A positive n is checked for one extra piece only, so callers pass 1 or -1. The steps of ten in
// QuantityBox apply their own limits.
void CShopScene::RaiseBy(int n) {
  if (n > 0) {
    if (!CanRaise()) return;
    s_.quantity += n;
    s_.plusFlash = 10;
  } else {
    if (s_.quantity <= 1) return;
    s_.quantity += n;
    s_.minusFlash = 10;
  }
}

// Mouse buttons are handled first, then wheel and keys, then confirm or cancel. Prices and stock
// come from the tables, which Catalogue does not refresh while the box is open.
void CShopScene::QuantityBox() {
  CGameManager* gm = CGameManager::Instance();
  const int k = SelectedGood();
  if (k < 0) {  // the good left the offer: nothing to buy
    s_.quantityOpen = 0;
    return;
  }
  const int p = s_.priceTable[s_.tab][k];
  const int st = s_.stockTable[s_.tab][k];
  const int m = gm->Slot(slot::Money);

  if (gm->PointerIn(kPlusX, kPlusY, kStepW, kStepH)) {
    s_.quantityButton = 0;
  } else if (gm->PointerIn(kMinusX, kMinusY, kStepW, kStepH)) {
    s_.quantityButton = 1;
  } else if (gm->PointerIn(kBuyX, kBuyY, kBuyW, kBuyH)) {
    s_.quantityButton = 2;
  } else {
    s_.quantityButton = -1;
  }
  // Counts consecutive calls with the mouse held on the button; leaving it or letting go restarts
  // at 0. Past 30, the quantity changes on every call.
  s_.plusHeld = s_.quantityButton == 0 && gm->IsMouseDown(0) ? s_.plusHeld + 1 : 0;
  s_.minusHeld = s_.quantityButton == 1 && gm->IsMouseDown(0) ? s_.minusHeld + 1 : 0;
  if (gm->IsMouseClicked(0)) {
    if (s_.quantityButton == 0) RaiseBy(1);
    if (s_.quantityButton == 1) RaiseBy(-1);
    if (s_.quantityButton == 2) {
      Buy();
      // Buy may have closed the box, so the rest of the input must not act on it.
      return;
    }
  } else if (s_.plusHeld > 30) {
    RaiseBy(1);
  } else if (s_.minusHeld > 30) {
    RaiseBy(-1);
  }

  const int wheel = gm->WheelValue();
  if (gm->IsButtonPressed(2) || gm->IsButtonHeldLonger(2, 30) || wheel > 0) {
    RaiseBy(1);
  } else if (gm->IsButtonPressed(3) || gm->IsButtonHeldLonger(3, 30) || wheel < 0) {
    RaiseBy(-1);
  } else if (gm->IsButtonPressed(5)) {
    // Adds ten, then trims to what money and stock allow: with 500 money and price 30, 11 becomes
    // 21 and is cut to 16. CanRaise has ensured room for one more, so trimming never lowers the
    // old quantity. A price of 0 skips the division.
    if (CanRaise()) {
      s_.quantity += 10;
      if (p > 0 && s_.quantity > m / p) s_.quantity = m / p;
      if (s_.quantity > 99 - st) s_.quantity = 99 - st;
      s_.plusFlash = 10;
    }
  } else if (gm->IsButtonPressed(4)) {
    if (s_.quantity > 1) {
      s_.quantity -= 10;
      s_.minusFlash = 10;
    }
  }
  // Needed after a step of minus ten, which can undershoot: 8 becomes -2 and is set back to 1.
  if (s_.quantity < 1) s_.quantity = 1;
  if (s_.quantity > 99) s_.quantity = 99;

  if (gm->IsButtonPressed(0) && s_.inputLock == 0) {
    Buy();
  } else if (gm->IsMouseClicked(1) || ((gm->IsButtonDown(1) || backClicked_) && s_.inputLock == 0)) {
    gm->PlaySound("Cancel");
    s_.quantityOpen = 0;
    // Keeps the confirm and cancel buttons from acting at once on the catalogue that takes over.
    s_.inputLock = 20;
  }
}

void CShopScene::Buy() {
  CGameManager* gm = CGameManager::Instance();
  const int k = SelectedGood();
  if (k < 0) return;
  const int64_t p = s_.priceTable[s_.tab][k];
  const int64_t total = p * s_.quantity;
  const int st = s_.stockTable[s_.tab][k];
  // The box opens at quantity 1 without a check, so even a single piece may be too dear or exceed
  // 99 in stock. A refusal beeps and leaves the box open.
  if (gm->Slot(slot::Money) < total || s_.quantity + st > 99) {
    gm->PlaySound("Beep");
    return;
  }
  gm->AddMoney(static_cast<int>(-total));
  const int item = ItemOf(s_.tab, k);
  if (s_.tab == 0) {
    gm->AddStockOfKind(item, s_.quantity);
  } else {
    gm->AddStock(item, s_.quantity);
  }
  // Draw reads this table, and Catalogue will not refresh it until the next call.
  s_.stockTable[s_.tab][k] = gm->StockOf(item);
  s_.quantityOpen = 0;
  s_.inputLock = 20;
  gm->PlaySound("CursorEnter");
  gm->PlaySound("Sale");
}

// Draws from the units leftwards: 305 with rightX 446 and step 17 puts 5 at x 430, 0 at 413 and 3
// at 396. Zeros pad up to minDigits, so 0 still shows with minDigits 1. Negative values show as 0,
// and digits beyond maxDigits are dropped from the left.
void CShopScene::DrawNumber(const TextureRecord& sheet, int value, int rightX, int y, int maxDigits,
                            int minDigits, int step, int digitRow) {
  if (value < 0) value = 0;
  for (int i = 0; i < maxDigits; ++i) {
    if (value == 0 && i >= minDigits) break;
    const int d = value % 10;
    value /= 10;
    sprite_->DrawSprite(
        &sheet,
        Cell(kDigitX + kDigitW * d, kDigitH * digitRow, kDigitW, kDigitH, rightX - kDigitW - step * i, y),
        true);
  }
}

void CShopScene::Draw() {
  CGameManager* gm = CGameManager::Instance();
  sprite_->DrawSprite(&background_, Cell(0, 0, 1024, 768, 0, 0), true);
  sprite_->DrawSprite(&parts_, Cell(0, kStripH * s_.tab, kStripW, kStripH, kStripX, kStripY), true);
  for (int r = 0; r < s_.offerCount; ++r) {
    const int k = s_.offer[r];
    const int y = kRowY + kRowStep * r;
    if (r == s_.row) {
      SpriteRecord h = Cell(0, kHighlightY, kRowW, kRowH, kRowX, y);
      h.alpha = s_.highlight;
      sprite_->DrawSprite(&parts_, h, true);
    }
    // The names sheet has a column per tab and a row per goods number, so the cell follows k and
    // not the list row.
    sprite_->DrawSprite(&names_, Cell(224 * s_.tab, 32 * k, 224, 32, kRowX, y), true);
    DrawNumber(parts_, s_.priceTable[s_.tab][k], 446, y + 4, 5, 1, 17, 0);
  }
  const int event = gm->Slot(slot::MarketEvent);
  // Badges lie in two columns of four, food events first and then equipment. Event 6 takes column
  // 1, row 1, at sheet position (184, 775).
  if (event > 0 && event <= 8) {
    sprite_->DrawSprite(
        &parts_,
        Cell(kBadgeW * ((event - 1) / 4), kBadgeY + kBadgeH * ((event - 1) % 4), kBadgeW, kBadgeH, 395, 150),
        true);
  }
  const int k = SelectedGood();
  if (k >= 0) {
    // The goods picture: food 0-14 on the first sheet, 15-22 on the second; weapons and armour; sundries 0-15
    // and 16-31.
    int sheet = 0, cell = k;
    if (s_.tab == 0) {
      sheet = k < 15 ? 0 : 1;
      cell = k < 15 ? k : k - 15;
    } else if (s_.tab == 1) {
      sheet = k < 16 ? 2 : 3;
      cell = k < 16 ? k : k - 16;
    } else {
      sheet = k < 16 ? 4 : 5;
      cell = k < 16 ? k : k - 16;
    }
    // Pictures run down the columns, four to each: cell 6 is at (256, 512). Food 21 is cell 6 of
    // the second sheet.
    sprite_->DrawSprite(&goods_[sheet], Cell(256 * (cell / 4), 256 * (cell % 4), 256, 256, 424, 328), true);
    // The values with their captions (人気, 在庫 and 個 of the parts sheet).
    sprite_->DrawSprite(&parts_, Cell(736, 72, 64, 32, 468, 602), true);
    DrawNumber(parts_, s_.shownTable[s_.tab][k], 567, 602, 3, 1, 17, 0);
    sprite_->DrawSprite(&parts_, Cell(800, 72, 64, 32, 668, 602), true);
    DrawNumber(parts_, s_.stockTable[s_.tab][k], 786, 602, 3, 1, 17, 0);
    sprite_->DrawSprite(&parts_, Cell(864, 72, 64, 32, 790, 602), true);
    // Descriptions: columns food, equipment, sundries 0-15, sundries 16-31.
    const int column = s_.tab == 2 && k >= 16 ? 3 : s_.tab;
    const int row = s_.tab == 2 && k >= 16 ? k - 16 : k;
    sprite_->DrawSprite(&descriptions_, Cell(336 * column, 64 * row, 336, 64, 728, 352), true);
    if (s_.quantityOpen) {
      sprite_->DrawSprite(&parts_, Cell(0, kBoxY, kBoxW, kBoxH, kBoxX, kBoxScreenY), true);
      sprite_->DrawSprite(&names_, Cell(224 * s_.tab, 32 * k, 224, 32, 345, 329), true);
      // The flash also lights the button when the quantity was changed by key or wheel, with the
      // pointer elsewhere.
      if (s_.quantityButton == 0 || s_.plusFlash > 0)
        sprite_->DrawSprite(&parts_, Cell(kLitX, kBoxY, kStepW, kStepH, kPlusX, kPlusY), true);
      if (s_.quantityButton == 1 || s_.minusFlash > 0)
        sprite_->DrawSprite(&parts_, Cell(kLitX, kBoxY + kStepH, kStepW, kStepH, kMinusX, kMinusY), true);
      if (s_.quantityButton == 2)
        sprite_->DrawSprite(&parts_, Cell(kLitX, kBoxY + 2 * kStepH, kBuyW, kBuyH, kBuyX, kBuyY), true);
      const int p = s_.priceTable[s_.tab][k];
      const int64_t total = int64_t{p} * s_.quantity;
      DrawNumber(parts_, p, 668, 362, 6, 1, 17, 0);
      DrawNumber(parts_, s_.quantity, 668, 390, 6, 1, 17, 0);
      // The total switches to the second row of digits when the money does not cover it, the case
      // in which Buy refuses.
      DrawNumber(parts_, static_cast<int>(total), 668, 456, 6, 1, 17, gm->Slot(slot::Money) < total ? 1 : 0);
    }
  } else {
    // Nothing selected: the description box says how to choose.
    sprite_->DrawSprite(&parts_, Cell(600, 400, 288, 84, 716, 340), true);
  }
  if (leave_.open) {
    // The wholesaler asks; the question's panel holds the words (no empty text window under it).
    sprite_->DrawSprite(&portrait_, Cell(0, 0, 256, 512, 40, 60), true);
    leave_.Draw(*sprite_, returnTown_);
  }
  kBackPlate.Draw(*sprite_, allParts_);
  // The day display with the payment panel, as on the town map.
  gm->DrawDayDisplay(0, true);
  // The fade is drawn last so that it covers the whole screen, including the day display.
  gm->SetFadeLevel(s_.fade);
  gm->DrawFade();
}
