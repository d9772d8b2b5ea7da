#include "platform/sdl/SdlWindow.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstring>

#include "platform/sdl/ScanCodes.h"
#include "platform/sdl/WindowDialog.h"
#include "platform/sdl/WindowLayout.h"

namespace platform::sdl {
namespace {
constexpr const char* kCancelLabel = "キャンセル";
}  // namespace

SdlWindow::SdlWindow(bool fast, SdlInput* input, GlRenderDevice* device, const DesktopOptions& options)
    : fast_(fast), input_(input), device_(device), options_(options) {}

SdlWindow::~SdlWindow() {
  if (context_) {
    SDL_GL_MakeCurrent(window_, context_);
    device_->Shutdown();  // stops the upload thread, which lets go of its context
    if (uploadContext_) SDL_GL_DeleteContext(uploadContext_);
    SDL_GL_DeleteContext(context_);
  }
  if (uploadWindow_) SDL_DestroyWindow(uploadWindow_);
  if (window_) SDL_DestroyWindow(window_);
  if (input_) input_->SetWindow(nullptr);
}

void SdlWindow::Fail(const char* message, const std::string& detail) {
  std::fprintf(stderr, "tembrow: %s\n", detail.c_str());
  if (message) ShowMessage(message, "Error", DialogButtons::Ok);
}

bool SdlWindow::CreateGameWindow(const std::string& title, int width, int height) {
  if (window_) return true;
  width_ = width;
  height_ = height;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0) {
    Fail("ディスプレイモードの取得に失敗しました。", std::string("no display mode: ") + SDL_GetError());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are built in the device's own buffers
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // The client size: the player's last one when the desktop still holds it, else the frame's own size when
  // the usable area holds it, else the largest size of the frame's aspect that does.
  SDL_Rect usable{0, 0, mode.w, mode.h};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, mode.w, mode.h};
  WindowSize size{options_.width, options_.height};
  if (size.width <= 0 || size.height <= 0 || size.width > usable.w || size.height > usable.h) {
    size = ChooseWindowSize(width, height, usable.w, usable.h);
  }
  // Centred by default: the client area's top-left at (screen width / 2 - width / 2, ...).
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (options_.x >= 0 && options_.y >= 0) {
    SDL_Rect all{0, 0, 0, 0};
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
      SDL_Rect b;
      if (SDL_GetDisplayBounds(d, &b) == 0 && options_.x >= b.x && options_.y >= b.y &&
          options_.x + 64 <= b.x + b.w && options_.y + 64 <= b.y + b.h) {
        all = b;
      }
    }
    if (all.w > 0) {  // only a place where the window can be seen and grabbed
      x = wantX_ = options_.x;
      y = wantY_ = options_.y;
    }
  }
  windowedW_ = size.width;
  windowedH_ = size.height;
  window_ = SDL_CreateWindow(
      title.c_str(), x, y, size.width, size.height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Fail(nullptr, std::string("cannot create the window: ") + SDL_GetError());
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    Fail("Direct3Dの作成に失敗しました。", std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_GL_SetSwapInterval(0);  // presentation does not wait for the vertical retrace
  std::string error;
  SDL_Window* w = window_;
  if (!device_->Initialise(
          width, height, [w] { SDL_GL_SwapWindow(w); }, error)) {
    const bool fragment = error.find("fragment") != std::string::npos;
    Fail(fragment ? "ピクセルシェーダ2.0に対応していません。" : "頂点シェーダ2.0に対応していません。",
         "OpenGL device: " + error);
    return false;
  }
  StartUploadContext();
  SDL_SetWindowMinimumSize(window_, width / 4, height / 4);
  device_->SetIntegerScaling(options_.integerScaling);
  const char* driver = SDL_GetCurrentVideoDriver();
  device_->SetShowsWindow(!driver || std::strcmp(driver, "offscreen") != 0);
  placementPending_ = !PlaceWindow();
  placementDeadline_ = SDL_GetTicks() + 3000;
  if (options_.fullscreen) SetFullscreen(true);
  UpdateDrawable();
  deviceReady_ = true;
  SDL_StopTextInput();  // the game reads keys, never text: no input method window
  if (input_) {
    input_->SetWindow(window_, device_);
    if (options_.gamepad) input_->Gamepads().Start(options_.controllerMappings);
  }
  return true;
}

void SdlWindow::StartUploadContext() {
  // Pictures decoded on worker threads are put into their textures by a thread of the device's own, through
  // a context that shares this one's objects, current on a small hidden window of its own (a window's
  // surface is current on one thread at a time). Without it they are uploaded on this thread.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
  uploadWindow_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (uploadWindow_) uploadContext_ = SDL_GL_CreateContext(uploadWindow_);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  SDL_GL_MakeCurrent(window_, context_);  // creating a context made it current here
  if (!uploadContext_) {
    std::fprintf(stderr, "tembrow: textures are uploaded on the game's thread: %s\n", SDL_GetError());
    return;
  }
  SDL_Window* w = uploadWindow_;
  SDL_GLContext c = uploadContext_;
  device_->SetUploadContext([w, c] { return SDL_GL_MakeCurrent(w, c) == 0; },
                            [w] { SDL_GL_MakeCurrent(w, nullptr); });
}

bool SdlWindow::PlaceWindow() {
  // With its decorations the window must fit the usable area too; they are known once the window manager
  // has framed the window, which may be a little after it was created.
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_Rect usable;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 ||
      top + left + bottom + right == 0 ||
      SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) {
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    return false;
  }
  // A window manager places a new window's frame where the client was asked to go; once the frame is
  // known, SDL places the client itself, so the window comes back exactly where it was left.
  if (wantX_ >= 0 && wantY_ >= 0) SDL_SetWindowPosition(window_, wantX_, wantY_);
  if (windowedW_ + left + right > usable.w || windowedH_ + top + bottom > usable.h) {
    const WindowSize fit =
        ChooseWindowSize(width_, height_, usable.w - left - right, usable.h - top - bottom);
    windowedW_ = fit.width;
    windowedH_ = fit.height;
    SDL_SetWindowSize(window_, fit.width, fit.height);
  }
  // A place from which the window would stick out of the usable area is given up for its centre.
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  if (x - left < usable.x || y - top < usable.y || x + windowedW_ + right > usable.x + usable.w ||
      y + windowedH_ + bottom > usable.y + usable.h) {
    SDL_SetWindowPosition(window_, usable.x + left + (usable.w - left - right - windowedW_) / 2,
                          usable.y + top + (usable.h - top - bottom - windowedH_) / 2);
  }
  SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
  return true;
}

