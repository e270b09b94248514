#pragma once
// The interface's typeface, the machine's sans-serif, and the fonts that draw
// what it lacks: Chinese and Japanese, Devanagari (Hindi) and the Urdu letters
// ہ and ے, found through fontconfig among the machine's fonts.
#include <filesystem>
#include <vector>

namespace torvu {

// One font file per script that has one, in a fixed order (Chinese and
// Japanese, Devanagari, Urdu), each file once; a script without a font is
// logged with the Debian package that brings one.
std::vector<std::filesystem::path> FindFallbackFonts();

// The font fontconfig gives for "sans-serif" among those with the Latin,
// Cyrillic and Arabic letters of the game's languages (DejaVu Sans on Debian);
// empty (logged) when there is none.
std::filesystem::path FindDefaultFont();

}  // namespace torvu
