/*
 * Encodes the whole picture in memory before any file is written, so a failed encoding leaves an
 * existing file as it was. An empty string is how EncodePng tells WritePng that it failed.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include "engine/platform/data_folder.h"

namespace torvu {

std::string EncodePng(int width, int height, const std::uint8_t* rgba, std::string* error) {
  if (width <= 0 || height <= 0 || !rgba) {
    if (error) *error = "no picture to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return {};
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The bound for incompressible pixels, so one pass always fits.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string png(size, '\0');
  // `size` goes in as the room available and comes back as the bytes written, to which the string
  // is then cut. The row stride of 0 means rows follow each other without gaps.
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba, 0, nullptr)) {
    if (error) *error = std::string("PNG encoding failed: ") + image.message;
    png_image_free(&image);
    return {};
  }
  png.resize(size);
  return png;
}

bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
              std::string* error) {
  std::string png = EncodePng(width, height, rgba, error);
  return !png.empty() && DataFolder::WriteFileAtomic(file, png, error);
}

}  // namespace torvu
