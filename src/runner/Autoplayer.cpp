#include "runner/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/GameManager.h"
#include "runner/SaleDayPlayer.h"
#include "scenes/DifficultyScene.h"
#include "scenes/EndScene.h"
#include "scenes/FinalResultScene.h"
#include "scenes/KumiaiScene.h"
#include "scenes/PrologueSkipScene.h"
#include "scenes/QuestScene.h"
#include "scenes/SaveScene.h"
#include "scenes/SelectScene.h"
#include "scenes/ShopScene.h"
#include "scenes/SyosenScene.h"
#include "scenes/TitleScene.h"
#include "scenes/WeatherReportScene.h"

namespace runner {
namespace {

namespace key = platform::key;

// A scene the autoplayer has not left after this many frames has it stuck (a sale scene at speed 1 takes
// about 6000 frames; the longest story far fewer).
constexpr int64_t kStuckFrames = 40000;
// An open phase at full speed lasts 540 frames.
constexpr double kOpenFrames = 540;
// Goods that take less than this in an open phase on one place, or sell fewer units, are not worth a place.
constexpr double kLeastValue = 200;
constexpr double kLeastRate = 0.15;

template <typename T>
const T* SceneAs(CGameManager* gm) {
  return dynamic_cast<const T*>(gm->CurrentScene());
}

int Slot(const CGameManager* gm, int i) { return gm->Block().State[i]; }

}  // namespace

bool Autoplayer::Parse(const std::string& text, Strategy& strategy, uint32_t& seed, std::string& error) {
  std::string name = text, seedText;
  if (auto colon = text.find(':'); colon != std::string::npos) {
    name = text.substr(0, colon);
    seedText = text.substr(colon + 1);
  }
  if (name == "win") {
    strategy = Strategy::Win;
  } else if (name == "broke") {
    strategy = Strategy::Broke;
  } else {
    error = "--autoplay needs win or broke, optionally with :SEED, not '" + text + "'";
    return false;
  }
  seed = 0;
  if (text.find(':') != std::string::npos) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(seedText.c_str(), &end, 10);
    if (seedText.empty() || *end || seedText[0] == '-' || seedText[0] == '+' || v > 0xFFFFFFFFul) {
      error = "--autoplay needs a seed of 0 to 4294967295 after the colon, not '" + seedText + "'";
      return false;
    }
    seed = static_cast<uint32_t>(v);
  }
  return true;
}

Autoplayer::Autoplayer(Strategy strategy, uint32_t seed, VirtualPad* pad, platform::ITraceSink* forward)
    : strategy_(strategy), rng_(seed), seed_(seed), pad_(pad), forward_(forward),
      sale_(std::make_unique<SaleDayPlayer>(this, pad)) {}

Autoplayer::~Autoplayer() = default;

