/*
 * Holds one picture size for the whole process, starting at the defaults.
 */
#include "engine/ui/screen.h"

namespace torvu {

namespace {
struct Size {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};
Size& Current() {
  static Size size;
  return size;
}
}  // namespace

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }

void Screen::SetSize(int width, int height) {
  // One bad side rejects the pair, so width and height stay a matching set.
  if (width <= 0 || height <= 0) return;
  Current() = {width, height};
}

void Screen::ResetForTests() { Current() = {}; }

}  // namespace torvu
