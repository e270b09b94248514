#pragma once
// A typeface for text labels: a TrueType or OpenType file below the assets folder.
// A label without a font is drawn in the host's default typeface.
#include <filesystem>
#include <memory>
#include <string>

namespace torvu {

struct Font {
  std::filesystem::path file;
};

// Checks that `file` starts like a TrueType/OpenType font; null with the reason when not.
std::shared_ptr<Font> LoadFont(const std::filesystem::path& file, std::string* error);

}  // namespace torvu
