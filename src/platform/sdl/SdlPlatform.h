// The desktop back ends bundled: owns SDL, the game window with its OpenGL context, the mixer, and the four
// implementations of the seam. One instance at a time (SDL is process-wide).
#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/sdl/DesktopOptions.h"
#include "platform/sdl/GlMeshDevice.h"
#include "platform/sdl/GlRenderDevice.h"
#include "platform/sdl/ScriptedWindow.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

class SdlPlatform {
 public:
  // fast: frames are not paced by the clock (automated runs) and no instance lock is taken; message boxes
  // are drawn in the window and answered at once. When the audio device cannot open, the game goes on with
  // the null audio (the same stream state machine, silent). Null with a reason when SDL video cannot start.
  // scripted (with fast): a script drives the window (see ScriptedWindow): the virtual clock, the headless
  // input devices and the silent audio on that clock, so a run is frame-exact and repeatable; Scripted()
  // gives automation its window and devices.
  // options: the window's size, place, fullscreen and scaling, focus pausing and pads (the defaults open
  // the frame's size centred).
  static std::unique_ptr<SdlPlatform> Create(bool fast, std::string& error, bool scripted = false,
                                             const DesktopOptions& options = {});
  platform::Backends GetBackends();  // trace left null; the runner fills it
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // The concrete back ends, for tests and benchmarks. Render() is the sprite device the mesh device wraps;
  // GetBackends hands out the mesh device, which forwards everything else to it.
  GlRenderDevice& Render() { return render_; }
  GlMeshDevice& Meshes() { return meshes_; }
  SdlWindow& Window() { return *window_; }
  bool HasAudioDevice() const { return mixerOpen_; }
  // The script's window and input devices; null unless created scripted.
  ScriptedWindow* ScriptWindow() { return scripted_.get(); }
  headless::HeadlessInput* ScriptInput() { return scripted_ ? &scriptInput_ : nullptr; }

 private:
  SdlPlatform() = default;

  GlRenderDevice render_;
  GlMeshDevice meshes_{&render_};
  SdlInput input_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<ScriptedWindow> scripted_;
  headless::HeadlessInput scriptInput_;
  std::unique_ptr<IAudio> audio_;
  bool mixerOpen_ = false;
  bool audioSubsystem_ = false;
};

}  // namespace platform::sdl
