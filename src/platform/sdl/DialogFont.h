// The game's Japanese face (IPA Gothic, found through fontconfig) rasterised with stb_truetype into RGBA
// images, for the dialogs the desktop back end draws itself.
#pragma once

#include <stb_truetype.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

// An RGBA8 image, top row first.
struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  void Fill(int x, int y, int w, int h, uint32_t argb);
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

class DialogFont {
 public:
  // Finds and loads the face; false when no Japanese face is installed.
  bool Load(float pixelHeight);
  bool Loaded() const { return !data_.empty(); }
  int LineHeight() const { return lineHeight_; }
  int Width(const std::u32string& line) const;
  // Draws one line with its top-left at (x, y), blending the coverage in `argb`.
  void Draw(Image& image, int x, int y, const std::u32string& line, uint32_t argb) const;

 private:
  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
  float scale_ = 0;
  int ascent_ = 0, lineHeight_ = 0;
};

}  // namespace platform::sdl
