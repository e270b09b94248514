#pragma once
// Immediate-mode labels: components call Gui::Label from OnGUI every frame and
// the host draws the labels collected in that frame over everything else.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace torvu {

// How a label looks: the host's small white text at the top-left of its rect
// unless told otherwise.
struct GuiStyle {
  int fontSize = 0;  // pixels; 0 for the host's own size
  Color color = Color::white();
  bool centred = false;  // in the middle of the rect, both ways
  friend bool operator==(const GuiStyle&, const GuiStyle&) = default;
};

struct GuiLabel {
  Rect rect;  // in window pixels, origin top-left, y downwards
  std::string text;
  GuiStyle style{};
};

class Gui {
 public:
  static void Label(Rect rect, std::string text, GuiStyle style = {});
};

}  // namespace torvu
