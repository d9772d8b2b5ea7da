// The autoplayer: a player made of code. It starts a new game from the title screen and plays it by itself
// through the input devices only (key taps and holds, pointer moves and clicks on a VirtualPad), deciding
// from what it reads of the game state and the running scene's public state; it never writes either.
// Strategies: "win" plays the second difficulty option to the full ending and the final result, doing all
// a careful player does on the way; "broke" plays carelessly until the shop goes under. A seed varies only
// the autoplayer's own choices and idle frames.
//
// It also listens to the trace (it is the trace sink while it plays, passing every line on): a choice the
// game refuses with "Beep" three times in a row is a failure of the autoplayer, as is a scene it cannot
// leave; either ends the run with a message.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "runner/PlayReport.h"
#include "runner/VirtualPad.h"

class CGameManager;
struct ShopState;
class CLeaveQuestion;

namespace runner {

class SaleDayPlayer;

class Autoplayer : public platform::ITraceSink {
 public:
  enum class Strategy { Win, Broke };
  // "win", "broke", optionally ":SEED" (decimal); false with a message otherwise.
  static bool Parse(const std::string& text, Strategy& strategy, uint32_t& seed, std::string& error);

  Autoplayer(Strategy strategy, uint32_t seed, VirtualPad* pad, platform::ITraceSink* forward);
  ~Autoplayer() override;

  void Line(const std::string& text) override;
  // Before frame `frame`: looks at the game after the previous frame and puts this frame's input on the pad.
  void BeforeFrame(int64_t frame);

  bool Done() const { return done_; }      // the game has been played to its end; the run may stop
  bool Failed() const { return !failure_.empty(); }
  const std::string& Failure() const { return failure_; }
  // What the game reached, for the summary line.
  bool SawFullEnding() const { return sawFullEnding_; }
  bool SawGameOver() const { return sawGameOver_; }
  bool SawFinalResult() const { return sawFinalResult_; }
  std::string Summary() const;

  PlayReport& Report() { return report_; }
  // What the player has learnt of the goods from its own sale days: units sold of an item and the open-phase
  // frames it stood on a place with units left (the sale day notes both as it watches the shelves).
  void NoteShelfFrame(int item) {
    if (item >= 0 && item < 256) ++shelfFrames_[item];
  }
  void NoteSold(int item, int units) {
    if (item >= 0 && item < 256) sold_[item] += units;
  }
  // Units of `item` one place sells in one open phase at full speed (540 frames): what was seen, weighed
  // with a first guess from the buying rules while little has been seen.
  double Rate(int item) const;
  // What one place holding `item` takes in one open phase: the rate times the catalogue price.
  double Value(int item) const;
  // Whether `item` has stood on a place for two open phases or more.
  bool Tried(int item) const;
  // Whether `item` is worth a place at all (it sells, and takes enough when it does).
  bool Sells(int item) const;
  // After each sale: the units it sold, for the running mean of a sale's units.
  void NoteSaleUnits(int units) { saleUnits_ = 0.7 * saleUnits_ + 0.3 * units; }
  // Whether the sale about to be prepared should give way to the wholesaler: a contest is on, the goods
  // that sell would not last the sale, there is money to buy more and the wholesaler is open.
  bool RestockFirst() const;
  // Units in stock of the goods worth a place (the dead stock left out).
  int SellableUnits() const;
  // The display places of the shop's size.
  int Places() const;
  Strategy GetStrategy() const { return strategy_; }
  // The autoplayer's own random choice 0..n-1 (never the game's generator).
  int Choice(int n);
  // Idle frames after an action: none for seed 0, 0-3 otherwise.
  int Idle();

 private:
  void Fail(const std::string& why);
  // Scene handlers: each looks at its scene and acts; returns the frames to wait before looking again.
  int Title();
  int Difficulty();
  int PrologueSkip();
  int Story();
  int Chapter();
  int TownMap();
  int Wholesaler();
  int Guild();
  int QuestOffice();
  int SaveLoad();
  int Contest();
  int WeatherReport();
  int Ending();
  int FinalResult();
  int ChooseTownPlace();
  int ClickTownPlace(int place);
  int LeaveTown(const CLeaveQuestion& q);  // answers Yes to a town place's leave question
  int NextGuildItem() const;               // the guild customisation to buy now, -1 none
  int Reserve() const;                     // money kept back for the next payment
  int BestRank(int adventurer) const;
  struct Purchase {
    int tab, k, units;
  };
  void PlanPurchases(const ShopState& s);

  Strategy strategy_;
  std::mt19937 rng_;
  uint32_t seed_;
  VirtualPad* pad_;
  platform::ITraceSink* forward_;
  PlayReport report_;
  std::unique_ptr<SaleDayPlayer> sale_;

  int64_t frame_ = 0;
  int64_t nextLook_ = 1;
  int sceneId_ = -1;
  bool sceneBuilt_ = false;  // a scene was constructed (seen in the trace), maybe of the same kind
  int64_t sceneSince_ = 0;
  int beeps_ = 0;        // refusals in a row
  int lastBeepScene_ = 0;
  bool done_ = false;
  std::string failure_;
  bool sawFullEnding_ = false, sawGameOver_ = false, sawFinalResult_ = false;

  // Per-scene memory, reset on every scene switch.
  int step_ = 0;

  // Plans across scenes.
  int savedDay_ = -1;       // the day the slot was written
  bool loadedBack_ = false; // the slot has been loaded back
  int weatherNight_ = 0;    // nights spent at the pool story of the night place
  int lastShopDay_ = -1;    // the last day the wholesaler was visited
  int lastGuildDay_ = -1;
  int lastQuestDay_ = -1;
  int lastWeatherDay_ = -1;
  std::vector<Purchase> buys_;
  int purchase_ = 0;
  int rentPaidScene_ = 0;
  int townChoice_ = -1;
  int lastRent_ = 0;
  double saleUnits_ = 20;  // running mean of the units a sale sold
  int64_t sold_[256] = {};
  int64_t shelfFrames_[256] = {};
};

}  // namespace runner
