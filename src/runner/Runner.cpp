#include "runner/Runner.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Application.h"
#include "app/Services.h"
#include "game/GameManager.h"
#include "platform/headless/HeadlessPlatform.h"
#include "runner/GamePaths.h"
#include "runner/Autoplayer.h"
#include "runner/InputScript.h"
#include "runner/Options.h"
#include "runner/Screenshot.h"
#include "runner/StateDump.h"
#include "runner/TraceFile.h"
#include "save/FileStore.h"
#include "save/Preferences.h"
#include "scenes/SceneTable.h"
#ifdef TEMBROW_HAVE_DESKTOP
#include "platform/sdl/SdlPlatform.h"
#endif

namespace runner {
namespace {

namespace fs = std::filesystem;

int Fail(const std::string& message) {
  std::fprintf(stderr, "tembrow: %s\n", message.c_str());
  return 2;
}

std::string Absolute(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  return ec ? path : p.string();
}

std::string ExecutableDir(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  return self.parent_path().string();
}

// The window and input devices a script drives: the headless back end's, or the desktop's scripted ones.
struct ScriptTarget {
  platform::headless::HeadlessWindow* window = nullptr;
  platform::headless::HeadlessInput* input = nullptr;
};

// Applies the script's events for one frame to the scripted devices.
void ApplyEvents(const std::vector<ScriptEvent>& events, std::size_t& next, int64_t frame,
                 const ScriptTarget& hp) {
  using Kind = ScriptEvent::Kind;
  for (; next < events.size() && events[next].frame <= frame; ++next) {
    const ScriptEvent& e = events[next];
    switch (e.kind) {
      case Kind::Key:
        hp.input->SetKey(e.code, e.down);
        if (e.down)
          hp.window->PushEvent({platform::EventType::KeyDown, e.code, 0});
        else
          hp.window->PushEvent({platform::EventType::KeyUp, e.code, 0});
        break;
      case Kind::Mouse:
        hp.input->SetPointer(e.x, e.y);
        break;
      case Kind::Button:
        hp.input->SetButton(e.code, e.down);
        break;
      case Kind::Wheel:
        hp.window->PushEvent({platform::EventType::Wheel, 0, e.code});
        break;
      case Kind::Close:
        hp.window->PushEvent({platform::EventType::Close, 0, 0});
        break;
      case Kind::Answer:
        hp.window->SetExitAnswer(e.code == 0   ? platform::DialogResult::Yes
                                 : e.code == 1 ? platform::DialogResult::No
                                               : platform::DialogResult::Cancel);
        break;
      case Kind::Quit:
        app::PostQuit();
        break;
    }
  }
}

#ifdef TEMBROW_HAVE_DESKTOP
platform::sdl::DesktopOptions DesktopOptionsFrom(const CPreferences& p, const Options& opt,
                                                 const std::string& prefsPath) {
  platform::sdl::DesktopOptions d;
  d.width = p.windowWidth;
  d.height = p.windowHeight;
  d.x = p.windowX;
  d.y = p.windowY;
  d.fullscreen = opt.fullscreen >= 0 ? opt.fullscreen == 1 : p.fullscreen;
  d.integerScaling = p.scaling == CPreferences::kScaleInteger;
  d.pauseUnfocused = p.pauseUnfocused;
  d.gamepad = p.gamepad;
  // Pads SDL's own database does not know can be described beside the preferences.
  if (!prefsPath.empty()) d.controllerMappings = fs::path(prefsPath).parent_path() / "gamecontrollerdb.txt";
  return d;
}

// The window as the player left it goes back into the preferences; a fullscreen chosen on the command line
// is this run's only, unless the player toggled it since.
void KeepWindowState(const platform::sdl::DesktopOptions& state, const Options& opt, CPreferences& p) {
  p.windowWidth = state.width;
  p.windowHeight = state.height;
  p.windowX = state.x < 0 ? -1 : state.x;  // a place left of or above the first display opens centred
  p.windowY = state.y < 0 ? -1 : state.y;
  const bool asStarted = opt.fullscreen >= 0 ? opt.fullscreen == 1 : p.fullscreen;
  if (state.fullscreen != asStarted) p.fullscreen = state.fullscreen;
}
#endif

}  // namespace

int Main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  std::vector<std::string> args(argv + 1, argv + argc);
  Options opt;
  std::string error;
  if (!ParseOptions(args, opt, error)) return Fail(error + "\n" + UsageText());
  if (opt.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }

