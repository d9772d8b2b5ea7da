// The autoplayer's hands on the sale day: it walks the shopkeeper to the display places by the walk grid,
// puts goods on them through the item list, price and quantity menus, opens the shop, sets the speed, sends
// the assistant to refill emptied places, and confirms the results; on the tutorial day it follows the
// tutorial's steps. Everything it knows comes from the sale scene's public state and the game state.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/VirtualPad.h"

class CSaleScene;
class CSaleManager;
struct SaleSceneState;

namespace runner {

class Autoplayer;

class SaleDayPlayer {
 public:
  SaleDayPlayer(Autoplayer* owner, VirtualPad* pad) : owner_(owner), pad_(pad) {}

  // What a shopper's visit to a display place of `capacity` with `item` on it (at most `units` of it) earns,
  // as the player reckons it: the price times the chance it is taken at the catalogue price (food most
  // readily, equipment least) times the share of purses that reach it; 0 when the place cannot hold one.
  static double Worth(int item, int capacity, int units);

  void Enter();               // a new sale scene has started
  void Frame(int64_t frame);  // before each frame of it

 private:
  struct Spot {
    int place;     // display place 1-20
    int a, b;      // the free cell to stand on
    int faceKey;   // the direction key that turns her to the shelf cell
  };
  void Preparation(CSaleScene& scene, CSaleManager& m);
  void Tutorial(CSaleScene& scene, CSaleManager& m);
  void OpenPhase(CSaleScene& scene, CSaleManager& m);
  void Results(CSaleManager& m);
  // One step of walking toward (a, b), then facing by `faceKey` (0 for no facing). True when there.
  bool WalkTo(CSaleManager& m, int a, int b, int faceKey);
  void FindSpots(CSaleManager& m);
  // In the item list, choose `item`; in price and quantity, settle and confirm. True while working on it.
  void PlaceItem(CSaleManager& m, int item);
  // The item to put on `place`, -1 for none left.
  int ItemToPlace(CSaleManager& m, int place) const;
  // The decor variant wanted on a decor page, of those bought; the first page whose variant is not the
  // wanted one (-1 none); the decor menu's steps.
  static int WantedDecor(int page);
  int DecorPageToChange() const;
  void Decor(CSaleManager& m);
  // The price percent the player asks for `item` today.
  int TargetPrice(int item) const;
  // Whether a place other than `place` shows goods (the shop can open without it).
  bool AnotherPlaceHolds(int place) const;
  // In the open phase, every frame: the units taken from the places and the goods standing on them.
  void Watch(const SaleSceneState& ss);
  bool Ready() const { return frame_ >= next_; }
  void Wait(int frames);
  // Confirms once the menu's cooldown is over; until then waits it out.
  void ConfirmAfter(int cooldown);

  Autoplayer* owner_;
  VirtualPad* pad_;
  int64_t frame_ = 0, next_ = 0;
  std::vector<Spot> spots_;
  int spot_ = 0;         // the spot being worked on
  int item_ = -1;        // the item being placed there
  bool placing_ = false;
  bool toOpen_ = false;  // every place done: to the open-shop spot
  bool skip_ = false;    // close without selling (the careless player; a contest's restock; no stock at all)
  bool countedResults_ = false;
  int prepFrames_ = 0;
  bool watched_ = false;  // lastItem_ and lastCount_ hold the previous open-phase frame
  int lastItem_[32] = {}, lastCount_[32] = {};
};

}  // namespace runner
