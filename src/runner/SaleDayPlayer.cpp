#include "runner/SaleDayPlayer.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "game/GameManager.h"
#include "runner/Autoplayer.h"
#include "scenes/sale/Assistant.h"
#include "scenes/sale/Preparation.h"
#include "scenes/sale/SaleManager.h"
#include "scenes/sale/SaleScene.h"
#include "scenes/sale/ShopInterior.h"

namespace runner {
namespace {

namespace key = platform::key;
using sale::kGridSize;

bool Free(const sale::SaleManagerState& s, int a, int b) {
  if (a < 0 || a >= kGridSize || b < 0 || b >= kGridSize) return false;
  const int v = s.shopGrid[a][b];
  return v == 0 || v == 3;
}

// The walking directions: key, step in a, step in b (left a - 1, right a + 1, up b - 1, down b + 1).
struct Dir {
  int keyCode, da, db;
};
constexpr Dir kDirs[4] = {{key::Left, -1, 0}, {key::Right, 1, 0}, {key::Up, 0, -1}, {key::Down, 0, 1}};

}  // namespace

void SaleDayPlayer::ConfirmAfter(int cooldown) {
  if (cooldown > 0) {
    Wait(cooldown);  // the menu ignores keys until its cooldown runs out
    return;
  }
  pad_->Tap(key::Z);
  Wait(4);
}

void SaleDayPlayer::Wait(int frames) { next_ = frame_ + frames + owner_->Idle(); }

void SaleDayPlayer::Enter() {
  spots_.clear();
  spot_ = 0;
  item_ = -1;
  placing_ = false;
  toOpen_ = false;
  countedResults_ = false;
  prepFrames_ = 0;
  watched_ = false;
  next_ = 0;
  // The careless player sometimes does not sell at all.
  skip_ = owner_->GetStrategy() == Autoplayer::Strategy::Broke && owner_->Choice(3) == 0;
  // In a contest, a sale that would open half empty gives way to the wholesaler (closed without selling,
  // the part of the day is not used up).
  if (owner_->RestockFirst()) skip_ = true;
  // The pointer rests where it points at nothing: the sale day is played with the keys.
  pad_->Point(1000, 12);
}

void SaleDayPlayer::Frame(int64_t frame) {
  frame_ = frame;
  CGameManager* gm = CGameManager::Instance();
  CSaleScene* scene = dynamic_cast<CSaleScene*>(gm->CurrentScene());
  if (!scene || !scene->Manager()) return;
  CSaleManager& m = *scene->Manager();
  const SaleSceneState& ss = scene->State();
  if (ss.salePhase == 1) Watch(ss);
  if (ss.fadeState != 2 || !Ready() || pad_->Busy()) return;
  if (m.TutorialRunning()) {
    Tutorial(*scene, m);
  } else if (ss.salePhase == 0) {
    Preparation(*scene, m);
  } else if (ss.salePhase == 1) {
    OpenPhase(*scene, m);
  } else {
    Results(m);
  }
}

void SaleDayPlayer::FindSpots(CSaleManager& m) {
  const sale::SaleManagerState& s = m.s;
  // Distances from where she stands over the free cells.
  int dist[kGridSize][kGridSize];
  for (auto& row : dist) {
    for (int& d : row) d = -1;
  }
  std::deque<std::pair<int, int>> queue;
  const int a0 = int(s.cellA), b0 = int(s.cellB);
  dist[a0][b0] = 0;
  queue.push_back({a0, b0});
  while (!queue.empty()) {
    auto [a, b] = queue.front();
    queue.pop_front();
    for (const Dir& d : kDirs) {
      const int na = a + d.da, nb = b + d.db;
      if (!Free(s, na, nb) || dist[na][nb] >= 0) continue;
      dist[na][nb] = dist[a][b] + 1;
      queue.push_back({na, nb});
    }
  }
  // For every place, the nearest free cell next to one of its shelf cells.
  Spot best[sale::kPlaceCount];
  int bestDist[sale::kPlaceCount];
  for (int p = 0; p < sale::kPlaceCount; ++p) bestDist[p] = -1;
  for (int a = 0; a < kGridSize; ++a) {
    for (int b = 0; b < kGridSize; ++b) {
      if (s.shopGrid[a][b] != 2) continue;
      const int place = shop_interior::PlaceOfCell(a, b).place;
      if (place <= 0 || place >= sale::kPlaceCount) continue;
      for (const Dir& d : kDirs) {
        // Standing at (a - da, b - db) and stepping by d faces (a, b).
        const int sa = a - d.da, sb = b - d.db;
        if (!Free(s, sa, sb) || dist[sa][sb] < 0) continue;
        if (bestDist[place] < 0 || dist[sa][sb] < bestDist[place]) {
          bestDist[place] = dist[sa][sb];
          best[place] = {place, sa, sb, d.keyCode};
        }
      }
    }
  }
  spots_.clear();
  for (int p = 1; p < sale::kPlaceCount; ++p) {
    if (bestDist[p] >= 0) spots_.push_back(best[p]);
  }
  // Nearest first, walking on from one to the next.
  std::vector<Spot> ordered;
  int ca = a0, cb = b0;
  while (!spots_.empty()) {
    std::size_t pick = 0;
    for (std::size_t i = 1; i < spots_.size(); ++i) {
      const int di = std::abs(spots_[i].a - ca) + std::abs(spots_[i].b - cb);
      const int dp = std::abs(spots_[pick].a - ca) + std::abs(spots_[pick].b - cb);
      if (di < dp) pick = i;
    }
    ordered.push_back(spots_[pick]);
    ca = spots_[pick].a;
    cb = spots_[pick].b;
    spots_.erase(spots_.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  spots_ = ordered;
}

bool SaleDayPlayer::WalkTo(CSaleManager& m, int ta, int tb, int faceKey) {
  const sale::SaleManagerState& s = m.s;
  if (s.moveFrames != 0 || s.moveMode != 0) {
    Wait(1);
    return false;
  }
  const int a0 = int(s.cellA), b0 = int(s.cellB);
  if (a0 == ta && b0 == tb) {
    if (!faceKey) return true;
    for (const Dir& d : kDirs) {
      if (d.keyCode != faceKey) continue;
      if (int(s.facingA) == ta + d.da && int(s.facingB) == tb + d.db) return true;
    }
    pad_->Tap(faceKey);
    Wait(3);
    return false;
  }
  // The first step of a shortest path, searched back from the target.
  int dist[kGridSize][kGridSize];
  for (auto& row : dist) {
    for (int& d : row) d = -1;
  }
  std::deque<std::pair<int, int>> queue{{ta, tb}};
  dist[ta][tb] = 0;
  while (!queue.empty()) {
    auto [a, b] = queue.front();
    queue.pop_front();
    for (const Dir& d : kDirs) {
      const int na = a + d.da, nb = b + d.db;
      if (!Free(s, na, nb) || dist[na][nb] >= 0) continue;
      dist[na][nb] = dist[a][b] + 1;
      queue.push_back({na, nb});
    }
  }
  int keyCode = 0, bestD = -1;
  for (const Dir& d : kDirs) {
    const int na = a0 + d.da, nb = b0 + d.db;
    if (!Free(s, na, nb) || dist[na][nb] < 0) continue;
    if (bestD < 0 || dist[na][nb] < bestD) {
      bestD = dist[na][nb];
      keyCode = d.keyCode;
    }
  }
  if (!keyCode) {
    Wait(30);  // unreachable: nothing to do but wait (the stuck watch reports it)
    return false;
  }
  pad_->Tap(keyCode);
  Wait(3);
  return false;
}

int SaleDayPlayer::TargetPrice(int item) const {
  const int32_t* st = CGameManager::Instance()->Block().State;
  if (owner_->GetStrategy() != Autoplayer::Strategy::Win) return 250;
  // A careful player asks the catalogue price (or what a market event makes of it), and in a sales
  // contest, where takings are what counts, less: once money allows, about what the goods cost at the
  // wholesaler or below (food, bought most readily, sells to nearly every shopper at 20 % under; the rest
  // takes 30); a careless one the most.
  const bool rich = st[slot::Money] >= 50000;
  const int deep = preparation::CategoryOf(item) == 0 ? 20 : 30;
  const int under = st[slot::ContestDaysLeft] > 0 ? (rich ? deep : 10) : 0;
  const int eventPercent =
      preparation::EventPricePercent(preparation::CategoryOf(item), st[slot::MarketEvent]);
  return std::max(10, eventPercent - under);
}

bool SaleDayPlayer::AnotherPlaceHolds(int place) const {
  const int32_t* st = CGameManager::Instance()->Block().State;
  for (int p = 1; p < sale::kPlaceCount; ++p) {
    if (p != place && st[slot::ShelfItem + p] != 0 && st[slot::ShelfCount + p] > 0) return true;
  }
  return false;
}

double SaleDayPlayer::Worth(int item, int capacity, int units) {
  CGameManager* gm = CGameManager::Instance();
  const int shown = std::max(1, gm->GetShownValue(item));
  if (std::min(capacity / shown, units) <= 0) return 0;
  // A shopper takes at most one unit at each place it visits: what counts is the price, how readily the
  // kind is bought, and how many purses reach it (the four kinds of shoppers carry about 850 or 6000, 12500
  // or 6000, 3000 and 4500).
  const int category = preparation::CategoryOf(item);
  const double chance = category == 0 ? 0.65 : category == 1 ? 0.1 : 0.4;
  const int price = gm->GetBasePrice(item);
  const double purses = price <= 850 ? 1.0 : price <= 3000 ? 0.825 : price <= 4500 ? 0.575
                        : price <= 6000 ? 0.325 : price <= 12500 ? 0.125 : 0.0;
  return price * chance * purses;
}

void SaleDayPlayer::Watch(const SaleSceneState& ss) {
  // What the shelves show of the customers: a place's units fall only when one is taken (the assistant's
  // refills raise them), and a place with units left stands for its goods while the clock runs.
  const int32_t* st = CGameManager::Instance()->Block().State;
  for (int p = 1; p < sale::kPlaceCount; ++p) {
    const int item = st[slot::ShelfItem + p], count = st[slot::ShelfCount + p];
    if (watched_ && item == lastItem_[p] && count < lastCount_[p]) {
      owner_->NoteSold(item, lastCount_[p] - count);
    }
    if (item > 0 && count > 0 && !ss.timeUp) owner_->NoteShelfFrame(item);
    lastItem_[p] = item;
    lastCount_[p] = count;
  }
  watched_ = true;
}

int SaleDayPlayer::ItemToPlace(CSaleManager& m, int place) const {
  // Of the goods with units free, the one that takes most on a place, a good already on other places
  // counting for less; none when nothing left is worth a place.
  const int32_t* st = CGameManager::Instance()->Block().State;
  const bool win = owner_->GetStrategy() == Autoplayer::Strategy::Win;
  // When no place holds goods and nothing worth a place is left, anything in stock will do: a shop with
  // nothing on show cannot open.
  bool anyShown = false;
  for (int p = 1; p < sale::kPlaceCount; ++p) {
    anyShown = anyShown || (p != place && st[slot::ShelfItem + p] != 0);
  }
  const bool choosy = win && anyShown;
  int best = -1;
  double bestWorth = 0;
  for (int c = 0; c < 3; ++c) {
    const sale::CategoryTable& t = m.s.categories[c];
    for (int i = 0; i < t.inStockCount; ++i) {
      const int item = t.firstItem + t.inStock[i];
      if (preparation::FreeUnits(m.s, item) <= 0) continue;
      if (choosy && !owner_->Sells(item)) continue;
      int places = 0;
      for (int p = 1; p < sale::kPlaceCount; ++p) {
        places += p != place && st[slot::ShelfItem + p] == item && st[slot::ShelfCount + p] > 0 ? 1 : 0;
      }
      const double value = win ? owner_->Value(item) : Worth(item, m.s.capacity, 99);
      const double w = value / (1 + places);
      if (w > bestWorth) {
        best = item;
        bestWorth = w;
      }
    }
  }
  return best;
}

void SaleDayPlayer::PlaceItem(CSaleManager& m, int item) {
  const sale::SaleManagerState& s = m.s;
  if (s.menuState == sale::kMenuItemList) {
    if (s.panelSlide > 0 || s.panelAlpha < 255) {
      Wait(2);
      return;
    }
    const int c = preparation::CategoryOf(item);
    if (s.listCategory != c) {
      pad_->Tap(key::Right);
      Wait(3);
      return;
    }
    const sale::CategoryTable& t = s.categories[c];
    int index = -1;
    for (int i = 0; i < t.inStockCount; ++i) {
      if (t.firstItem + t.inStock[i] == item) index = i;
    }
    const int at = s.listScroll + (s.listCursor < 0 ? 0 : s.listCursor);
    if (index < 0) {
      pad_->Tap(key::X);  // not listed after all
      placing_ = false;
      Wait(5);
      return;
    }
    if (s.listCursor < 0 || at != index) {
      pad_->Tap(at < index || s.listCursor < 0 ? key::Down : key::Up);
      Wait(3);
      return;
    }
    ConfirmAfter(s.cooldown);
    return;
  }
  if (s.menuState == sale::kMenuPrice) {
    const int target = TargetPrice(item);
    if (s.pricePercent != target) {
      const int d = target - s.pricePercent;
      pad_->Tap(d >= 10 ? key::Right : d <= -10 ? key::Left : d > 0 ? key::Up : key::Down);
      Wait(3);
      return;
    }
    ConfirmAfter(s.cooldown);
    return;
  }
  if (s.menuState == sale::kMenuQuantity) {
    if (s.cooldown > 0) {
      Wait(s.cooldown);
      return;
    }
    pad_->Tap(key::Z);  // the default: as many as the place holds
    placing_ = false;
    ++spot_;
    Wait(4);
    return;
  }
}

void SaleDayPlayer::Preparation(CSaleScene& scene, CSaleManager& m) {
  (void)scene;
  const sale::SaleManagerState& s = m.s;
  const bool win = owner_->GetStrategy() == Autoplayer::Strategy::Win;
  const int32_t* st = CGameManager::Instance()->Block().State;
  ++prepFrames_;
  if (skip_) {
    // Close and leave: the corner key, then the first entry.
    if (s.menuState == sale::kMenuWalking) {
      if (s.cooldown > 0) return Wait(s.cooldown);
      pad_->Tap(key::S);
      return Wait(5);
    }
    if (s.menuState == sale::kMenuCloseLeave) {
      if (s.entryOffset[0] != 0 || s.panelAlpha < 255) return Wait(2);
      if (s.highlight != 0) {
        pad_->Tap(key::Down);
        return Wait(3);
      }
      pad_->Tap(key::Z);
      return Wait(30);
    }
    pad_->Tap(key::X);
    return Wait(5);
  }
  if (spots_.empty() && !toOpen_) FindSpots(m);
  if (placing_) return PlaceItem(m, item_);
  if (s.menuState == sale::kMenuDecor) return Decor(m);
  if (s.menuState == sale::kMenuShop) {
    if (s.entryOffset[0] != 0 || s.panelAlpha < 255) return Wait(2);
    // The decor first when a page is not as wanted (entry 2), then open the shop (entry 0).
    const int entry = DecorPageToChange() >= 0 ? 2 : 0;
    if (s.highlight != entry) {
      pad_->Tap(key::Down);
      return Wait(3);
    }
    if (s.cooldown > 0) return Wait(s.cooldown);
    pad_->Tap(key::Z);
    return Wait(30);
  }
  if (s.menuState != sale::kMenuWalking) {
    pad_->Tap(key::X);  // a menu the plan did not open
    return Wait(5);
  }
  if (!toOpen_ && spot_ < static_cast<int>(spots_.size())) {
    const Spot& sp = spots_[spot_];
    const int held = st[slot::ShelfItem + sp.place];
    const bool empty = held == 0 || st[slot::ShelfCount + sp.place] == 0;
    const int item = ItemToPlace(m, sp.place);
    // A place is cleared (the cancel key at the place) when it holds goods not worth it beside what else
    // there is, or no units at all and nothing to put there instead: shoppers choose among the places
    // that hold an item, sold out or not, and a visit to a dead or empty place is a visit lost.
    bool clear = false;
    if (win && held != 0 && !empty && item > 0 && item != held) {
      int places = 0;
      for (int p = 1; p < sale::kPlaceCount; ++p) places += st[slot::ShelfItem + p] == item ? 1 : 0;
      clear = !owner_->Sells(held) || owner_->Value(held) < 0.4 * owner_->Value(item) / (1 + places);
    }
    if (win && held != 0 && empty && item < 0 && AnotherPlaceHolds(sp.place)) clear = true;
    if (clear) {
      if (!WalkTo(m, sp.a, sp.b, sp.faceKey)) return;
      if (s.cooldown > 0) return Wait(s.cooldown);
      pad_->Tap(key::X);
      return Wait(6);
    }
    // Goods kept on a place whose price is not today's are put there again at today's price; an empty
    // place gets the best good left.
    const bool reprice =
        win && !empty && owner_->Sells(held) && st[slot::ShelfPricePercent + sp.place] != TargetPrice(held);
    const int put = reprice ? held : empty ? item : -1;
    if (put < 0) {
      ++spot_;
      return;
    }
    if (!WalkTo(m, sp.a, sp.b, sp.faceKey)) return;
    if (s.cooldown > 0) return Wait(s.cooldown);
    // Facing the place: confirm opens the item list.
    item_ = put;
    placing_ = true;
    pad_->Tap(key::Z);
    return Wait(5);
  }
  toOpen_ = true;
  bool anyShown = false;
  for (int p = 1; p < sale::kPlaceCount; ++p) anyShown = anyShown || st[slot::ShelfItem + p] != 0;
  if (!anyShown) {
    skip_ = true;  // nothing in stock at all: the shop cannot open; close it and leave for the town
    return;
  }
  // To the open-shop spot.
  for (int a = 0; a < kGridSize; ++a) {
    for (int b = 0; b < kGridSize; ++b) {
      if (s.shopGrid[a][b] != 3) continue;
      if (!WalkTo(m, a, b, 0)) return;
      if (s.cooldown > 0) return Wait(s.cooldown);
      pad_->Tap(key::Z);
      return Wait(8);
    }
  }
}

int SaleDayPlayer::WantedDecor(int page) {
  // The decor's effects on the market trends (the day change adds them up every day): the walls' and the
  // shelves' second variants push the first trend up (more shoppers, the better-off among them more
  // often, from the first days on), with the second left alone (it raises purses but thins the crowd);
  // the floor and the curtains stay as they are. Of the variants bought, the first of these lists.
  static constexpr int kWanted[4][2] = {{1, 0}, {0, 0}, {1, 0}, {0, 0}};
  const int level = CGameManager::Instance()->Block().State[slot::Upgrade + page];
  for (int v : kWanted[page]) {
    if (v <= level) return v;
  }
  return 0;
}

int SaleDayPlayer::DecorPageToChange() const {
  if (owner_->GetStrategy() != Autoplayer::Strategy::Win) return -1;
  const int32_t* st = CGameManager::Instance()->Block().State;
  for (int page = 0; page < 4; ++page) {
    if (st[slot::DecorChoice + page] != WantedDecor(page)) return page;
  }
  return -1;
}

void SaleDayPlayer::Decor(CSaleManager& m) {
  // Paging: right to the page to change, confirm to choose on it; choosing: left or right to the variant,
  // confirm, then cancel back to paging; with every page as wanted, cancel back to the shop menu.
  const sale::SaleManagerState& s = m.s;
  const int32_t* st = CGameManager::Instance()->Block().State;
  if (s.decorSlide > 0 || s.panelAlpha < 255) return Wait(2);
  if (s.cooldown > 0) return Wait(s.cooldown);
  const int page = DecorPageToChange();
  if (s.decorMode == 0) {
    if (page < 0) {
      pad_->Tap(key::X);
    } else if (s.decorPage != page) {
      pad_->Tap(key::Right);
    } else {
      pad_->Tap(key::Z);
    }
    return Wait(4);
  }
  const int want = WantedDecor(s.decorPage);
  if (st[slot::DecorChoice + s.decorPage] == want) {
    pad_->Tap(key::X);
  } else if (s.decorChoice[s.decorPage] != want) {
    pad_->Tap(key::Right);
  } else {
    pad_->Tap(key::Z);
  }
  Wait(4);
}

void SaleDayPlayer::Tutorial(CSaleScene& scene, CSaleManager& m) {
  const sale::SaleManagerState& s = m.s;
  const int step = s.tutorial.tutorialStep;
  if (step % 2 == 0 || s.tutorial.hintStage != 0) {
    // The text box and the hint picture go on at a confirm.
    pad_->Tap(key::Z);
    return Wait(8);
  }
  switch (step) {
    case 1:
    case 3:
    case 5:
    case 7:
      if (scene.State().salePhase == 0) {
        if (step == 1 || !placing_) {
          if (spots_.empty()) FindSpots(m);
          if (spots_.empty()) return Wait(10);
          if (s.menuState == sale::kMenuItemList) return Wait(2);
          const Spot& sp = spots_[0];
          if (!WalkTo(m, sp.a, sp.b, sp.faceKey)) return;
          if (s.cooldown > 0) return Wait(s.cooldown);
          item_ = ItemToPlace(m, sp.place);
          placing_ = true;
          pad_->Tap(key::Z);
          return Wait(5);
        }
        if (s.menuState == sale::kMenuItemList || s.menuState == sale::kMenuPrice ||
            s.menuState == sale::kMenuQuantity) {
          // The tutorial takes the price and quantity as they come.
          if (s.menuState == sale::kMenuItemList && s.panelSlide == 0 && s.panelAlpha >= 255) {
            return PlaceItem(m, item_);
          }
          if (s.menuState != sale::kMenuItemList) {
            if (s.cooldown > 0) return Wait(s.cooldown);
            pad_->Tap(key::Z);
            if (s.menuState == sale::kMenuQuantity) placing_ = false;
            return Wait(5);
          }
          return Wait(2);
        }
      }
      return Wait(5);
    case 9:
      if (scene.State().salePhase == 0) {
        placing_ = false;
        spot_ = static_cast<int>(spots_.size());
        return Preparation(scene, m);
      }
      return Wait(5);
    case 13:
      return OpenPhase(scene, m);
    default:
      return Wait(5);  // step 11: the first customer
  }
}

void SaleDayPlayer::OpenPhase(CSaleScene& scene, CSaleManager& m) {
  (void)scene;
  const sale::SaleManagerState& s = m.s;
  CGameManager* gm = CGameManager::Instance();
  const int32_t* st = gm->Block().State;
  if (!s.shopOpen) return Wait(5);
  // Full speed: the corner key steps the speed round.
  if (!m.TutorialRunning() && st[slot::SaleSpeed] != 2) {
    pad_->Tap(key::S);
    return Wait(4);
  }
  if (!assistant::TakesOrders(s)) return Wait(5);
  // An emptied place whose item is still in stock gets a refill order.
  for (int p = 1; p < sale::kPlaceCount; ++p) {
    const int item = st[slot::ShelfItem + p];
    if (item == 0 || st[slot::ShelfCount + p] != 0) continue;
    int shown = 0;
    for (int q = 1; q < sale::kPlaceCount; ++q) {
      if (st[slot::ShelfItem + q] == item) shown += st[slot::ShelfCount + q];
    }
    if (gm->StockOf(item) <= shown) continue;
    const float x = SlotFloat(st, slot::ShelfX(p)) - 0.5f, z = SlotFloat(st, slot::ShelfY(p)) - 0.5f;
    if (s.floorCursorX < x) {
      pad_->Tap(key::Right);
    } else if (s.floorCursorX > x) {
      pad_->Tap(key::Left);
    } else if (s.floorCursorZ < z) {
      pad_->Tap(key::Up);
    } else if (s.floorCursorZ > z) {
      pad_->Tap(key::Down);
    } else {
          pad_->Tap(key::Z);
      return Wait(10);
    }
    return Wait(3);
  }
  Wait(10);
}

void SaleDayPlayer::Results(CSaleManager& m) {
  const sale::SaleManagerState& s = m.s;
  if (!s.resultsReady) return Wait(5);
  if (!countedResults_) {
    countedResults_ = true;
    int units = 0;
    for (int i = 0; i < sale::kTrackedItems; ++i) units += s.startStock[i] - s.endStock[i];
    owner_->Report().AddUnitsSold(units);
    owner_->NoteSaleUnits(units);
  }
  if (s.resultsWait > 89) {
    pad_->Tap(key::Z);
    return Wait(30);
  }
  Wait(10);
}

}  // namespace runner
