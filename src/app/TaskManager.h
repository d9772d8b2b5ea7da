// The registry of per-frame actions and draws: two ordered multimaps keyed by priority, walked once per
// frame. It holds plain pointers and owns nothing.
#pragma once

#include <map>

#include "app/Singleton.h"

class CAction;
class CDraw;

class CTaskManager : public Singleton<CTaskManager> {
 public:
  CTaskManager() = default;
  ~CTaskManager();

  // Among equal priorities a later registration runs after the earlier ones.
  void Register(int priority, CAction* action);
  void Register(int priority, CDraw* draw);
  // Erases the first entry under `priority` that points at the object; anything else stays.
  void Unregister(int priority, CAction* action);
  void Unregister(int priority, CDraw* draw);

  void RunActions();
  void RunDraws();

  int viewCount = 1;
  float frameRate = 0.0f;

  std::size_t ActionCount() const { return actions_.size(); }
  std::size_t DrawCount() const { return draws_.size(); }

 private:
  std::multimap<int, CDraw*> draws_;
  std::multimap<int, CAction*> actions_;
};
