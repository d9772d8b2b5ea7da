// Owns the customers of the sale scene in creation order: advances them once per frame with the ticks of
// the frame, hands their balloons to the emotion manager, draws them, and removes the ones that are gone.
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
