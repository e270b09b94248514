/*
 * Owns one OpenGL texture name through moves and destruction, and uploads pixels into a new one.
 * An id of 0 means no texture, as in a moved-from object or after refused pixels. Dropping a
 * texture calls OpenGL, so its context must still be current.
 */
#include "engine/render/gl_texture.h"

#include <epoxy/gl.h>

#include <utility>

namespace torvu {

GlTexture::~GlTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

GlTexture::GlTexture(GlTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
  if (this != &other) {
    if (id_) glDeleteTextures(1, &id_);
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

GlTexture GlTexture::FromPixels(int width, int height, const std::uint8_t* pixels, int pitch) {
  GlTexture texture;
  if (width <= 0 || height <= 0 || !pixels) return texture;
  texture.width_ = width;
  texture.height_ = height;
  glGenTextures(1, &texture.id_);
  glBindTexture(GL_TEXTURE_2D, texture.id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // OpenGL counts the row length in pixels: a pitch of 256 bytes gives 64.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch > 0 ? pitch / 4 : 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // This setting belongs to the context and would skew later uploads of tightly packed rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // The default filter needs mipmaps, and none are uploaded.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace torvu
