// Desktop window system on SDL2. Implements, checked against the seam:
//   [x] the game window with an OpenGL 3.3 core context bound to the render device: it opens at the frame's
//       size when the desktop holds it (else the largest size of its aspect that does) or at the size and
//       place the player left it, centred by default, resizable; the frame is shown scaled in it (the device
//       fits it, the input maps the pointer back); F11 and Alt+Enter toggle borderless fullscreen
//   [x] one event taken per call (close, keys, wheel, focus; resizes, shortcuts and pads handled here)
//   [x] suspended while unfocused or minimised (unless the player keeps it running; never in fast runs):
//       the clock stops and the sound pauses
//   [x] millisecond clock and Sleep                  [x] single-instance lock (none in fast runs)
//   [x] message boxes: SDL's system dialog; where it cannot show itself, a modal dialog drawn in the window
//       with the game's face; in fast (automated) runs no dialog waits: it is drawn once, echoed to stderr
//       and answered at once (Cancel for the exit confirmation, OK otherwise)
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/sdl/DialogFont.h"
#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/InstanceLock.h"
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

// SIGTERM and SIGHUP (a logout, `kill`, a closed terminal) end an interactive run at once, as the exit
// confirmation's "終了" does: the next event taken is EventType::End. An open in-window dialog gives way to
// it; SDL's system dialog cannot be left from outside, so a signal that arrives while one is open ends the
// process there and then. Ctrl-C stays a close request (the exit confirmation).
void InstallEndSignals();
bool EndSignalled();

class SdlWindow : public IWindowSystem {
 public:
  enum class DialogMode {
    Automatic,       // the system dialog, else the in-window one (interactive unless nobody can answer)
    InWindow,        // always the in-window dialog, interactive
    InWindowAtOnce,  // always the in-window dialog, drawn once and answered at once
  };

  SdlWindow(bool fast, SdlInput* input, GlRenderDevice* device, const DesktopOptions& options = {});
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool CreateGameWindow(const std::string& title, int width, int height) override;
  bool TakeEvent(WindowEvent& out) override;
  // The time spent suspended is left out, so no stream or frame schedule sees it pass.
  uint32_t Milliseconds() override { return (suspended_ ? suspendedAt_ : SDL_GetTicks()) - suspendedTotal_; }
  void Sleep(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
  bool Suspended() override { return suspended_; }
  void WaitForEvent(uint32_t milliseconds) override { SDL_WaitEventTimeout(nullptr, int(milliseconds)); }
  DialogResult ShowMessage(const std::string& text, const std::string& caption,
                           DialogButtons buttons) override;
  bool AcquireInstanceLock(const std::string& name) override;

  SDL_Window* Handle() const { return window_; }
  // Borderless fullscreen on or off (F11 and Alt+Enter call it).
  void SetFullscreen(bool on);
  bool Fullscreen() const { return fullscreen_; }
  // The window as the player leaves it: the windowed size and place, and fullscreen; for the preferences.
  DesktopOptions State() const;
  // Called with true when the program is suspended and false when it resumes (the platform pauses sound).
  void OnSuspend(std::function<void(bool)> callback) { onSuspend_ = std::move(callback); }
  // Makes the window's OpenGL context current; false when there is none.
  bool MakeContextCurrent() { return context_ && SDL_GL_MakeCurrent(window_, context_) == 0; }
  bool DeviceReady() const { return deviceReady_; }
  void SetDialogMode(DialogMode mode) { dialogMode_ = mode; }
  // The dialogs shown so far, by kind (for tests).
  int SystemDialogsShown() const { return systemDialogs_; }
  int WindowDialogsShown() const { return windowDialogs_; }

 private:
  bool SystemDialog(const std::string& text, const std::string& caption, DialogButtons buttons,
                    DialogResult& answer);
  DialogResult InWindowDialog(const std::string& text, const std::string& caption, DialogButtons buttons,
                              bool interactive);
  bool NobodyCanAnswer() const;
  void Fail(const char* message, const std::string& detail);
  // Shrinks the window when it does not fit the usable area with its decorations; false while these are
  // not known yet.
  bool PlaceWindow();
  // The device's upload thread and its shared context (see GlRenderDevice::SetUploadContext).
  void StartUploadContext();
  void UpdateDrawable();
  void UpdateSuspended();
  // Handles the window-level shortcuts; true when the key event was one (and is not the game's).
  bool Shortcut(const SDL_KeyboardEvent& key);

  bool fast_;
  SdlInput* input_;
  GlRenderDevice* device_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_Window* uploadWindow_ = nullptr;
  SDL_GLContext uploadContext_ = nullptr;
  bool deviceReady_ = false;
  int width_ = 0, height_ = 0;
  DesktopOptions options_;
  bool fullscreen_ = false;
  int windowedW_ = 0, windowedH_ = 0, windowedX_ = -1, windowedY_ = -1;  // the last windowed geometry
  bool focused_ = true, minimised_ = false;
  bool placementPending_ = false;
  int wantX_ = -1, wantY_ = -1;  // the place the player left the window, when it is restored
  uint32_t placementDeadline_ = 0;
  bool suspended_ = false;
  uint32_t suspendedAt_ = 0, suspendedTotal_ = 0;
  std::function<void(bool)> onSuspend_;
  InstanceLock lock_;
  DialogFont font_;
  bool fontTried_ = false;
  DialogMode dialogMode_ = DialogMode::Automatic;
  int systemDialogs_ = 0, windowDialogs_ = 0;
};

}  // namespace platform::sdl
