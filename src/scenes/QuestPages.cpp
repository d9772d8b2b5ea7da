// The quest office's pages: choosing an adventurer (page 0), the adventurer's ranks (1), the equipment (2)
// and the send confirmation (3), each with its input and its drawing.
#include <algorithm>

#include "app/Random.h"
#include "game/Catalogue.h"
#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"
#include "scenes/QuestOfficeLayout.h"
#include "scenes/QuestScene.h"

using namespace slot;
using namespace quest_office;

// Runs input and drawing for the four pages over the shared state s_, whose page, adventurer, rank
// and selection say where the player is. Pointer movement and keys move the choice first, and the
// confirm then acts on it in the same frame. Page 0 leads to page 1, page 1 to page 2 or 3, and
// both go back to 1, except that a finished send returns to page 0 with nobody chosen. The meaning
// of selection differs between pages, so code that enters page 1, 2 or 3 from another page sets it
// again.
int CQuestScene::TileUnderPointer() const {
  CGameManager* gm = Gm();
  for (int i = 0; i < s_.adventurerCount; ++i) {
    if (gm->PointerIn(kTileX + kTileStep * i, kTileY, kTileW, kTileH)) return i;
  }
  return -1;
}

int CQuestScene::OpenTile(int a) {
  CGameManager* gm = Gm();
  const int progress = gm->Slot(QuestProgress + a);
  s_.adventurer = a;
  if (progress >= 1 && progress <= 3) {
    gm->PlaySound("Beep");
    return 1;
  }
  if (progress == 4) {
    // MakeReport raises experience and level at once, so it must run once per return. From the
    // next frame Action hands input to RunReport, which puts the progress back to 0 when the
    // player confirms.
    MakeReport();
    s_.reportShown = 1;
    s_.reportFrames = 0;
    return 2;
  }
  return 0;
}

void CQuestScene::RunPage0() {
  CGameManager* gm = Gm();
  const int count = s_.adventurerCount;
  // The pointer chooses a tile only in frames in which it moved, so a resting pointer does not
  // undo a choice made with the keys.
  if (gm->PointerMoved()) {
    const int tile = TileUnderPointer();
    if (tile >= 0) s_.adventurer = tile;
  }
  if (gm->IsButtonPressed(4) || gm->IsButtonPressed(2)) {
    // After a send the adventurer is -1, and both directions cope with it: backwards gives the
    // last tile, forwards tile 0. With three adventurers, back from 0 gives 2 and on from 2 gives
    // 0.
    s_.adventurer = s_.adventurer <= 0 ? count - 1 : s_.adventurer - 1;
  } else if (gm->IsButtonPressed(5) || gm->IsButtonPressed(3)) {
    s_.adventurer = s_.adventurer < 0 || s_.adventurer >= count - 1 ? 0 : s_.adventurer + 1;
  }
  // There is no page before this one, so cancelling opens the leave question. The early return
  // keeps the same frame from opening a tile as well.
  if (gm->IsMouseClicked(1)) {
    leave_.AskFromRightClick();
    return;
  }
  if (gm->IsButtonPressed(1) || backClicked_) {
    leave_.AskFromCancelKey();
    return;
  }
  // A click on a tile chooses that adventurer, wherever the key cursor was.
  const int tile = gm->IsMouseClicked(0) ? TileUnderPointer() : -1;
  if (tile >= 0) s_.adventurer = tile;
  // The confirm key works on the adventurer already chosen, who may be -1 after a send. Without
  // the range check OpenTile would read the slot before the first progress slot.
  if (s_.adventurer >= 0 && s_.adventurer < count && (gm->IsButtonPressed(0) || tile >= 0)) {
    if (OpenTile(s_.adventurer) == 0) {
      s_.page = 1;
      s_.rank = 0;
      s_.selection = 0;
    }
  }
}

