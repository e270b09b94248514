/*
 * Makes a Sprite from a PNG picture or from a JSON description that names one and may pick a
 * region of it. LoadSprite chooses by extension, and both ways end in LoadPngSprite, which reads
 * the size from the PNG header without decoding pixels. Failures return null, with the reason in
 * `error` when the caller gave one.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_files.h"
#include "engine/scene/asset.h"

namespace torvu {

namespace {
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool Fail(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = AssetFiles::Shown(path) + ": " + why;
  return false;
}

int BigEndian32(const unsigned char* bytes) {
  std::uint32_t value = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                        (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
  // Values beyond a signed int become -1, which ReadPngSize then refuses along with zero.
  return value > 0x7fffffffu ? -1 : static_cast<int>(value);
}

bool ReadRegion(const nlohmann::json& value, Rect* region) {
  if (!value.is_array() || value.size() != 4) return false;
  for (const auto& number : value)
    if (!number.is_number()) return false;
  *region = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
  // The region is already written when this fails, so the caller must drop the sprite, as
  // LoadSpriteDescription does.
  return region->width >= 0 && region->height >= 0;
}

std::shared_ptr<Sprite> LoadPngSprite(const std::string& path, std::string* error) {
  auto sprite = std::make_shared<Sprite>();
  sprite->file = path;
  if (!ReadPngSize(path, &sprite->width, &sprite->height, error)) return nullptr;
  return sprite;
}

std::shared_ptr<Sprite> LoadSpriteDescription(const std::string& file, std::string* error) {
  std::string text;
  if (!AssetFiles::Read(file, &text, error)) return nullptr;
  // The last two arguments turn exceptions off, so bad JSON comes back as a discarded value, and
  // let the description contain comments.
  nlohmann::json description = nlohmann::json::parse(text, nullptr, false, true);
  if (description.is_discarded() || !description.is_object())
    return Fail(error, file, "is not a JSON object describing a sprite"), nullptr;
  auto picture = description.find("file");
  if (picture == description.end() || !picture->is_string() || picture->get<std::string>().empty())
    return Fail(error, file, "field 'file' must name the picture"), nullptr;
  std::filesystem::path relative = picture->get<std::string>();
  // Compares whole path parts, so a name such as "a..b.png" is still accepted.
  bool leaves = std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
  if (relative.has_root_path() || leaves)
    return Fail(error, file, "field 'file' must be a path inside the description's folder"), nullptr;
  // The picture is found relative to the description: "ui/button.json" naming "art/up.png" loads
  // "ui/art/up.png". That picture path, not the description's, ends up in the sprite's `file`.
  const std::filesystem::path pictureFile = std::filesystem::path(file).parent_path() / relative;
  auto sprite = LoadPngSprite(pictureFile.lexically_normal().generic_string(), error);
  if (!sprite) {
    // Puts the description's name before the picture's own error, so the message shows both files.
    if (error) *error = AssetFiles::Shown(file) + ": field 'file': " + *error;
    return nullptr;
  }
  if (auto region = description.find("region"); region != description.end() && !ReadRegion(*region, &sprite->region))
    return Fail(error, file, "field 'region' must be [x, y, width, height] with a size of 0 or more"), nullptr;
  return sprite;
}

[[maybe_unused]] const bool spriteLoaderRegistered = [] {
  Assets::RegisterLoader<Sprite>(LoadSprite);
  return true;
}();
}  // namespace

bool ReadPngSize(const std::string& file, int* width, int* height, std::string* error) {
  // Signature, then the IHDR chunk: length, type, width, height.
  std::string bytes;
  // 24 bytes reach exactly to the end of the height: 8 of signature, then 4 each for length, type,
  // width and height.
  if (!AssetFiles::Read(file, &bytes, error, 24)) return false;
  std::array<unsigned char, 24> header{};
  // A shorter file leaves the rest of the header zero; the size check below then refuses it. The
  // outputs are written only after every check has passed.
  std::copy_n(bytes.begin(), std::min(bytes.size(), header.size()), header.begin());
  if (bytes.size() != header.size() || !std::equal(kPngSignature.begin(), kPngSignature.end(), header.begin()))
    return Fail(error, file, "is not a PNG picture");
  if (std::string_view(reinterpret_cast<const char*>(header.data() + 12), 4) != "IHDR")
    return Fail(error, file, "PNG picture without its IHDR header");
  int w = BigEndian32(header.data() + 16), h = BigEndian32(header.data() + 20);
  if (w <= 0 || h <= 0) return Fail(error, file, "PNG header gives an invalid size");
  *width = w;
  *height = h;
  return true;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& file, std::string* error) {
  std::string extension = std::filesystem::path(file).extension().string();
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes outside ASCII can be.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == ".png") return LoadPngSprite(file, error);
  if (extension == ".json") return LoadSpriteDescription(file, error);
  Fail(error, file, "a sprite is a .png picture or a .json sprite description");
  return nullptr;
}

}  // namespace torvu
