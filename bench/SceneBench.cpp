// Where players wait: scene switches, the open phase of a sale day, a music switch and peak memory, on the
// headless back ends and on the desktop back end (SDL's offscreen driver, Mesa llvmpipe), with the DATA tree
// next to the build. Every desktop frame is timed until llvmpipe has finished it (glFinish).
//
// Counters: first_ms is the first build of the scene in the process (nothing decoded yet), next_ms the median
// of the builds after it (the scene destroyed and built again), spread_ms their lowest and highest.
// scripts/bench.sh runs each case in its own process, several times, and prints the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Application.h"
#include "app/Services.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "runner/InputScript.h"
#include "runner/StateDump.h"
#include "save/SaveBlock.h"
#include "scenes/SceneTable.h"
#include "scenes/sale/CustomerManager.h"
#include "scenes/sale/SaleScene.h"
#if TEMBROW_HAVE_DESKTOP
#include "platform/sdl/SdlPlatform.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Peak resident set of this process so far, in MiB (VmHWM).
double PeakRssMiB() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// Works in the build directory, where the data kit wrote DATA/; restores the old directory on exit.
class InBuildDir {
 public:
  explicit InBuildDir(benchmark::State& state) : before_(std::filesystem::current_path()) {
    std::error_code ec;
    const auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
    ok_ = !ec && std::filesystem::is_directory(dir / "DATA");
    if (!ok_) {
      state.SkipWithError("no DATA tree next to the build (run the data kit)");
      return;
    }
    std::filesystem::current_path(dir);
  }
  ~InBuildDir() { std::filesystem::current_path(before_); }
  bool ok() const { return ok_; }

 private:
  std::filesystem::path before_;
  bool ok_ = false;
};

// The game started on one of the two back ends; Finish waits for the GPU on the desktop.
class Game {
 public:
  Game(benchmark::State& state, bool desktop) {
    CGameManager::SetSceneSheets(scenes::SceneSheets);
    if (desktop) {
#if TEMBROW_HAVE_DESKTOP
      setenv("SDL_VIDEODRIVER", "offscreen", 0);
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      std::string error;
      desktop_ = platform::sdl::SdlPlatform::Create(true, error);
      if (!desktop_) {
        state.SkipWithError(error.c_str());
        return;
      }
      ok_ = app::InitApplication(desktop_->GetBackends(), scenes::SceneTable());
#else
      state.SkipWithError("built without the desktop back end");
      return;
#endif
    } else {
      headless_.window.SetEcho(false);
      ok_ = app::InitApplication(headless_.GetBackends(), scenes::SceneTable());
    }
    if (!ok_) state.SkipWithError("start-up failed");
  }
  ~Game() {
    app::ShutdownApplication();
    services::Install(platform::Backends{});
  }
  bool ok() const { return ok_; }
  void Frame() {
    app::RunFrame();
    Finish();
  }
  void Finish() {
#if TEMBROW_HAVE_DESKTOP
    if (desktop_) desktop_->Render().Finish();
#endif
  }
  platform::headless::HeadlessInput* HeadlessInput() { return desktop_ ? nullptr : &headless_.input; }

 private:
  platform::headless::HeadlessPlatform headless_;
#if TEMBROW_HAVE_DESKTOP
  std::unique_ptr<platform::sdl::SdlPlatform> desktop_;
#else
  std::unique_ptr<int> desktop_;
#endif
  bool ok_ = false;
};

