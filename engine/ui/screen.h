#pragma once
// The size of the picture the game is shown in, in pixels: what immediate-mode
// labels are laid out against. A host with a window sets it every frame; a
// headless run keeps the size of the canvases' reference resolution.
namespace torvu {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;

  static int width();
  static int height();
  // Sizes that are not positive are ignored: the last good size stays.
  static void SetSize(int width, int height);
  static void ResetForTests();
};

}  // namespace torvu
