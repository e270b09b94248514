// The text renderer's font chain, without a window: which font draws each
// run of a label, and what the pixels look like with and without fallbacks.
#include "engine/render/text_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/render/font_fallback.h"
#include "engine/ui/arabic_text.h"
#include "engine/ui/bidi_text.h"
#include "tests/engine/assets/memory_source.h"

namespace torvu {
namespace {

constexpr int kPixels = 24;

// The chain the game uses: DejaVu Sans, then (in this order) the fonts for
// Chinese and Japanese, Devanagari and Urdu that scripts/setup installs.
class TextChain : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(texts.Init(&error)) << error;
    FontChain fallbacks = FindFallbackFonts();
    ASSERT_EQ(fallbacks.size(), 3u) << "a font per script is missing: run scripts/setup";
    texts.SetFallbackFonts(fallbacks);
    chain = texts.ChainFor(TextCache::DefaultFont());
    ASSERT_EQ(chain.size(), 4u);
  }

  static constexpr std::size_t kDejaVu = 0, kCjk = 1, kDevanagari = 2, kUrdu = 3;
  TextCache texts;
  FontChain chain;
};

TextRequest Request(const std::string& text, int boxWidth, TextAlign align) {
  TextRequest request;
  request.text = text;
  request.pixelSize = kPixels;
  request.boxWidth = boxWidth;
  request.align = align;
  return request;
}

int Ink(const TextPixels& pixels) {
  int ink = 0;
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) ink += pixels.rgba[i] > 127;
  return ink;
}

// Alpha of columns [x0, x1) of every row, for comparing parts of a drawing.
std::vector<std::uint8_t> Columns(const TextPixels& pixels, int x0, int x1) {
  std::vector<std::uint8_t> alpha;
  for (int y = 0; y < pixels.height; ++y)
    for (int x = x0; x < x1; ++x) alpha.push_back(pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4 + 3]);
  return alpha;
}

TEST_F(TextChain, TheDefaultFontComesFirstAndEachFileOnce) {
  EXPECT_EQ(chain.front(), TextCache::DefaultFont());
  FontChain ownFont = texts.ChainFor(chain[kCjk]);
  EXPECT_EQ(ownFont, (FontChain{chain[kCjk], chain[kDejaVu], chain[kDevanagari], chain[kUrdu]}));
}

TEST_F(TextChain, LatinAndChineseSplitIntoRunsOfTheirFonts) {
  std::vector<TextRun> runs = texts.Runs(chain, kPixels, "Menu 中文 ok");
  EXPECT_EQ(runs, (std::vector<TextRun>{{"Menu ", kDejaVu}, {"中文 ", kCjk}, {"ok", kDejaVu}}));
  EXPECT_EQ(texts.Runs(chain, kPixels, "日本語メニュー"), (std::vector<TextRun>{{"日本語メニュー", kCjk}}));
}

TEST_F(TextChain, WithoutFallbacksEverythingStaysInTheFirstFont) {
  EXPECT_EQ(texts.Runs({TextCache::DefaultFont()}, kPixels, "Menu 中文"),
            (std::vector<TextRun>{{"Menu 中文", 0}}));
}

TEST_F(TextChain, ADevanagariPhraseIsOneRunWithItsSpaces) {
  EXPECT_EQ(texts.Runs(chain, kPixels, "Hindi: मुख्य मेनू"),
            (std::vector<TextRun>{{"Hindi: ", kDejaVu}, {"मुख्य मेनू", kDevanagari}}));
}

// An Urdu word with ے goes whole to the font that has it, so its letters join
// in one typeface; a word DejaVu Sans can draw stays in DejaVu Sans.
TEST_F(TextChain, AnUrduWordGoesWholeToTheFontThatHasItsLetters) {
  std::string shown = DisplayOrder(ShapeArabicText("اردو سے"));
  std::vector<TextRun> runs = texts.Runs(chain, kPixels, shown);
  ASSERT_EQ(runs.size(), 2u) << shown;
  EXPECT_EQ(runs[0].font, kUrdu);
  EXPECT_EQ(runs[0].text, DisplayOrder(ShapeArabicText("سے")) + " ");
  EXPECT_EQ(runs[1], (TextRun{DisplayOrder(ShapeArabicText("اردو")), kDejaVu}));
}

