#pragma once
// The game's icon, a sword over a shield, drawn at any size: the window's icon
// and the PNG icons a desktop shows for the installed game.
#include <cstdint>
#include <vector>

namespace torvu {

class DesktopIcon {
 public:
  // `size` x `size` pixels, RGBA, rows from the top, transparent around the shield.
  static std::vector<std::uint8_t> Draw(int size);
};

}  // namespace torvu
