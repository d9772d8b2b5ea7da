// The preparation menus as the sale manager draws them: the item list with its price and quantity boxes,
// the close and shop menus, the decor pages, the item encyclopedia and the shop status page.
#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "gfx/TextureCache.h"
#include "save/SaveBlock.h"
#include "scenes/sale/Preparation.h"
#include "scenes/sale/SaleManager.h"
#include "scenes/sale/SaleManagerParts.h"
#include "scenes/sale/ShopInterior.h"
#include "scenes/ui/MarketEventPicture.h"

using namespace sale;
using namespace sale_manager;

// Draws from the state in s and changes none of it. Later sprites cover earlier ones, so the order
// of the calls decides what lies on top: panel first, then highlights, then names and digits. In
// the three list states the list is drawn for all of them, and the price or quantity box is laid
// over it at full opacity.
void CSaleManager::DrawMenu() {
  CGameManager& gm = *CGameManager::Instance();
  const int alpha = s.panelAlpha;
  switch (s.menuState) {
    case kMenuItemList:
    case kMenuPrice:
    case kMenuQuantity: {
      // The slide offset is added to the x of the panel, tabs, rows, scroll bar and notice, so
      // they move as one. The price and quantity boxes leave it out and stay at their fixed place.
      const float off = float(s.panelSlide);
      const CategoryTable& t = s.categories[s.listCategory];
      sprite_->DrawSprite(&parts3_, Panel(480 + off, 96, 396, 556, alpha));
      for (int k = 0; k < 3; ++k) {
        SpriteRecord tab = Cell(96.0f * k, k == s.listCategory ? 192.0f : 0.0f, 96, 96,
                                502 + 104.0f * k + 28 + off, 110, alpha);
        tab.scaleX = tab.scaleY = 0.5f;
        sprite_->DrawSprite(&pictorial_, tab);
      }
      // At most 13 rows fit: they are 33 pixels apart, so the last one starts at 192 + 12 * 33 =
      // 588.
      const int rows = t.inStockCount < 13 ? t.inStockCount : 13;
      for (int r = 0; r < rows; ++r) {
        // inStock holds offsets from the category's first item, not item ids. listScroll + r must
        // stay below inStockCount, so the scroll may not exceed inStockCount - 13 in a long list
        // and must be 0 in a short one.
        const int item = t.firstItem + t.inStock[s.listScroll + r];
        const float y = 192 + 33.0f * r;
        // The cursor bar goes down before the name strip, or it would cover the name.
        if (r == s.listCursor) sprite_->DrawSprite(&pictorial_, Cell(300, 0, 224, 32, 495 + off, y, alpha));
        float nx = 0, ny = 0;
        if (NameStripCell(item, nx, ny))
          sprite_->DrawSprite(&parts2_, Cell(nx, ny, 224, 32, 495 + off, y, alpha));
        int free = preparation::FreeUnits(s, item);
        // The field has two digits, so the count is held to 0..99.
        free = free < 0 ? 0 : (free > 99 ? 99 : free);
        DrawDigits(&parts_, 784, 0, 16, 32, free, 2, 800 + off, y, true, alpha);
      }
      if (rows > 0) sprite_->DrawSprite(&parts3_, Cell(768, 512, 64, 28, 752 + off, 162, alpha));
      if (t.inStockCount > 13) {
        sprite_->DrawSprite(&pictorial_, Cell(300, 40, 22, 444, 835 + off, 172, alpha));
        // The bar is drawn only above 13 entries, so range is at least 1 and the division below
        // never meets zero. With 20 entries range is 7, and scroll 7 puts the 40 pixel thumb at
        // 172 + 404 = 576, where it ends level with the 444 pixel track at 616.
        const int range = t.inStockCount - 13;
        sprite_->DrawSprite(&pictorial_,
                            Cell(330, 40, 22, 40, 835 + off, 172 + 404.0f * s.listScroll / range, alpha));
        sprite_->DrawSprite(&pictorial_, Cell(330, 90, 22, 22, 835 + off, 150, alpha));
        sprite_->DrawSprite(&pictorial_, Cell(330, 112, 22, 22, 835 + off, 615, alpha));
      }
      const int event = gm.Slot(slot::MarketEvent);
      if (event > 0) {
        // The notice of the running market event, left of the list: its picture of Help.pxa at 3/4 size.
        float ex = 0, ey = 0;
        ui::MarketEventPicture(event, ex, ey);
        SpriteRecord notice =
            Cell(ex, ey, ui::kMarketPictureW, ui::kMarketPictureH, kNoticeX + off, kNoticeY, alpha);
        notice.scaleX = notice.scaleY = kNoticeScale;
        sprite_->DrawSprite(&help_, notice);
      }
      // The plain list ends here; the other two states go on and draw their box over it.
      if (s.menuState == kMenuItemList) break;
      // Price or quantity over the list: the box picture carries the captions, the spinner and the button.
      const bool price = s.menuState == kMenuPrice;
      sprite_->DrawSprite(&parts3_, Cell(0, price ? 0.0f : kQuantityBoxY, kBoxW, kBoxH, kBoxX, kBoxY));
      float nx = 0, ny = 0;
      if (NameStripCell(s.chosenItem, nx, ny)) sprite_->DrawSprite(&parts2_, Cell(nx, ny, 224, 32, 345, 329));
      const float y = kBoxY + 96;
      if (price) {
        const int base = gm.GetBasePrice(s.chosenItem);
        DrawDigits(&parts_, 784, 0, 16, 32, base, 6, kBoxX + 106, y, true);
        // The percent in the plain digits at 100, in the second colour below and the third above.
        const float row = s.pricePercent < 100 ? kDigitRowBelow : (s.pricePercent > 100 ? kDigitRowAbove : 0);
        DrawDigits(&parts_, 784, row, 16, 32, s.pricePercent, 3, kBoxX + 177, y - 2, true);
        // Multiplying before dividing keeps the percent's effect in integer arithmetic, and the
        // fraction is dropped: a base of 250 at 115 percent gives 28750 / 100 = 287.
        DrawDigits(&parts_, 784, 0, 16, 32, base * s.pricePercent / 100, 6, kBoxX + 350, y, true);
      } else {
        DrawDigits(&parts_, 784, 0, 16, 32, s.unitSize, 3, kBoxX + 106, y, true);
        DrawDigits(&parts_, 784, 0, 16, 32, s.quantity, 2, kBoxX + 169, y - 2, true);
        // The space used turns to the warning colour when it exceeds the capacity.
        const int used = s.quantity * s.unitSize;
        // The colour is chosen from the full product and only the printed number is capped: 12
        // units of size 10 against a capacity of 110 print as 99 but still count as 120 and take
        // the warning colour.
        DrawDigits(&parts_, 784, used > s.capacity ? kDigitRowAbove : 0, 16, 32, used > 99 ? 99 : used, 2,
                   kBoxX + 284, y, true);
        DrawDigits(&parts_, 784, 0, 16, 32, s.capacity > 99 ? 99 : s.capacity, 2, kBoxX + 332, y, true);
      }
      break;
    }
    case kMenuCloseLeave:
    case kMenuShop: {
      // Both menus share this layout. The shop menu's four entries start at y 300 of the sheet and
      // the close menu's two at 460, right after them (300 + 4 * 40). The highlighted entry comes
      // from the second column at x 352, and entryOffset shifts the entries sideways one by one.
      const bool shop = s.menuState == kMenuShop;
      const int count = shop ? 4 : 2;
      sprite_->DrawSprite(&parts_, Cell(shop ? 0 : 352, 560, 352, 48, 332, 268, alpha));
      for (int i = 0; i < count; ++i) {
        const float sx = i == s.highlight ? 352.0f : 0.0f;
        const float sy = (shop ? 300.0f : 460.0f) + 40 * i;
        sprite_->DrawSprite(&parts_,
                            Cell(sx, sy, 352, 40, 332.0f + s.entryOffset[i], 320 + 40.0f * i, alpha));
      }
      break;
    }
    case kMenuDecor: {
      const float off = float(s.decorSlide);
      // The page number picks the title strip, the swatch file, the saved choice and the upgrade
      // slot alike, so it must stay within 0..3, the size of kSwatch.
      const int p = s.decorPage;
      sprite_->DrawSprite(&parts3_, Cell(0, 448, 384, 192, 320 + off, 318, alpha));
      sprite_->DrawSprite(&parts3_, Cell(0, 704 + 48.0f * p, 384, 48, 320 + off, 326, alpha));
      sprite_->DrawSprite(&parts3_, Cell(0, 900, 20, 48, 290, 391, alpha));
      sprite_->DrawSprite(&parts3_, Cell(20, 900, 20, 48, 714, 391, alpha));
      const int current = gm.Slot(slot::DecorChoice + p);
      // In mode 1 the frame marks the choice being tried, which is not yet saved; otherwise it
      // marks the one in the save slot.
      const int shown = s.decorMode == 1 ? s.decorChoice[p] : current;
      // Each choice shows a swatch of its texture inside its frame.
      constexpr const char* kSwatch[4] = {"heya_kabe_01", "heya_yuka_01", "item_tana_01", "katen"};
      for (int j = 0; j < 4; ++j) {
        CTextureCache* cache = CTextureCache::Instance();
        TextureRecord* swatch =
            cache ? cache->FindTexture(shop_interior::TextureFile(kSwatch[p], j, false)) : nullptr;
        // Without a cache, a texture or a usable size the swatch is skipped and its frame is still
        // drawn. The size test also keeps the two divisions below from meeting zero.
        if (swatch && swatch->width > 0 && swatch->height > 0) {
          SpriteRecord r = Cell(0, 0, swatch->width, swatch->height, 346 + 92.0f * j + off, 385, alpha);
          // Textures of differing sizes are all brought to 56 x 56: a width of 512 gets the scale
          // 56 / 512. With the 4 pixel offset this leaves an even border inside the 64 pixel
          // frame, which is drawn afterwards to lie on top.
          r.scaleX = 56.0f / swatch->width;
          r.scaleY = 56.0f / swatch->height;
          sprite_->DrawSprite(swatch, r);
        }
        sprite_->DrawSprite(&parts3_,
                            Cell(j == shown ? 64.0f : 0.0f, 640, 64, 64, 342 + 92.0f * j + off, 381, alpha));
      }
      if (s.decorMode == 1) {
        const int c = s.decorChoice[p];
        // A choice is open once the page's upgrade level has reached its number: level 2 opens
        // choices 0 to 2. A locked one gets a fixed picture in place of its name and no arrows.
        const bool allowed = c <= gm.Slot(slot::Upgrade + p);
        sprite_->DrawSprite(&parts3_, allowed ? Cell(400 + 154.0f * p, 704 + 50.0f * c, 154, 50, 814, 338)
                                              : Cell(400, 654, 154, 50, 814, 338));
        if (allowed) {
          // What each arrow row stands for.
          sprite_->DrawSprite(&parts3_, Cell(850, 0, 154, 120, 814, 396));
          for (int k = 0; k < 4; ++k) {
            // Compares the saved choice with the one being tried, effect by effect. A rise from 1
            // to 3 takes the cell at x 400, a fall from 3 to 1 the cell at 424, and equal values
            // leave the row empty.
            const int now = gm.Slot(slot::TrendCell(p, current, k));
            const int then = gm.Slot(slot::TrendCell(p, c, k));
            if (now == then) continue;
            sprite_->DrawSprite(&parts3_, Cell(then > now ? 400 : 424, 616, 24, 24, 931, 412 + 28.0f * k));
          }
        }
      }
      break;
    }
    default:
      break;
  }
}

