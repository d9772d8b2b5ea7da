// Headless frames per second: the whole frame (input mapping, scene switch, poll, actions, draws, present)
// on the headless back ends with no scene running.
#include <benchmark/benchmark.h>

#include "app/Application.h"
#include "app/Services.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/SceneTable.h"

static void BM_HeadlessEmptySceneFrame(benchmark::State& state) {
  platform::headless::HeadlessPlatform hp;
  hp.window.SetEcho(false);
  if (!app::InitApplication(hp.GetBackends(), scenes::SceneTable())) {
    state.SkipWithError("start-up failed");
    return;
  }
  CGameManager::SetSceneTable(nullptr);
  for (auto _ : state) app::RunFrame();
  state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  app::ShutdownApplication();
  services::Install(platform::Backends{});
}
BENCHMARK(BM_HeadlessEmptySceneFrame);

// The same through the message loop, including its 17 one-millisecond sleeps per frame on the virtual clock.
static void BM_HeadlessLoopFrame(benchmark::State& state) {
  platform::headless::HeadlessPlatform hp;
  hp.window.SetEcho(false);
  if (!app::InitApplication(hp.GetBackends(), scenes::SceneTable())) {
    state.SkipWithError("start-up failed");
    return;
  }
  CGameManager::SetSceneTable(nullptr);
  app::LoopHooks hooks;
  hooks.maxFrames = 1000;
  for (auto _ : state) app::MainLoop(hooks);
  state.counters["frames/s"] =
      benchmark::Counter(double(state.iterations()) * 1000.0, benchmark::Counter::kIsRate);
  app::ShutdownApplication();
  services::Install(platform::Backends{});
}
BENCHMARK(BM_HeadlessLoopFrame)->Unit(benchmark::kMillisecond);

