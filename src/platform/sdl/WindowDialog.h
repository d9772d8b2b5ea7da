// A modal message box drawn inside the game window with the game's face, for when the system dialog cannot
// show itself (SDL's offscreen driver, no window manager). It is laid over the last presented frame; no game
// frame runs while it is open. Keys: Left/Right/Tab move the focus, Enter or Space choose, Escape cancels.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/sdl/DialogFont.h"
#include "platform/sdl/GlRenderDevice.h"

namespace platform::sdl {

struct DialogButton {
  std::string label;
  DialogResult result;
};

class WindowDialog {
 public:
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  };

  // `escapeAnswer` is what Escape or closing the window answers.
  WindowDialog(const DialogFont& font, const std::string& text, const std::string& caption,
               std::vector<DialogButton> buttons, DialogResult escapeAnswer, int screenWidth,
               int screenHeight);

  // Shows the dialog. Interactive: waits for the user's choice. Otherwise draws it once and gives the Escape
  // answer at once (automated runs, where nobody can answer: Cancel, or OK for a plain message).
  DialogResult Run(GlRenderDevice& device, SDL_Window* window, bool interactive);

  // Layout and picture, in screen pixels (for tests).
  const Rect& Panel() const { return panel_; }
  const Rect& Button(int i) const { return buttonRects_[i]; }
  int ButtonCount() const { return int(buttons_.size()); }
  int ButtonAt(int x, int y) const;
  Image Compose() const;
  // Handles one event; true once an answer is chosen (in `answer`).
  bool Handle(const SDL_Event& event, DialogResult& answer);
  int Focus() const { return focus_; }

 private:
  void Show(GlRenderDevice& device);

  const DialogFont& font_;
  std::vector<std::u32string> lines_;
  std::u32string caption_;
  std::vector<DialogButton> buttons_;
  std::vector<std::u32string> labels_;
  DialogResult escapeAnswer_;
  Rect panel_;
  std::vector<Rect> buttonRects_;  // screen coordinates
  int textTop_ = 0;                // panel coordinates
  int focus_ = 0, hover_ = -1, pressed_ = -1;
};

}  // namespace platform::sdl
