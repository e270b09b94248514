#include "engine/ui/font.h"

#include <array>
#include <fstream>
#include <string_view>

#include "engine/scene/asset.h"

namespace torvu {

namespace {
bool IsFontSignature(std::string_view tag) {
  return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

[[maybe_unused]] const bool fontLoaderRegistered = [] {
  Assets::RegisterLoader<Font>(LoadFont);
  return true;
}();
}  // namespace

std::shared_ptr<Font> LoadFont(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot be read";
    return nullptr;
  }
  std::array<char, 4> tag{};
  in.read(tag.data(), tag.size());
  if (in.gcount() != 4 || !IsFontSignature(std::string_view(tag.data(), tag.size()))) {
    if (error) *error = file.string() + ": is not a TrueType or OpenType font";
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  font->file = file;
  return font;
}

}  // namespace torvu
