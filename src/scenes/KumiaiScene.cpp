#include "scenes/KumiaiScene.h"

#include <utility>

#include "game/ContestRules.h"
#include "game/DayChange.h"
#include "game/GameManager.h"
#include "gfx/Sprite.h"
#include "save/SaveBlock.h"

namespace {

constexpr uint32_t kKey = 0xFF00FF00u;

// Screen boxes.
constexpr int kIconX[3] = {128, 428, 728};
constexpr int kIconY = 180, kIconSize = 192;
constexpr int kTabX[3] = {8, 68, 128};
constexpr int kTabY = 2, kTabW = 60, kTabH = 64;
constexpr int kRowX = 30, kRowY = 184, kRowStep = 45, kRowW = 606, kRowH = 40;
struct Box {
  int x, y, w, h;
};
constexpr Box kItems[7] = {{22, 196, 136, 136},  {182, 196, 136, 136}, {342, 196, 136, 136},
                           {502, 196, 136, 136}, {22, 396, 300, 136},  {22, 596, 300, 136},
                           {346, 396, 300, 136}};
constexpr Box kOk = {275, 544, 498, 36};
// The 戻る plate in the top right corner, above the pages' frame (cells 160x48 of AllParts.pxa at (320,400),
// lit below).
constexpr CBackPlate kBackPlate(852, 12, 320, 400);

// Sheet layouts (sheet x, y as placed below):
// SelectIcon.pxa (576 x 512): menu icons 192x192 at (192i, 0), lit at (192i, 192); tabs 60x64 at (60i, 384),
//   lit at (180 + 60i, 384).
// RankingBase.pxa (1024 x 768): the frame of pages 1-3, drawn at (0, 0).
// RankingMain.pxa (2184 x 1024): shop name strips 606x40 at (0, 40 shop) for shops 0-14 and the anonymous
//   strip at (0, 640); the lit row at (606, 0); rank digits 24x40 at (606 + 24d, 40); trend arrows 40x40 at
//   (606 + 40t, 80), t 0 up, 1 down, 2 level; the ranking list's frame 666x476 at (1300, 100), drawn at
//   (12, 172).
// RankingMob.pxa (2000 x 2500): faces 400x500, cell c at (400 (c mod 5), 500 (c div 5)), c the shop or 16 the
//   anonymous face; drawn at a scale of 0.08.
// RankingDetail.pxa (608 x 1000): the detail card (0, 0) 608x500 drawn at (208, 100); one line about each
//   shop 304x60 at (304 (s div 8), 520 + 60 (s mod 8)), 15 for a shop not met yet, drawn at card (16, 436).
// Rival01.pxa (1728 x 1536): shop pictures 432x384, cell c at (432 (c mod 4), 384 (c div 4)), c the shop
//   or 15 for the anonymous card; drawn at (296, 150).
// Rivalcheck.pxa (64 x 64): the mark of a shop the player knows, 40x40 at (0, 0).
// weeklyBase.pxa (1024 x 1024): the contest board page (0, 0) 1024x768; board titles 256x96 at (256b, 768);
//   a figure mark 32x32 at (0, 864), an empty one at (32, 864).
// SyosenBase.pxa (1024 x 1024): digits 32x48 at (32d, 976).
// CustomizeParts.pxa (1024 x 1024): item pictures 136x136 at (136i, 0) for items 0-3, 300x136 at
//   (0, 136 + 136 (i - 4)) for items 4-6; the hover frames 136x136 at (544, 0) and 300x136 at (300, 136);
//   level and price digits 16x24 at (16d, 544), "pt" 24x24 at (160, 544); the confirmation panel 560x200 at
//   (0, 600) drawn at (232, 400) and its lit OK button 498x36 at (0, 800).
constexpr int kDigitRowY = 976;

// Prices of the customisation items by level; 0 where the item is at its top level.
constexpr int32_t kPrices[7][5] = {
    {300, 800, 1500, 0, 0},        {300, 800, 1500, 0, 0},   {300, 800, 1500, 0, 0},   {300, 800, 1500, 0, 0},
    {500, 1200, 2500, 4000, 6000}, {2000, 4000, 8000, 0, 0}, {1500, 3000, 6000, 0, 0},
};

SpriteRecord Cell(float sx, float sy, float w, float h, float x, float y) { return SpriteCell(sx, sy, w, h, x, y); }

bool In(CGameManager* gm, const Box& b) { return gm->PointerIn(b.x, b.y, b.w, b.h); }

}  // namespace