// Draws the page in two parts: the list of 16 rows with its scroll bar, then the details of the
// row under the cursor. An item shows its name and details only when its obtained slot holds 1.
void CSaleManager::DrawEncyclopedia() {
  CGameManager& gm = *CGameManager::Instance();
  const int c = s.encyclopediaCategory;
  // The categories cover items 182 to 204, 124 to 149 and 150 to 181. First item and count must be
  // changed together, or a list would run into its neighbour's items.
  const int firstItem = c == 0 ? 182 : (c == 1 ? 124 : 150);
  const int count = c == 0 ? 23 : (c == 1 ? 26 : 32);
  sprite_->DrawSprite(&pictorialBack_, Cell(0, 0, 970, 680, 27, 44));
  for (int k = 0; k < 3; ++k) {
    sprite_->DrawSprite(&pictorial_, Cell(96.0f * k, k == c ? 192.0f : 0.0f, 96, 96, 133 + 110.0f * k, 88));
  }
  for (int r = 0; r < 16 && s.encyclopediaScroll + r < count; ++r) {
    const int item = firstItem + s.encyclopediaScroll + r;
    const float y = 111 + 37.0f * r;
    if (r == s.encyclopediaRow) sprite_->DrawSprite(&pictorial_, Cell(300, 0, 224, 32, 607, y));
    float nx = 0, ny = 0;
    // An item not yet obtained, or one without a name strip, gets the same placeholder strip, so
    // the row keeps its place in the list.
    if (gm.Slot(slot::ObtainedSlot(item)) == 1 && NameStripCell(item, nx, ny)) {
      sprite_->DrawSprite(&parts2_, Cell(nx, ny, 224, 32, 607, y));
    } else {
      sprite_->DrawSprite(&parts2_, Cell(0, 768, 224, 32, 607, y));
    }
  }
  // The smallest category has 23 items, so range is at least 7. A category of 16 or fewer would
  // bring a zero or negative divisor to the thumb's position.
  const int range = count - 16;
  sprite_->DrawSprite(&pictorial_, Cell(300, 40, 22, 444, 891, 242));
  sprite_->DrawSprite(&pictorial_, Cell(330, 40, 22, 40, 891, 242 + 404.0f * s.encyclopediaScroll / range));
  sprite_->DrawSprite(&pictorial_, Cell(330, 90, 22, 22, 891, 220));
  sprite_->DrawSprite(&pictorial_, Cell(330, 112, 22, 22, 891, 685));
  // A negative row means that no entry is pointed at, and the details are left out.
  if (s.encyclopediaRow >= 0) {
    const int index = s.encyclopediaScroll + s.encyclopediaRow;
    const int item = firstItem + index;
    // An index past the end would name an item of another category: index 26 of category 1 is item
    // 150, the first of category 2.
    if (index < count && gm.Slot(slot::ObtainedSlot(item)) == 1) {
      // The 32 texts of category 2 fill two columns of 16 on the sheet, the second being column 3.
      // Index 20 is therefore read at column 3, row 4.
      const int column = (c == 2 && index >= 16) ? 3 : c;
      const int row = (c == 2 && index >= 16) ? index - 16 : index;
      sprite_->DrawSprite(&shopFont_, Cell(336.0f * column, 64.0f * row, 336, 64, 123, 604));
      int sheet = 0;
      float sx = 0, sy = 0;
      // The picture needs a cell, the cache and the loaded sheet. If one of them is lacking only
      // the picture is left out, and the value and kind below are still drawn.
      if (shop_interior::ItemCell(item, sheet, sx, sy)) {
        if (CTextureCache* cache = CTextureCache::Instance()) {
          if (TextureRecord* pic = cache->FindTexture(shop_interior::kItemSheets[sheet])) {
            sprite_->DrawSprite(pic, Cell(sx, sy, 256, 256, 164, 333));
          }
        }
      }
      const int value = gm.GetShownValue(item);
      sprite_->DrawSprite(&pictorial_, Cell(0, 300, 60, 32, 127, 670));  // its caption, only with a value
      for (int d = 0; d < 3; ++d) {
        // Three digits are drawn with their leading zeros: 45 appears as 0, 4, 5.
        const int digit = d == 0 ? (value / 100) % 10 : (d == 1 ? (value / 10) % 10 : value % 10);
        sprite_->DrawSprite(&pictorial_, Cell(441 + 16.0f * digit, 808, 16, 32, 178 + 18.0f * d, 670));
      }
      const bool special = item == 129 || item == 134 || item == 139 || item == 144 || item == 149 ||
                           (item >= 163 && item <= 181) || item == 189 || (item >= 195 && item <= 204);
      sprite_->DrawSprite(&pictorial_, Cell(441, 711 + 32.0f * (special ? 1 : 0), 128, 32, 329, 670));
    }
  }
  // The share of obtained items, in percent.
  sprite_->DrawSprite(&pictorial_, Cell(441, 600, 128, 32, 170, 250));
  // Multiplied by 100 first, since the integer division would otherwise give 0 for anything short
  // of a full set.
  DrawDigits(&pictorial_, 441, 808, 16, 32, s.obtainedCount * 100 / slot::kObtainedCount, 3, 370, 250, false);
  sprite_->DrawSprite(&pictorial_, Cell(569, 600, 32, 32, 372, 250));
}

