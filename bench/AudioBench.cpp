// A music switch on the desktop audio (SDL2_mixer on SDL's dummy driver): the old scene's "BGM" closed, the
// next scene's track opened, played and given its volume, as every scene's load routine does. Arg 1 streams
// long files as the mixer's music stream (the game's setting), arg 0 decodes every file up front.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

void BM_MusicSwitch(benchmark::State& state) {
  std::error_code ec;
  const auto sound = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "DATA" / "Sound";
  std::vector<std::string> tracks;
  for (const char* name : {"Spring.wav", "Open.wav", "HappyLife.wav", "Luminous.wav"}) {
    if (std::filesystem::exists(sound / name)) tracks.push_back((sound / name).string());
  }
  if (tracks.size() < 2) {
    state.SkipWithError("no music in DATA/Sound next to the build");
    return;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  auto desktop = platform::sdl::SdlPlatform::Create(true, error);  // opens the mixer
  if (!desktop || !desktop->HasAudioDevice()) {
    state.SkipWithError(desktop ? "no audio device" : error.c_str());
    return;
  }
  {
    platform::sdl::SdlAudio audio(state.range(0) ? platform::sdl::SdlAudio::kStreamFromBytes : (1L << 40));
    size_t next = 0;
    for (auto _ : state) {
      audio.Close("BGM");
      audio.Open(tracks[next++ % tracks.size()], "BGM");
      audio.Play("BGM", false);
      audio.SetVolume("BGM", 700);
      if (audio.Streams("BGM") != (state.range(0) != 0)) state.SkipWithError("the track did not open as asked");
    }
    audio.Close("BGM");
  }
}
BENCHMARK(BM_MusicSwitch)->ArgName("stream")->Arg(0)->Arg(1)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
