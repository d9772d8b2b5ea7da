/*
 * Turns Shift-JIS strings into sprites through a glyph atlas. The constructor opens and sizes the
 * face; if that fails face_ stays null, and measuring gives 0 x 0 and drawing nothing. DrawText
 * splits the text into lines, lets GlyphFor rasterise new characters into pages in memory, uploads
 * the changed pages and then draws the glyphs. Glyph pointers hold only until Restart empties the
 * atlas; generation_ tells DrawText that this happened.
 */
#include "gfx/TextFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <iconv.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "app/Services.h"
#include "gfx/Render.h"

namespace {

platform::IRenderDevice* Device() {
  CRender* render = CRender::Instance();
  return render ? render->Device() : nullptr;
}

// The Japanese gothic face fontconfig prefers (IPA Gothic on Debian); empty when none covers Japanese. A
// configuration of its own, destroyed afterwards, so that nothing of fontconfig stays allocated.
std::string FindFace(int& index) {
  std::string file;
  index = 0;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja:spacing=mono"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // Fontconfig answers with the nearest font even when it lacks the language asked for, so the
  // match is tested for Japanese before its file is accepted.
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* path = nullptr;
    FcLangSet* langs = nullptr;
    const bool japanese =
        FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
        FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
    if (japanese && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      // The path belongs to the match, so it is copied before the pattern is destroyed. The index
      // picks the face in a file that holds several.
      file = reinterpret_cast<const char*>(path);
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return file;
}

}  // namespace

CTextFont::CTextFont() {
  int index = 0;
  faceFile_ = FindFace(index);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool ok = !faceFile_.empty() && FT_Init_FreeType(&library) == 0;
  if (ok) ok = FT_New_Face(library, faceFile_.c_str(), index, &face) == 0;
  if (ok) {
    // A cell of 32 pixels (ascent + descent), squeezed so that half-width characters advance 12 pixels.
    const int cellUnits = face->ascender - face->descender;
    // With 1000 units per em, ascender 880 and descender -120 the cell is 1000 units, so ppemY =
    // 32 * 1000 / 1000 = 32. If 'A' advances 500 units, ppemX = 12 * 1000 / 500 = 24, which makes
    // its advance 12 pixels.
    const FT_UInt ppemY =
        FT_UInt(kCellHeight * face->units_per_EM / (cellUnits > 0 ? cellUnits : face->units_per_EM));
    FT_UInt ppemX = ppemY;
    if (FT_Load_Char(face, 'A', FT_LOAD_NO_SCALE) == 0 && face->glyph->advance.x > 0) {
      ppemX = FT_UInt(kHalfWidth * face->units_per_EM / face->glyph->advance.x);
    }
    ok = FT_Set_Pixel_Sizes(face, ppemX, ppemY) == 0;
    // FreeType metrics count 64ths of a pixel; the shift leaves whole pixels.
    if (ok) ascent_ = int(face->size->metrics.ascender >> 6);
  }
  if (!ok) {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    services::Message("フォントを作成できません", "Error");
    return;
  }
  // Stored only once every step has succeeded, so a non-null face_ also means that the size is set
  // and Restart has opened a first page.
  library_ = library;
  face_ = face;
  Restart();
}

CTextFont::~CTextFont() {
  if (platform::IRenderDevice* device = Device()) {
    for (Page& page : pages_) {
      if (page.texture) device->ReleaseTexture(page.texture);
    }
  }
  // The face goes before the library, since closing the library also destroys the faces still open
  // in it.
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

std::u32string CTextFont::DecodeShiftJis(const std::string& bytes) {
  std::u32string out;
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  while (inLeft > 0) {
    // Room for 8 code points per pass. A longer text stops iconv with E2BIG, which is no error
    // here: 20 ASCII characters come out as 8, 8 and 4.
    char32_t unit[8];
    char* outPtr = reinterpret_cast<char*>(unit);
    size_t outLeft = sizeof unit;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    const size_t produced = (sizeof unit - outLeft) / sizeof(char32_t);
    for (size_t i = 0; i < produced; ++i) {
      // Puts the code point together from its little-endian bytes, whatever the byte order of the
      // machine.
      const uint8_t* b = reinterpret_cast<const uint8_t*>(&unit[i]);
      out.push_back(char32_t(b[0] | b[1] << 8 | b[2] << 16 | uint32_t(b[3]) << 24));
    }
    if (r == size_t(-1) && errno != E2BIG) {
      out.push_back(0xFFFD);  // an invalid or cut-off byte: skip it
      ++in;
      --inLeft;
      // Returns the converter to its initial state before it goes on with the next byte.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

// CR, LF and CR LF each count as one break. There is at least one line, and a trailing break adds
// an empty one: "a\r\n" gives "a" and "".
std::vector<std::u32string> CTextFont::Lines(const std::string& text) {
  std::vector<std::u32string> lines(1);
  const std::u32string all = DecodeShiftJis(text);
  for (size_t i = 0; i < all.size(); ++i) {
    const char32_t c = all[i];
    if (c == U'\r' || c == U'\n') {
      if (c == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

// Fills shelves from left to right, with one texel between neighbours. With shelfX = 500, a glyph
// 20 wide would end at 520 > 512, so it opens a new shelf below the tallest glyph of the current
// one. Only the last page is tried; false tells GlyphFor that there is no room.
bool CTextFont::Place(int w, int h, Glyph& g) {
  if (w > kAtlasSize || h > kAtlasSize) return false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    Page& page = pages_.back();
    if (page.shelfX + w > kAtlasSize) {
      page.shelfX = 0;
      page.shelfY += page.shelfHeight + 1;
      page.shelfHeight = 0;
    }
    if (page.shelfY + h <= kAtlasSize) {
      g.page = int(pages_.size()) - 1;
      g.atlasX = page.shelfX;
      g.atlasY = page.shelfY;
      page.shelfX += w + 1;
      page.shelfHeight = std::max(page.shelfHeight, h);
      return true;
    }
    if (int(pages_.size()) == kMaxPages) return false;
    // Adding a page may move the others in memory, so `page` must not be used after this; the
    // second attempt takes the reference afresh.
    pages_.emplace_back();  // the last page is full: open another
    pages_.back().rgba.assign(size_t(kAtlasSize) * kAtlasSize * 4, 0);
    for (size_t i = 0; i < pages_.back().rgba.size(); i += 4) std::memset(&pages_.back().rgba[i], 255, 3);
  }
  return false;
}

void CTextFont::Restart() {
  platform::IRenderDevice* device = Device();
  for (Page& page : pages_) {
    if (page.texture && device) device->ReleaseTexture(page.texture);
  }
  pages_.clear();
  glyphs_.clear();
  // Clearing glyphs_ has invalidated the pointers GlyphFor gave out; the new count lets DrawText
  // see that and collect them again.
  ++generation_;
  pages_.emplace_back();
  pages_.back().rgba.assign(size_t(kAtlasSize) * kAtlasSize * 4, 0);
  for (size_t i = 0; i < pages_.back().rgba.size(); i += 4) std::memset(&pages_.back().rgba[i], 255, 3);
}

const CTextFont::Glyph* CTextFont::GlyphFor(char32_t c) {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return &it->second;
  FT_Face face = static_cast<FT_Face>(face_);
  // A character that fails to load gives null and is not remembered; callers skip it without
  // moving the pen.
  if (FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return nullptr;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  Glyph g;
  g.width = int(bitmap.width);
  g.height = int(bitmap.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  // Rounds 64ths to the nearest pixel: 800 (12.5 pixels) gives 832 >> 6 = 13.
  g.advance = int((slot->advance.x + 32) >> 6);
  // A blank such as the space takes no atlas room but is still stored for its advance.
  if (g.width > 0 && g.height > 0) {
    if (!Place(g.width, g.height, g)) {
      // Every page is full: start again (glyphs of the text being drawn are rasterised anew).
      Restart();
      if (!Place(g.width, g.height, g)) return nullptr;
    }
    Page& page = pages_[g.page];
    for (int row = 0; row < g.height; ++row) {
      // Rows are pitch bytes apart, which may differ from the width.
      const uint8_t* src = bitmap.buffer + row * bitmap.pitch;
      uint8_t* dst = &page.rgba[(size_t(g.atlasY + row) * kAtlasSize + g.atlasX) * 4];
      for (int col = 0; col < g.width; ++col) dst[col * 4 + 3] = src[col];
    }
    page.dirty = true;
  }
  return &(glyphs_[c] = g);
}

void CTextFont::UploadAtlas() {
  platform::IRenderDevice* device = Device();
  // Without a device the pages stay dirty and are uploaded by a later call.
  if (!device) return;
  for (Page& page : pages_) {
    if (!page.dirty) continue;
    if (page.texture) device->ReleaseTexture(page.texture);
    page.texture = device->CreateTexture(kAtlasSize, kAtlasSize, page.rgba.data());
    page.dirty = false;
  }
}

void CTextFont::Measure(const std::string& text, int& width, int& height) {
  width = height = 0;
  if (!face_ || text.empty()) return;
  const std::vector<std::u32string> lines = Lines(text);
  for (const std::u32string& line : lines) {
    int w = 0;
    for (char32_t c : line) {
      if (const Glyph* g = GlyphFor(c)) w += g->advance;
    }
    width = std::max(width, w);
  }
  // "ab\ncde" in half-width characters measures 36 x 64: the wider line is 3 * 12, and two lines
  // are 2 * 32.
  height = int(lines.size()) * kCellHeight;
}

void CTextFont::Preload() {
  // The characters almost every text uses, rasterised together so that revealing a text character by
  // character seldom has to upload the atlas again: ASCII, Japanese punctuation, kana, full-width forms and
  // half-width katakana. Kanji join the atlas as they are first drawn.
  static constexpr char32_t kRanges[][2] = {{0x20, 0x7E},     {0x3000, 0x303F}, {0x3041, 0x3096},
                                            {0x30A1, 0x30FC}, {0xFF01, 0xFF5E}, {0xFF61, 0xFF9F}};
  preloaded_ = true;
  for (const auto& range : kRanges) {
    for (char32_t c = range[0]; c <= range[1]; ++c) GlyphFor(c);
  }
}

void CTextFont::DrawText(const std::string& text, int x, int y) {
  if (face_ && !preloaded_) Preload();
  buffer_ += text;
  int width = 0, height = 0;
  Measure(buffer_, width, height);
  platform::IRenderDevice* device = Device();
  if (face_ && device && height > 0) {
    const std::vector<std::u32string> lines = Lines(buffer_);
    std::vector<const Glyph*> placed;
    for (int attempt = 0; attempt < 2; ++attempt) {  // again if the atlas had to start over meanwhile
      const int generation = generation_;
      placed.clear();
      for (const std::u32string& line : lines) {
        // Nulls are stored too, so that placed[k] stays in step with the characters in the loop
        // below.
        for (char32_t c : line) placed.push_back(GlyphFor(c));
      }
      if (generation == generation_) break;
    }
    // Must follow the last GlyphFor call, so that the textures hold every glyph about to be drawn.
    UploadAtlas();
    // Bottom-aligned in the measured rectangle, which the lines fill exactly.
    int top = y + height - int(lines.size()) * kCellHeight;
    size_t k = 0;
    for (const std::u32string& line : lines) {
      int pen = x;
      for (size_t i = 0; i < line.size(); ++i, ++k) {
        const Glyph* g = placed[k];
        if (!g) continue;
        if (g->width > 0 && pages_[g->page].texture) {
          platform::SpriteDraw d;
          d.texture = pages_[g->page].texture;
          d.textureWidth = d.textureHeight = kAtlasSize;
          d.srcLeft = g->atlasX;
          d.srcTop = g->atlasY;
          d.srcRight = g->atlasX + g->width;
          d.srcBottom = g->atlasY + g->height;
          d.transform.m[12] = float(pen + g->left);
          // The baseline lies ascent_ below the top of the line, and the bitmap starts g->top
          // above it: top 100, ascent 28 and g->top 24 give 104.
          d.transform.m[13] = float(top + ascent_ - g->top);
          d.colour = kColour;
          device->DrawSprite(d);
        }
        pen += g->advance;
      }
      top += kCellHeight;
    }
  }
  // Emptied even when nothing could be drawn, or the text would be put in front of the next one.
  buffer_.clear();
}