void SdlWindow::UpdateDrawable() {
  int dw = width_, dh = height_;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  device_->SetDrawableSize(dw, dh);
}

void SdlWindow::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "tembrow: cannot switch fullscreen: %s\n", SDL_GetError());
    return;
  }
  fullscreen_ = on;
  if (!on) {
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
    if (windowedX_ >= 0 && windowedY_ >= 0) SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  }
  UpdateDrawable();
}

DesktopOptions SdlWindow::State() const {
  DesktopOptions s = options_;
  s.width = windowedW_;
  s.height = windowedH_;
  s.x = windowedX_;
  s.y = windowedY_;
  s.fullscreen = fullscreen_;
  return s;
}

void SdlWindow::UpdateSuspended() {
  const bool suspend = !fast_ && options_.pauseUnfocused && (minimised_ || !focused_);
  if (suspend == suspended_) return;
  const uint32_t now = SDL_GetTicks();
  if (suspend) {
    suspendedAt_ = now;
  } else {
    suspendedTotal_ += now - suspendedAt_;
  }
  suspended_ = suspend;
  if (onSuspend_) onSuspend_(suspend);
}

bool SdlWindow::Shortcut(const SDL_KeyboardEvent& key) {
  const bool altEnter =
      (key.keysym.scancode == SDL_SCANCODE_RETURN || key.keysym.scancode == SDL_SCANCODE_KP_ENTER) &&
      (key.keysym.mod & KMOD_ALT);
  if (key.keysym.scancode != SDL_SCANCODE_F11 && !altEnter) return false;
  if (key.type == SDL_KEYDOWN && !key.repeat) SetFullscreen(!fullscreen_);
  // Enter of Alt+Enter is not the game's confirm key: it reads as up until released.
  if (altEnter && input_) input_->SuppressUntilReleased(ToSet1(key.keysym.scancode));
  return true;
}

namespace {
volatile std::sig_atomic_t endSignalled = 0;
volatile std::sig_atomic_t inSystemDialog = 0;

void OnEndSignal(int) {
  if (inSystemDialog) _exit(0);
  endSignalled = 1;
}
}  // namespace

void InstallEndSignals() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool EndSignalled() { return endSignalled != 0; }

