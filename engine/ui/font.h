#pragma once
// A typeface for text labels: a TrueType or OpenType file among the assets.
// A label without a font is drawn in the host's default typeface.
#include <memory>
#include <string>

namespace torvu {

struct Font {
  std::string file;  // the font's asset path ("fonts/Title.ttf")
};

// Checks that the asset at `path` starts like a TrueType/OpenType font; null with the reason when not.
std::shared_ptr<Font> LoadFont(const std::string& path, std::string* error);

}  // namespace torvu
