#pragma once
// An OpenGL texture with its size; owned, freed when dropped.
#include <cstdint>

namespace torvu {

class GlTexture {
 public:
  GlTexture() = default;
  ~GlTexture();
  GlTexture(GlTexture&& other) noexcept;
  GlTexture& operator=(GlTexture&& other) noexcept;
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  // Pixels four bytes each in R, G, B, A order (what both OpenGL and OpenGL ES
  // take), rows from the top. `pitch` is the bytes from one row to the next
  // (0: width * 4), a multiple of 4.
  static GlTexture FromPixels(int width, int height, const std::uint8_t* pixels, int pitch = 0);

  unsigned id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  unsigned id_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace torvu
