// An input script driving the desktop back end (--fast --input): frames are exact and repeatable (two runs
// write the same PNG bytes, and the trace is the headless run's), the script's pointer reaches the game, and
// real window events other than a close request are ignored while a script drives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/SdlPlatform.h"
#include "support/RunTembrow.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quoted;
using testing_support::ReadFile;
using testing_support::RunTembrow;

void UseOffscreen() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

TEST(ScriptedDesktopTest, TwoRunsOfAScriptGiveIdenticalScreenshotsAndTheHeadlessTrace) {
  UseOffscreen();
  const fs::path dir = testing_support::ScratchDir("scripted_desktop");
  // Two confirms cut the title's logo drop and menu slide short; then the pointer rests on the first item,
  // whose hover look and cursor sound come with it.
  testing_support::WriteFile(dir / "hover.txt", "90 press Z\n100 press Z\n115 mouse 210 458\n125 mouse 212 460\n");
  auto run = [&](const std::string& script, const std::string& name, bool headless) {
    const fs::path run = dir / name;
    fs::create_directories(run);
    const std::string shots = headless ? "" : " --screenshot 130=" + Quoted(run / "shot.png");
    const testing_support::RunResult r =
        RunTembrow(std::string(headless ? "--headless" : "--fast") + " --frames 130 --input " +
                       Quoted(dir / script) + " --trace " + Quoted(run / "trace.txt") + shots,
                   run);
    EXPECT_EQ(r.status, 0) << r.err;
    return run;
  };
  const fs::path first = run("hover.txt", "first", false);
  const fs::path second = run("hover.txt", "second", false);
  const fs::path headless = run("hover.txt", "headless", true);

  const std::string png = ReadFile(first / "shot.png");
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(png, ReadFile(second / "shot.png")) << "two runs of one script must write the same PNG bytes";
  // The scripted pointer reached the game (the hover plays the cursor sound on the frame after it moved),
  // with the same frame semantics as headless: the same trace line for line, frame numbers included.
  const std::string trace = ReadFile(first / "trace.txt");
  EXPECT_NE(trace.find("116 mci play CursorMove"), std::string::npos) << trace.substr(0, 2000);
  EXPECT_EQ(trace, ReadFile(headless / "trace.txt"));
  fs::remove_all(dir);
}

TEST(ScriptedDesktopTest, InputWithoutFastOrHeadlessIsRefused) {
  const fs::path dir = testing_support::ScratchDir("scripted_refused");
  testing_support::WriteFile(dir / "in.txt", "1 quit\n");
  const testing_support::RunResult r = RunTembrow("--input " + Quoted(dir / "in.txt"), dir);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--input needs --headless or --fast"), std::string::npos) << r.err;
  fs::remove_all(dir);
}

TEST(ScriptedDesktopTest, RealWindowEventsAreDroppedExceptACloseRequest) {
  UseOffscreen();
  std::string error;
  auto desktop = platform::sdl::SdlPlatform::Create(true, error, true);
  ASSERT_TRUE(desktop) << error;
  platform::Backends b = desktop->GetBackends();
  ASSERT_TRUE(b.window->CreateGameWindow("scripted", 64, 48));
  EXPECT_EQ(b.window, static_cast<platform::IWindowSystem*>(desktop->ScriptWindow()));
  EXPECT_EQ(b.input, static_cast<platform::IInputSource*>(desktop->ScriptInput()));

  // The clock is virtual: only Sleep moves it.
  const uint32_t t0 = b.window->Milliseconds();
  SDL_Delay(5);
  EXPECT_EQ(b.window->Milliseconds(), t0);
  b.window->Sleep(17);
  EXPECT_EQ(b.window->Milliseconds(), t0 + 17);

  // A scripted key comes first, then the real close request; the real key and wheel step are dropped.
  desktop->ScriptWindow()->PushEvent({platform::EventType::KeyDown, platform::key::Z, 0});
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&key);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  SDL_PushEvent(&wheel);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  platform::WindowEvent e;
  ASSERT_TRUE(b.window->TakeEvent(e));
  EXPECT_EQ(e.type, platform::EventType::KeyDown);
  EXPECT_EQ(e.scancode, platform::key::Z);
  ASSERT_TRUE(b.window->TakeEvent(e));
  EXPECT_EQ(e.type, platform::EventType::Close);
  EXPECT_FALSE(b.window->TakeEvent(e));
  EXPECT_GE(desktop->ScriptWindow()->RealEventsDropped(), 2);

  // The keyboard the game reads is the script's, not SDL's.
  uint8_t keys[256];
  ASSERT_TRUE(b.input->ReadKeyboard(keys));
  EXPECT_EQ(keys[platform::key::Escape], 0);
  desktop->ScriptInput()->SetKey(platform::key::X, true);
  ASSERT_TRUE(b.input->ReadKeyboard(keys));
  EXPECT_EQ(keys[platform::key::X], 0x80);

  // The exit confirmation takes the scripted answer once, then Cancel.
  desktop->ScriptWindow()->SetExitAnswer(platform::DialogResult::Yes);
  EXPECT_EQ(b.window->ShowMessage("t", "c", platform::DialogButtons::ExitConfirm), platform::DialogResult::Yes);
  EXPECT_EQ(b.window->ShowMessage("t", "c", platform::DialogButtons::ExitConfirm), platform::DialogResult::Cancel);
}

}  // namespace
