/*
 * Copies drawn pixels out of OpenGL, turns them top row first, makes them opaque and hands them to
 * the PNG writer. The on-screen functions read the window's back buffer as it stands, so they
 * belong after drawing and before the buffers are swapped. The off-screen one draws through a
 * callback into a temporary framebuffer, reads that, and returns to the window's framebuffer
 * before saving. A current OpenGL context is needed throughout.
 */
#include "engine/render/frame_capture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/render/png_writer.h"

namespace torvu {

namespace {
// Reads from `buffer` of whichever framebuffer is bound, and gives an empty vector for a size that
// isn't positive. Rows are swapped in place from the outside in: with height 5, rows 0 and 4 then
// 1 and 3 change places and row 2 stays.
std::vector<std::uint8_t> ReadPixels(GLenum buffer, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
  // At four bytes a pixel each row is already a multiple of 4, so this alignment adds no padding
  // and the buffer's size is exact.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(buffer);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run from the bottom up.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * y),
                     pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * (y + 1)),
                     pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * (height - 1 - y)));
  // The window is opaque whatever the blending left in the alpha channel.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

bool SavePixels(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels,
                std::string* error) {
  if (file.has_parent_path()) {
    // A failure here is dropped; WritePng is left to report whether the file could be written.
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  return WritePng(file, width, height, pixels.data(), error);
}

// A framebuffer with a colour and a depth buffer of its own, bound while it lives.
class OffscreenTarget {
 public:
  OffscreenTarget(int width, int height) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(2, buffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
    // Depth and stencil share one packed buffer, attached below to the combined attachment point.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
  }
  ~OffscreenTarget() {
    // Binds the window's framebuffer, not whichever was bound before, so these targets must not be
    // nested.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, buffers_);
    glDeleteFramebuffers(1, &framebuffer_);
  }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  // Asks about the framebuffer bound now, so the answer concerns this object only while it is
  // still bound.
  bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

 private:
  GLuint framebuffer_ = 0;
  GLuint buffers_[2] = {0, 0};
};
}  // namespace

std::vector<std::uint8_t> ReadFramePixels(int width, int height) { return ReadPixels(GL_BACK, width, height); }

bool SaveFramePng(const std::filesystem::path& file, int width, int height, std::string* error) {
  return SavePixels(file, width, height, ReadFramePixels(width, height), error);
}

bool SaveOffscreenFramePng(const std::filesystem::path& file, int width, int height,
                           const std::function<void(int width, int height)>& draw, std::string* error) {
  GLint largest = 0, viewport[2] = {0, 0};
  // The renderbuffer limit is one number for both sides, while the viewport limit has a separate
  // width and height, so each side is checked against two limits before anything is allocated.
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  if (width <= 0 || height <= 0 || width > largest || height > largest || width > viewport[0] ||
      height > viewport[1]) {
    *error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels is more than the graphics driver can draw";
    return false;
  }
  std::vector<std::uint8_t> pixels;
  {
    // The block ends the target's life, and with it the binding, before the read buffer is set
    // back below: GL_BACK names a buffer of the window's framebuffer and is an error for this one.
    // The pixels are declared outside so that they outlive it.
    OffscreenTarget target(width, height);
    if (!target.complete()) {
      *error = "the graphics driver cannot draw off the screen";
      return false;
    }
    draw(width, height);
    pixels = ReadPixels(GL_COLOR_ATTACHMENT0, width, height);
  }
  glReadBuffer(GL_BACK);
  return SavePixels(file, width, height, pixels, error);
}

}  // namespace torvu
