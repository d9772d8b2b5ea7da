/*
 * Keeps the customers in a vector in creation order and passes the frame's update, balloon and
 * draw calls on to them. A life below 0 marks a customer for removal, and only one above 0 is
 * drawn or can show a balloon. Balloons are tied to the address of a customer's position, so a
 * customer is released from the balloon manager before it is destroyed.
 */
#include "scenes/sale/CustomerManager.h"

#include "app/Services.h"
#include "gfx/SkinMeshCache.h"
#include "gfx/StaticMeshCache.h"
#include "scenes/sale/Customer.h"
#include "scenes/sale/CustomerTables.h"
#include "scenes/sale/VisitorBalloonManager.h"

CVisitorManager::~CVisitorManager() {
  for (auto& v : visitors_) {
    if (emotions_) emotions_->ReleaseOwner(v->Position());
  }
}

void CVisitorManager::Preload() {
  platform::IRenderDevice* device = services::Get().render;
  if (CSkinMeshCache* skins = CSkinMeshCache::Instance()) {
    for (const char* file : customer::kModelFiles) skins->Get(file, 0xFF000001u, device);
  }
  if (CStaticMeshCache* statics = CStaticMeshCache::Instance())
    statics->Get(Visitor1::kShadowFile, 0xFF000001u, device);
}

void CVisitorManager::Add(std::unique_ptr<CVisitorBase> visitor) {
  if (visitor) visitors_.push_back(std::move(visitor));
}

CVisitorBase* CVisitorManager::Create(float x, float y, float z, int entryKind, int visitorType) {
  auto v = std::make_unique<Visitor1>();
  v->spawn = {x, y, z};
  v->pose.position = v->spawn;
  // The kind and type are set after this call, so Initialise() cannot depend on them.
  v->Initialise();
  v->entryKind = entryKind;
  v->visitorType = visitorType;
  CVisitorBase* raw = v.get();
  Add(std::move(v));
  return raw;
}

bool CVisitorManager::AnyPresent() const {
  for (const auto& v : visitors_) {
    if (v->Life() >= 0) return true;
  }
  return false;
}

bool CVisitorManager::ArrivedAtRegister() const {
  for (const auto& v : visitors_) {
    if (v->Life() > 0 && v->Arrived()) return true;
  }
  return false;
}

void CVisitorManager::UpdateAll(bool closing, int ticks) {
  for (auto& v : visitors_) {
    if (v->Life() < 0) continue;
    v->Update();
    // Set after Update(), so the customer acts on both values from its next update.
    v->SetClosing(closing);
    v->SetStepsPerFrame(ticks);
  }
  std::erase_if(visitors_, [this](const std::unique_ptr<CVisitorBase>& v) {
    if (v->Life() >= 0) return false;
    if (emotions_) emotions_->ReleaseOwner(v->Position());
    return true;
  });
}

void CVisitorManager::EmitEmotions() {
  for (auto& v : visitors_) {
    int code = 0;
    // The request is taken before the balloon manager is tested, so it is cleared even when none
    // is set.
    if (v->Life() > 0 && v->TakeEmotion(code) && emotions_) emotions_->Create(v->Position(), code, 0.7f);
  }
}

void CVisitorManager::DrawAll() {
  for (auto& v : visitors_) {
    if (v->Life() > 0) v->Draw();
  }
}