void CSaleManager::DrawStatus() {
  CGameManager& gm = *CGameManager::Instance();
  const int32_t* st = gm.Block().State;
  sprite_->DrawSprite(&parts5_, Cell(0, 0, 640, 640, 9, 69));
  sprite_->DrawSprite(&parts5_, Cell(640, 0, 360, 360, 609, 151));
  // Halves the value, drops the fraction towards zero and holds the result to -9..9, so the marker
  // stays on its grid: 7 gives 3, -7 gives -3 and 25 gives 9.
  auto clampTrend = [](float v) {
    int g = int(v / 2);
    return g < -9 ? -9 : (g > 9 ? 9 : g);
  };
  const float t0 = SlotFloat(st, slot::Trend), t1 = SlotFloat(st, slot::Trend + 1);
  const int g = clampTrend(t0), h = clampTrend(t1);
  // One grid step is 24 pixels. The first trend moves the marker right; the second moves it up,
  // hence the minus, as screen y grows downwards. Trends of 7 and -4 give steps 3 and -2 and the
  // place (359, 440).
  sprite_->DrawSprite(&parts5_, Cell(t0 < 0 ? 912 : 864, 598, 48, 48, 287 + 24.0f * g, 392 - 24.0f * h));
  int level = 1;
  // The level is 1 plus the sum of the seven upgrade slots, capped at 99 for its two digit cells.
  for (int i = 0; i < 7; ++i) level += st[slot::Upgrade + i];
  level = level > 99 ? 99 : level;
  sprite_->DrawSprite(&parts5_, Cell(18.0f * (level / 10), 928, 18, 24, 862, 218));
  sprite_->DrawSprite(&parts5_, Cell(18.0f * (level % 10), 928, 18, 24, 882, 218));
  // The first line adds up the four decor upgrades. Slot 6 stands before slot 5 because the
  // position here selects the column of the sheet and the limit in kMaxRow; the three orders must
  // agree.
  const int levels[4] = {
      st[slot::Upgrade + 0] + st[slot::Upgrade + 1] + st[slot::Upgrade + 2] + st[slot::Upgrade + 3],
      st[slot::Upgrade + 4], st[slot::Upgrade + 6], st[slot::Upgrade + 5]};
  constexpr int kMaxRow[4] = {12, 5, 3, 3};
  int n = 0;
  for (int j = 0; j < 4; ++j) {
    const int L = levels[j] > kMaxRow[j] ? kMaxRow[j] : levels[j];
    // An upgrade at level 0 has no line. n counts the lines drawn, not the upgrades looked at, so
    // the next one moves up and leaves no gap.
    if (L < 1) continue;
    sprite_->DrawSprite(&parts5_, Cell(168.0f * j, 640 + 24.0f * (L - 1), 168, 24, 706, 256 + 25.0f * n));
    ++n;
  }
  for (int k = 0; k < 4; ++k) {
    int sum = 0;
    for (int p = 0; p < 4; ++p) {
      int v = st[slot::DecorChoice + p];
      // A saved choice outside 0..3 counts as choice 0, which keeps the slot lookup within the
      // four choices.
      v = v < 0 || v > 3 ? 0 : v;
      sum += st[slot::TrendCell(p, v, k)];
    }
    const int mag = sum < 0 ? -sum : sum;
    const float column = sum > 0 ? 720.0f : (sum < 0 ? 768.0f : 816.0f);
    // The column gives the sign and the row the strength, capped at 4. A sum of -3 is read from
    // column 768 at row 520 + 2 * 24 = 568, and -7 looks the same as -4.
    const float row = sum == 0 ? 520.0f : 520 + 24.0f * ((mag > 4 ? 4 : mag) - 1);
    sprite_->DrawSprite(&parts5_, Cell(column, row, 48, 24, 858, 380 + 30.0f * k));
  }
}
