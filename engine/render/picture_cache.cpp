/*
 * Decodes a PNG to RGBA through libpng's simplified interface, uploads it and keeps the texture
 * under its path. Returned pointers stay good while the cache lives, since a map doesn't move its
 * entries.
 */
#include "engine/render/picture_cache.h"

#include <png.h>

#include <vector>

#include "engine/core/log.h"

namespace torvu {

const GlTexture* PictureCache::Get(const std::filesystem::path& file) {
  std::string key = file.string();
  if (auto found = pictures_.find(key); found != pictures_.end())
    return found->second ? &found->second : nullptr;
  // The empty entry goes in before the read, so a failed file is remembered: later calls find it
  // and return null without reading or logging again.
  GlTexture& texture = pictures_[key];
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, key.c_str())) {
    Log::Error("picture " + key + " cannot be read: " + image.message);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    Log::Error("picture " + key + " cannot be read: " + image.message);
    png_image_free(&image);
    return nullptr;
  }
  texture = GlTexture::FromPixels(static_cast<int>(image.width), static_cast<int>(image.height), pixels.data(), false);
  return texture ? &texture : nullptr;
}

}  // namespace torvu