// Selection 0 stands for the rank boxes and 1 for the equipment button. The rank is kept while the
// button is selected, so moving back to the boxes finds the same rank.
void CQuestScene::RunPage1() {
  CGameManager* gm = Gm();
  if (gm->PointerMoved()) {
    for (int r = 0; r < kRankCount; ++r) {
      // Rank 0 is the lowest box and each higher rank lies one step above it, hence the
      // subtraction. The click test below and DrawPage1 use the same formula and have to change
      // together with this one.
      if (gm->PointerIn(kRankX, kRankBottomY - kRankStep * r, kRankW, kRankH)) {
        s_.rank = r;
        s_.selection = 0;
      }
    }
    if (gm->PointerIn(kEquipButtonX, kEquipButtonY, kEquipButtonW, kEquipButtonH)) s_.selection = 1;
  }
  // The tiles stay live: another adventurer at home is chosen, one that is back shows the report.
  if (gm->IsMouseClicked(0)) {
    const int tile = TileUnderPointer();
    // A click on the adventurer already chosen is ignored, and so is one on an adventurer who is
    // away, without the beep that page 0 gives.
    if (tile >= 0 && tile != s_.adventurer) {
      const int progress = gm->Slot(QuestProgress + tile);
      if (progress == 0) {
        s_.adventurer = tile;
        return;
      }
      if (progress == 4) {
        OpenTile(tile);
        // Page 0 is set now so that the choice of adventurers is what remains when the report is
        // closed.
        s_.page = 0;
        return;
      }
    }
  }
  // Button 3 steps down the boxes and button 2 up, both wrapping: down from rank 0 gives
  // kRankCount - 1, and up from there gives 0. Either one also takes the cursor off the equipment
  // button.
  if (gm->IsButtonPressed(3)) {
    s_.rank = s_.rank <= 0 ? kRankCount - 1 : s_.rank - 1;
    s_.selection = 0;
  } else if (gm->IsButtonPressed(2)) {
    s_.rank = s_.rank < 0 || s_.rank >= kRankCount - 1 ? 0 : s_.rank + 1;
    s_.selection = 0;
  } else if (gm->IsButtonPressed(5)) {
    s_.selection = 1;
  } else if (gm->IsButtonPressed(4)) {
    s_.selection = 0;
  }
  if (Cancelled()) {
    s_.page = 0;
    return;
  }
  // A click on a rank box or the equipment button moves the cursor there and confirms.
  bool clicked = false;
  if (gm->IsMouseClicked(0)) {
    for (int r = 0; r < kRankCount; ++r) {
      if (gm->PointerIn(kRankX, kRankBottomY - kRankStep * r, kRankW, kRankH)) {
        s_.rank = r;
        s_.selection = 0;
        clicked = true;
      }
    }
    if (gm->PointerIn(kEquipButtonX, kEquipButtonY, kEquipButtonW, kEquipButtonH)) {
      s_.selection = 1;
      clicked = true;
    }
  }
  const bool confirm = gm->IsButtonPressed(0) || clicked;
  // The equipment button is settled first and returns in either case, so a confirm meant for it
  // cannot also start the send page for the rank kept in s_.rank.
  if (s_.selection == 1) {
    if (confirm) {
      s_.page = 2;
      s_.equipTab = 0;
      s_.selection = kEquipTab;
      // The lists are built on entry because stock and adventurer may have changed since the last
      // visit, and RunPage2 takes its row count from them.
      BuildEquipLists();
    }
    return;
  }
  if (s_.rank >= 0 && confirm) {
    // Ranks count from 0 while RanksOpen is a number of ranks: with 3 open, ranks 0 to 2 pass and
    // rank 3 beeps. The cursor may rest on a closed rank, so the check belongs here.
    if (s_.rank < gm->Slot(RanksOpen)) {
      s_.page = 3;
      s_.selection = -1;
    } else {
      gm->PlaySound("Beep");
    }
  }
}

