#include "engine/render/frame_capture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/png_writer.h"

namespace torvu {

std::vector<std::uint8_t> ReadFramePixels(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadBuffer(GL_BACK);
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

bool SaveFramePng(const std::filesystem::path& file, int width, int height, std::string* error) {
  std::vector<std::uint8_t> pixels = ReadFramePixels(width, height);
  if (file.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
  }
  return WritePng(file, width, height, pixels.data(), error);
}

}  // namespace torvu
