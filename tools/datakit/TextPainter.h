// Captions for the stand-in pictures: UTF-8 text drawn with FreeType in the IPA Gothic face found through
// fontconfig, with an optional outline, fitted into a box.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace datakit {

struct TextStyle {
  float size = 24.0f;  // pixel height of the em square
  Rgba colour = Rgba::Hex(0xffffff);
  Rgba outline = Rgba{};  // alpha 0: no outline
  float outlineWidth = 0.0f;
  bool bold = false;
};

class TextPainter {
 public:
  // Finds the face through fontconfig; throws std::runtime_error naming the face when it is missing.
  TextPainter();
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Width in pixels of one line of text.
  float Measure(const std::string& utf8, float size) const;
  // Draws one line with its baseline at y, starting at x.
  void DrawLine(Canvas& canvas, const std::string& utf8, float x, float baseline, const TextStyle& style) const;
  // Draws text (lines split at '\n') centred in the box; the size shrinks until every line fits.
  void DrawCentred(Canvas& canvas, Rect box, const std::string& utf8, TextStyle style) const;
  // Draws text left-aligned in the box, vertically centred, shrinking to fit.
  void DrawLeft(Canvas& canvas, Rect box, const std::string& utf8, TextStyle style) const;

  const std::string& FontFile() const { return fontFile_; }

 private:
  struct Impl;
  Impl* impl_;
  std::string fontFile_;
  void DrawBlock(Canvas& canvas, Rect box, const std::string& utf8, TextStyle style, bool centred) const;
};

std::vector<uint32_t> DecodeUtf8(const std::string& s);
// The UTF-8 text cut into its characters, each still UTF-8.
std::vector<std::string> SplitCharacters(const std::string& s);

}  // namespace datakit