CKumiaiScene::CKumiaiScene(int32_t /*argument*/) { Construct(); }

CKumiaiScene::~CKumiaiScene() = default;

void CKumiaiScene::LoadScene() {
  CGameManager* gm = CGameManager::Instance();
  gm->RefreshSettings();
  sprite_ = std::make_unique<CSprite>();
  textures_.Load(*sprite_, {{"DATA/Sprite/tb_map_04.pxa", 1024, 768, &background_, kKey},
                            {"DATA/Sprite/AllParts.pxa", 512, 512, &allParts_, kKey},
                            {"DATA/Sprite/SelectIcon.pxa", 576, 512, &icons_, kKey},
                            {"DATA/Sprite/RankingBase.pxa", 1024, 768, &rankingBase_, kKey},
                            {"DATA/Sprite/RankingMain.pxa", 2184, 1024, &rankingMain_, kKey},
                            {"DATA/Sprite/RankingMob.pxa", 2000, 2500, &faces_, kKey},
                            {"DATA/Sprite/RankingDetail.pxa", 608, 1000, &detail_, kKey},
                            {"DATA/Sprite/Rivalcheck.pxa", 64, 64, &rivalCheck_, kKey},
                            {"DATA/Sprite/weeklyBase.pxa", 1024, 1024, &weeklyBase_, kKey},
                            {"DATA/Sprite/SyosenBase.pxa", 1024, 1024, &syosenBase_, kKey},
                            {"DATA/Sprite/CustomizeParts.pxa", 1024, 1024, &customParts_, kKey},
                            {"DATA/Sprite/Rival01.pxa", 1728, 1536, &rivals_, kKey},
                            {"DATA/Sprite/ReturnTown.pxa", 384, 234, &returnTown_, kKey}});

  s_ = KumiaiState{};
  board_ = BoardOf(gm->Block().State);
  ComputeRanking();
  music_.StartMusic("DATA/Sound/Town.wav");
  if (gm->Settings()[setting::MusicHeard + 1] == 0) {
    gm->MarkMusicHeard(1);
    gm->WriteSettings();
  }
}

// ---- rules ----

GuildRanking CKumiaiScene::RankForDisplay(const int32_t* s) {
  using namespace slot;
  GuildRanking g;
  int32_t sum[kShopCount];
  CDayChange::NineDayTotals(s, sum);
  // On day 20 the second rival keeps ahead of the fourteenth.
  if (s[DayCount] == 20 && sum[14] >= sum[2])
    sum[2] = static_cast<int32_t>(static_cast<uint32_t>(sum[14]) + 3217u);
  for (int r = 0; r < kShopCount; ++r) {
    g.total[r] = sum[r];
    g.order[r] = r;
  }
  int32_t sorted[kShopCount];
  for (int r = 0; r < kShopCount; ++r) sorted[r] = sum[r];
  CDayChange::SortShops(sorted, g.order);
  int place = 0;
  for (int p = 0; p < kShopCount; ++p) {
    if (g.order[p] == 0) place = p;
  }
  if (place <= 9) {
    g.playerRank = place + 1;
  } else {
    // A player level with the tenth shop yet not listed finds no step below; such a shop is shown as 11th.
    const int32_t shown = CDayChange::RankBeyondTen(sum[0], sorted[9]);
    g.playerRank = shown >= 0 ? shown : 11;
  }
  return g;
}

void CKumiaiScene::ComputeRanking() { ranking_ = RankForDisplay(CGameManager::Instance()->Block().State); }

int CKumiaiScene::PriceOf(int item, int level) {
  if (item < 0 || item > 6 || level < 0 || level > 4) return 0;
  return kPrices[item][level];
}

int CKumiaiScene::CustomPrice() const {
  if (s_.hover < 0 || s_.hover > 6) return 0;
  return PriceOf(s_.hover, CGameManager::Instance()->Slot(slot::Upgrade + s_.hover));
}

