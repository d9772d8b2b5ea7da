// The game font on the OpenGL device, and the dialog the back end draws in the window.
#include <SDL.h>
#include <iconv.h>

#include "RenderFixture.h"
#include "gfx/TextFont.h"
#include "platform/sdl/WindowDialog.h"

namespace render_test {
namespace {

std::string ToShiftJis(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* o = out.data();
  size_t inLeft = utf8.size(), outLeft = out.size();
  iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return out;
}

// Pixels whose colour is close to the font's brown, inside and outside a box.
struct Census {
  int inside = 0, outside = 0;
};
Census CountInk(const Frame& f, int x0, int y0, int x1, int y1) {
  Census c;
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      if (f.At(x, y) == 0) continue;
      (x >= x0 && x < x1 && y >= y0 && y < y1 ? c.inside : c.outside)++;
    }
  }
  return c;
}

class TextRenderTest : public RenderTest {};

TEST_F(TextRenderTest, JapaneseLineDrawsGlyphsInItsBox) {
  CTextFont font;
  ASSERT_TRUE(font.Valid());
  const std::string text = ToShiftJis("店を開けます");  // six full-width characters, 24 pixels each
  int w = 0, h = 0;
  font.Measure(text, w, h);
  EXPECT_EQ(w, 6 * 24);
  EXPECT_EQ(h, 32);
  Frame f = Draw([&] { font.DrawText(text, 100, 200); });
  f.Save(OutPath("text.png"));
  const Census c = CountInk(f, 100, 200, 100 + w, 200 + h);
  EXPECT_GT(c.inside, 300);  // real glyphs, not a dot or two
  EXPECT_EQ(c.outside, 0);
  // Solid stroke pixels carry the font colour 0x402010.
  bool brown = false;
  for (int y = 200; y < 232 && !brown; ++y) {
    for (int x = 100; x < 244 && !brown; ++x) brown = f.Near(x, y, 0x402010, 6);
  }
  EXPECT_TRUE(brown);
}

TEST_F(TextRenderTest, LineBreaksStartNewLinesBelow) {
  CTextFont font;
  ASSERT_TRUE(font.Valid());
  const std::string text = ToShiftJis("AB\r\nあい\nC");
  int w = 0, h = 0;
  font.Measure(text, w, h);
  EXPECT_EQ(w, 48);  // the widest line: two full-width characters
  EXPECT_EQ(h, 3 * 32);
  Frame f = Draw([&] { font.DrawText(text, 300, 100); });
  for (int line = 0; line < 3; ++line) {
    const Census c = CountInk(f, 300, 100 + 32 * line, 348, 132 + 32 * line);
    EXPECT_GT(c.inside, 20) << "line " << line;
  }
  EXPECT_EQ(CountInk(f, 300, 100, 348, 196).outside, 0);
}

TEST_F(TextRenderTest, InWindowDialogShowsJapaneseAndAnswersTheClickedButton) {
  platform::sdl::DialogFont face;
  ASSERT_TRUE(face.Load(18.0f));
  platform::sdl::WindowDialog dialog(face, "ゲームを終了します、よろしいですか", "Tembrow",
                                     {{"終了", platform::DialogResult::Yes},
                                      {"タイトルへ", platform::DialogResult::No},
                                      {"キャンセル", platform::DialogResult::Cancel}},
                                     platform::DialogResult::Cancel, 1024, 768);
  platform::sdl::Image image = dialog.Compose();
  Frame picture{image.width, image.height, image.rgba};
  picture.Save(OutPath("dialog.png"));
  // Dark text pixels in the message area (below the caption bar, above the buttons).
  int ink = 0;
  for (int y = 50; y < dialog.Button(0).y - dialog.Panel().y; ++y) {
    for (int x = 20; x < image.width - 20; ++x) ink += (picture.At(x, y) & 0xFF) < 0x60;
  }
  EXPECT_GT(ink, 200);

  // Through the window system: a click on the second button answers No ("タイトルへ").
  platform_->Window().SetDialogMode(platform::sdl::SdlWindow::DialogMode::InWindow);
  Draw([] {});
  const auto& b = dialog.Button(1);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = b.x + b.w / 2;
  e.button.y = b.y + b.h / 2;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  EXPECT_EQ(platform_->Window().ShowMessage("ゲームを終了します、よろしいですか", "Tembrow",
                                            platform::DialogButtons::ExitConfirm),
            platform::DialogResult::No);
  // Escape cancels; a plain message answers OK on Enter.
  e = SDL_Event{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&e);
  EXPECT_EQ(platform_->Window().ShowMessage("x", "Tembrow", platform::DialogButtons::ExitConfirm),
            platform::DialogResult::Cancel);
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&e);
  EXPECT_EQ(
      platform_->Window().ShowMessage("テクスチャの読み込みに失敗", "a.bxa", platform::DialogButtons::Ok),
      platform::DialogResult::Ok);
  EXPECT_EQ(platform_->Window().WindowDialogsShown(), 3);
  // The dialog leaves the game's frame alone: the presented frame still reads back black.
  Frame after;
  ASSERT_TRUE(Device().ReadBack(after.width, after.height, after.rgba));
  EXPECT_TRUE(after.Near(512, 384, 0x000000));
}

TEST_F(TextRenderTest, AutomatedRunsAnswerAtOnce) {
  // fast runs (this fixture) never wait: the exit confirmation answers Cancel, a message OK.
  EXPECT_EQ(platform_->Window().ShowMessage("ゲームを終了します、よろしいですか", "Tembrow",
                                            platform::DialogButtons::ExitConfirm),
            platform::DialogResult::Cancel);
  EXPECT_EQ(platform_->Window().ShowMessage("m", "c", platform::DialogButtons::Ok),
            platform::DialogResult::Ok);
  EXPECT_EQ(platform_->Window().SystemDialogsShown(), 0);
}

}  // namespace
}  // namespace render_test
