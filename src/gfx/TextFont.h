// The game's one font: a Japanese fixed-pitch gothic face (found through fontconfig, rendered by FreeType)
// in a 32-pixel cell with 12-pixel half-width characters, drawn in opaque dark brown. Texts are Shift-JIS
// byte strings (code page 932); line breaks break lines. Glyphs are kept in a few atlas pages (textures)
// and drawn as sprites, so a line of text costs a draw or two on the device; a new glyph re-uploads only
// its own page.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"

class CTextFont {
 public:
  static constexpr int kCellHeight = 32;  // line height in pixels
  static constexpr int kHalfWidth = 12;   // advance of a half-width character
  static constexpr uint32_t kColour = 0xFF402010;
  static constexpr int kAtlasSize = 512;  // each atlas page is kAtlasSize x kAtlasSize texels
  static constexpr int kMaxPages = 16;

  // Failure to find or open a face shows "フォントを作成できません" (caption "Error"); the font then draws
  // nothing.
  CTextFont();
  virtual ~CTextFont();
  CTextFont(const CTextFont&) = delete;
  CTextFont& operator=(const CTextFont&) = delete;
  bool Valid() const { return face_ != nullptr; }
  const std::string& FaceFile() const { return faceFile_; }

  // Appends the text to the buffer, measures it with top-left (x, y), draws it into that rectangle aligned to
  // its bottom, then empties the buffer.
  void DrawText(const std::string& text, int x, int y);
  // The rectangle the text needs: the widest line and kCellHeight per line (0 x 0 for an empty text).
  void Measure(const std::string& text, int& width, int& height);

  // Shift-JIS (code page 932) to code points; an undecodable byte becomes U+FFFD.
  static std::u32string DecodeShiftJis(const std::string& bytes);

 private:
  struct Glyph {
    int page = 0, atlasX = 0, atlasY = 0, width = 0, height = 0;  // bitmap in its atlas page
    int left = 0, top = 0;  // bitmap offset from the pen and the baseline
    int advance = 0;
  };
  const Glyph* GlyphFor(char32_t c);  // rasterises into the atlas when new
  struct Page {
    std::vector<uint8_t> rgba;  // white with the coverage in alpha
    platform::TextureHandle texture = 0;
    bool dirty = false;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  bool Place(int w, int h, Glyph& g);
  void Restart();  // all pages full: start again with one empty page
  void UploadAtlas();
  void Preload();
  std::vector<std::u32string> Lines(const std::string& text);

  void* library_ = nullptr;  // FT_Library
  void* face_ = nullptr;     // FT_Face
  std::string faceFile_;
  int ascent_ = 0;
  std::map<char32_t, Glyph> glyphs_;
  std::vector<Page> pages_;
  int generation_ = 0;  // counts restarts of the atlas
  bool preloaded_ = false;
  std::string buffer_;
};
