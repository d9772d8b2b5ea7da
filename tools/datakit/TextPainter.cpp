// FreeType rendering of captions. One face is loaded per painter; painters are not shared between threads.
#include "TextPainter.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace datakit {

namespace {

// Draws captions by finding an IPA font file through fontconfig, decoding UTF-8 to code points and
// blending FreeType glyph bitmaps into a Canvas. DrawCentred and DrawLeft both go through
// DrawBlock, which splits the text into lines, shrinks the size with the help of Measure and then
// hands the lines to DrawLine. Measure and DrawLine are const, yet both change the pixel size and
// glyph slot of the one shared face, so each sets the size itself before loading a glyph.
std::string FindFontFile() {
  static std::mutex mutex;
  static std::string cached;
  std::lock_guard<std::mutex> lock(mutex);
  // The path found is kept for the whole process. A failed search throws before the cache is
  // filled, so the next call searches again.
  if (!cached.empty()) return cached;
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    // Fontconfig answers with the nearest font it has when the requested one is not installed, so
    // the family name of the match is checked before its path is accepted.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(family)).find("IPA") != std::string::npos)
      file = reinterpret_cast<char*>(path);
    // family and path point into match, so the path has to be copied to file before this.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  if (file.empty()) throw std::runtime_error("font IPAGothic not found (install fonts-ipafont-gothic)");
  cached = file;
  return file;
}

std::vector<std::string> SplitLines(const std::string& s) {
  std::vector<std::string> lines;
  std::stringstream in(s);
  std::string line;
  while (std::getline(in, line, '\n')) lines.push_back(line);
  // Empty text still counts as one line, so DrawBlock has a line to measure and place. A final
  // '\n' adds no line: "a\n" gives one, "a\n\nb" gives three.
  if (lines.empty()) lines.push_back("");
  return lines;
}

}  // namespace

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    uint32_t cp = 0;
    int extra = 0;
    if (c < 0x80) cp = c;
    else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, extra = 1;
    else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, extra = 2;
    else cp = c & 0x07, extra = 3;
    ++i;
    // Each continuation byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042. A sequence cut short
    // by the end of the string yields the bits read so far.
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (s[i] & 0x3F);
    out.push_back(cp);
  }
  return out;
}

std::vector<std::string> SplitCharacters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char lead = s[i];
    // Only the lead byte decides the length. substr stops at the end of the string, so a cut-off
    // last character comes out shorter and the loop still ends.
    size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

struct TextPainter::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

TextPainter::TextPainter() : impl_(new Impl), fontFile_(FindFontFile()) {
  if (FT_Init_FreeType(&impl_->library) || FT_New_Face(impl_->library, fontFile_.c_str(), 0, &impl_->face)) {
    delete impl_;
    throw std::runtime_error("cannot open font " + fontFile_);
  }
}

TextPainter::~TextPainter() {
  // Closing the library also destroys its faces, so the face has to go first.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
  delete impl_;
}

float TextPainter::Measure(const std::string& utf8, float size) const {
  FT_Set_Pixel_Sizes(impl_->face, 0, std::max(1u, unsigned(std::lround(size))));
  float width = 0;
  for (uint32_t cp : DecodeUtf8(utf8)) {
    // DrawLine skips a character that fails to load in the same way, which keeps the measured
    // width equal to the distance its pen moves.
    if (FT_Load_Char(impl_->face, cp, FT_LOAD_DEFAULT)) continue;
    // Advances are in 1/64 pixel: 640 is 10 pixels.
    width += impl_->face->glyph->advance.x / 64.0f;
  }
  return width;
}

