#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlAudio.h"

namespace platform::sdl {

std::unique_ptr<SdlPlatform> SdlPlatform::Create(bool fast, std::string& error, bool scripted,
                                                 const DesktopOptions& options) {
  // SDL's system dialogs draw Japanese only in a UTF-8 locale, and on X11 they take it from the environment
  // (setlocale(LC_ALL, "")) while they are shown: an environment without a UTF-8 one gets C.UTF-8.
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  if (!codeset || std::strcmp(codeset, "UTF-8") != 0) setenv("LC_ALL", "C.UTF-8", 1);
  std::setlocale(LC_ALL, "C.UTF-8");
  // Closing the window is a close request for the game to confirm, not a quit.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Interactive runs turn Ctrl-C into a close request (the exit confirmation); automated ones, whose dialogs
  // answer Cancel at once, keep the default signal handling so that they can be stopped.
  if (fast) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return nullptr;
  }
  if (!fast) InstallEndSignals();
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  p->window_ = std::make_unique<SdlWindow>(fast, &p->input_, &p->render_, options);
  if (scripted) {
    // No mixer: the streams answer by the virtual clock, as headless.
    p->scripted_ = std::make_unique<ScriptedWindow>(p->window_.get());
    p->audio_ = std::make_unique<headless::HeadlessAudio>(p->scripted_.get());
    return p;
  }

  p->audioSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (p->audioSubsystem_) {
    Mix_Init(MIX_INIT_MP3);
    p->mixerOpen_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
  }
  if (p->mixerOpen_) {
    auto audio = std::make_unique<SdlAudio>();
    SdlAudio* mixer = audio.get();
    p->window_->OnSuspend([mixer](bool on) { mixer->Suspend(on); });
    p->audio_ = std::move(audio);
  } else {
    std::fprintf(stderr, "tembrow: no audio device (%s); playing silently\n", SDL_GetError());
    p->audio_ = std::make_unique<headless::HeadlessAudio>(p->window_.get());
  }
  return p;
}

SdlPlatform::~SdlPlatform() {
  window_->OnSuspend(nullptr);
  audio_.reset();
  if (mixerOpen_) Mix_CloseAudio();
  if (audioSubsystem_) {
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  input_.Gamepads().Stop();
  if (window_->MakeContextCurrent()) meshes_.Shutdown();  // mesh buffers go while the context lives
  scripted_.reset();
  window_.reset();
  SDL_Quit();
}

Backends SdlPlatform::GetBackends() {
  Backends b;
  b.window = scripted_ ? static_cast<IWindowSystem*>(scripted_.get()) : window_.get();
  b.render = &meshes_;
  b.audio = audio_.get();
  b.input = scripted_ ? static_cast<IInputSource*>(&scriptInput_) : &input_;
  return b;
}

}  // namespace platform::sdl
