// Desktop render cost on SDL's offscreen driver (Mesa llvmpipe): median frame time and draw calls per frame,
// sprites batched against one draw call per sprite. Frames alternate between the two modes, so that both
// see the same machine load, and each is timed until the GPU has finished it; the counters give each mode's
// median and draw calls.
// Run: build/bench/tembrow_bench --benchmark_filter=Render
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#include "app/Application.h"
#include "app/Services.h"
#include "game/GameManager.h"
#include "gfx/Render.h"
#include "gfx/Sprite.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/SceneTable.h"

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<platform::sdl::SdlPlatform> StartDesktop(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto p = platform::sdl::SdlPlatform::Create(true, error);
  if (!p) state.SkipWithError(error.c_str());
  return p;
}

struct Mode {
  std::vector<double> ms;
  int drawCalls = 0;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void Report(benchmark::State& state, const Mode& batched, const Mode& single) {
  state.counters["batched_ms"] = Median(batched.ms);
  state.counters["batched_calls"] = batched.drawCalls;
  state.counters["single_ms"] = Median(single.ms);
  state.counters["single_calls"] = single.drawCalls;
}

// 2000 sprites of 32 x 32 pixels from 8 textures, in random order, half of them translucent.
void BM_Render2000Sprites(benchmark::State& state) {
  auto desktop = StartDesktop(state);
  if (!desktop) return;
  services::Install(desktop->GetBackends());
  CRender* render = CRender::Create();
  if (render->Initialise("Tembrow bench", "Tembrow bench", 1024, 768, false) != 0) {
    state.SkipWithError("no window");
    return;
  }
  platform::sdl::GlRenderDevice& device = desktop->Render();
  std::vector<TextureRecord> textures;
  std::vector<uint8_t> pixels(32 * 32 * 4);
  for (int t = 0; t < 8; ++t) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
      pixels[i] = uint8_t(t * 30);
      pixels[i + 1] = uint8_t(255 - t * 30);
      pixels[i + 2] = uint8_t(i % 256);
      pixels[i + 3] = (i / 4) % 3 ? 255 : 128;
    }
    textures.push_back(TextureRecord{device.CreateTexture(32, 32, pixels.data()), 32, 32});
  }
  std::mt19937 rng(1);
  std::vector<SpriteRecord> records(2000);
  std::vector<int> which(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    SpriteRecord& r = records[i];
    r.srcRight = r.srcBottom = 32;
    r.x = float(rng() % 992);
    r.y = float(rng() % 736);
    r.alpha = i % 2 ? 255 : 160;
    which[i] = int(rng() % state.range(0));
  }
  CSprite sprite;
  Mode modes[2];  // 0 one draw per sprite, 1 batched
  int frame = 0;
  for (auto _ : state) {
    Mode& mode = modes[frame++ % 2];
    device.SetBatching(&mode == &modes[1]);
    const auto start = Clock::now();
    render->SetViewport(0, 0, 1024, 768);
    render->BeginFrame();
    for (size_t i = 0; i < records.size(); ++i) sprite.DrawSprite(&textures[which[i]], records[i]);
    render->EndFrame();
    render->Present();
    device.Finish();
    mode.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    mode.drawCalls = device.DrawCallsLastFrame();
  }
  Report(state, modes[1], modes[0]);
  for (TextureRecord& t : textures) CSprite::ReleaseTexture(t);
  CRender::Destroy();
  services::Install(platform::Backends{});
}
BENCHMARK(BM_Render2000Sprites)
    ->ArgName("textures")
    ->Arg(8)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The title scene once its opening animation has settled, on the DATA tree next to the build.
void BM_RenderTitleScene(benchmark::State& state) {
  std::error_code ec;
  const std::filesystem::path buildDir =
      std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
  if (ec || !std::filesystem::is_directory(buildDir / "DATA")) {
    state.SkipWithError("no DATA tree next to the build (run the data kit)");
    return;
  }
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(buildDir);
  auto desktop = StartDesktop(state);
  if (!desktop) return;
  if (!app::InitApplication(desktop->GetBackends(), scenes::SceneTable())) {
    state.SkipWithError("start-up failed");
    app::ShutdownApplication();
    return;
  }
  for (int i = 0; i < 400; ++i) app::RunFrame();  // fade-in, logo and menu animations
  Mode modes[2];
  int frame = 0;
  for (auto _ : state) {
    Mode& mode = modes[frame++ % 2];
    desktop->Render().SetBatching(&mode == &modes[1]);
    const auto start = Clock::now();
    app::RunFrame();
    desktop->Render().Finish();
    mode.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    mode.drawCalls = desktop->Render().DrawCallsLastFrame();
    if (CGameManager::Instance()->CurrentSceneId() != 1) state.SkipWithError("the title scene has ended");
  }
  Report(state, modes[1], modes[0]);
  app::ShutdownApplication();
  services::Install(platform::Backends{});
  desktop.reset();
  std::filesystem::current_path(before);
}
BENCHMARK(BM_RenderTitleScene)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
