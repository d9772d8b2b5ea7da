/*
 * Lays out a message box once, in the constructor, then redraws it and feeds it events until one
 * of them gives an answer. Layout, hit tests and pointer events share frame pixels; Compose alone
 * works relative to the panel's corner. Run drives the loop: Show uploads a fresh picture and
 * presents it, pointer events are converted to frame pixels, and Handle turns each event into a
 * new focus_, hover_ or pressed_, or into an answer. Those three indices are the only state that
 * changes after construction.
 */
#include "platform/sdl/WindowDialog.h"

#include <algorithm>

#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowLayout.h"

namespace platform::sdl {
namespace {
constexpr int kCaptionHeight = 30, kPadding = 20, kButtonHeight = 30, kButtonGap = 10, kMinButtonWidth = 96;
constexpr uint32_t kPanel = 0xFFF4F2EE, kBorder = 0xFF404040, kCaptionBar = 0xFF3C5A88,
                   kCaptionText = 0xFFFFFFFF, kText = 0xFF101010, kButtonFace = 0xFFE2E0DC,
                   kButtonEdge = 0xFF707070, kFocus = 0xFF2060C0, kHover = 0xFFD0DCF0;
}  // namespace

WindowDialog::WindowDialog(const DialogFont& font, const std::string& text, const std::string& caption,
                           std::vector<DialogButton> buttons, DialogResult escapeAnswer, int screenWidth,
                           int screenHeight)
    : font_(font), caption_(DecodeUtf8(caption)), buttons_(std::move(buttons)), escapeAnswer_(escapeAnswer) {
  std::u32string all = DecodeUtf8(text), line;
  for (char32_t c : all) {
    // Dropping the carriage return makes "\r\n" count as one break.
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines_.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  // The last line has no newline to end it. It is added even when empty, so lines_ has at least
  // one entry: "" gives one line, "a\n" gives two.
  lines_.push_back(line);

  int textWidth = font_.Width(caption_) + 2 * kPadding;
  for (const std::u32string& l : lines_) textWidth = std::max(textWidth, font_.Width(l));
  std::vector<int> widths;
  int buttonsWidth = 0;
  for (const DialogButton& b : buttons_) {
    labels_.push_back(DecodeUtf8(b.label));
    widths.push_back(std::max(kMinButtonWidth, font_.Width(labels_.back()) + 2 * kPadding));
    // The gap is added from the second button on: three buttons of minimum width take 3 * 96 + 2 *
    // 10 = 308.
    buttonsWidth += widths.back() + (buttonsWidth ? kButtonGap : 0);
  }
  // The widest of caption, text and button row decides, with 360 as the least; the screen's limit
  // is applied last and wins over all of them.
  panel_.w =
      std::min(screenWidth - 40, std::max({360, textWidth + 2 * kPadding, buttonsWidth + 2 * kPadding}));
  const int lineHeight = std::max(font_.LineHeight(), 1);
  textTop_ = kCaptionHeight + kPadding;
  // With one line of height 16 this is 50 + 16 + 20 + 30 + 20 = 136.
  panel_.h = textTop_ + int(lines_.size()) * lineHeight + kPadding + kButtonHeight + kPadding;
  panel_.x = (screenWidth - panel_.w) / 2;
  panel_.y = (screenHeight - panel_.h) / 2;

  // Buttons right-aligned in a row along the bottom, as a system dialog lays them out.
  int x = panel_.x + panel_.w - kPadding - buttonsWidth;
  const int y = panel_.y + panel_.h - kPadding - kButtonHeight;
  for (int w : widths) {
    buttonRects_.push_back(Rect{x, y, w, kButtonHeight});
    x += w + kButtonGap;
  }
}

// The index returned is valid for buttons_, labels_ and buttonRects_ alike, which are filled in
// the same order; -1 means no button, as in the gaps between them.
int WindowDialog::ButtonAt(int x, int y) const {
  for (int i = 0; i < int(buttonRects_.size()); ++i) {
    if (buttonRects_[i].Contains(x, y)) return i;
  }
  return -1;
}

Image WindowDialog::Compose() const {
  Image image;
  image.width = panel_.w;
  image.height = panel_.h;
  image.rgba.assign(size_t(panel_.w) * panel_.h * 4, 0);
  // Each fill paints over the one before, so the order matters: the inset of one pixel is what
  // leaves the border visible.
  image.Fill(0, 0, panel_.w, panel_.h, kBorder);
  image.Fill(1, 1, panel_.w - 2, panel_.h - 2, kPanel);
  image.Fill(1, 1, panel_.w - 2, kCaptionHeight - 1, kCaptionBar);
  const int lineHeight = font_.LineHeight();
  font_.Draw(image, kPadding / 2, (kCaptionHeight - lineHeight) / 2, caption_, kCaptionText);
  for (size_t i = 0; i < lines_.size(); ++i) {
    font_.Draw(image, kPadding, textTop_ + int(i) * lineHeight, lines_[i], kText);
  }
  for (int i = 0; i < int(buttonRects_.size()); ++i) {
    const Rect& r = buttonRects_[i];
    // The button rectangles are in screen coordinates, while the image begins at the panel's
    // corner.
    const int bx = r.x - panel_.x, by = r.y - panel_.y;
    const bool focused = i == focus_;
    const int edge = focused ? 2 : 1;
    image.Fill(bx, by, r.w, r.h, focused ? kFocus : kButtonEdge);
    image.Fill(bx + edge, by + edge, r.w - 2 * edge, r.h - 2 * edge, i == hover_ ? kHover : kButtonFace);
    const int w = font_.Width(labels_[i]);
    font_.Draw(image, bx + (r.w - w) / 2, by + (r.h - lineHeight) / 2, labels_[i], kText);
  }
  return image;
}

// Returns true only with `answer` set, and leaves it untouched otherwise. Needs at least one
// button, because moving the focus takes a remainder by `count`; Run returns before its loop when
// there is none.
bool WindowDialog::Handle(const SDL_Event& e, DialogResult& answer) {
  const int count = int(buttons_.size());
  switch (e.type) {
    case SDL_QUIT:
      answer = escapeAnswer_;
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        answer = escapeAnswer_;
        return true;
      }
      return false;
    case SDL_KEYDOWN:
      if (e.key.repeat) return false;  // the key that opened the dialog may still be held
      switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_LEFT:
          // Adding count - 1 steps back without going negative: with three buttons, focus 0
          // becomes (0 + 2) % 3 = 2.
          focus_ = (focus_ + count - 1) % count;
          return false;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_TAB:
          focus_ = (focus_ + 1) % count;
          return false;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE:
          answer = buttons_[focus_].result;
          return true;
        case SDL_SCANCODE_ESCAPE:
          answer = escapeAnswer_;
          return true;
        default:
          return false;
      }
    case SDL_CONTROLLERBUTTONDOWN:
      // A pad answers as the keys do: the D-pad moves the focus, A chooses, B and Start cancel.
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
          focus_ = (focus_ + count - 1) % count;
          return false;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
          focus_ = (focus_ + 1) % count;
          return false;
        case SDL_CONTROLLER_BUTTON_A:
          answer = buttons_[focus_].result;
          return true;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
          answer = escapeAnswer_;
          return true;
        default:
          return false;
      }
    case SDL_MOUSEMOTION:
      hover_ = ButtonAt(e.motion.x, e.motion.y);
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) {
        // A press only arms the button and moves the focus to it; the answer comes on release over
        // the same button, so dragging off it cancels the click.
        pressed_ = ButtonAt(e.button.x, e.button.y);
        if (pressed_ >= 0) focus_ = pressed_;
      }
      return false;
    case SDL_MOUSEBUTTONUP:
      // The test for pressed_ >= 0 must stay: a press and release both outside the buttons give -1
      // twice, which would match and index buttons_ with -1.
      if (e.button.button == SDL_BUTTON_LEFT && pressed_ >= 0 &&
          ButtonAt(e.button.x, e.button.y) == pressed_) {
        answer = buttons_[pressed_].result;
        return true;
      }
      pressed_ = -1;
      return false;
    default:
      return false;
  }
}