ContestBoard CKumiaiScene::BoardOf(const int32_t* s) {
  auto flag = [&](int f) { return s[slot::Flag(f)] != 0; };
  struct Contest {
    int on, off, quota, f0, f1, f2, grade;
  };
  constexpr Contest kContests[4] = {{1, 4, 20000, 1, 2, 5, 2},
                                    {21, 22, 88000, 3, 4, 4, 2},
                                    {26, 27, 210000, 5, 5, 3, 3},
                                    {30, 31, 350000, 5, 5, 5, 4}};
  ContestBoard b;
  // Later matches replace earlier ones.
  for (int i = 0; i < 4; ++i) {
    const Contest& c = kContests[i];
    if (!flag(c.on) || flag(c.off)) continue;
    b.board = i;
    b.quota = c.quota;
    b.figures[0] = c.f0;
    b.figures[1] = c.f1;
    b.figures[2] = c.f2;
    b.grade = c.grade;
  }
  if (b.board >= 0) {
    // The quota takes the difficulty as the contest result takes the rival's total.
    b.quota = contest::ScaleForDifficulty(b.quota, s[slot::Difficulty]);
  }
  return b;
}

bool CKumiaiScene::Known(const int32_t* s, int shop) {
  if (shop == 0 || shop == 1 || shop == 3) return true;
  if (shop == 2) return s[slot::Flag(205)] != 0;
  if (shop == 4) return s[slot::Flag(231)] != 0;
  if (shop >= 5 && shop <= 14) return s[slot::Flag(201 + shop)] != 0;
  return false;
}

int CKumiaiScene::MoveItem(int item, int button) {
  if (item < 0 || item > 6) return 0;
  //                                 0  1  2  3  4  5  6
  constexpr int8_t kUp[7] = {0, 1, 2, 3, 0, 4, 2};
  constexpr int8_t kDown[7] = {4, 4, 6, 6, 5, 5, 5};
  constexpr int8_t kLeft[7] = {0, 0, 1, 2, 4, 5, 4};
  constexpr int8_t kRight[7] = {1, 2, 3, 3, 6, 6, 6};
  switch (button) {
    case 2:
      return kUp[item];
    case 3:
      return kDown[item];
    case 4:
      return kLeft[item];
    case 5:
      return kRight[item];
    default:
      return item;
  }
}

int CKumiaiScene::Trend(const int32_t* s, int shop) {
  const int now = s[slot::RankPosition + shop], before = s[slot::RankPositionBefore + shop];
  if (now < before) return 0;
  if (now > before) return 1;
  return 2;
}

// ---- frames ----

void CKumiaiScene::Action() {
  CGameManager* gm = CGameManager::Instance();
  music_.KeepMusicLooping();
  if (s_.keyDelay > 0) --s_.keyDelay;
  if (s_.menuDelay > 0) --s_.menuDelay;
  ++s_.frames;

  backClicked_ = s_.guildState == 2 && kBackPlate.Clicked();
  if (s_.guildState == 1) {
    s_.fade -= 5;
    if (s_.fade < 5) {
      s_.fade = 0;
      s_.guildState = 2;
    }
  } else if (s_.guildState == 0) {
    s_.fade += 5;
    if (s_.fade > 250 && !leaving_) {
      s_.fade = 255;
      leaving_ = true;
      CLeaveQuestion::LeaveToTown();
    }
  } else if (leave_.open) {
    if (backClicked_) {
      leave_.Dismiss();
    } else if (leave_.Step()) {
      s_.guildState = 0;
    }
  } else if (s_.guildPage == 0) {
    MainMenu();
  } else {
    const bool cancel = gm->IsButtonPressed(1) || gm->IsMouseClicked(1) || backClicked_;
    if (s_.detailShop >= 0) {
      // The detail card closes on confirm or cancel.
      if (cancel || gm->IsButtonPressed(0) || gm->IsMouseClicked(0)) {
        gm->PlaySound("Cancel");
        s_.detailShop = -1;
      }
    } else if (s_.buyAsk) {
      CustomisationPage();
    } else if (cancel) {
      gm->PlaySound("Cancel");
      s_.guildPage = 0;
      s_.hover = 0;
      s_.menuDelay = 10;
    } else {
      int tab = -1;
      if (gm->IsMouseClicked(0)) {
        for (int i = 0; i < 3; ++i) {
          if (gm->PointerIn(kTabX[i], kTabY, kTabW, kTabH)) tab = i;
        }
      }
      if (tab >= 0) {
        OpenPage(tab + 1);
      } else if (s_.guildPage == 1) {
        RankingPage();
      } else if (s_.guildPage == 3) {
        CustomisationPage();
      }
    }
  }
  EndAction();
}

