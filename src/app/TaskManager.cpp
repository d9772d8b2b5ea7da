#include "app/TaskManager.h"

#include "app/Action.h"
#include "app/Draw.h"

namespace {
template <class Map, class T>
void EraseFirst(Map& map, int priority, T* object) {
  auto range = map.equal_range(priority);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == object) {
      map.erase(it);
      return;
    }
  }
}
}  // namespace

CTaskManager::~CTaskManager() {
  draws_.clear();
  actions_.clear();
}

void CTaskManager::Register(int priority, CAction* action) { actions_.emplace(priority, action); }
void CTaskManager::Register(int priority, CDraw* draw) { draws_.emplace(priority, draw); }
void CTaskManager::Unregister(int priority, CAction* action) { EraseFirst(actions_, priority, action); }
void CTaskManager::Unregister(int priority, CDraw* draw) { EraseFirst(draws_, priority, draw); }

// The iterator advances after the call: an action must not add or remove entries during the walk (scenes
// are only switched in the game manager's frame update, which runs before both walks).
void CTaskManager::RunActions() {
  for (auto it = actions_.begin(); it != actions_.end(); ++it) {
    if (it->second->IsActionEnabled()) it->second->Action();
  }
}

void CTaskManager::RunDraws() {
  for (auto it = draws_.begin(); it != draws_.end(); ++it) {
    if (it->second->IsDrawEnabled()) it->second->Draw();
  }
}