void WindowDialog::Show(GlRenderDevice& device) {
  // Composed and uploaded anew on each call, since focus and hover change the picture; the texture
  // lives just long enough to be presented.
  Image image = Compose();
  TextureHandle texture = device.CreateTexture(image.width, image.height, image.rgba.data());
  std::vector<SpriteDraw> sprites(2);
  SpriteDraw& shade = sprites[0];  // dims the frame behind the dialog
  shade.srcRight = 1024;
  shade.srcBottom = 768;
  shade.colour = 0x60000000;
  SpriteDraw& panel = sprites[1];
  panel.texture = texture;
  panel.textureWidth = image.width;
  panel.textureHeight = image.height;
  panel.srcRight = image.width;
  panel.srcBottom = image.height;
  // Elements 12 and 13 of the matrix hold the translation, which moves the panel from the origin
  // to its place on the frame.
  panel.transform.m[12] = float(panel_.x);
  panel.transform.m[13] = float(panel_.y);
  device.PresentOverlay(sprites);
  device.ReleaseTexture(texture);
}

DialogResult WindowDialog::Run(GlRenderDevice& device, SDL_Window* window, bool interactive) {
  Show(device);
  if (!interactive || buttons_.empty()) return escapeAnswer_;
  SDL_RaiseWindow(window);
  for (;;) {
    SDL_Event e;
    // Checked on every turn, and the wait below ends after 100 ms at the latest, so the signal is
    // noticed even when no event arrives.
    if (EndSignalled()) return escapeAnswer_;  // the end signal is taken as the next window event
    if (!SDL_WaitEventTimeout(&e, 100)) continue;
    // The dialog lies on the frame, which the window shows scaled: pointers are mapped to the frame.
    auto toFrame = [&](Sint32& x, Sint32& y) {
      int ww = 0, wh = 0, dw = 0, dh = 0;
      SDL_GetWindowSize(window, &ww, &wh);
      SDL_GL_GetDrawableSize(window, &dw, &dh);
      const PointerMapping m =
          MapPointer(device.Picture(), device.FrameWidth(), device.FrameHeight(), ww, wh, dw, dh, x, y);
      // Over the bars the pointer becomes (-1, -1), outside the frame, rather than the clamped
      // edge position that MapPointer gives.
      x = m.onPicture ? m.x : -1;
      y = m.onPicture ? m.y : -1;
    };
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      int dw = 0, dh = 0;
      SDL_GL_GetDrawableSize(window, &dw, &dh);
      device.SetDrawableSize(dw, dh);
    }
    // The event is rewritten in place, so this has to come before Handle, which compares its
    // coordinates with the button rectangles.
    if (e.type == SDL_MOUSEMOTION) toFrame(e.motion.x, e.motion.y);
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) toFrame(e.button.x, e.button.y);
    DialogResult answer = DialogResult::Failed;
    if (Handle(e, answer)) return answer;
    Show(device);
  }
}

}  // namespace platform::sdl