// Selection is a row number from 0, kEquipTab or kEquipDone. BuildEquipLists stops at seven rows,
// so a row number cannot run into the values 10 and 11.
void CQuestScene::RunPage2() {
  CGameManager* gm = Gm();
  int count = s_.equipCount[s_.equipTab];
  if (gm->PointerMoved()) {
    for (int t = 0; t < 2; ++t) {
      // Hovering over either tab only puts the cursor on the tab strip; switching tabs takes a
      // click or a key.
      if (gm->PointerIn(kTabX[t], kTabY, kTabW, kTabH)) s_.selection = kEquipTab;
    }
    for (int i = 0; i < count; ++i) {
      if (gm->PointerIn(kRowX, kRowY + kRowStep * i, kRowW, kRowH)) s_.selection = i;
    }
    if (gm->PointerIn(kDoneX, kDoneY, kDoneW, kDoneH)) s_.selection = kEquipDone;
  }
  if (gm->IsButtonPressed(5) || gm->IsButtonPressed(4)) {
    s_.equipTab = 1 - s_.equipTab;
    // The two lists differ in length, so the count is read again and a row cursor past the new end
    // is pulled back. From row 4 into a list of two it lands on row 1, and into an empty list on
    // the tab strip. The tab and done values are left alone.
    count = s_.equipCount[s_.equipTab];
    if (s_.selection >= count && s_.selection < kEquipTab) s_.selection = count > 0 ? count - 1 : kEquipTab;
  } else if (gm->IsButtonPressed(3)) {
    // Down: tabs, rows, done, and round again.
    if (s_.selection == kEquipTab) {
      s_.selection = count > 0 ? 0 : kEquipDone;
    } else if (s_.selection == kEquipDone) {
      s_.selection = kEquipTab;
    } else {
      s_.selection = s_.selection + 1 < count ? s_.selection + 1 : kEquipDone;
    }
  } else if (gm->IsButtonPressed(2)) {
    if (s_.selection == kEquipTab) {
      s_.selection = kEquipDone;
    } else if (s_.selection == kEquipDone) {
      s_.selection = count > 0 ? count - 1 : kEquipTab;
    } else {
      s_.selection = s_.selection > 0 ? s_.selection - 1 : kEquipTab;
    }
  }
  if (Cancelled()) {
    s_.page = 1;
    // Back on page 1 the cursor stands on the equipment button, the way the player came in.
    s_.selection = 1;
    return;
  }
  // A click on the other tab switches to it.
  if (gm->IsMouseClicked(0)) {
    for (int t = 0; t < 2; ++t) {
      if (t != s_.equipTab && gm->PointerIn(kTabX[t], kTabY, kTabW, kTabH)) {
        s_.equipTab = t;
        s_.selection = kEquipTab;
        // The count still belongs to the tab just left, so the row test below must not run in this
        // frame.
        return;
      }
    }
  }
  bool clicked = false;
  if (gm->IsMouseClicked(0)) {
    for (int i = 0; i < count; ++i) {
      if (gm->PointerIn(kRowX, kRowY + kRowStep * i, kRowW, kRowH)) {
        s_.selection = i;
        clicked = true;
      }
    }
    if (gm->PointerIn(kDoneX, kDoneY, kDoneW, kDoneH)) {
      s_.selection = kEquipDone;
      clicked = true;
    }
  }
  const bool confirm = gm->IsButtonPressed(0) || clicked;
  if (s_.selection == kEquipDone) {
    if (confirm) {
      s_.page = 1;
      s_.selection = 1;
    }
    return;
  }
  // This also turns away a confirm on the tab strip, since kEquipTab is larger than any row count.
  if (s_.selection < 0 || s_.selection >= count) return;
  if (!confirm) return;
  const int a = s_.adventurer;
  const int item = s_.equipList[s_.equipTab][s_.selection];
  // A reference into the game's slots: assigning to it below is what puts the piece on. The old
  // piece has to go back to stock before its number is overwritten.
  int32_t& worn = gm->Slot(EquipmentSlot(a, s_.equipTab));
  // A second copy of the worn piece can be in stock and therefore in the list; choosing it changes
  // nothing.
  if (item == worn) return;
  gm->AddStock(worn, 1);
  gm->AddStock(item, -1);
  worn = item;
  // Taking the last copy removes a row and the piece handed back can add one. Wearing 130 with
  // single copies of 131 and 133 listed, taking 133 leaves rows 130 and 131, and the cursor stays
  // on row 1, now 131. If the list got shorter, the cursor moves to its new last row.
  BuildEquipLists();
  count = s_.equipCount[s_.equipTab];
  if (s_.selection >= count) s_.selection = count > 0 ? count - 1 : kEquipTab;
  gm->PlaySound("CursorEnter");
}