bool SdlWindow::TakeEvent(WindowEvent& out) {
  if (endSignalled) {
    endSignalled = 0;
    out = WindowEvent{EventType::End, 0, 0};
    return true;
  }
  if (placementPending_) {  // until the decorations are known, or for the first seconds
    placementPending_ =
        !fullscreen_ && !SDL_TICKS_PASSED(SDL_GetTicks(), placementDeadline_) && !PlaceWindow();
  }
  SDL_Event e;
  if (!SDL_PollEvent(&e)) return false;
  switch (e.type) {
    case SDL_QUIT:
      out = WindowEvent{EventType::Close, 0, 0};
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(window_)) return false;  // the upload thread's hidden one
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out = WindowEvent{EventType::Close, 0, 0};
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          UpdateSuspended();
          out = WindowEvent{EventType::Activate, 0, 0};
          return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = e.window.event == SDL_WINDOWEVENT_MINIMIZED;
          UpdateSuspended();
          UpdateDrawable();
          return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (!fullscreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) {
            SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
          }
          UpdateDrawable();
          return false;
        case SDL_WINDOWEVENT_MOVED:
          if (!fullscreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) {
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
          }
          return false;
        default:
          return false;
      }
    case SDL_CONTROLLERDEVICEADDED:
      if (input_) input_->Gamepads().Added(e.cdevice.which);
      return false;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (input_) input_->Gamepads().Removed(e.cdevice.which);
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
      // Start asks to leave, as Escape does.
      if (!SdlGamepad::StartPressed(e.cbutton)) return false;
      out = WindowEvent{EventType::KeyDown, key::Escape, 0};
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (Shortcut(e.key)) return false;
      const int code = ToSet1(e.key.keysym.scancode);
      if (!code) return false;
      out = WindowEvent{e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp, code, 0};
      return true;
    }
    case SDL_MOUSEWHEEL: {
      int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (!delta) return false;
      out = WindowEvent{EventType::Wheel, 0, delta};
      return true;
    }
    default:
      return false;
  }
}

bool SdlWindow::AcquireInstanceLock(const std::string& name) { return fast_ || lock_.Acquire(name); }

bool SdlWindow::NobodyCanAnswer() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return fast_ || !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

bool SdlWindow::SystemDialog(const std::string& text, const std::string& caption, DialogButtons buttons,
                             DialogResult& answer) {
  SDL_MessageBoxButtonData data[3];
  int count = 0;
  if (buttons == DialogButtons::ExitConfirm) {
    data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, int(DialogResult::Yes), "終了"};
    data[1] = {0, int(DialogResult::No), "タイトルへ"};
    data[2] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, int(DialogResult::Cancel), kCancelLabel};
    count = 3;
  } else {
    data[0] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
               int(DialogResult::Ok), "OK"};
    count = 1;
  }
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.window = window_;
  box.title = caption.c_str();
  box.message = text.c_str();
  box.numbuttons = count;
  box.buttons = data;
  int id = -1;
  inSystemDialog = 1;
  const int shown = SDL_ShowMessageBox(&box, &id);
  inSystemDialog = 0;
  if (shown != 0) return false;
  ++systemDialogs_;
  // Keys, wheel steps and close requests that reached the game window while the dialog was open were meant
  // for a window whose dialog was open (and would have been ignored there): they are dropped, not replayed.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_KEYUP);
  SDL_FlushEvent(SDL_MOUSEWHEEL);
  SDL_FlushEvent(SDL_QUIT);
  SDL_FlushEvent(SDL_WINDOWEVENT);
  // Closing the dialog without a button answers as Escape does.
  if (id < 0) id = buttons == DialogButtons::ExitConfirm ? int(DialogResult::Cancel) : int(DialogResult::Ok);
  answer = static_cast<DialogResult>(id);
  return true;
}

DialogResult SdlWindow::InWindowDialog(const std::string& text, const std::string& caption,
                                       DialogButtons buttons, bool interactive) {
  if (!fontTried_) {
    fontTried_ = true;
    if (!font_.Load(18.0f)) std::fprintf(stderr, "tembrow: no Japanese face for the dialogs\n");
  }
  std::vector<DialogButton> list;
  DialogResult escape = DialogResult::Ok;
  if (buttons == DialogButtons::ExitConfirm) {
    list = {
        {"終了", DialogResult::Yes}, {"タイトルへ", DialogResult::No}, {kCancelLabel, DialogResult::Cancel}};
    escape = DialogResult::Cancel;
  } else {
    list = {{"OK", DialogResult::Ok}};
  }
  WindowDialog dialog(font_, text, caption, std::move(list), escape, width_, height_);
  ++windowDialogs_;
  return dialog.Run(*device_, window_, interactive);
}

DialogResult SdlWindow::ShowMessage(const std::string& text, const std::string& caption,
                                    DialogButtons buttons) {
  const bool automated = NobodyCanAnswer();
  if (automated) std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  DialogResult answer = DialogResult::Failed;
  if (dialogMode_ == DialogMode::Automatic && !automated && SystemDialog(text, caption, buttons, answer)) {
    return answer;
  }
  if (deviceReady_) {
    const bool interactive =
        dialogMode_ == DialogMode::InWindow || (dialogMode_ == DialogMode::Automatic && !automated);
    return InWindowDialog(text, caption, buttons, interactive);
  }
  // No window to draw in and no system dialog: the text has gone to stderr.
  if (!automated) std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
  return buttons == DialogButtons::ExitConfirm ? DialogResult::Cancel : DialogResult::Ok;
}

}  // namespace platform::sdl