int Autoplayer::Choice(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

int Autoplayer::Idle() { return seed_ == 0 ? 0 : Choice(4); }

void Autoplayer::Fail(const std::string& why) {
  if (failure_.empty()) failure_ = why;
}

void Autoplayer::Line(const std::string& text) {
  if (forward_) forward_->Line(text);
  // Refusals and acceptances as the game sounds them.
  if (text.rfind("mci play Beep", 0) == 0) {
    ++beeps_;
    if (beeps_ >= 3) {
      Fail("a choice was refused three times in a row (\"Beep\") in scene " + std::to_string(sceneId_) +
           " at frame " + std::to_string(frame_));
    }
  } else if (text.rfind("mci play CursorEnter", 0) == 0 || text.rfind("mci play Sale", 0) == 0 ||
             text.rfind("mci play ItemOn", 0) == 0 || text.rfind("mci play StoreOpen", 0) == 0 ||
             text.rfind("scene ", 0) == 0) {
    beeps_ = 0;
  }
  if (text.rfind("scene ", 0) == 0) sceneBuilt_ = true;
}

std::string Autoplayer::Summary() const {
  CGameManager* gm = CGameManager::Instance();
  std::string s = std::string("autoplay ") + (strategy_ == Strategy::Win ? "win" : "broke") + ":" +
                  std::to_string(seed_) + ": ";
  if (gm) {
    s += "day " + std::to_string(Slot(gm, slot::DayCount)) + " part " + std::to_string(Slot(gm, slot::TimeOfDay)) +
         ", money " + std::to_string(Slot(gm, slot::Money)) + ", ";
  }
  s += sawFullEnding_ ? "full ending" : sawGameOver_ ? "game over" : "no ending";
  s += sawFinalResult_ ? ", final result" : "";
  s += ", frame " + std::to_string(frame_);
  if (!failure_.empty()) s += ", FAILED: " + failure_;
  return s;
}

void Autoplayer::BeforeFrame(int64_t frame) {
  frame_ = frame;
  pad_->BeginFrame(frame);
  CGameManager* gm = CGameManager::Instance();
  if (!gm || done_ || Failed()) return;
  report_.Observe(*gm);

  const int id = gm->CurrentSceneId();
  // A scene switch, also to a new scene of the same kind (the sale day's next part of the day).
  if (id != sceneId_ || sceneBuilt_) {
    sceneBuilt_ = false;
    if (id == 15) {
      const CEndScene* end = SceneAs<CEndScene>(gm);
      if (end && end->State().kind == 0) sawFullEnding_ = true;
      if (end && end->State().kind == 1) sawGameOver_ = true;
    }
    if (id == 16) sawFinalResult_ = true;
    if (id == 1 && sawFinalResult_) {
      // Back at the title after the final result: the game has been played to its end.
      report_.Finish(*gm);
      done_ = true;
      pad_->ReleaseAll();
      return;
    }
    sceneId_ = id;
    sceneSince_ = frame;
    step_ = 0;
    rentPaidScene_ = 0;
    townChoice_ = -1;
    pad_->ReleaseAll();
    if (id == 5) sale_->Enter();
    nextLook_ = std::max<int64_t>(nextLook_, frame + 2);
  }
  if (frame - sceneSince_ > kStuckFrames) {
    Fail("stuck in scene " + std::to_string(id) + " for " + std::to_string(kStuckFrames) + " frames");
    return;
  }
  // The sale day watches every frame (walking, rush, refills); it paces itself.
  if (id == 5) {
    sale_->Frame(frame);
    return;
  }
  if (frame < nextLook_ || pad_->Busy()) return;

  int wait = 4;
  switch (id) {
    case 1: wait = Title(); break;
    case 3: wait = TownMap(); break;
    case 4: wait = Wholesaler(); break;
    case 6: wait = Guild(); break;
    case 7: wait = SaveLoad(); break;
    case 8: wait = Story(); break;
    case 9: wait = QuestOffice(); break;
    case 10: wait = Contest(); break;
    case 11: wait = Chapter(); break;
    case 12: wait = Difficulty(); break;
    case 13: wait = WeatherReport(); break;
    case 14: wait = PrologueSkip(); break;
    case 15: wait = Ending(); break;
    case 16: wait = FinalResult(); break;
    default: wait = 10; break;
  }
  nextLook_ = frame + std::max(1, wait) + Idle();
}

// ---- front end ----

int Autoplayer::Title() {
  const CTitleScene* t = SceneAs<CTitleScene>(CGameManager::Instance());
  if (!t) return 5;
  const TitleState& s = t->State();
  if (s.phase != 2) return 5;
  if (s.introFrames < 200 || s.menuSlide[4] > 0) {
    pad_->Tap(key::Z);  // the logo's drop and the menu's slide end at a confirm
    return 6;
  }
  if (s.confirmOpen || s.inputWait > 0) return 3;
  if (s.selected != 1) {
    pad_->Tap(s.selected == -1 || s.selected > 1 ? key::Up : key::Down);
    return 3;
  }
  pad_->Tap(key::Z);  // new game
  return 20;
}

int Autoplayer::Difficulty() {
  const CDifficultyScene* d = SceneAs<CDifficultyScene>(CGameManager::Instance());
  if (!d) return 5;
  const DifficultyState& s = d->State();
  if (s.phase != 2) return 5;
  if (!s.confirmOpen) {
    // The second option is difficulty 0.
    if (s.selected == -1) {
      pad_->Tap(key::Down, 2);
    } else if (s.selected < 1) {
      pad_->Tap(key::Down);
    } else if (s.selected > 1) {
      pad_->Tap(key::Up);
    } else {
      pad_->Tap(key::Z);
    }
    return 4;
  }
  if (s.confirmChoice != 0) {
    pad_->Tap(key::Left);
    return 4;
  }
  pad_->Tap(key::Z);
  return 20;
}

int Autoplayer::PrologueSkip() {
  const CPrologueSkipScene* p = SceneAs<CPrologueSkipScene>(CGameManager::Instance());
  if (!p || p->State().phase != 2) return 5;
  // Skipping nothing: the prologue is played.
  if (p->State().confirmChoice != 1) {
    pad_->Tap(key::Right);
    return 4;
  }
  pad_->Tap(key::Z);
  return 20;
}

int Autoplayer::Story() {
  // Page by page: one confirm per page, never the hold that skips.
  pad_->Tap(key::Z);
  return 8;
}

int Autoplayer::Chapter() { return 10; }  // the card leaves by itself

int Autoplayer::Contest() {
  const CSyosenScene* c = SceneAs<CSyosenScene>(CGameManager::Instance());
  if (!c) return 5;
  const SyosenSceneState& s = c->State();
  if (s.revealPhase == 3 && step_ == 0) {
    step_ = 1;
    report_.SetContest(s.playerLost == 0);
  }
  if (s.resultState == 2 && s.frameCount > 700) {
    pad_->Tap(key::Z);
    return 20;
  }
  return 10;
}

int Autoplayer::WeatherReport() {
  const CWeatherReportScene* w = SceneAs<CWeatherReportScene>(CGameManager::Instance());
  if (!w) return 5;
  if (w->State().reportState == 2 && w->State().reportFrames > 150) {
    pad_->Tap(key::Z);
    return 20;
  }
  return 10;
}

int Autoplayer::Ending() {
  const CEndScene* e = SceneAs<CEndScene>(CGameManager::Instance());
  if (!e) return 5;
  const EndState& s = e->State();
  if (s.phase == 2 && s.shownFrames > (s.kind == 0 ? 720 : 180)) {
    pad_->Tap(key::Z);
    return 30;
  }
  return 10;
}

int Autoplayer::FinalResult() {
  const CFinalResultScene* f = SceneAs<CFinalResultScene>(CGameManager::Instance());
  if (!f) return 5;
  if (f->State().phase == 2 && f->State().rollFrames > 220) {
    pad_->Tap(key::Z);
    return 30;
  }
  return 10;
}


// ---- the town ----

int Autoplayer::TownMap() {
  CGameManager* gm = CGameManager::Instance();
  const CSelectScene* m = SceneAs<CSelectScene>(gm);
  if (!m) return 5;
  const SelectState& s = m->State();
  if (s.phase != 2 || s.storyPending) return 5;
  if (s.newDay && !m->BannerDone()) return 5;
  const int32_t* st = gm->Block().State;
  if (st[slot::Flag(202)] == 1 || st[slot::Flag(201)] == 1) {
    // The market-event and spoiled-goods notices close at a confirm once they have come in.
    if (s.dialogAlpha >= 255 && s.dialogSlide <= 0 && s.dialogClose == 0) pad_->Tap(key::Z);
    return 6;
  }
  if (st[slot::Flag(200)] == 1) {
    // The payment: confirm to pay, then confirm to close once it has gone through.
    if (s.paymentTimer >= 60 && !rentPaidScene_) {
      rentPaidScene_ = 1;
      report_.AddRent(s.paymentAmount);
      lastRent_ = s.paymentAmount;
    }
    if ((s.paymentTimer == 0 && s.dialogAlpha >= 255) || (s.paymentTimer > 100 && s.dialogClose == 0)) {
      pad_->Tap(key::Z);
    }
    return 6;
  }
  if (s.helpOpen) {
    if (s.helpSize < 255) return 5;
    pad_->Tap(s.helpPage >= s.helpPages - 1 ? key::X : key::Right);
    return 15;
  }
  if (s.autosavePending) return 3;
  return ChooseTownPlace();
}

int Autoplayer::ChooseTownPlace() {
  CGameManager* gm = CGameManager::Instance();
  const CSelectScene* m = SceneAs<CSelectScene>(gm);
  const SelectState& s = m->State();
  const int32_t* st = gm->Block().State;
  const int day = st[slot::DayCount], part = st[slot::TimeOfDay], money = st[slot::Money];
  const bool win = strategy_ == Strategy::Win;

  // The choice is made once per visit of the map and then pursued.
  if (townChoice_ >= 0) return ClickTownPlace(townChoice_);
  int place = 0;
  if (s.finalMode) {
    // The last stretch: the three final stories at the places that hold them.
    constexpr int kSlotPlace[4] = {1, -1, 5, 6};
    place = -1;
    for (int slotIndex : {0, 2, 3}) {
      if (s.eventIcon[slotIndex] >= 0) {
        place = kSlotPlace[slotIndex];
        break;
      }
    }
    if (place < 0) return 10;
  } else if (win && savedDay_ < 0 && day >= 6) {
    place = 7;  // save into a slot once ...
  } else if (win && savedDay_ >= 0 && !loadedBack_) {
    place = 8;  // ... and load it back
  } else if (win && st[slot::ContestDaysLeft] > 0) {
    // Every part of a contest day is for selling; the wholesaler first when the goods that sell would not
    // last the day's sales (a second time in a day when they would not last one).
    const int sellable = SellableUnits();
    if (part < 2 && money > 800 && sellable < (3 - part) * 1.4 * saleUnits_ &&
        (lastShopDay_ != day || sellable < saleUnits_)) {
      place = 2;
      lastShopDay_ = day;
    } else {
      place = 0;
    }
  } else if (win && part < 2 && money > 800 && SellableUnits() < Places() * 2 &&
             (lastShopDay_ != day || SellableUnits() == 0)) {
    place = 2;  // too little that sells for one sale: the wholesaler before anything else
    lastShopDay_ = day;
  } else if (part == 2) {
    place = 0;  // the night is for selling
  } else if (win && day >= 8 && part == 1 && st[slot::Flag(182)] == 0 && lastWeatherDay_ != day) {
    place = 5;  // the side story of the town square leads to the weather report on its second visit
    lastWeatherDay_ = day;
  } else {
    const int units = win ? SellableUnits() : 0;
    bool questWaiting = false, questHome = false;
    const int count = CQuestScene::AdventurerCount(st);
    for (int a = 0; a < count; ++a) {
      questWaiting = questWaiting || st[slot::QuestProgress + a] == 4;
      questHome = questHome || st[slot::QuestProgress + a] == 0;
    }
    const bool guildBuy = win && NextGuildItem() >= 0;
    if (part == 0 && win && day >= 4 && lastQuestDay_ != day &&
        (questWaiting || (questHome && money > 6000))) {
      place = 4;
      lastQuestDay_ = day;
    } else if (part == 0 && win && lastGuildDay_ != day && guildBuy) {
      place = 3;
      lastGuildDay_ = day;
    } else if (lastShopDay_ != day &&
               (win ? (units < Places() * 4 || day - lastShopDay_ >= 3) && money > 800 : money > 300)) {
      place = 2;
      lastShopDay_ = day;
    } else {
      place = 0;
    }
  }
  townChoice_ = place;
  return ClickTownPlace(place);
}

int Autoplayer::ClickTownPlace(int place) {
  // The pointer goes to the place and clicks once the map has taken it as hovered.
  const CSelectScene* m = SceneAs<CSelectScene>(CGameManager::Instance());
  const SelectState& s = m->State();
  if (s.hovered != place || step_ == 0) {
    const SelectRect& r = CSelectScene::kPlaces[place];
    pad_->Point(r.x + r.w / 2 + Choice(5) - 2, r.y + r.h / 2 + Choice(5) - 2);
    step_ = 1;
    return 3;
  }
  if (s.inputWait > 0) return 2;
  pad_->Click(0);
  step_ = 0;
  return 20;
}

double Autoplayer::Rate(int item) const {
  if (item < 0 || item >= 256) return 0;
  CGameManager* gm = CGameManager::Instance();
  const int price = std::max(1, gm->GetBasePrice(item));
  // The first guess: about four shoppers look at a place in one open phase, each taking a unit as often as
  // the buying rules make likely at the catalogue price (SaleDayPlayer::Worth); it weighs as four sales seen.
  constexpr double kGuessFrames = 4 * kOpenFrames;
  const double guess = 4 * SaleDayPlayer::Worth(item, 99, 99) / price;
  return (static_cast<double>(sold_[item]) + guess * kGuessFrames / kOpenFrames) * kOpenFrames /
         (static_cast<double>(shelfFrames_[item]) + kGuessFrames);
}

double Autoplayer::Value(int item) const {
  CGameManager* gm = CGameManager::Instance();
  const int capacity = gm->Block().State[slot::Upgrade + 4] * 10 + 20;
  if (capacity / std::max(1, gm->GetShownValue(item)) <= 0) return 0;  // no place holds one
  return Rate(item) * gm->GetBasePrice(item);
}

bool Autoplayer::Tried(int item) const {
  return item >= 0 && item < 256 && shelfFrames_[item] >= 2 * kOpenFrames;
}

bool Autoplayer::Sells(int item) const { return Value(item) >= kLeastValue && Rate(item) >= kLeastRate; }

int Autoplayer::SellableUnits() const {
  CGameManager* gm = CGameManager::Instance();
  int units = 0;
  for (int item = 124; item <= 204; ++item) {
    if (Sells(item)) units += gm->StockOf(item);
  }
  return units;
}

bool Autoplayer::RestockFirst() const {
  const int32_t* st = CGameManager::Instance()->Block().State;
  return strategy_ == Strategy::Win && st[slot::ContestDaysLeft] > 0 && st[slot::TimeOfDay] < 2 &&
         st[slot::Money] > 20000 && SellableUnits() < saleUnits_;
}

int Autoplayer::Places() const {
  // Shop size 0 has the right wall shelf and the centre table; each size more adds a shelf of four.
  return 8 + 4 * std::clamp(CGameManager::Instance()->Block().State[slot::Upgrade + 5], 0, 3);
}

int Autoplayer::Reserve() const {
  // The payment falls due every ten days (days 3, 13, 23, ...); in the two days before it, twice the last
  // one is kept back, else a little.
  const int day = CGameManager::Instance()->Block().State[slot::DayCount];
  const int untilDue = (13 - day % 10) % 10;
  return untilDue <= 2 ? std::max(2000, std::min(35000, 2 * lastRent_)) : 2000;
}

int Autoplayer::NextGuildItem() const {
  CGameManager* gm = CGameManager::Instance();
  const int32_t* st = gm->Block().State;
  // Of the assortment (dearer goods), the shop's size (more places) and display capacity, the cheapest next
  // level; the decor once those are at their top. The points are saved up for it.
  int pick = -1, pickPrice = 0;
  // First the decor the sale day wants (SaleDayPlayer::WantedDecor), which is cheap.
  for (int item : {0, 2}) {
    if (st[slot::Upgrade + item] < 1) {
      const int price = CKumiaiScene::PriceOf(item, st[slot::Upgrade + item]);
      return st[slot::GuildPoints] >= price ? item : -1;
    }
  }
  for (int item : {6, 5, 4}) {
    const int price = CKumiaiScene::PriceOf(item, st[slot::Upgrade + item]);
    if (price > 0 && (pick < 0 || price < pickPrice)) {
      pick = item;
      pickPrice = price;
    }
  }
  for (int item : {0, 1, 2, 3}) {
    if (pick >= 0) break;
    const int price = CKumiaiScene::PriceOf(item, st[slot::Upgrade + item]);
    if (price > 0) {
      pick = item;
      pickPrice = price;
    }
  }
  if (pick >= 0 && st[slot::GuildPoints] >= pickPrice) return pick;
  return -1;
}

int Autoplayer::Wholesaler() {
  CGameManager* gm = CGameManager::Instance();
  const CShopScene* shop = SceneAs<CShopScene>(gm);
  if (!shop) return 5;
  const ShopState& s = const_cast<CShopScene*>(shop)->State();
  if (s.shopState != 2) return 5;
  if (step_ == 0) {
    PlanPurchases(s);
    step_ = 1;
  }
  if (const_cast<CShopScene*>(shop)->Leave().open) return LeaveTown(const_cast<CShopScene*>(shop)->Leave());
  if (s.quantityOpen) {
    if (purchase_ >= static_cast<int>(buys_.size())) {
      pad_->Tap(key::X);
      return 4;
    }
    const Purchase& b = buys_[purchase_];
    if (s.inputLock > 0) return 2;
    if (s.quantity < b.units) {
      pad_->Tap(b.units - s.quantity >= 10 ? key::Right : key::Up);
      return 3;
    }
    if (s.quantity > b.units) {
      pad_->Tap(key::Down);
      return 3;
    }
    pad_->Tap(key::Z);
    ++purchase_;
    return 25;
  }
  if (purchase_ < static_cast<int>(buys_.size())) {
    const Purchase& b = buys_[purchase_];
    if (s.tab != b.tab) {
      pad_->Tap(key::Right);
      return 3;
    }
    int row = -1;
    for (int i = 0; i < s.offerCount; ++i) {
      if (s.offer[i] == b.k) row = i;
    }
    if (row < 0) {
      ++purchase_;
      return 1;
    }
    if (s.row != row) {
      pad_->Tap(key::Down);
      return 3;
    }
    if (s.inputLock > 0) return 2;
    pad_->Tap(key::Z);
    return 25;
  }
  if (s.inputLock > 0) return 2;
  pad_->Tap(key::X);  // done: the leave question
  return 6;
}

void Autoplayer::PlanPurchases(const ShopState& s) {
  CGameManager* gm = CGameManager::Instance();
  const int32_t* st = gm->Block().State;
  buys_.clear();
  purchase_ = 0;
  const int day = st[slot::DayCount];
  const int level = st[slot::Upgrade + 6];
  const int season = CShopScene::SeasonOfDay(day);
  struct Good {
    int tab, k, price, stock;
  };
  std::vector<Good> goods;
  for (int tab = 0; tab < 3; ++tab) {
    int32_t offer[12];
    const int n = CShopScene::Assortment(tab, level, season, offer);
    for (int i = 0; i < n; ++i) {
      const int k = offer[i];
      goods.push_back({tab, k, s.priceTable[tab][k], s.stockTable[tab][k]});
    }
  }
  if (goods.empty()) return;
  const bool win = strategy_ == Strategy::Win;
  // A careful buyer keeps the next payment in hand and buys, of the goods on offer that its own sale days
  // showed to sell, what the places will sell until its next visit: the best takers get more places, and
  // each good as many units as its places sold in an open phase times the open phases to come (food, which
  // spoils, for two days at most; a contest's every part of the day is a sale). A careless buyer spends
  // everything on whatever comes first.
  int budget = st[slot::Money] - (win ? Reserve() : 0);
  std::vector<int> units(goods.size(), 0);
  if (win) {
    const int contestDays = st[slot::ContestDaysLeft];
    const int horizon = contestDays > 0 ? std::max(3, contestDays * 3 - 1) : 8;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < goods.size(); ++i) {
      if (goods[i].price > 0 && Sells(CShopScene::ItemOf(goods[i].tab, goods[i].k))) order.push_back(i);
    }
    auto value = [&](std::size_t i) { return Value(CShopScene::ItemOf(goods[i].tab, goods[i].k)); };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return value(x) > value(y); });
    std::vector<int> places(goods.size(), 0);
    int given = 0;
    for (int round = 0; round < 3 && given < Places(); ++round) {
      for (std::size_t n = 0; n < order.size() && given < Places(); ++n, ++given) ++places[order[n]];
    }
    // The money goes round: first every good for one place and the next three sales, then the best again
    // for their second place, then for more sales to come (one good on every place would sell less: a
    // shopper seldom looks at the same good twice).
    // The contest price sells more, and a sold-out place loses most then.
    const double boost = contestDays > 0 ? 2.0 : 1.0;
    const int capacity = st[slot::Upgrade + 4] * 10 + 20;
    const int rounds[4][2] = {{1, 3}, {2, 3}, {3, 6}, {3, 99}};
    for (const auto& round : rounds) {
      for (std::size_t i : order) {
        const Good& g = goods[i];
        const int item = CShopScene::ItemOf(g.tab, g.k);
        const int slots = std::min({round[1], horizon, g.tab == 0 ? 5 : 99});
        const int shelves = std::min(round[0], places[i]);
        int want = std::min(99, static_cast<int>(std::ceil(Rate(item) * boost * shelves * slots)));
        // A good hardly seen on a place yet is tried with one place's worth before more is bought.
        if (!Tried(item)) want = std::min(want, std::max(1, capacity / std::max(1, gm->GetShownValue(item))));
        const int have = g.stock + units[i];
        const int buy = std::max(0, std::min({want - have, budget / g.price, 99 - have}));
        units[i] += buy;
        budget -= buy * g.price;
      }
    }
  } else {
    const std::size_t first = static_cast<std::size_t>(Choice(static_cast<int>(goods.size())));
    const Good& g = goods[first];
    if (g.price > 0) units[first] = std::max(0, std::min({budget / g.price, 99 - g.stock, 99}));
  }
  for (std::size_t i = 0; i < goods.size(); ++i) {
    if (units[i] > 0) buys_.push_back({goods[i].tab, goods[i].k, units[i]});
  }
  std::stable_sort(buys_.begin(), buys_.end(), [](const Purchase& a, const Purchase& b) { return a.tab < b.tab; });
}

