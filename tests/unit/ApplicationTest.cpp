#include <gtest/gtest.h>

#include "app/TaskManager.h"
#include "scenes/SceneTable.h"
#include "support/HeadlessApp.h"
#include "support/ProbeScene.h"

using testing_support::HeadlessApp;

namespace {

// A window system that re-enters the window procedure while its modal dialog is "open", the way queued
// messages are dispatched inside a real modal loop.
class ReentrantWindow : public platform::headless::HeadlessWindow {
 public:
  platform::DialogResult ShowMessage(const std::string& text, const std::string& caption,
                                     platform::DialogButtons buttons) override {
    ++shown;
    if (buttons == platform::DialogButtons::ExitConfirm) ++exitShown;
    lastText = text;
    lastCaption = caption;
    if (buttons == platform::DialogButtons::ExitConfirm && reenter) {
      app::WindowProc({platform::EventType::KeyDown, platform::key::Escape, 0});
      app::WindowProc({platform::EventType::Close, 0, 0});
    }
    return answer;
  }
  // Suspended for the next `suspendedPolls` questions; the waits leave the clock alone, as a suspended
  // desktop window's do.
  bool Suspended() override { return suspendedPolls > 0 && suspendedPolls--; }
  void WaitForEvent(uint32_t) override { ++waits; }
  int suspendedPolls = 0, waits = 0;
  int shown = 0, exitShown = 0;
  bool reenter = true;
  bool TakeEvent(platform::WindowEvent& out) override {
    const bool took = HeadlessWindow::TakeEvent(out);
    taken += took ? 1 : 0;
    return took;
  }
  platform::DialogResult answer = platform::DialogResult::Cancel;
  std::string lastText, lastCaption;
  int taken = 0;
};

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Backends b = hp.GetBackends(&trace);
    b.window = &window;
    ASSERT_TRUE(app::InitApplication(b, scenes::SceneTable()));
    window.shown = 0;  // start-up may have reported missing pictures (no DATA here)
  }
  void TearDown() override {
    app::ShutdownApplication();
    services::Install(platform::Backends{});
  }
  ReentrantWindow window;
  platform::headless::HeadlessPlatform hp;
  testing_support::MemoryTrace trace;
};

}  // namespace

TEST_F(ApplicationTest, AFrameRunsOnce17MillisecondsHavePassed) {
  std::vector<uint32_t> times;
  app::LoopHooks hooks;
  hooks.maxFrames = 3;
  hooks.afterFrame = [&](int64_t) { times.push_back(window.Milliseconds()); };
  const uint32_t start = window.Milliseconds();
  app::MainLoop(hooks);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_EQ(times[0] - start, 17u);  // not at 16, although the interval is 16.67 ms
  EXPECT_EQ(times[1] - times[0], 17u);
  EXPECT_EQ(times[2] - times[1], 17u);
}

TEST_F(ApplicationTest, EachIterationHandlesOneEventSoABurstDelaysTheFrame) {
  for (int i = 0; i < 30; ++i) window.PushEvent({platform::EventType::KeyUp, platform::key::Z, 0});
  std::vector<uint32_t> times;
  std::vector<int> taken;
  app::LoopHooks hooks;
  hooks.maxFrames = 2;
  hooks.afterFrame = [&](int64_t) {
    times.push_back(window.Milliseconds());
    taken.push_back(window.taken);
  };
  const uint32_t start = window.Milliseconds();
  app::MainLoop(hooks);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_EQ(times[0] - start, 17u);  // events do not advance the clock here; one per 1 ms iteration
  EXPECT_EQ(times[1] - times[0], 17u);
  // One event in each of the 17 iterations before the first frame; the other 13 wait for later ones.
  EXPECT_EQ(taken[0], 17);
  EXPECT_EQ(taken[1], 30);
}

