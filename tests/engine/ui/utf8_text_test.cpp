/*
 * Checks the UTF-8 helpers against literal strings: case mapping with default and Turkic rules,
 * code point counting and cutting, and the cleaning of label text. The helpers keep no state
 * between calls here, so most cases are rows of input and expected output run through one loop.
 * Malformed bytes run through all three groups, because each helper has its own answer to them:
 * kept, counted singly or replaced.
 */
#include "engine/ui/utf8_text.h"

#include <gtest/gtest.h>

namespace torvu {
namespace {

TEST(CaseMapping, UpperCasesEveryScriptByTheUnicodeMappings) {
  struct Case {
    const char* text;
    CaseRules rules;
    const char* upper;
  };
  const Case cases[] = {
      {"play", CaseRules::Default, "PLAY"},
      {"играть снова", CaseRules::Default, "ИГРАТЬ СНОВА"},
      {"ёжик і ґанок", CaseRules::Default, "ЁЖИК І ҐАНОК"},
      {"καλημέρα", CaseRules::Default, "ΚΑΛΗΜΈΡΑ"},
      {"réessayer à ça", CaseRules::Default, "RÉESSAYER À ÇA"},
      {"zurück über", CaseRules::Default, "ZURÜCK ÜBER"},
      {"ngôn ngữ", CaseRules::Default, "NGÔN NGỮ"},
      {"ılık istek", CaseRules::Default, "ILIK ISTEK"},
      {"ılık istek", CaseRules::Turkic, "ILIK İSTEK"},
      {"日本語 العربية 2", CaseRules::Default, "日本語 العربية 2"},
      {"a\xFF" "b", CaseRules::Default, "A\xFF" "B"},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperCase(c.text, c.rules), c.upper) << c.text;
}

TEST(CaseMapping, LowerCasesWithTheTurkishPairsOnlyWhenAsked) {
  EXPECT_EQ(LowerCase("PLAY İSTANBUL ÇIKIŞ"), "play istanbul çikiş");
  EXPECT_EQ(LowerCase("PLAY İSTANBUL ÇIKIŞ", CaseRules::Turkic), "play istanbul çıkış");
  EXPECT_TRUE(EqualIgnoringCase("Réessayer", "RÉESSAYER"));
  EXPECT_FALSE(EqualIgnoringCase("Retry", "Retro"));
}

TEST(CodePoints, CountCutAndDropWholeCharactersAndStrayBytesAsOne) {
  const std::string text = "aé€😀";
  EXPECT_EQ(CodePointCount(text), 4u);
  EXPECT_EQ(FirstCodePoints(text, 2), "aé");
  EXPECT_EQ(FirstCodePoints(text, 9), text);
  std::string shorter = text;
  DropLastCodePoint(shorter);
  EXPECT_EQ(shorter, "aé€");
  std::string broken = "ab\xE2\x82";  // a cut-short euro sign: two stray bytes
  // The count is a, b, 0xE2 and 0x82. Dropping the last one therefore removes a single byte and
  // leaves 0xE2 behind.
  EXPECT_EQ(CodePointCount(broken), 4u);
  DropLastCodePoint(broken);
  EXPECT_EQ(broken, "ab\xE2");
  // 0xC2 0x85 is the two-byte form of the control U+0085, so the filter has to work on code
  // points; é also starts a two-byte sequence and must stay.
  EXPECT_EQ(WithoutControlCharacters("a\tb\nc\x1B" "dé\xC2\x85"), "abcdé");
}

// One line of valid UTF-8 for a label, and the space separators at its ends.
TEST(OneLineText, ReplacesStrayBytesDropsLineBreaksAndDirectionControlsAndTrimsSpaces) {
  struct Case {
    const char* text;
    const char* printable;
    const char* trimmed;
  };
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"\xFF" "a\xC0\xAF", "\uFFFD" "a\uFFFD\uFFFD", "\uFFFD" "a\uFFFD\uFFFD"},
      {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD"},  // a surrogate is not a character
      {"a\r\nb\u2028c\u2029d\u0085", "abcd", "abcd"},
      {"\u202Eevil\u202C \u2066x\u2069", "evil x", "evil x"},
      {" \u00A0\u3000name with  spaces\u2003 ", " \u00A0\u3000name with  spaces\u2003 ", "name with  spaces"},
      {"   ", "   ", ""},
      {"zoe\u0301\u200D\U0001F600", "zoe\u0301\u200D\U0001F600", "zoe\u0301\u200D\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PrintableOneLine(c.text), c.printable);
    // Trimming runs on the printable text, and only its ends are cut: the double space inside a
    // name survives, and a text of spaces alone becomes empty.
    EXPECT_EQ(TrimmedSpaces(PrintableOneLine(c.text)), c.trimmed);
  }
}

}  // namespace
}  // namespace torvu