// DejaVu Sans draws both characters of 中文 as the same empty box; the
// fallback draws two different glyphs.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A label's own font is an asset: its bytes come through the asset files, not
// from a path, and draw exactly what the same font does from its file.
TEST_F(TextChain, AnAssetFontDrawsFromItsBytesLikeTheSameFontFromItsFile) {
  AssetFiles::Install(std::make_shared<testing::MemorySource>(
      std::map<std::string, std::string>{{"fonts/Label.ttf", FileBytes(chain[kCjk])}}));
  TextCache fresh;  // opens its fonts anew
  std::string error;
  ASSERT_TRUE(fresh.Init(&error)) << error;
  TextPixels fromAsset = fresh.Draw({"fonts/Label.ttf"}, Request("Menu 中文", 0, TextAlign::Left));
  TextPixels fromFile = texts.Draw({chain[kCjk]}, Request("Menu 中文", 0, TextAlign::Left));
  TextPixels missing = fresh.Draw({"fonts/None.ttf"}, Request("Menu", 0, TextAlign::Left));
  AssetFiles::Install(nullptr);
  ASSERT_GT(Ink(fromAsset), 0);
  EXPECT_EQ(fromAsset.width, fromFile.width);
  EXPECT_EQ(fromAsset.rgba, fromFile.rgba);
  EXPECT_TRUE(missing.rgba.empty()) << "a font that cannot be read draws nothing";
}

TEST_F(TextChain, ChineseDrawsGlyphsNotBoxes) {
  for (const FontChain& fonts : {FontChain{TextCache::DefaultFont()}, chain}) {
    TextPixels pixels = texts.Draw(fonts, Request("中文", 0, TextAlign::Left));
    ASSERT_GT(pixels.width, 0);
    ASSERT_EQ(pixels.width % 2, 0) << "the two characters are equally wide";
    bool sameHalves = Columns(pixels, 0, pixels.width / 2) == Columns(pixels, pixels.width / 2, pixels.width);
    EXPECT_EQ(sameHalves, fonts.size() == 1) << fonts.size() << " fonts";
    EXPECT_GT(Ink(pixels), 0);
  }
}

TEST_F(TextChain, MixedRunsShareOneLineAsTallAsTheirFonts) {
  TextPixels latin = texts.Draw(chain, Request("Menu ", 0, TextAlign::Left));
  TextPixels chinese = texts.Draw(chain, Request("中文", 0, TextAlign::Left));
  TextPixels mixed = texts.Draw(chain, Request("Menu 中文", 0, TextAlign::Left));
  EXPECT_EQ(mixed.width, latin.width + chinese.width);
  EXPECT_EQ(mixed.height, std::max(latin.height, chinese.height));
  EXPECT_EQ(Ink(mixed), Ink(latin) + Ink(chinese));
}

TEST_F(TextChain, MixedTextWrapsAtSpacesAndBetweenChineseCharacters) {
  TextPixels line = texts.Draw(chain, Request("Menu 中文", 0, TextAlign::Left));
  TextPixels wrapped = texts.Draw(chain, Request("Menu 中文", line.width - 1, TextAlign::Left));
  EXPECT_GT(wrapped.height, line.height) << "two lines";
  EXPECT_LT(wrapped.width, line.width);
  TextPixels chinese = texts.Draw(chain, Request("中文中文", 0, TextAlign::Left));
  TextPixels broken = texts.Draw(chain, Request("中文中文", chinese.width / 2, TextAlign::Left));
  EXPECT_EQ(broken.width, chinese.width / 2) << "two characters a line";
  EXPECT_GT(broken.height, chinese.height);
}

