#pragma once
// The fonts that draw what the default typeface (DejaVu Sans) lacks: Chinese
// and Japanese, Devanagari (Hindi) and the Urdu letters ہ and ے, found
// through fontconfig among the machine's fonts.
#include <filesystem>
#include <vector>

namespace torvu {

// One font file per script that has one, in a fixed order (Chinese and
// Japanese, Devanagari, Urdu), each file once; a script without a font is
// logged with the Debian package that brings one.
std::vector<std::filesystem::path> FindFallbackFonts();

}  // namespace torvu
