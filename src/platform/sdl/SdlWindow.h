// Desktop window system on SDL2. Implements, checked against the seam:
//   [x] the game window: client area exactly width x height, centred, not resizable, with an OpenGL 3.3 core
//       context bound to the render device          [x] one event taken per call (close, keys, wheel, focus)
//   [x] millisecond clock and Sleep                  [x] single-instance lock (none in fast runs)
//   [x] message boxes: SDL's system dialog; where it cannot show itself, a modal dialog drawn in the window
//       with the game's face; in fast (automated) runs no dialog waits: it is drawn once, echoed to stderr
//       and answered at once (Cancel for the exit confirmation, OK otherwise)
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/sdl/DialogFont.h"
#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/InstanceLock.h"
#include "platform/sdl/SdlInput.h"

namespace platform::sdl {

class SdlWindow : public IWindowSystem {
 public:
  enum class DialogMode {
    Automatic,       // the system dialog, else the in-window one (interactive unless nobody can answer)
    InWindow,        // always the in-window dialog, interactive
    InWindowAtOnce,  // always the in-window dialog, drawn once and answered at once
  };

  SdlWindow(bool fast, SdlInput* input, GlRenderDevice* device);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool CreateGameWindow(const std::string& title, int width, int height) override;
  bool TakeEvent(WindowEvent& out) override;
  uint32_t Milliseconds() override { return SDL_GetTicks(); }
  void Sleep(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
  DialogResult ShowMessage(const std::string& text, const std::string& caption,
                           DialogButtons buttons) override;
  bool AcquireInstanceLock(const std::string& name) override;

  SDL_Window* Handle() const { return window_; }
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

  bool fast_;
  SdlInput* input_;
  GlRenderDevice* device_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool deviceReady_ = false;
  int width_ = 0, height_ = 0;
  InstanceLock lock_;
  DialogFont font_;
  bool fontTried_ = false;
  DialogMode dialogMode_ = DialogMode::Automatic;
  int systemDialogs_ = 0, windowDialogs_ = 0;
};

}  // namespace platform::sdl
