/*
 * Recognises a font asset by its first four bytes and returns a Font that holds just the path; the
 * rest of the file is not looked at.
 */
#include "engine/ui/font.h"

#include <string_view>

#include "engine/assets/asset_files.h"
#include "engine/scene/asset.h"

namespace torvu {

namespace {
bool IsFontSignature(std::string_view tag) {
  // The explicit length 4 keeps the zero bytes, which would otherwise end the literal at once.
  return tag == std::string_view("\0\1\0\0", 4) || tag == "OTTO" || tag == "true" || tag == "ttcf";
}

[[maybe_unused]] const bool fontLoaderRegistered = [] {
  Assets::RegisterLoader<Font>(LoadFont);
  return true;
}();
}  // namespace

std::shared_ptr<Font> LoadFont(const std::string& file, std::string* error) {
  std::string tag;
  if (!AssetFiles::Read(file, &tag, error, 4)) return nullptr;
  if (tag.size() != 4 || !IsFontSignature(tag)) {
    if (error) *error = AssetFiles::Shown(file) + ": is not a TrueType or OpenType font";
    return nullptr;
  }
  auto font = std::make_shared<Font>();
  font->file = file;
  return font;
}

}  // namespace torvu
