/*
 * Accepts a font by comparing its first four bytes with known signatures, then keeps just the
 * path; no glyph data is read. A static initialiser registers LoadFont as the loader for Font
 * assets.
 */
#include "engine/ui/font.h"

#include <string_view>

#include "engine/scene/asset.h"

namespace torvu {

namespace {
bool IsFontSignature(std::string_view tag) {
  // The explicit length is needed because this tag begins with a zero byte, which would end a
  // plain C string at once.
  return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

[[maybe_unused]] const bool fontLoaderRegistered = [] {
  Assets::RegisterLoader<Font>(LoadFont);
  return true;
}();
}  // namespace

std::shared_ptr<Font> LoadFont(const std::filesystem::path& file, std::string* error) {
  std::string tag;
  if (!Assets::ReadFile(file, &tag, 4)) {
    if (error) *error = file.string() + ": cannot be read";
    return nullptr;
  }
  if (tag.size() != 4 || !IsFontSignature(tag)) {
    if (error) *error = file.string() + ": is not a TrueType or OpenType font";
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  font->file = file;
  return font;
}

}  // namespace torvu