// Sending has two stages: the confirm takes the fee and starts the departure, and the quest itself
// starts when the departure ends.
void CQuestScene::RunPage3() {
  CGameManager* gm = Gm();
  if (s_.sending) {
    // The departure runs its course; confirm and cancel wait for it.
    s_.sendFrames += 1;
    if (s_.sendFrames >= kSendDuration) {
      const int a = s_.adventurer;
      const int roll = static_cast<int>(Random() % 100);
      // The roll is 0 to 99, and the bonus is that of the equipment worn now. This call must come
      // before the resets below, which clear the rank it needs.
      gm->StartQuest(a, s_.rank, roll, EquipmentBonusOf(gm->Block().State, a));
      s_.sending = 0;
      s_.sendFrames = 0;
      s_.page = 0;
      // With -1 page 0 draws no character until the player chooses again.
      s_.adventurer = -1;
      s_.rank = -1;
      s_.selection = -1;
    }
    return;
  }
  if (gm->PointerMoved()) s_.selection = gm->PointerIn(kSendX, kSendY, kSendW, kSendH) ? 0 : -1;
  if (Cancelled()) {
    s_.page = 1;
    s_.selection = 0;
    return;
  }
  if (!Confirmed(gm->PointerIn(kSendX, kSendY, kSendW, kSendH))) return;
  const int fee = Fee(gm->Slot(AdventurerLevel + s_.adventurer), s_.rank);
  // Having exactly the fee is enough. DrawPage3 computes the amount from the same level and rank,
  // so what is shown is what is taken.
  if (gm->Slot(Money) < fee) {
    gm->PlaySound("Beep");
    return;
  }
  gm->Slot(Money) -= fee;
  // From the next frame the branch at the top takes over, so a second confirm cannot charge the
  // fee again.
  s_.sending = 1;
  s_.sendFrames = 0;
}

void CQuestScene::BuildEquipLists() {
  CGameManager* gm = Gm();
  for (int p = 0; p < 2; ++p) {
    s_.equipCount[p] = 0;
    for (int k = 0; k < 7; ++k) s_.equipList[p][k] = s_.equipBonus[p][k] = 0;
    // The list stays empty when nobody is chosen. The check is needed because EquipRange clamps
    // its argument and would give adventurer 0's range for -1.
    if (s_.adventurer < 0) continue;
    int first = 0, last = 0;
    EquipRange(s_.adventurer, p, first, last);
    // The limit of seven is the size of the list arrays. The longest range in the tables, 124 to
    // 129, has six items.
    for (int item = first; item <= last && s_.equipCount[p] < 7; ++item) {
      if (gm->StockOf(item) <= 0) continue;
      s_.equipList[p][s_.equipCount[p]] = item;
      s_.equipBonus[p][s_.equipCount[p]] = ItemBonus(item);
      s_.equipCount[p] += 1;
    }
  }
}

void CQuestScene::DrawTiles() {
  CGameManager* gm = Gm();
  for (int i = 0; i < s_.adventurerCount; ++i) {
    const int progress = gm->Slot(QuestProgress + i);
    int y = progress == 0 ? kTileHomeY : (progress == 4 ? kTileBackY : kTileAwayY);
    // Only an adventurer at home gets the selected look; one who is away or back keeps the cell
    // for that state even when chosen.
    if (progress == 0 && i == s_.adventurer) y = kTileSelectedY;
    sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kTileW * i), static_cast<float>(y), kTileW, kTileH,
                                      static_cast<float>(kTileX + kTileStep * i), kTileY));
  }
}

