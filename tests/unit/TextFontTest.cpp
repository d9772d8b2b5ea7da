// The game font on the headless device: Shift-JIS decoding, measurement, line breaks and the glyph sprites.
#include <gtest/gtest.h>

#include "app/Services.h"
#include "gfx/Render.h"
#include "gfx/TextFont.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/HeadlessApp.h"

namespace {

TEST(ShiftJisTest, DecodesCodePage932) {
  struct Case {
    std::string bytes;
    std::u32string want;
  } cases[] = {
      {"A\\~", U"A\\~"},              // 0x5C is the backslash and 0x7E the tilde, not yen and overline
      {"\x82\xa0\x83\x65", U"あテ"},  // hiragana and katakana
      {"\xb1\xdd", U"\uFF71\uFF9D"},  // half-width katakana
      {"\x87\x40", U"\u2460"},        // NEC special: circled one
      {"\xfa\x40", U"\u2170"},        // IBM extension: small roman numeral one
      {"\x93\x58\x81\x69", U"店（"},  // kanji and a full-width bracket
      {"A\x81", U"A\uFFFD"},          // a lead byte cut off at the end
      {"\xa0Z", U"\uFFFDZ"},          // a byte that is no character
  };
  for (const Case& c : cases) EXPECT_EQ(CTextFont::DecodeShiftJis(c.bytes), c.want) << c.bytes;
}

class TextFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hp_.window.SetEcho(false);
    services::Install(hp_.GetBackends(&trace_));
    ASSERT_EQ(CRender::Create()->Initialise("t", "t", 1024, 768, false), 0);
    font_ = std::make_unique<CTextFont>();
    ASSERT_TRUE(font_->Valid()) << "no Japanese face (fonts-ipafont-gothic)";
  }
  void TearDown() override {
    font_.reset();
    CRender::Destroy();
    services::Install(platform::Backends{});
  }
  const std::vector<platform::SpriteDraw>& Drawn() { return hp_.render.Current().sprites; }

  platform::headless::HeadlessPlatform hp_;
  testing_support::MemoryTrace trace_;
  std::unique_ptr<CTextFont> font_;
};

TEST_F(TextFontTest, MeasuresFixedPitchCellsAndLines) {
  struct Case {
    std::string text;
    int width, height;
  } cases[] = {
      {"ABC", 36, 32},               // half-width characters advance 12 pixels
      {"\x82\xa0\x82\xa2", 48, 32},  // full-width ones 24
      {"A\nBC", 24, 64},             // a line break starts a line
      {"A\r\nB", 12, 64},            // CR LF is one break
      {"AB\n", 24, 64},              // a trailing break still counts a line
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    int w = -1, h = -1;
    font_->Measure(c.text, w, h);
    EXPECT_EQ(w, c.width) << c.text;
    EXPECT_EQ(h, c.height) << c.text;
  }
}

TEST_F(TextFontTest, GlyphsAreBrownSpritesInsideTheMeasuredBox) {
  const std::string text = "Shop \x93\x58\n\x8a\x4a\x82\xaf";  // "Shop 店" / "開け"
  int w = 0, h = 0;
  font_->Measure(text, w, h);
  CRender::Instance()->BeginFrame();
  font_->DrawText(text, 100, 200);
  ASSERT_EQ(Drawn().size(), 7u);  // the space draws nothing
  for (const platform::SpriteDraw& d : Drawn()) {
    EXPECT_EQ(d.colour, CTextFont::kColour);
    const float left = d.transform.m[12], top = d.transform.m[13];
    EXPECT_GE(left, 100);
    EXPECT_LE(left + (d.srcRight - d.srcLeft), 100 + w);
    EXPECT_GE(top, 200);
    EXPECT_LE(top + (d.srcBottom - d.srcTop), 200 + h);
  }
  // The second line's glyphs sit a cell lower than the first line's.
  EXPECT_GE(Drawn()[5].transform.m[13], 232);
  EXPECT_LT(Drawn()[4].transform.m[13], 232);
}

TEST_F(TextFontTest, EachDrawStartsFromAnEmptyBuffer) {
  CRender::Instance()->BeginFrame();
  font_->DrawText("AB", 0, 0);
  font_->DrawText("C", 0, 40);
  ASSERT_EQ(Drawn().size(), 3u);
  EXPECT_GE(Drawn()[2].transform.m[13], 40);
  // Glyphs of one atlas page share its texture, so the device can draw them in one batch.
  EXPECT_EQ(Drawn()[0].texture, Drawn()[1].texture);
  // A text whose glyphs are all known reuses the atlas as it is: no texture is made again.
  const std::size_t textures = hp_.render.TextureCount();
  const platform::TextureHandle pageOfC = Drawn()[2].texture;
  font_->DrawText("CAB", 0, 80);
  ASSERT_EQ(Drawn().size(), 6u);
  EXPECT_EQ(Drawn()[3].texture, pageOfC);
  EXPECT_EQ(hp_.render.TextureCount(), textures);
  // A new glyph re-uploads only the page it joins.
  font_->DrawText("\x88\x9f", 0, 120);  // a kanji not preloaded
  EXPECT_LE(hp_.render.TextureCount(), textures + 1);
}

}  // namespace