TEST_F(ApplicationTest, WhileSuspendedNoFrameRunsButEventsAreStillTaken) {
  window.suspendedPolls = 40;
  window.reenter = false;
  window.PushEvent({platform::EventType::Close, 0, 0});
  int64_t framesBefore = app::FramesRun();
  std::vector<uint32_t> times;
  app::LoopHooks hooks;
  hooks.maxFrames = 1;
  hooks.afterFrame = [&](int64_t) {
    times.push_back(window.Milliseconds());
    EXPECT_EQ(window.suspendedPolls, 0);  // the frame came only after the suspension
  };
  const uint32_t start = window.Milliseconds();
  EXPECT_EQ(app::MainLoop(hooks), 1);
  EXPECT_EQ(app::FramesRun(), framesBefore + 1);
  EXPECT_EQ(window.exitShown, 1);  // the close request asked while suspended
  EXPECT_EQ(window.waits, 39);     // one iteration took the event, the others waited
  ASSERT_EQ(times.size(), 1u);
  EXPECT_EQ(times[0] - start, 17u);  // the suspension took no time of the game's
}

TEST_F(ApplicationTest, NoSecondExitDialogWhileOneIsOpen) {
  app::WindowProc({platform::EventType::KeyDown, platform::key::Escape, 0});
  EXPECT_EQ(window.shown, 1);
  EXPECT_EQ(window.lastText, "ゲームを終了します、よろしいですか");
  EXPECT_EQ(window.lastCaption, "Tembrow");
  EXPECT_FALSE(app::ExitDialogOpen());
  // After Cancel, Delete opens it again; other keys never do.
  window.reenter = false;
  app::WindowProc({platform::EventType::KeyDown, platform::key::Z, 0});
  EXPECT_EQ(window.shown, 1);
  app::WindowProc({platform::EventType::KeyDown, platform::key::Delete, 0});
  EXPECT_EQ(window.shown, 2);
}

TEST_F(ApplicationTest, ToTheTitleFadesToBlackAndRequestsTheTitle) {
  CGameManager* gm = CGameManager::Instance();
  gm->SetFadeLevel(0);
  gm->RequestScene(3, 0x1);
  window.reenter = false;
  window.answer = platform::DialogResult::No;
  EXPECT_FALSE(app::WindowProc({platform::EventType::Close, 0, 0}));
  EXPECT_EQ(gm->GetFadeLevel(), 255);
  EXPECT_EQ(gm->RequestedId(), 1);
  EXPECT_EQ(gm->RequestedArgument(), 0);
  EXPECT_FALSE(app::ExitDialogOpen());
}

TEST_F(ApplicationTest, QuitKeepsTheDialogClosedForGoodAndEndsTheLoop) {
  window.reenter = false;
  window.answer = platform::DialogResult::Yes;
  window.PushEvent({platform::EventType::Close, 0, 0});
  app::LoopHooks hooks;
  hooks.maxFrames = 100;
  EXPECT_EQ(app::MainLoop(hooks), 0);
  EXPECT_TRUE(app::ExitDialogOpen());
  EXPECT_EQ(trace.lines.back(), "quit");
  app::WindowProc({platform::EventType::Close, 0, 0});
  EXPECT_EQ(window.shown, 1);
}

TEST_F(ApplicationTest, WheelStoresItsSign) {
  CGameManager* gm = CGameManager::Instance();
  app::WindowProc({platform::EventType::Wheel, 0, 120});
  EXPECT_EQ(gm->WheelValue(), 1);
  app::WindowProc({platform::EventType::Wheel, 0, -240});
  EXPECT_EQ(gm->WheelValue(), -1);
}

TEST_F(ApplicationTest, ViewCountIsKeptWithinOneToFour) {
  CGameManager::SetSceneTable(nullptr);  // a scene under construction would set its own view count
  CTaskManager* tasks = CTaskManager::Instance();
  tasks->viewCount = 9;
  app::RunFrame();
  EXPECT_EQ(tasks->viewCount, 4);
  tasks->viewCount = 0;
  app::RunFrame();
  EXPECT_EQ(tasks->viewCount, 1);
}

TEST(ApplicationStartUp, SecondInstanceShowsTheMessageAndFails) {
  struct Locked : platform::headless::HeadlessWindow {
    bool AcquireInstanceLock(const std::string&) override { return false; }
  } window;
  platform::headless::HeadlessPlatform hp;
  testing_support::MemoryTrace trace;
  platform::Backends b = hp.GetBackends(&trace);
  window.SetEcho(false);
  b.window = &window;
  EXPECT_FALSE(app::InitApplication(b, scenes::SceneTable()));
  app::ShutdownApplication();
  services::Install(platform::Backends{});
  ASSERT_FALSE(trace.lines.empty());
  EXPECT_EQ(trace.lines.back(), "message |このｹﾞｰﾑは起動中です");
}