// Builds scene `id` again and again: each iteration requests it and runs the frame that destroys the running
// scene and constructs the new one (the switch of the game manager's frame update, the new scene's first
// action and draw, and on the desktop the GPU's work on that frame).
void SceneBuild(benchmark::State& state, bool desktop) {
  InBuildDir where(state);
  if (!where.ok()) return;
  Game game(state, desktop);
  if (!game.ok()) return;
  const int id = int(state.range(0));
  const int32_t argument = int32_t(state.range(1));
  game.Frame();  // the title
  std::vector<double> ms;
  for (auto _ : state) {
    CGameManager::Instance()->RequestScene(id, argument);
    const auto start = Clock::now();
    game.Frame();
    ms.push_back(Ms(start));
    if (CGameManager::Instance()->CurrentSceneId() != id) state.SkipWithError("the scene was not built");
  }
  state.counters["first_ms"] = ms.front();
  std::vector<double> next(ms.begin() + 1, ms.end());
  if (!next.empty()) {
    state.counters["next_ms"] = Median(next);
    state.counters["next_min_ms"] = *std::min_element(next.begin(), next.end());
    state.counters["next_max_ms"] = *std::max_element(next.begin(), next.end());
  }
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void BM_SceneBuildHeadless(benchmark::State& state) { SceneBuild(state, false); }
void BM_SceneBuildDesktop(benchmark::State& state) { SceneBuild(state, true); }

// Scenes: 3 town map, 5 sale day, 8 story (argument 0: the story the calendar picks), 1 title.
BENCHMARK(BM_SceneBuildHeadless)
    ->ArgNames({"scene", "arg"})
    ->Args({3, 0})
    ->Args({8, 0})
    ->Args({5, 0})
    ->Args({1, 0})
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBuildDesktop)
    ->ArgNames({"scene", "arg"})
    ->Args({3, 0})
    ->Args({8, 0})
    ->Args({5, 0})
    ->Args({1, 0})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);