int Autoplayer::LeaveTown(const CLeaveQuestion& q) {
  // The pointer onto Yes (the map's places and the question's buttons are the only clicks needed), then a
  // click once the question has taken it.
  if (q.choice != 0) {
    pad_->Point(CLeaveQuestion::kYesX + CLeaveQuestion::kAnswerW / 2 + Choice(9) - 4,
                CLeaveQuestion::kAnswerY + CLeaveQuestion::kAnswerH / 2 + Choice(5) - 2);
    return 3;
  }
  pad_->Click(0);
  return 10;
}

int Autoplayer::Guild() {
  CGameManager* gm = CGameManager::Instance();
  const CKumiaiScene* guild = SceneAs<CKumiaiScene>(gm);
  if (!guild) return 5;
  const KumiaiState& s = const_cast<CKumiaiScene*>(guild)->State();
  if (s.guildState != 2) return 5;
  if (const_cast<CKumiaiScene*>(guild)->Leave().open) return LeaveTown(const_cast<CKumiaiScene*>(guild)->Leave());
  const int want = NextGuildItem();
  if (s.guildPage == 0) {
    if (s.menuDelay > 0 || s.frames <= 5) return 3;
    if (want < 0) {
      pad_->Tap(key::X);
      return 5;
    }
    if (s.hover != 2) {
      pad_->Tap(key::Right);
      return 3;
    }
    pad_->Tap(key::Z);
    return 5;
  }
  if (s.guildPage != 3 || want < 0) {
    if (s.buyAsk) {
      pad_->Tap(key::X);
      return 4;
    }
    pad_->Tap(key::X);  // back to the main menu
    return 12;
  }
  if (s.buyAsk) {
    pad_->Tap(key::Z);
    return 6;
  }
  if (s.hover != want) {
    // The direction key whose move lands nearest the wanted box, by the scene's own moves.
    int best = 3;
    if (s.hover < 0) {
      best = 2;
    } else {
      std::vector<int> dist(7, 99), firstKey(7, -1);
      std::vector<int> queue{s.hover};
      dist[s.hover] = 0;
      for (std::size_t q = 0; q < queue.size(); ++q) {
        const int at = queue[q];
        for (int b = 2; b <= 5; ++b) {
          const int next = CKumiaiScene::MoveItem(at, b);
          if (next < 0 || next > 6 || dist[next] != 99) continue;
          dist[next] = dist[at] + 1;
          firstKey[next] = at == s.hover ? b : firstKey[at];
          queue.push_back(next);
        }
      }
      if (firstKey[want] >= 0) best = firstKey[want];
    }
    constexpr int kKeyOf[6] = {0, 0, key::Up, key::Down, key::Left, key::Right};
    pad_->Tap(kKeyOf[best]);
    return 3;
  }
  pad_->Tap(key::Z);
  return 6;
}