  // Paths given on the command line are relative to where we were started; game paths to the game dir.
  opt.inputPath = Absolute(opt.inputPath);
  opt.tracePath = Absolute(opt.tracePath);
  opt.dumpPath = Absolute(opt.dumpPath);
  opt.statePath = Absolute(opt.statePath);
  opt.reportPath = Absolute(opt.reportPath);
  Autoplayer::Strategy strategy = Autoplayer::Strategy::Win;
  uint32_t seed = 0;
  if (!opt.autoplay.empty() && !Autoplayer::Parse(opt.autoplay, strategy, seed, error)) return Fail(error);
  for (Screenshot& s : opt.screenshots) s.path = Absolute(s.path);
  const GamePaths paths = ResolveGamePaths(Absolute(opt.gameDir), ExecutableDir(argv[0]),
                                           std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  const std::string& gameDir = paths.gameDir;

  std::vector<ScriptEvent> events;
  if (!opt.inputPath.empty()) {
    std::ifstream in(opt.inputPath);
    if (!in) return Fail("cannot read the input script '" + opt.inputPath + "'");
    if (!ParseInputScript(in, events, error)) return Fail(error);
    if (!opt.headless && !opt.fast)
      return Fail("--input needs --headless or --fast (the script sets the pace)");
  }
  TraceFile trace;
  if (!opt.tracePath.empty() && !trace.Open(opt.tracePath)) {
    return Fail("cannot write the trace '" + opt.tracePath + "'");
  }
  if (!opt.statePath.empty() && !std::ifstream(opt.statePath)) {
    return Fail("cannot read the state file '" + opt.statePath + "'");
  }
  if (!fs::is_directory(gameDir) || chdir(gameDir.c_str()) != 0) {
    return Fail("cannot enter the game directory '" + gameDir + "'");
  }
  filestore::SetSaveDirectory(paths.saveDir);
  if (!paths.saveDir.empty()) {
    std::error_code ec;
    fs::create_directories(paths.saveDir, ec);
    if (!fs::is_directory(paths.saveDir))
      return Fail("cannot create the save folder '" + paths.saveDir + "'");
  }

  platform::headless::HeadlessPlatform headless;
  CPreferences prefs;
  std::string prefsPath;
#ifdef TEMBROW_HAVE_DESKTOP
  std::unique_ptr<platform::sdl::SdlPlatform> desktop;
#endif
  platform::Backends backends;
  ScriptTarget target;
  // A script drives the desktop back end with the headless frame semantics: virtual clock, scripted devices.
  const bool scripted = !opt.headless && (!opt.inputPath.empty() || !opt.autoplay.empty());
  if (opt.headless) {
    backends = headless.GetBackends();
    target = {&headless.window, &headless.input};
  } else {
#ifdef TEMBROW_HAVE_DESKTOP
    // The player's preferences shape the window; only the desktop reads them (headless runs never touch the
    // file), and only an interactive run writes back how the player left the window.
    prefsPath = CPreferences::DefaultPath();
    prefs.Load(prefsPath);
    desktop = platform::sdl::SdlPlatform::Create(opt.fast, error, scripted,
                                                 DesktopOptionsFrom(prefs, opt, prefsPath));
    if (!desktop) return Fail("cannot start the desktop back end: " + error);
    backends = desktop->GetBackends();
    if (scripted) target = {desktop->ScriptWindow(), desktop->ScriptInput()};
#else
    return Fail("this build has no desktop back end; run with --headless");
#endif
  }
  if (!opt.tracePath.empty()) backends.trace = &trace;
  // The autoplayer hears the trace (refusals, scene switches) and passes every line on.
  std::unique_ptr<VirtualPad> pad;
  std::unique_ptr<Autoplayer> player;
  if (!opt.autoplay.empty()) {
    pad = std::make_unique<VirtualPad>(target.window, target.input);
    player = std::make_unique<Autoplayer>(strategy, seed, pad.get(), backends.trace);
    if (!opt.reportPath.empty() && !player->Report().Open(opt.reportPath)) {
      return Fail("cannot write the report '" + opt.reportPath + "'");
    }
    backends.trace = player.get();
  }

  CGameManager::SetSceneSheets(scenes::SceneSheets);
  if (!app::InitApplication(backends, scenes::SceneTable())) {
    app::ShutdownApplication();
    return 0;  // the failure has been shown; start-up simply ends
  }
  CGameManager* gm = CGameManager::Instance();
  gm->SetPreferences(prefs, prefsPath);
  if (opt.haveScene) gm->RequestScene(opt.sceneId, opt.sceneArgument);
  if (!opt.statePath.empty() && !LoadStateFile(opt.statePath, *gm, error)) {
    app::ShutdownApplication();
    return Fail(error);
  }

  std::size_t nextEvent = 0;
  std::size_t nextShot = 0;
  std::stable_sort(opt.screenshots.begin(), opt.screenshots.end(),
                   [](const Screenshot& a, const Screenshot& b) { return a.frame < b.frame; });
  int status = 0;
  app::LoopHooks hooks;
  hooks.maxFrames = opt.frames;
  // The scripted desktop sleeps on the virtual clock, so it paces its frames exactly as headless does.
  hooks.fast = opt.fast && !scripted;
  hooks.beforeFrame = [&](int64_t frame) {
    trace.SetFrame(frame);
    if (target.window) ApplyEvents(events, nextEvent, frame, target);
    if (player) {
      player->BeforeFrame(frame);
      if (player->Done() || player->Failed()) app::PostQuit();
    }
  };
  hooks.afterFrame = [&](int64_t frame) {
    for (; nextShot < opt.screenshots.size() && opt.screenshots[nextShot].frame <= frame; ++nextShot) {
      if (!WriteScreenshot(*backends.render, opt.screenshots[nextShot].path, error)) {
        std::fprintf(stderr, "tembrow: %s\n", error.c_str());
        status = 1;
      }
    }
  };
  const int64_t frames = app::MainLoop(hooks);

  if (!opt.dumpPath.empty() && !WriteStateDump(opt.dumpPath, *gm, frames, error)) {
    std::fprintf(stderr, "tembrow: %s\n", error.c_str());
    status = 1;
  }
#ifdef TEMBROW_HAVE_DESKTOP
  if (desktop && !opt.fast) {
    const CPreferences before = prefs;
    prefs = gm->Preferences();  // the story's preferences, as the player left them in the gallery
    KeepWindowState(desktop->Window().State(), opt, prefs);
    if (prefs != before && !prefs.Save(prefsPath)) {
      std::fprintf(stderr, "tembrow: cannot write the preferences '%s'\n", prefsPath.c_str());
    }
  }
#endif
  if (player) {
    std::fprintf(stderr, "%s\n", player->Summary().c_str());
    if (player->Failed()) status = 3;
    if (!player->Done() && !player->Failed() && opt.frames == 0) status = 3;
  }
  app::ShutdownApplication();
  services::Install(platform::Backends{});
  filestore::SetSaveDirectory("");
  return status;
}

}  // namespace runner
