/*
 * Balloons are built, aged, drawn and freed through one owning list, so a pointer handed out by
 * Create is good only until UpdateAll erases that balloon.
 */
#include "scenes/sale/VisitorBalloonManager.h"

#include <algorithm>

#include "scenes/sale/VisitorBalloon.h"

CEmotionBase* CEmotionManager::Create(const glm::vec3* owner, int code, float heightOffset) {
  auto balloon = std::make_unique<Emotion1>();
  balloon->Initialise(owner);
  balloon->code = code;
  balloon->heightOffset = heightOffset;
  CEmotionBase* raw = balloon.get();
  Add(std::move(balloon));
  return raw;
}

void CEmotionManager::Add(std::unique_ptr<CEmotionBase> balloon) {
  if (balloon) balloons_.push_back(std::move(balloon));
}

void CEmotionManager::UpdateAll() {
  for (auto& b : balloons_) {
    if (b->Life() >= 0) b->Update();
  }
  // Erasing waits until the loop has ended, so the vector does not shift under it; a balloon
  // killed elsewhere is skipped above and goes here.
  std::erase_if(balloons_, [](const std::unique_ptr<CEmotionBase>& b) { return b->Life() < 0; });
}

void CEmotionManager::DrawAll(const CCameraBase* camera) {
  for (auto& b : balloons_) {
    if (b->Life() >= 1) b->Draw(camera);
  }
}

void CEmotionManager::ReleaseOwner(const glm::vec3* owner) {
  for (auto& b : balloons_) b->ReleaseOwner(owner);
}
