// Start-up, the fixed-rate loop, one frame, the shared window handling with the exit confirmation, shutdown.
#pragma once

#include <cstdint>
#include <functional>

#include "game/SceneBase.h"
#include "platform/Platform.h"

namespace app {

// Creates the program-wide singletons in their fixed order on the installed back ends, gives the game
// manager its scene table (kSceneIdCount constructors by id, see scenes/SceneTable.h) and requests the title
// scene. False when any step failed (its message has been shown).
bool InitApplication(const platform::Backends& backends, const SceneConstructor* sceneTable);
// One frame: input mapping and scene switch, viewport, device poll, actions, draws, present.
void RunFrame();
// Destroys the singletons in the shutdown order.
void ShutdownApplication();

// Handles one window event the way the game's window procedure does. Returns true when the game must quit.
bool WindowProc(const platform::WindowEvent& event);
// Shows the three-button exit confirmation.
platform::DialogResult ConfirmExit();
bool ExitDialogOpen();

struct LoopHooks {
  // Called before frame F runs (F = 1 before the first frame) so automation can feed frame F's input.
  std::function<void(int64_t frame)> beforeFrame;
  // Called after frame F has been presented.
  std::function<void(int64_t frame)> afterFrame;
  int64_t maxFrames = 0;  // 0 = no limit
  // Run frames back to back without waiting for the clock (automated desktop runs). Events are still
  // taken one per iteration.
  bool fast = false;
};

// The message loop: sleep 1 ms, read the clock, take at most one event, run a frame once 17 ms have passed
// (the schedule restarts from the actual frame time; late frames are not caught up). While the window system
// is suspended no frame runs; events are still taken. Returns the number of frames run.
int64_t MainLoop(const LoopHooks& hooks);
// Asks the loop to end after the current iteration (as the quit message does).
void PostQuit();
int64_t FramesRun();

}  // namespace app