void TextPainter::DrawLine(Canvas& canvas, const std::string& utf8, float x, float baseline,
                           const TextStyle& style) const {
  FT_Face face = impl_->face;
  FT_Set_Pixel_Sizes(face, 0, std::max(1u, unsigned(std::lround(style.size))));
  // Two passes: the outline under all glyphs first, then the glyphs.
  for (int pass = 0; pass < 2; ++pass) {
    bool outlinePass = pass == 0;
    // Outlining glyph by glyph would lay each outline over the glyph before it, hence the separate
    // pass. Without a visible outline only the second pass runs.
    if (outlinePass && (style.outline.a == 0 || style.outlineWidth <= 0)) continue;
    float pen = x;
    for (uint32_t cp : DecodeUtf8(utf8)) {
      if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT)) continue;
      // Emboldening works on the outline, which rendering replaces with a bitmap, so it has to
      // come first. The strength is in 1/64 pixel: size 24 gives 52, about 0.8 pixel.
      if (style.bold && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&face->glyph->outline, FT_Pos(style.size * 2.2f));
      if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) continue;
      const FT_Bitmap& bm = face->glyph->bitmap;
      int left = int(std::lround(pen)) + face->glyph->bitmap_left;
      int top = int(std::lround(baseline)) - face->glyph->bitmap_top;
      if (outlinePass) {
        int r = int(std::ceil(style.outlineWidth));
        // The scan goes r pixels beyond the bitmap on all sides, since the outline lies mostly
        // outside the glyph.
        for (int by = -r; by < int(bm.rows) + r; ++by)
          for (int bx = -r; bx < int(bm.width) + r; ++bx) {
            float best = 0;
            for (int oy = -r; oy <= r; ++oy)
              for (int ox = -r; ox <= r; ++ox) {
                int sx = bx + ox, sy = by + oy;
                if (sx < 0 || sy < 0 || sx >= int(bm.width) || sy >= int(bm.rows)) continue;
                float dist = std::sqrt(float(ox * ox + oy * oy));
                // Full strength up to half a pixel inside the width, then a soft edge: with width
                // 2, distance 1 gives 1, distance 2 gives 0.5 and distance 2.83 gives 0.
                float reach = std::clamp(style.outlineWidth + 0.5f - dist, 0.0f, 1.0f);
                best = std::max(best, bm.buffer[sy * bm.pitch + sx] / 255.0f * reach);
              }
            if (best > 0) canvas.Blend(left + bx, top + by, style.outline, best);
          }
      } else {
        for (unsigned by = 0; by < bm.rows; ++by)
          for (unsigned bx = 0; bx < bm.width; ++bx) {
            uint8_t v = bm.buffer[by * bm.pitch + bx];
            if (v) canvas.Blend(left + int(bx), top + int(by), style.colour, v / 255.0f);
          }
      }
      pen += face->glyph->advance.x / 64.0f;
    }
  }
}

void TextPainter::DrawBlock(Canvas& canvas, Rect box, const std::string& utf8, TextStyle style, bool centred) const {
  std::vector<std::string> lines = SplitLines(utf8);
  float pad = style.outlineWidth;
  for (;;) {
    float widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, Measure(l, style.size));
    float lineHeight = style.size * 1.2f;
    // Lines are 1.2 em apart, but the last needs no gap below it: two lines at size 20 take 48 - 4
    // = 44 pixels, plus the outline on both sides.
    bool fits = widest + 2 * pad <= box.w && lineHeight * lines.size() - style.size * 0.2f + 2 * pad <= box.h;
    // At size 6 the text is drawn even if it does not fit, so the loop ends for a box of any size.
    if (fits || style.size <= 6.0f) break;
    style.size = std::max(6.0f, style.size * 0.92f);
  }
  float lineHeight = style.size * 1.2f;
  float blockHeight = lineHeight * lines.size() - style.size * 0.2f;
  float top = box.y + (box.h - blockHeight) * 0.5f;
  for (size_t i = 0; i < lines.size(); ++i) {
    float w = Measure(lines[i], style.size);
    float x = centred ? box.x + (box.w - w) * 0.5f : box.x + pad;
    // IPA Gothic's ascent is about 0.88 em.
    float baseline = top + i * lineHeight + style.size * 0.88f;
    DrawLine(canvas, lines[i], x, baseline, style);
  }
}

void TextPainter::DrawCentred(Canvas& canvas, Rect box, const std::string& utf8, TextStyle style) const {
  DrawBlock(canvas, box, utf8, style, true);
}

void TextPainter::DrawLeft(Canvas& canvas, Rect box, const std::string& utf8, TextStyle style) const {
  DrawBlock(canvas, box, utf8, style, false);
}

}  // namespace datakit
