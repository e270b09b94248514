#pragma once
// A picture the user interface draws: a PNG file among the assets, or a sprite
// description (JSON) naming the picture and, optionally, a part of it.
#include <memory>
#include <string>

#include "engine/ui/rect.h"

namespace torvu {

struct Sprite {
  std::string file;            // the picture's asset path ("pictures/play.png")
  int width = 0;               // the picture's size in pixels
  int height = 0;
  Rect region;                 // the part drawn, in pixels from the picture's top-left; empty: all of it
};

// Reads the asset at `path`: a .png (its size from the PNG header) or a .json description
//   { "file": "play.png", "region": [x, y, width, height] }
// whose picture path is relative to the description's folder. Null with the
// reason, naming the file, when it cannot.
std::shared_ptr<Sprite> LoadSprite(const std::string& path, std::string* error);

// The size stored in the header of the PNG asset at `path`; false with the reason when it is not a PNG.
bool ReadPngSize(const std::string& path, int* width, int* height, std::string* error);

}  // namespace torvu
