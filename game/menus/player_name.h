#pragma once
// The player's name as it is stored and shown: one line of valid UTF-8 of at
// most kPlayerNameLimit characters. Blanks are kept as typed: a name of
// spaces only is a name.
#include <cstddef>
#include <string>
#include <string_view>

namespace torvu {

// In code points, as the name input's character limit counts.
inline constexpr std::size_t kPlayerNameLimit = 16;

// Broken UTF-8 becomes U+FFFD, control characters and line breaks go, and the
// rest is cut after kPlayerNameLimit code points (never inside one). Empty
// when nothing is left to show.
std::string CleanPlayerName(std::string_view typed);

}  // namespace torvu