void CKumiaiScene::OpenPage(int page) {
  CGameManager* gm = CGameManager::Instance();
  if (page == 2 && board_.board < 0) {
    gm->PlaySound("Beep");
    return;
  }
  if (page == 1) ComputeRanking();
  gm->PlaySound("CursorEnter");
  s_.guildPage = page;
  s_.hover = -1;
  s_.detailShop = -1;
  s_.buyAsk = 0;
  s_.price = 0;
}

void CKumiaiScene::MainMenu() {
  CGameManager* gm = CGameManager::Instance();
  int over = -1;
  for (int i = 0; i < 3; ++i) {
    if (gm->PointerIn(kIconX[i], kIconY, kIconSize, kIconSize)) over = i;
  }
  if (gm->PointerMoved() && over >= 0 && over != s_.hover) {
    s_.hover = over;
    gm->PlaySoundOverlapped("CursorMove");
  }
  if (gm->IsButtonPressed(4)) {
    s_.hover = (s_.hover + 2) % 3;
    gm->PlaySoundOverlapped("CursorMove");
  } else if (gm->IsButtonPressed(5)) {
    s_.hover = (s_.hover + 1) % 3;
    gm->PlaySoundOverlapped("CursorMove");
  }
  const bool confirm = gm->IsButtonPressed(0) || (gm->IsMouseClicked(0) && over >= 0 && over == s_.hover);
  if (confirm && s_.menuDelay == 0 && s_.hover >= 0) {
    OpenPage(s_.hover + 1);
  } else if (s_.frames > 5 && gm->IsMouseClicked(1)) {
    leave_.AskFromRightClick();
  } else if (s_.frames > 5 && (gm->IsButtonPressed(1) || backClicked_)) {
    leave_.AskFromCancelKey();
  }
}

void CKumiaiScene::RankingPage() {
  CGameManager* gm = CGameManager::Instance();
  int over = -1;
  for (int i = 0; i < 10; ++i) {
    if (gm->PointerIn(kRowX, kRowY + kRowStep * i, kRowW, kRowH)) over = i;
  }
  if (gm->PointerMoved() && over != s_.hover) {
    s_.hover = over;
    if (over >= 0) gm->PlaySoundOverlapped("CursorMove");
  }
  const bool up = gm->IsButtonPressed(2), down = gm->IsButtonPressed(3);
  const bool side = gm->IsButtonPressed(4) || gm->IsButtonPressed(5);
  if ((up || down || side) && s_.hover < 0) {
    s_.hover = 0;
    gm->PlaySoundOverlapped("CursorMove");
  } else if (up || down) {
    s_.hover = (s_.hover + (up ? 9 : 1)) % 10;
    gm->PlaySoundOverlapped("CursorMove");
  }
  const bool confirm = gm->IsButtonPressed(0) || (gm->IsMouseClicked(0) && over >= 0);
  if (confirm && s_.hover >= 0) {
    const int shop = ranking_.order[s_.hover];
    s_.detailShop = Known(gm->Block().State, shop) ? shop : 16;
    gm->PlaySound("CursorEnter");
  }
}

void CKumiaiScene::CustomisationPage() {
  CGameManager* gm = CGameManager::Instance();
  if (s_.buyAsk) {
    if (gm->IsButtonPressed(0) || (gm->IsMouseClicked(0) && In(gm, kOk))) {
      gm->AddGuildPoints(-s_.price);
      gm->AddUpgrade(s_.hover, 1);
      gm->PlaySound("CursorEnter");
      s_.buyAsk = 0;
      s_.price = CustomPrice();
    } else if (gm->IsButtonPressed(1) || gm->IsMouseClicked(1) || backClicked_) {
      gm->PlaySound("Cancel");
      s_.buyAsk = 0;
    }
    return;
  }
  int over = -1;
  for (int i = 0; i < 7; ++i) {
    if (In(gm, kItems[i])) over = i;
  }
  if (gm->PointerMoved() && over != s_.hover) {
    s_.hover = over;
    if (over >= 0) gm->PlaySoundOverlapped("CursorMove");
  }
  for (int b = 2; b <= 5; ++b) {
    if (!gm->IsButtonPressed(b)) continue;
    const int next = s_.hover < 0 ? 0 : MoveItem(s_.hover, b);
    if (next != s_.hover) {
      s_.hover = next;
      gm->PlaySoundOverlapped("CursorMove");
    }
    break;
  }
  s_.price = CustomPrice();
  const bool confirm = gm->IsButtonPressed(0) || (gm->IsMouseClicked(0) && over >= 0);
  if (confirm && s_.price > 0) {
    if (gm->Slot(slot::GuildPoints) >= s_.price) {
      s_.buyAsk = 1;
      gm->PlaySound("CursorEnter");
    } else {
      gm->PlaySound("Beep");
    }
  }
}

