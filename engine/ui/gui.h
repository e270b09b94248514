#pragma once
// Immediate-mode labels: components call Gui::Label from OnGUI every frame and
// the host draws the labels collected in that frame over everything else.
#include <string>

#include "engine/ui/rect.h"

namespace torvu {

struct GuiLabel {
  Rect rect;  // in window pixels, origin top-left, y downwards
  std::string text;
};

class Gui {
 public:
  static void Label(Rect rect, std::string text);
};

}  // namespace torvu
