// A started game on the headless back ends, for tests: the singletons exist, the title is requested and the
// trace is kept in memory. Destroyed in the shutdown order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Random.h"
#include "app/Services.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/SceneTable.h"

namespace testing_support {

class MemoryTrace : public platform::ITraceSink {
 public:
  void Line(const std::string& text) override { lines.push_back(text); }
  bool Contains(const std::string& text) const {
    for (const std::string& l : lines) {
      if (l == text) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
};

class HeadlessApp {
 public:
  HeadlessApp() {
    ResetRandom();
    hp.window.SetEcho(false);
    ok = app::InitApplication(hp.GetBackends(&trace), scenes::SceneTable());
  }
  ~HeadlessApp() {
    app::ShutdownApplication();
    services::Install(platform::Backends{});
  }
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  CGameManager& gm() { return *CGameManager::Instance(); }
  // Runs n frames through the real loop; before(F) runs before frame F (for input).
  int64_t Run(int64_t n, std::function<void(int64_t)> before = {}) {
    app::LoopHooks hooks;
    hooks.maxFrames = n;
    int64_t base = framesDone;
    hooks.beforeFrame = [&](int64_t f) {
      if (before) before(base + f);
    };
    int64_t ran = app::MainLoop(hooks);
    framesDone += ran;
    return ran;
  }

  platform::headless::HeadlessPlatform hp;
  MemoryTrace trace;
  bool ok = false;
  int64_t framesDone = 0;
};

}  // namespace testing_support
