// Owns the customers of the sale scene in creation order: advances them once per frame with the ticks of
// the frame, hands their balloons to the emotion manager, draws them, and removes the ones that are gone.
//
// How the sale scene drives the customers and balloons each frame (it owns one CVisitorManager and one
// CEmotionManager, created at its load, the visitor manager given the emotion manager, Preload() run once):
//   after the sale manager's update:   if ArrivedAtRegister(), the manager's registerTimer = 60
//   with the clock, per tick:           customer::SpawnStep(spawnMeter, false, visitors) (the tutorial's
//                                       step 11: one SpawnStep(spawnMeter, true, visitors) per frame)
//   without the tutorial, or at its steps 11 and 13:
//                                       UpdateAll(timeUp, ticks); then per tick EmitEmotions() and the
//                                       emotion manager's UpdateAll()
//   60 frames after opening:            customer::InitSpawnMeters(spawnMeter)
//   the closing sequence:               AnyPresent()
//   drawing:                            DrawAll() after the room shell, the emotion manager's
//                                       DrawAll(camera) after the goods on the places
#pragma once

#include <memory>
#include <vector>

#include "scenes/sale/CustomerBase.h"

class CEmotionManager;

class CVisitorManager {
 public:
  CVisitorManager() = default;
  ~CVisitorManager();
  CVisitorManager(const CVisitorManager&) = delete;
  CVisitorManager& operator=(const CVisitorManager&) = delete;

  void SetEmotionManager(CEmotionManager* emotions) { emotions_ = emotions; }
  // Loads the 16 customer figures into the skinned-mesh cache.
  static void Preload();

  void Add(std::unique_ptr<CVisitorBase> visitor);
  // A new customer at a spawn position: created, initialised, given its entry kind and type, added.
  CVisitorBase* Create(float x, float y, float z, int entryKind, int visitorType);
  bool AnyPresent() const;
  bool ArrivedAtRegister() const;
  // Update of every live customer, then its closing flag and ticks; afterwards the dead are deleted.
  void UpdateAll(bool closing, int ticks);
  // One balloon (height offset 0.7) for each customer that has one waiting.
  void EmitEmotions();
  void DrawAll();

  int Count() const { return int(visitors_.size()); }
  CVisitorBase* At(int i) const { return visitors_[i].get(); }

 private:
  CEmotionManager* emotions_ = nullptr;
  std::vector<std::unique_ptr<CVisitorBase>> visitors_;
};
