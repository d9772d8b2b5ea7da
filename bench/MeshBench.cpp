// The shop on the desktop back end (llvmpipe on SDL's offscreen driver): the small room, shelves, door,
// window, street and shopkeeper with 30 animated skinned customers, one frame per iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "../tests/render3d/ShopScene.h"

namespace {

// The build directory: the benchmark lives in <build>/bench/.
std::string BuildDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path().string();
}

// CPU seconds of every thread of the process, llvmpipe's rasterizer threads included.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// What the frames cost in CPU over all threads, milliseconds a frame: llvmpipe's whole work, which the
// wall time shows only on a quiet machine.
void CountAllThreads(benchmark::State& state, double cpuStart) {
  state.counters["cpu_all_threads_ms"] =
      state.iterations() ? (ProcessCpuSeconds() - cpuStart) * 1000.0 / double(state.iterations()) : 0.0;
}

void BM_ShopFrame30SkinnedCustomers(benchmark::State& state) {
  shop_scene::ShopScene scene;
  std::string error;
  if (!scene.Start(error, BuildDir(), 30)) {
    state.SkipWithError(error.c_str());
    return;
  }
  scene.Frame();
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Every frame is timed until llvmpipe has finished it: arg 0 waits with glFinish, arg 1 reads the frame
  // back (as a screenshot does), which waits too.
  const bool readBack = state.range(0) != 0;
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    scene.Frame();
    if (readBack) {
      scene.Device().ReadBack(width, height, rgba);
    } else {
      scene.Finish();
    }
  }
  CountAllThreads(state, cpuStart);
  state.counters["draw_calls"] = scene.Device().DrawCallsLastFrame();
  state.counters["frames_per_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShopFrame30SkinnedCustomers)
    ->ArgName("readback")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One part of the same frame at a time, timed until glFinish (what each part costs llvmpipe): the arg is the
// scene's part mask (0: an empty frame, the clear and the copy to the window only).
void BM_ShopFramePart(benchmark::State& state) {
  shop_scene::ShopScene scene;
  std::string error;
  if (!scene.Start(error, BuildDir(), 30)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const unsigned parts = unsigned(state.range(0));
  scene.FrameParts(parts);
  scene.Finish();
  const double cpuStart = ProcessCpuSeconds();
  for (auto _ : state) {
    scene.FrameParts(parts);
    scene.Finish();
  }
  CountAllThreads(state, cpuStart);
  state.counters["draw_calls"] = scene.Device().DrawCallsLastFrame();
}
BENCHMARK(BM_ShopFramePart)
    ->ArgName("parts")
    ->Arg(0)
    ->Arg(shop_scene::ShopScene::kStreet)
    ->Arg(shop_scene::ShopScene::kShelves)
    ->Arg(shop_scene::ShopScene::kShell)
    ->Arg(shop_scene::ShopScene::kCustomers)
    ->Arg(shop_scene::ShopScene::kShadows)
    ->Arg(shop_scene::ShopScene::kWindow)
    ->Arg(shop_scene::ShopScene::kDoor)
    ->Arg(shop_scene::ShopScene::kKeeper)
    ->Arg(shop_scene::ShopScene::kBackground)
    ->Arg(shop_scene::ShopScene::kAllParts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
