// Fitting a label's text to its box, with a font whose every character is
// one em wide (the pixel size), lines 1.25 em apart and 1 em tall.
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/arabic_text.h"
#include "engine/ui/bidi_text.h"
#include "engine/ui/utf8_text.h"

namespace torvu {
namespace {

class EmFont final : public TextMeasure {
 public:
  float LineWidth(std::string_view line, int pixelSize) override {
    return static_cast<float>(CodePointCount(line)) * static_cast<float>(pixelSize);
  }
  float LineSpacing(int pixelSize) override { return 1.25f * static_cast<float>(pixelSize); }
  float LineHeight(int pixelSize) override { return static_cast<float>(pixelSize); }
};

TextBox Box(float width, float height, int size, int minSize) {
  TextBox box;
  box.width = width;
  box.height = height;
  box.pixelSize = size;
  box.minPixelSize = minSize;
  return box;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, FitsTextToItsBox) {
  struct Case {
    const char* what;
    std::string text;
    TextBox box;
    int size;
    Lines lines;
    bool fits;
  };
  const Case cases[] = {
      {"words that fit are never broken", "one two three", Box(80, 100, 10, 10), 10, {"one two", "three"}, true},
      {"the spaces where a line breaks hang past it", "one   two", Box(40, 100, 10, 10), 10, {"one", "two"}, true},
      {"a word alone wider than the box is cut between its characters", "extraordinary", Box(50, 100, 10, 10), 10,
       {"extra", "ordin", "ary"}, false},
      {"a one-line box shrinks its text before wrapping", "HERUNTERLADEN", Box(200, 30, 20, 10), 15,
       {"HERUNTERLADEN"}, true},
      {"...but not below the smallest size, where the word is cut", "HERUNTERLADEN", Box(200, 30, 20, 16), 16,
       {"HERUNTERLADE", "N"}, false},
      {"a one-line box shrinks two words onto one line", "PRIVACY POLICY", Box(140, 30, 20, 8), 10,
       {"PRIVACY POLICY"}, true},
      {"...and wraps between words at the smallest size", "PRIVACY POLICY", Box(140, 30, 20, 12), 12,
       {"PRIVACY", "POLICY"}, true},
      {"a box two lines tall wraps first", "DAILY REWARD", Box(150, 60, 20, 10), 20, {"DAILY", "REWARD"}, true},
      {"a text taller than its box shrinks until its lines fit", "one two three four", Box(60, 50, 20, 5), 10,
       {"one", "two", "three", "four"}, true},
      {"the text's own line breaks always end a line", "a\nb c", Box(100, 100, 10, 10), 10, {"a", "b c"}, true},
      {"no box: one line per line of the text", "one two three", Box(0, 0, 10, 10), 10, {"one two three"}, true},
      {"an empty text is one empty line", "", Box(100, 100, 10, 10), 10, {""}, true},
  };
  EmFont font;
  for (const Case& c : cases) {
    TextLines laid = FitText(c.text, c.box, font);
    EXPECT_EQ(laid.pixelSize, c.size) << c.what;
    EXPECT_EQ(laid.lines, c.lines) << c.what;
    EXPECT_EQ(laid.fits, c.fits) << c.what;
    EXPECT_EQ(laid.cutWord, !c.fits && c.size == c.box.minPixelSize) << c.what;
  }
}

TEST(TextLayout, ShrinksToTheLargestSizeThatFits) {
  EmFont font;
  for (float width : {100.0f, 137.0f, 151.0f, 299.0f}) {
    TextLines laid = FitText("WEITER", Box(width, 30, 60, 1), font);
    EXPECT_TRUE(laid.fits) << width;
    EXPECT_LE(laid.width, width);
    EXPECT_GT(font.LineWidth("WEITER", laid.pixelSize + 1), width) << "one size larger would not fit";
  }
}

// Chinese and Japanese break between their characters, but a line never
// starts with closing punctuation such as the full stop, nor with a small
// kana or the long-vowel mark.
TEST(TextLayout, ChineseAndJapaneseBreakBetweenCharactersAsTheRulesAllow) {
  EmFont font;
  EXPECT_EQ(WrapText("日本語のメニュー", 30, 10, font).lines, (Lines{"日本語", "のメ", "ニュー"}));
  TextLines laid = WrapText("日本語。日本", 30, 10, font);
  EXPECT_EQ(laid.lines, (Lines{"日本", "語。日", "本"}));
  EXPECT_FALSE(laid.cutWord);
  EXPECT_EQ(WrapText("设置 声音", 30, 10, font).lines, (Lines{"设置", "声音"}));
}

// An Arabic sentence is broken in reading order, then each line is laid out
// right to left: its first words stand on the first line.
TEST(TextLayout, ArabicLinesAreShapedAndOrderedAfterBreaking) {
  const std::string first = ShapeArabicText("إعدادات"), second = ShapeArabicText("الصوت");
  const std::string sentence = first + " " + second;
  EmFont font;
  TextLines laid = WrapText(sentence, font.LineWidth(first, 10), 10, font);
  EXPECT_EQ(laid.lines, (Lines{DisplayOrder(first), DisplayOrder(second)}));
  EXPECT_NE(laid.lines[0], first) << "the letters are laid out right to left";
  EXPECT_EQ(WrapText(sentence, 0, 10, font).lines, (Lines{DisplayOrder(sentence)}));
}

}  // namespace
}  // namespace torvu