int Autoplayer::QuestOffice() {
  CGameManager* gm = CGameManager::Instance();
  const CQuestScene* q = SceneAs<CQuestScene>(gm);
  if (!q) return 5;
  const QuestSceneState& s = q->State();
  const int32_t* st = gm->Block().State;
  if (s.questState != 2) return 5;
  if (const_cast<CQuestScene*>(q)->Leave().open) return LeaveTown(const_cast<CQuestScene*>(q)->Leave());
  if (s.reportShown) {
    if (s.reportFrames > 30) pad_->Tap(key::Z);
    return 5;
  }
  const int count = s.adventurerCount;
  // Who to see: a report first, then an adventurer at home who can be sent.
  int want = -1;
  for (int a = 0; a < count && want < 0; ++a) {
    if (st[slot::QuestProgress + a] == 4) want = a;
  }
  for (int a = 0; a < count && want < 0; ++a) {
    const int level = st[slot::AdventurerLevel + a];
    if (st[slot::QuestProgress + a] == 0 && st[slot::Money] >= CQuestScene::Fee(level, BestRank(a)) + 3000) {
      want = a;
    }
  }
  if (s.page == 0) {
    if (s.sending) return 5;
    if (want < 0) {
      pad_->Tap(key::X);
      return 5;
    }
    if (s.adventurer != want) {
      pad_->Tap(key::Right);
      return 3;
    }
    pad_->Tap(key::Z);
    return 5;
  }
  if (s.page == 1) {
    const int rank = BestRank(s.adventurer);
    if (s.selection != 0) {
      pad_->Tap(key::Left);
      return 3;
    }
    if (s.rank != rank) {
      pad_->Tap(s.rank < rank ? key::Up : key::Down);
      return 3;
    }
    pad_->Tap(key::Z);
    return 5;
  }
  if (s.page == 3) {
    if (!s.sending) pad_->Tap(key::Z);
    return 10;
  }
  pad_->Tap(key::X);  // the equipment page: back
  return 5;
}

