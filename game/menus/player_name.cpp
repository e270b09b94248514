/*
 * Makes a typed name storable; cleaning comes before cutting, so removed characters take no share
 * of the limit.
 */
#include "game/menus/player_name.h"

#include "engine/ui/utf8_text.h"

namespace torvu {

std::string CleanPlayerName(std::string_view typed) {
  const std::string printable = PrintableOneLine(typed);
  return std::string(FirstCodePoints(printable, kPlayerNameLimit));
}

}  // namespace torvu