TEST_F(TextChain, RightAlignedLinesEndAtTheRightEdge) {
  TextPixels pixels = texts.Draw(chain, Request("中文中文\nab", 0, TextAlign::Right));
  ASSERT_GT(pixels.width, 0);
  // The short second line leaves the left of its row clear.
  int firstInkX = pixels.width;
  for (int y = pixels.height / 2; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      if (pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4 + 3] > 127) firstInkX = std::min(firstInkX, x);
  EXPECT_GT(firstInkX, pixels.width / 2);
}

// Labels the menu had broken inside their words, in buttons as the window
// draws them at 1280 x 720: each shrinks until its words fit, and the text
// drawn is no wider than the button (nor taller, when it takes two lines).
TEST_F(TextChain, MenuLabelsFitTheirButtonsWithWholeWords) {
  struct Case {
    const char* text;
    int width, height;
  };
  const Case cases[] = {
      {"ПОДПИСЫВАЙТЕСЬ", 160, 43},  {"ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", 160, 43},
      {"POLITIQUE DE CONFIDENTIALITÉ", 160, 43}, {"HERUNTERLADEN", 110, 40},
      {"LOCKED", 70, 20},           {"プライバシーポリシー", 160, 43},
  };
  for (const Case& c : cases) {
    TextRequest request = Request(c.text, c.width, TextAlign::Center);
    request.boxHeight = c.height;
    request.minPixelSize = 11;
    TextLines laid = texts.Layout(chain, request);
    EXPECT_TRUE(laid.fits) << c.text << " at " << laid.pixelSize;
    EXPECT_LE(laid.pixelSize, kPixels);
    if (std::string(c.text).find(' ') != std::string::npos) {
      std::string words;
      for (const std::string& line : laid.lines) words += (words.empty() ? "" : " ") + line;
      EXPECT_EQ(words, c.text) << "lines end only between words";
    }
    TextPixels pixels = texts.Draw(chain, request);
    EXPECT_LE(pixels.width, c.width) << c.text;
    if (laid.lines.size() > 1) {
      EXPECT_LE(pixels.height, c.height) << c.text;
    }
  }
}

// The same text in a box one line tall and in one three lines tall: the first
// shrinks it onto one line, the second keeps the size and wraps.
TEST_F(TextChain, AOneLineBoxShrinksWhereATallBoxWraps) {
  TextRequest request = Request("DAILY REWARD", 0, TextAlign::Left);
  TextLines line = texts.Layout(chain, request);
  request.boxWidth = static_cast<int>(texts.Draw(chain, request).width * 0.7f);
  request.minPixelSize = 8;
  request.boxHeight = kPixels + 4;
  TextLines shrunk = texts.Layout(chain, request);
  EXPECT_EQ(shrunk.lines, line.lines);
  EXPECT_LT(shrunk.pixelSize, kPixels);
  request.boxHeight = kPixels * 4;
  TextLines wrapped = texts.Layout(chain, request);
  EXPECT_EQ(wrapped.pixelSize, kPixels);
  EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"DAILY", "REWARD"}));
}

// Chinese wraps between its characters in the fallback font's own widths;
// an Arabic sentence wraps between its words, first words on the first line.
TEST_F(TextChain, ChineseAndArabicWrapWithTheirFontsWidths) {
  TextRequest request = Request("设置声音", 0, TextAlign::Left);
  int width = texts.Draw(chain, request).width;
  request.boxWidth = width / 2;
  EXPECT_EQ(texts.Layout(chain, request).lines, (std::vector<std::string>{"设置", "声音"}));

  const std::string first = ShapeArabicText("إعدادات"), second = ShapeArabicText("الصوت");
  request = Request(first + " " + second, 0, TextAlign::Right);
  request.boxWidth = texts.Draw(chain, Request(first + " ", 0, TextAlign::Left)).width + 1;
  EXPECT_EQ(texts.Layout(chain, request).lines, (std::vector<std::string>{DisplayOrder(first), DisplayOrder(second)}));
}

}  // namespace
}  // namespace torvu