// ---- drawing ----

void CKumiaiScene::DrawNumber(const TextureRecord& sheet, int sx, int sy, int w, int h, int value, int rightX,
                              int y, int minDigits) {
  if (value < 0) value = 0;
  for (int i = 0; i < 10; ++i) {
    if (value == 0 && i >= minDigits) break;
    const int d = value % 10;
    value /= 10;
    sprite_->DrawSprite(&sheet, Cell(sx + w * d, sy, w, h, rightX - w * (i + 1), y), true);
  }
}

void CKumiaiScene::Draw() {
  CGameManager* gm = CGameManager::Instance();
  const int32_t* st = gm->Block().State;
  sprite_->DrawSprite(&background_, Cell(0, 0, 1024, 768, 0, 0), true);
  if (s_.guildPage == 0) {
    for (int i = 0; i < 3; ++i) {
      const int lit = i == s_.hover ? kIconSize : 0;
      sprite_->DrawSprite(&icons_, Cell(kIconSize * i, lit, kIconSize, kIconSize, kIconX[i], kIconY), true);
    }
  } else {
    sprite_->DrawSprite(s_.guildPage == 2 ? &weeklyBase_ : &rankingBase_, Cell(0, 0, 1024, 768, 0, 0), true);
    for (int i = 0; i < 3; ++i) {
      const int sx = (i + 1 == s_.guildPage ? 180 : 0) + kTabW * i;
      sprite_->DrawSprite(&icons_, Cell(sx, 384, kTabW, kTabH, kTabX[i], kTabY), true);
    }
  }
  if (s_.guildPage == 1) {
    sprite_->DrawSprite(&rankingMain_, Cell(1300, 100, 666, 476, 12, 172), true);  // the list's frame
    for (int i = 0; i < 10; ++i) {
      const int shop = ranking_.order[i];
      const int y = kRowY + kRowStep * i;
      const bool known = Known(st, shop);
      if (i == s_.hover) sprite_->DrawSprite(&rankingMain_, Cell(606, 0, kRowW, kRowH, kRowX, y), true);
      sprite_->DrawSprite(&rankingMain_, Cell(0, known ? 40 * shop : 640, kRowW, kRowH, kRowX, y), true);
      const int face = shop >= 5 && !known ? 16 : shop;
      SpriteRecord f = Cell(400 * (face % 5), 500 * (face / 5), 400, 500, kRowX + 40, y);
      f.scaleX = f.scaleY = 0.08f;
      sprite_->DrawSprite(&faces_, f, true);
      DrawNumber(rankingMain_, 606, 40, 24, 40, i + 1, kRowX + 36, y, 1);
      sprite_->DrawSprite(&rankingMain_, Cell(606 + 40 * Trend(st, shop), 80, 40, 40, kRowX + kRowW, y),
                          true);
      if (known && shop > 0)
        sprite_->DrawSprite(&rivalCheck_, Cell(0, 0, 40, 40, kRowX + kRowW - 44, y), true);
    }
    // The player's rank, also when not listed, between its caption and "位".
    sprite_->DrawSprite(&rankingMain_, Cell(1300, 0, 260, 40, 416, 660), true);
    DrawNumber(rankingMain_, 606, 40, 24, 40, ranking_.playerRank, 700, 660, 1);
    sprite_->DrawSprite(&rankingMain_, Cell(1560, 0, 40, 40, 702, 660), true);
    if (s_.detailShop >= 0) {
      sprite_->DrawSprite(&detail_, Cell(0, 0, 608, 500, 208, 100), true);
      const int c = s_.detailShop == 16 ? 15 : s_.detailShop;
      sprite_->DrawSprite(&rivals_, Cell(432 * (c % 4), 384 * (c / 4), 432, 384, 296, 150), true);
      // One line about the shop (15 for a shop not met yet) beside its nine-day total.
      const int line = s_.detailShop == 16 ? 15 : s_.detailShop;
      sprite_->DrawSprite(&detail_, Cell(304 * (line / 8), 520 + 60 * (line % 8), 304, 60, 224, 536), true);
      if (s_.detailShop != 16) {
        DrawNumber(syosenBase_, 0, kDigitRowY, 32, 48, ranking_.total[s_.detailShop], 760, 540, 1);
        sprite_->DrawSprite(&allParts_, Cell(48, 152, 48, 44, 762, 542), true);  // the unit, G
      }
    }
  } else if (s_.guildPage == 2 && board_.board >= 0) {
    sprite_->DrawSprite(&weeklyBase_, Cell(256 * board_.board, 768, 256, 96, 384, 120), true);
    for (int j = 0; j < 3; ++j) {
      for (int m = 0; m < 5; ++m) {
        const int sx = m < board_.figures[j] ? 0 : 32;
        sprite_->DrawSprite(&weeklyBase_, Cell(sx, 864, 32, 32, 560 + 36 * m, 260 + 48 * j), true);
      }
    }
    for (int m = 0; m < 5; ++m) {
      sprite_->DrawSprite(&weeklyBase_, Cell(m < board_.grade ? 0 : 32, 864, 32, 32, 560 + 36 * m, 404),
                          true);
    }
    DrawNumber(syosenBase_, 0, kDigitRowY, 32, 48, board_.quota, 800, 470, 1);
    DrawNumber(syosenBase_, 0, kDigitRowY, 32, 48, st[slot::ContestSales], 800, 540, 1);
    DrawNumber(syosenBase_, 0, kDigitRowY, 32, 48, st[slot::ContestDaysLeft], 800, 610, 2);
  } else if (s_.guildPage == 3) {
    for (int i = 0; i < 7; ++i) {
      const Box& b = kItems[i];
      const int sx = i < 4 ? 136 * i : 0, sy = i < 4 ? 0 : 136 + 136 * (i - 4);
      sprite_->DrawSprite(&customParts_, Cell(sx, sy, b.w, b.h, b.x, b.y), true);
      if (i == s_.hover) {
        sprite_->DrawSprite(&customParts_,
                            i < 4 ? Cell(544, 0, 136, 136, b.x, b.y) : Cell(300, 136, 300, 136, b.x, b.y),
                            true);
      }
      // The level after the box's "Lv"; the price in guild points, "pt" after it, only while one is left.
      DrawNumber(customParts_, 0, 544, 16, 24, st[slot::Upgrade + i], b.x + 46, b.y + b.h - 28, 1);
      const int price = PriceOf(i, st[slot::Upgrade + i]);
      if (price > 0) {
        DrawNumber(customParts_, 0, 544, 16, 24, price, b.x + b.w - 28, b.y + b.h - 28, 1);
        sprite_->DrawSprite(&customParts_, Cell(160, 544, 24, 24, b.x + b.w - 26, b.y + b.h - 28), true);
      }
    }
    sprite_->DrawSprite(&customParts_, Cell(600, 272, 200, 40, 640, 704), true);  // 組合ポイント
    DrawNumber(syosenBase_, 0, kDigitRowY, 32, 48, st[slot::GuildPoints], 1000, 700, 1);
    if (s_.buyAsk) {
      sprite_->DrawSprite(&customParts_, Cell(0, 600, 560, 200, 232, 400), true);
      // What is bought: one line per improvement.
      sprite_->DrawSprite(&customParts_, Cell(600, 600 + 40.0f * s_.hover, 400, 40, 312, 506), true);
      DrawNumber(customParts_, 0, 544, 16, 24, s_.price, 620, 470, 1);
      if (In(gm, kOk)) sprite_->DrawSprite(&customParts_, Cell(0, 800, kOk.w, kOk.h, kOk.x, kOk.y), true);
    }
  }
  kBackPlate.Draw(*sprite_, allParts_);
  leave_.Draw(*sprite_, returnTown_);
  gm->SetFadeLevel(s_.fade);
  gm->DrawFade();
}
