/*
 * Turns PNG assets into textures on first request and hands out pointers into the map that keeps
 * them. The entry is made before the file is read, so a failure stays behind as an empty texture,
 * and later requests for that path get null without another read. A std::map does not move its
 * elements, so the pointers hold for as long as the cache lives.
 */
#include "engine/render/picture_cache.h"

#include <png.h>

#include <vector>

#include "engine/assets/asset_files.h"
#include "engine/core/log.h"

namespace torvu {

namespace {
// The picture's pixels in RGBA order, rows from the top; false with the reason.
bool DecodePng(const std::string& bytes, int* width, int* height, std::vector<png_byte>* pixels, std::string* error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    *error = image.message;
    return false;
  }
  // Set between the two read calls, this makes libpng convert whatever the file holds to 8-bit
  // RGBA; PNG_IMAGE_SIZE counts with it.
  image.format = PNG_FORMAT_RGBA;
  pixels->resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) {
    *error = image.message;
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  return true;
}
}  // namespace

const GlTexture* PictureCache::Get(const std::string& path) {
  if (auto found = pictures_.find(path); found != pictures_.end()) return found->second ? &found->second : nullptr;
  GlTexture& texture = pictures_[path];
  std::string bytes, error;
  if (!AssetFiles::Read(path, &bytes, &error)) {
    Log::Error("picture not drawn: " + error);
    return nullptr;
  }
  int width = 0, height = 0;
  std::vector<png_byte> pixels;
  if (!DecodePng(bytes, &width, &height, &pixels, &error)) {
    Log::Error("picture " + AssetFiles::Shown(path) + " cannot be read: " + error);
    return nullptr;
  }
  texture = GlTexture::FromPixels(width, height, pixels.data());
  return texture ? &texture : nullptr;
}

}  // namespace torvu