// Also serves as the background of pages 2 and 3, which draw over it, so several parts depend on
// the page.
void CQuestScene::DrawPage1() {
  CGameManager* gm = Gm();
  const int32_t* s = gm->Block().State;
  const int a = s_.adventurer;
  for (int r = 0; r < kRankCount; ++r) {
    int x = r < s[RanksOpen] ? kRankOpenX : kRankClosedX;
    if (r == s_.rank && r < s[RanksOpen]) x = kRankSelectedX;
    SpriteRecord box = Cell(static_cast<float>(x), static_cast<float>(kRankCellY + kRankH * r), kRankW,
                            kRankH, kRankX, static_cast<float>(kRankBottomY - kRankStep * r));
    // A closed rank under the cursor shows brighter, so the choice stays visible.
    if (r == s_.rank && r >= s[RanksOpen]) box.alpha = 160;
    sprite_->DrawSprite(&parts_, box);
  }
  const bool onEquip = s_.page == 1 && s_.selection == 1;
  sprite_->DrawSprite(&parts_, Cell(onEquip ? kEquipButtonHi : kEquipButton, kEquipButtonX, kEquipButtonY));
  // Page 3 brings its own panel with level and fee, so only the rank boxes and the button are
  // drawn for it. The later lines index slots by the adventurer and need a valid one.
  if (a < 0 || s_.page == 3) return;
  // The menu panel: the map of the destinations, the adventurer, level and fee.
  sprite_->DrawSprite(&parts_, Cell(kMenuPanel, 240, 280));
  SpriteRecord m = Cell(0, 0, kMapW, kMapH, 252, 292);
  m.scaleX = m.scaleY = 0.3f;
  sprite_->DrawSprite(&map_, m);
  if (s_.page == 1) sprite_->DrawSprite(&chara_, CharaCell(a, 0, 660, 296, 0.32f));
  sprite_->DrawSprite(&parts_, LabelCell(kLabelLevel, 256, 598));
  DrawDigits(s[AdventurerLevel + a], 1, 500, 598);
  if (s_.rank >= 0) {
    sprite_->DrawSprite(&parts_, LabelCell(kLabelFee, 256, 636));
    const float right = 500;
    DrawDigits(Fee(s[AdventurerLevel + a], s_.rank), 1, right, 636);
    sprite_->DrawSprite(&parts_, Cell(kUnitMoney, right + 2, 636));
  }
  if (s_.page == 1 && s_.rank >= 0 && s_.rank < s[RanksOpen]) {
    const int rate = ShownRate(s[AdventurerLevel + a], s_.rank, EquipmentBonusOf(s, a));
    sprite_->DrawSprite(&parts_, Cell(kRateLabel, 620, 190));
    // Two digits are drawn in fixed places, which works because ShownRate ends at 99: 85 gives
    // cells 8 and 5, and 0 shows as 00.
    sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kBigDigitW * (rate / 10)), 0, kBigDigitW, kBigDigitH,
                                      kRateTensX, kRateY));
    sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kBigDigitW * (rate % 10)), 0, kBigDigitW, kBigDigitH,
                                      kRateOnesX, kRateY));
    sprite_->DrawSprite(&parts_, Cell(kPercent, kRateOnesX + kBigDigitW, kRateY));
  }
}

