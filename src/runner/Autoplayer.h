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
  // Goods that stood a whole sale unsold, and the places they stood on (the sale day's memory across scenes).
  void MarkUnsold(int item, int place) {
    if (item >= 0 && item < 256) unsold_[item] = 1;
    if (place >= 0 && place < 32) stale_[place] = 1;
  }
  bool Unsold(int item) const { return item >= 0 && item < 256 && unsold_[item]; }
  bool StalePlace(int place) const { return place >= 0 && place < 32 && stale_[place]; }
  void ClearStale(int place) {
    if (place >= 0 && place < 32) stale_[place] = 0;
  }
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
  int NextGuildItem() const;
  int StockUnits() const;       // units in stock that a display place can hold     // the guild customisation to buy now, -1 none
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
  uint8_t unsold_[256] = {};
  uint8_t stale_[32] = {};     // the place chosen on this visit of the map   // the payment of this town map visit has been counted
};

}  // namespace runner
