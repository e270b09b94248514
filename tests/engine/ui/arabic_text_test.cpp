#include "engine/ui/arabic_text.h"

#include "engine/ui/bidi_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace torvu {
namespace {

// UTF-8 of a list of code points, written out so that each expected form can
// be checked against the Arabic presentation-form tables.
std::string Chars(std::initializer_list<char32_t> codes) {
  std::string out;
  for (char32_t c : codes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct ShapeCase {
  const char* what;
  std::string logical;
  ArabicDigits digits;
  std::string shaped;   // the joined forms, still in reading order
  std::string display;  // left to right, as a one-line label draws it
};

TEST(ArabicText, JoinsLettersIntoTheirFormsAndALineLaysThemOutRightToLeft) {
  const ShapeCase cases[] = {
      // kaf initial, teh medial, alef final; beh cannot join to an alef before it: isolated.
      {"kitab", Chars({0x0643, 0x062A, 0x0627, 0x0628}), ArabicDigits::ArabicIndic,
       Chars({0xFEDB, 0xFE98, 0xFE8E, 0xFE8F}), Chars({0xFE8F, 0xFE8E, 0xFE98, 0xFEDB})},
      // lam after seen joins on both sides with the alef: the final lam-alef ligature.
      {"salam", Chars({0x0633, 0x0644, 0x0627, 0x0645}), ArabicDigits::ArabicIndic,
       Chars({0xFEB3, 0xFEFC, 0xFEE1}), Chars({0xFEE1, 0xFEFC, 0xFEB3})},
      {"la alone", Chars({0x0644, 0x0627}), ArabicDigits::ArabicIndic, Chars({0xFEFB}), Chars({0xFEFB})},
      {"one letter", Chars({0x0628}), ArabicDigits::ArabicIndic, Chars({0xFE8F}), Chars({0xFE8F})},
      // the fathas are dropped before joining: kaf initial, teh medial, beh final.
      {"kataba with its vowels", Chars({0x0643, 0x064E, 0x062A, 0x064E, 0x0628, 0x064E}), ArabicDigits::ArabicIndic,
       Chars({0xFEDB, 0xFE98, 0xFE90}), Chars({0xFE90, 0xFE98, 0xFEDB})},
      // a number keeps its own left-to-right order inside the right-to-left line.
      {"level 25", Chars({0x0645, 0x0633, 0x062A, 0x0648, 0x0649, ' ', '2', '5'}), ArabicDigits::ArabicIndic,
       Chars({0xFEE3, 0xFEB4, 0xFE98, 0xFEEE, 0xFEEF, ' ', 0x0662, 0x0665}),
       Chars({0x0662, 0x0665, ' ', 0xFEEF, 0xFEEE, 0xFE98, 0xFEB4, 0xFEE3})},
      // brackets are mirrored in a right-to-left line: the opening one still opens the aside.
      {"an aside", Chars({0x0628, ' ', '(', 0x0628, ')'}), ArabicDigits::ArabicIndic,
       Chars({0xFE8F, ' ', '(', 0xFE8F, ')'}), Chars({'(', 0xFE8F, ')', ' ', 0xFE8F})},
      {"western digits kept", Chars({'2', '5'}), ArabicDigits::Western, "25", "25"},
      // Urdu: tteh initial, do-chashmi heh medial, farsi yeh medial, keheh final.
      {"theek", Chars({0x0679, 0x06BE, 0x06CC, 0x06A9}), ArabicDigits::ExtendedArabicIndic,
       Chars({0xFB68, 0xFBAD, 0xFBFF, 0xFB8F}), Chars({0xFB8F, 0xFBFF, 0xFBAD, 0xFB68})},
      // Urdu: heh goal initial, yeh barree final.
      {"hai", Chars({0x06C1, 0x06D2}), ArabicDigits::ExtendedArabicIndic, Chars({0xFBA8, 0xFBAF}),
       Chars({0xFBAF, 0xFBA8})},
      {"urdu digits", Chars({'2', '0'}), ArabicDigits::ExtendedArabicIndic, Chars({0x06F2, 0x06F0}),
       Chars({0x06F2, 0x06F0})},
  };
  for (const ShapeCase& c : cases) {
    ArabicShaping shaping;
    shaping.digits = c.digits;
    EXPECT_EQ(ShapeArabicText(c.logical, shaping), c.shaped) << c.what;
    EXPECT_EQ(DisplayOrder(c.shaped), c.display) << c.what;
  }
}

TEST(ArabicText, ShapesEachLineOnItsOwn) {
  EXPECT_EQ(ShapeArabicText(Chars({0x0644, 0x0627, '\n', 0x0628})), Chars({0xFEFB, '\n', 0xFE8F}));
}

// A paragraph broken into lines before its display order: the first words
// read stand on the first line, each line right to left on its own.
TEST(BidiText, EachLineOfAParagraphInItsOwnDisplayOrder) {
  const std::string one = Chars({0xFE8D, 0xFEDF}), two = Chars({0xFE91, 0xFE8E}), three = "25";
  const std::string paragraph = one + " " + two + " " + three;
  std::vector<std::string> lines =
      DisplayOrderLines(paragraph, {{0, one.size()}, {one.size() + 1, paragraph.size()}});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Chars({0xFEDF, 0xFE8D}));
  EXPECT_EQ(lines[1], "25 " + Chars({0xFE8E, 0xFE91})) << "the number keeps its order, at the line's left end";
  EXPECT_EQ(DisplayOrderLines("Menu ok", {{0, 4}, {5, 7}}), (std::vector<std::string>{"Menu", "ok"}));
  EXPECT_TRUE(HasRightToLeft(one));
  EXPECT_FALSE(HasRightToLeft("Menu 25 \xFF"));
}

TEST(ArabicText, KeepsTheVowelMarksWhenAskedAndSurvivesBrokenText) {
  ArabicShaping shaping;
  shaping.showDiacritics = true;
  // beh with a fatha, alone: the mark stays with its letter.
  EXPECT_EQ(ShapeArabicText(Chars({0x0628, 0x064E}), shaping), Chars({0xFE8F, 0x064E}));
  EXPECT_EQ(ShapeArabicText(""), "");
  EXPECT_EQ(ShapeArabicText("\xFF"), Chars({0xFFFD}));
}

}  // namespace
}  // namespace torvu
