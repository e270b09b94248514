/*
 * Decodes a PNG, from a file or from memory, into RGBA bytes with libpng's simplified API. Both
 * entry points share one path, and a libpng failure comes back as text in the result.
 */
#pragma once
// Reads PNG files with libpng, independently of the game's own encoder.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace torvu::testing {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top
  std::string error;

  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

inline Picture DecodePng(const void* bytes, std::size_t size, const char* file = nullptr) {
  Picture picture;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // A non-null file wins, and bytes and size are then ignored; ReadPng relies on this.
  bool begun = file ? png_image_begin_read_from_file(&image, file) : png_image_begin_read_from_memory(&image, bytes, size);
  if (!begun) {
    picture.error = image.message;
    return picture;
  }
  // Set before PNG_IMAGE_SIZE, which works out the buffer from it: 4 bytes a pixel, so 300x200
  // needs 240000.
  image.format = PNG_FORMAT_RGBA;
  picture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
    picture.error = image.message;
    picture.rgba.clear();
    return picture;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return picture;
}

inline Picture ReadPng(const std::string& file) { return DecodePng(nullptr, 0, file.c_str()); }

}  // namespace torvu::testing
