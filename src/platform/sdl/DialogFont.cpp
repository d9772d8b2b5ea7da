/*
 * Finds an installed Japanese font and paints lines of text into RGBA images in memory. Load asks
 * fontconfig for a file and a face index, reads the file whole and hands it to stb_truetype; Width
 * and Draw then work from that buffer and the scale Load derived. Text must be decoded to code
 * points first. Before a successful Load, Width returns 0 and Draw does nothing.
 */
#include "platform/sdl/DialogFont.h"

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <type_traits>

namespace platform::sdl {
namespace {

// fontconfig is opened at run time, so that the back end needs no link-time dependency of its own on it.
struct Fontconfig {
  decltype(&FcInitLoadConfigAndFonts) loadConfig;
  decltype(&FcConfigDestroy) configDestroy;
  decltype(&FcNameParse) nameParse;
  decltype(&FcConfigSubstitute) configSubstitute;
  decltype(&FcDefaultSubstitute) defaultSubstitute;
  decltype(&FcFontMatch) fontMatch;
  decltype(&FcPatternGetLangSet) getLangSet;
  decltype(&FcLangSetHasLang) langSetHasLang;
  decltype(&FcPatternGetString) getString;
  decltype(&FcPatternGetInteger) getInteger;
  decltype(&FcPatternDestroy) destroy;

  bool Open() {
    void* lib = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    // Stores one symbol in its typed pointer. The chain below stops at the first missing symbol,
    // so the pointers may be used only after Open has returned true.
    auto get = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    return get(loadConfig, "FcInitLoadConfigAndFonts") && get(configDestroy, "FcConfigDestroy") &&
           get(nameParse, "FcNameParse") && get(configSubstitute, "FcConfigSubstitute") &&
           get(defaultSubstitute, "FcDefaultSubstitute") && get(fontMatch, "FcFontMatch") &&
           get(getLangSet, "FcPatternGetLangSet") && get(langSetHasLang, "FcLangSetHasLang") &&
           get(getString, "FcPatternGetString") && get(getInteger, "FcPatternGetInteger") &&
           get(destroy, "FcPatternDestroy");
  }
};

std::string FindJapaneseFace(int& index) {
  std::string file;
  index = 0;
  Fontconfig fc{};
  FcConfig* config = fc.Open() ? fc.loadConfig() : nullptr;  // its own, so nothing stays allocated
  if (!config) return file;
  FcPattern* pattern = fc.nameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
  // Both substitutions must come before the match: they apply the configuration's rules and fill
  // in the defaults that the matcher expects.
  fc.configSubstitute(config, pattern, FcMatchPattern);
  fc.defaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = fc.fontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    FcLangSet* langs = nullptr;
    // fontconfig answers with the closest font it has, even one without Japanese, so the match's
    // own language set decides. Another Japanese face is accepted when the named one is absent.
    bool japanese = fc.getLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
                    fc.langSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
    if (japanese && fc.getString(match, FC_FILE, 0, &path) == FcResultMatch) {
      // The path belongs to the match pattern, so it is copied before the pattern is destroyed.
      file = reinterpret_cast<const char*>(path);
      fc.getInteger(match, FC_INDEX, 0, &index);
    }
    fc.destroy(match);
  }
  fc.destroy(pattern);
  fc.configDestroy(config);
  return file;
}

}  // namespace

// Overwrites without blending, alpha included, and clips to the image: x = -5 with w = 8 fills
// columns 0 to 2. A colour of 0xFF102030 is stored as bytes 10 20 30 FF.
void Image::Fill(int x, int y, int w, int h, uint32_t argb) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      uint8_t* p = &rgba[(size_t(py) * width + px) * 4];
      p[0] = (argb >> 16) & 0xFF;
      p[1] = (argb >> 8) & 0xFF;
      p[2] = argb & 0xFF;
      p[3] = argb >> 24;
    }
  }
}

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = text[i];
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text costs one byte and
    // one U+FFFD, and decoding resumes at the next byte.
    if (extra < 0 || i + extra >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For E3 81 82, extra is 2 and the mask 0x0F: 3,
    // then 0xC1, then 0x3042.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = text[i + k];
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

bool DialogFont::Load(float pixelHeight) {
  int index = 0;
  const std::string file = FindJapaneseFace(index);
  if (file.empty()) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // info_ keeps pointing into this buffer, so data_ must stay unchanged while the font is in use.
  // Emptying it on failure is what makes Loaded() false.
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(data_.data(), index);
  if (offset < 0 || !stbtt_InitFont(&info_, data_.data(), offset)) {
    data_.clear();
    return false;
  }
  scale_ = stbtt_ScaleForPixelHeight(&info_, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
  ascent_ = int(std::lround(ascent * scale_));
  // descent is negative below the baseline, so subtracting it adds height: 880, -120 and a gap of
  // 90 at scale 0.02 give 21.8, rounded to 22.
  lineHeight_ = int(std::lround((ascent - descent + gap) * scale_));
  return true;
}

int DialogFont::Width(const std::u32string& line) const {
  if (!Loaded()) return 0;
  float x = 0;
  for (char32_t c : line) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_, int(c), &advance, &bearing);
    x += advance * scale_;
  }
  // Advances are summed unrounded, as Draw moves its pen, and rounded up once: three of 7.4 give
  // 23.
  return int(std::ceil(x));
}

void DialogFont::Draw(Image& image, int x, int y, const std::u32string& line, uint32_t argb) const {
  if (!Loaded()) return;
  const uint8_t cr = (argb >> 16) & 0xFF, cg = (argb >> 8) & 0xFF, cb = argb & 0xFF;
  float pen = float(x);
  for (char32_t c : line) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_, int(c), &advance, &bearing);
    int w = 0, h = 0, ox = 0, oy = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmap(&info_, scale_, scale_, int(c), &w, &h, &ox, &oy);
    // oy counts from the baseline and is negative above it, hence the added ascent: y = 10, ascent
    // 18 and oy = -14 put the glyph's top row at 14.
    const int gx = int(std::lround(pen)) + ox, gy = y + ascent_ + oy;
    for (int row = 0; row < h; ++row) {
      const int py = gy + row;
      if (py < 0 || py >= image.height) continue;
      for (int col = 0; col < w; ++col) {
        const int px = gx + col;
        if (px < 0 || px >= image.width) continue;
        const int a = bitmap[row * w + col];
        if (!a) continue;
        uint8_t* p = &image.rgba[(size_t(py) * image.width + px) * 4];
        // Coverage 255 replaces the pixel and 128 mixes about half. The image's alpha byte stays
        // as it was, and the top byte of `argb` is not used.
        p[0] = uint8_t((cr * a + p[0] * (255 - a)) / 255);
        p[1] = uint8_t((cg * a + p[1] * (255 - a)) / 255);
        p[2] = uint8_t((cb * a + p[2] * (255 - a)) / 255);
      }
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    pen += advance * scale_;
  }
}

}  // namespace platform::sdl