int Autoplayer::BestRank(int adventurer) const {
  CGameManager* gm = CGameManager::Instance();
  const int32_t* st = gm->Block().State;
  if (adventurer < 0) return 0;
  const int level = st[slot::AdventurerLevel + adventurer];
  const int bonus = CQuestScene::EquipmentBonusOf(st, adventurer);
  // The highest open rank that still succeeds more often than not.
  int best = 0;
  for (int r = 0; r < st[slot::RanksOpen] && r < CQuestScene::kRankCount; ++r) {
    if (CQuestScene::ShownRate(level, r, bonus) >= 60) best = r;
  }
  return best;
}

int Autoplayer::SaveLoad() {
  CGameManager* gm = CGameManager::Instance();
  const CSaveScene* sv = SceneAs<CSaveScene>(gm);
  if (!sv) return 5;
  const SaveSceneState& s = sv->State();
  if (s.phase != 2 || s.inputWait > 0) return 3;
  const int day = gm->Block().State[slot::DayCount];
  const bool finished = s.saveMode ? savedDay_ >= 0 : loadedBack_;
  if (finished) {
    // Back to the map by the back button (row 5).
    if (s.selected != 5) {
      pad_->Tap(key::Up);
      return 3;
    }
    pad_->Tap(key::Z);
    return 20;
  }
  if (!s.confirmOpen) {
    if (s.selected != 0) {
      pad_->Tap(key::Down);
      return 3;
    }
    pad_->Tap(key::Z);
    return 4;
  }
  if (s.confirmChoice != 0) {
    pad_->Tap(key::Left);
    return 4;
  }
  pad_->Tap(key::Z);
  if (s.saveMode) {
    savedDay_ = day;
  } else {
    loadedBack_ = true;
  }
  return 20;
}

}  // namespace runner
