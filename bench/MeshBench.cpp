// The shop on the desktop back end (llvmpipe on SDL's offscreen driver): the small room, shelves, door,
// window, street and shopkeeper with 30 animated skinned customers, one frame per iteration.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "../tests/render3d/ShopScene.h"

namespace {

// The build directory: the benchmark lives in <build>/bench/.
std::string BuildDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path().string();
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
  for (auto _ : state) {
    scene.Frame();
    if (readBack) {
      scene.Device().ReadBack(width, height, rgba);
    } else {
      scene.Finish();
    }
  }
  state.counters["draw_calls"] = scene.Device().DrawCallsLastFrame();
  state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ShopFrame30SkinnedCustomers)->ArgName("readback")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