// Builds scene `id` on the desktop the way the town map leads to it: the map tells the game manager where
// it goes as its fade-out starts (ExpectScene, as choosing the place does), the fade runs its 61 frames at
// 60 frames a second, then the scene is requested and the frame that builds it is timed. Between builds
// the game goes back to the town map (untimed).
void BM_SceneBuildAfterFade(benchmark::State& state) {
  InBuildDir where(state);
  if (!where.ok()) return;
  Game game(state, true);
  if (!game.ok()) return;
  const int id = int(state.range(0));
  CGameManager* gm = CGameManager::Instance();
  game.Frame();  // the title
  gm->RequestScene(3, 0);
  game.Frame();
  std::vector<double> ms;
  for (auto _ : state) {
    gm->ExpectScene(id, 0);
    for (int f = 0; f < 61; ++f) {
      const auto frameStart = Clock::now();
      game.Frame();
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    gm->RequestScene(id, 0);
    const auto start = Clock::now();
    game.Frame();
    ms.push_back(Ms(start));
    if (gm->CurrentSceneId() != id) state.SkipWithError("the scene was not built");
    gm->RequestScene(3, 0);
    game.Frame();
  }
  state.counters["first_ms"] = ms.front();
  std::vector<double> next(ms.begin() + 1, ms.end());
  if (!next.empty()) state.counters["next_ms"] = Median(next);
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_SceneBuildAfterFade)
    ->ArgName("scene")
    ->Arg(5)
    ->Arg(8)
    ->Iterations(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The first desktop build of scene `id` from the title, then the 120 frames after it, each timed until
// llvmpipe has finished it (what the textures still on their way to the device cost the frames that follow
// the build). Counters: first_ms, after_median_ms, after_max_ms.
void BM_SceneBuildThenFrames(benchmark::State& state) {
  InBuildDir where(state);
  if (!where.ok()) return;
  Game game(state, true);
  if (!game.ok()) return;
  const int id = int(state.range(0));
  game.Frame();  // the title
  std::vector<double> after;
  double first = 0;
  for (auto _ : state) {
    CGameManager::Instance()->RequestScene(id, 0);
    auto start = Clock::now();
    game.Frame();
    first = Ms(start);
    for (int f = 0; f < 120; ++f) {
      start = Clock::now();
      game.Frame();
      after.push_back(Ms(start));
    }
    if (CGameManager::Instance()->CurrentSceneId() != id) state.SkipWithError("the scene was not built");
  }
  state.counters["first_ms"] = first;
  state.counters["after_median_ms"] = Median(after);
  state.counters["after_max_ms"] = *std::max_element(after.begin(), after.end());
}
BENCHMARK(BM_SceneBuildThenFrames)->ArgName("scene")->Arg(5)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak memory of a long desktop session: every scene in turn, twice round, 30 frames each (the keep of
// released sheets at its budget, every scene's own textures at their peak).
void BM_DesktopLongSession(benchmark::State& state) {
  InBuildDir where(state);
  if (!where.ok()) return;
  Game game(state, true);
  if (!game.ok()) return;
  const int order[] = {1, 12, 3, 8, 4, 5, 3, 6, 9, 10, 13, 2, 7, 11, 14, 15, 16};
  for (auto _ : state) {
    for (int round = 0; round < 2; ++round) {
      for (int id : order) {
        CGameManager::Instance()->RequestScene(id, 0);
        for (int f = 0; f < 30; ++f) game.Frame();
      }
    }
  }
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_DesktopLongSession)->Iterations(1)->Unit(benchmark::kMillisecond);

// A busy mid-game sale day at speed 10: every display place holds 9 units at 100 % with plenty in stock, the
// shop enlarged as a mid-game player has it (size 2, capacity 5, level 3), the best rank, both market trends at
// their strongest and the rush gauge at 99.9, so the first sale starts the rush (the autoplayer's own games carry
// a full gauge into their mid-game days). The keys walk the shopkeeper to the open-shop spot and open the shop
// (the road of the sale-day scenario test). Frames 700-820 are the rush, 20-odd customers in the shop.
std::string OpenPhaseState() {
  std::ostringstream s;
  auto slot = [&](int n, int v) { s << "[state" << n << "]\r\n=" << v << "\r\n"; };
  slot(slot::TimeOfDay, 1);
  slot(slot::DayCount, 60);
  slot(slot::SaleSpeed, 2);
  slot(slot::RankPosition, 1);  // the best rank brings the most customers
  slot(slot::Trend, -20);       // and trends that draw them in
  slot(slot::Trend + 1, -20);
  s << "[state" << slot::SaleMeter << "]\r\n=99.9\r\n";
  slot(slot::Upgrade + 4, 5);
  slot(slot::Upgrade + 5, 2);
  slot(slot::Upgrade + 6, 3);
  for (int p = 0; p < 21; ++p) {
    const int item = 124 + (p * 3) % 58;
    slot(slot::ShelfItem + p, item);
    slot(slot::ShelfPlaced + p, 9);
    slot(slot::ShelfPricePercent + p, 100);
    slot(slot::StockSlot(item), 90);
  }
  return s.str();
}

const char* kOpenShopKeys =
    "60 key Right down\n130 key Right up\n131 key Down down\n160 key Down up\n170 press Z\n"
    "220 press Down\n225 press Z\n";

// Frames per second of the open phase, headless (the sale-day figures a long automated game spends its frames
// in): frames 700-820 of the busy sale day above, the rush. Counters: customers_mean and customers_peak over
// the timed frames.
void BM_HeadlessOpenPhase(benchmark::State& state) {
  constexpr int kTimedFrames = 120;
  InBuildDir where(state);
  if (!where.ok()) return;
  Game game(state, false);
  if (!game.ok()) return;
  std::string error;
  std::istringstream keys(kOpenShopKeys);
  std::vector<runner::ScriptEvent> events;
  if (!runner::ParseInputScript(keys, events, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t frame = 1;
  size_t next = 0;
  auto run = [&] {
    while (next < events.size() && events[next].frame <= frame) {
      const runner::ScriptEvent& e = events[next++];
      game.HeadlessInput()->SetKey(e.code, e.down);
    }
    app::RunFrame();
    ++frame;
  };
  // Each iteration starts the same sale day afresh and runs it to frame 700 untimed.
  auto startDay = [&] {
    if (!runner::ApplyStateText(OpenPhaseState(), *CGameManager::Instance(), error)) return false;
    CGameManager::Instance()->RequestScene(5, 0);
    frame = 1;
    next = 0;
    while (frame < 700) run();
    return true;
  };
  double customers = 0;
  int peak = 0;
  double frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!startDay()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
    bool ended = false;
    for (int i = 0; i < kTimedFrames && !ended; ++i) {
      run();
      // Counting costs a cast and a load; it stays inside the timing, as small as a frame's noise.
      auto* sale = dynamic_cast<CSaleScene*>(CGameManager::Instance()->CurrentScene());
      ended = !sale;
      if (sale) {
        customers += sale->Visitors()->Count();
        peak = std::max(peak, sale->Visitors()->Count());
      }
    }
    if (ended) {
      state.SkipWithError("the sale day has ended");
      break;
    }
    frames += kTimedFrames;
  }
  state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["customers_mean"] = frames > 0 ? customers / frames : 0;
  state.counters["customers_peak"] = peak;
}
BENCHMARK(BM_HeadlessOpenPhase)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