void CQuestScene::DrawPage2() {
  CGameManager* gm = Gm();
  const int a = s_.adventurer;
  if (a < 0) return;
  sprite_->DrawSprite(&parts_, Cell(kEquipPanel, kEquipPanelX, kEquipPanelY));
  for (int t = 0; t < 2; ++t) {
    const bool lit = t == s_.equipTab;
    sprite_->DrawSprite(
        &parts_, Cell(static_cast<float>(kTabCellX + kTabW * t),
                      static_cast<float>(kTabCellY + (lit ? kTabH : 0)), kTabW, kTabH, kTabX[t], kTabY));
  }
  if (s_.selection == kEquipTab) {
    // The tab strip has the key cursor: the current tab is outlined by the row highlight, squeezed.
    SpriteRecord h = Cell(kRowHi, kTabX[s_.equipTab], kTabY);
    h.scaleX = static_cast<float>(kTabW) / kRowW;
    h.scaleY = static_cast<float>(kTabH) / kRowH;
    sprite_->DrawSprite(&parts_, h);
  }
  const int worn = gm->Slot(EquipmentSlot(a, s_.equipTab));
  for (int i = 0; i < s_.equipCount[s_.equipTab]; ++i) {
    const int item = s_.equipList[s_.equipTab][i];
    const float y = static_cast<float>(kRowY + kRowStep * i);
    // The cursor's highlight wins over the worn look; the badge below still marks a row that is
    // both.
    const Cell4& row = i == s_.selection ? kRowHi : (item == worn ? kRowWorn : kRow);
    sprite_->DrawSprite(&parts_, Cell(row, kRowX, y));
    sprite_->DrawSprite(
        &names_, Cell(kStripW, static_cast<float>(kStripH * (item - catalogue::kFirstEquipment)), kStripW,
                      kStripH, kRowX + 2, y - 1));
    // Each owned piece shows the bonus it would give, left of where the "equipped" badge goes.
    DrawBonus(ItemBonus(item), kRowX + kRowW - kWornBadge.w - 6, y + 4);
    if (item == worn) sprite_->DrawSprite(&parts_, Cell(kWornBadge, kRowX + kRowW - kWornBadge.w, y));
  }
  // What the adventurer wears now (worn pieces are out of stock, so the lists above never hold them) and
  // the bonus both give together.
  const int32_t* s = gm->Block().State;
  sprite_->DrawSprite(&parts_, Cell(kWornBlock, kWornBlockX, kWornBlockY));
  for (int slot = 0; slot < 2; ++slot) {
    const int item = s[EquipmentSlot(a, slot)];
    const float y = static_cast<float>(kWornBlockY + 70 * slot);
    // Names are looked up by distance from the first equipment number, so a slot holding anything
    // else gets no name. Its bonus is still drawn, as +0.
    if (item >= catalogue::kFirstEquipment && item < catalogue::kFirstEquipment + 26) {
      sprite_->DrawSprite(
          &names_, Cell(kStripW, static_cast<float>(kStripH * (item - catalogue::kFirstEquipment)), kStripW,
                        kStripH, kWornBlockX + 4, y + 64));
    }
    DrawBonus(ItemBonus(item), kWornBlockX + kWornBlock.w - 4, y + 38);
  }
  DrawBonus(EquipmentBonusOf(s, a), kWornBlockX + kWornBlock.w - 4, kWornBlockY + 180);
  sprite_->DrawSprite(&parts_, Cell(s_.selection == kEquipDone ? kDoneHi : kDone, kDoneX, kDoneY));
}

void CQuestScene::DrawPage3() {
  CGameManager* gm = Gm();
  const int a = s_.adventurer;
  if (a < 0 || s_.rank < 0) return;
  sprite_->DrawSprite(&parts_, Cell(kMenuPanel, 192, 160));
  // While setting out the adventurer walks off to the right and fades.
  SpriteRecord c = CharaCell(a, s_.sending ? 1 : 0, 212.0f + 3.0f * s_.sendFrames, 175, 0.45f);
  // The alpha loses 2 per frame and would go negative from frame 128, hence the floor. At frame 40
  // the figure is 120 to the right with alpha 175.
  c.alpha = std::max(0, 255 - 2 * s_.sendFrames);
  sprite_->DrawSprite(&chara_, c);
  sprite_->DrawSprite(&parts_, LabelCell(kLabelLevel, 520, 200));
  DrawDigits(gm->Slot(AdventurerLevel + a), 1, 776, 200);
  sprite_->DrawSprite(&parts_, LabelCell(kLabelFee, 520, 250));
  DrawDigits(Fee(gm->Slot(AdventurerLevel + a), s_.rank), 1, 776, 250);
  sprite_->DrawSprite(&parts_, Cell(kUnitMoney, 778, 250));
  sprite_->DrawSprite(&parts_, LabelCell(kLabelDaysAway, 520, 300));
  // The same figure page 0 shows for progress 1, where it draws 4 - progress.
  DrawDigits(3, 1, 776, 300);
  sprite_->DrawSprite(&parts_, Cell(kUnitDays, 778, 300));
  // Where the adventurer goes: the rank's box as on the rank list, after its caption.
  sprite_->DrawSprite(&parts_, Cell(1600, 1700, 120, 40, 520, 372));
  sprite_->DrawSprite(&parts_, Cell(static_cast<float>(kRankOpenX),
                                    static_cast<float>(kRankCellY + kRankH * s_.rank), kRankW, kRankH, 676, 358));
  // The button disappears during the departure, when RunPage3 takes no input.
  if (!s_.sending) sprite_->DrawSprite(&parts_, Cell(s_.selection == 0 ? kSendHi : kSend, kSendX, kSendY));
}
