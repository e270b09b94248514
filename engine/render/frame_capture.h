#pragma once
// Reading back the frame just drawn (before it is shown) as RGBA rows from the top.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace torvu {

std::vector<std::uint8_t> ReadFramePixels(int width, int height);
// Saves the drawn frame of a `width` x `height` window as PNG; false with the reason.
bool SaveFramePng(const std::filesystem::path& file, int width, int height, std::string* error);
// Draws a frame of `width` x `height` off the screen (`draw` is given the size
// to draw at) and saves it as PNG; false with the reason, such as a size
// larger than the graphics driver can draw. The window's own frame is untouched.
bool SaveOffscreenFramePng(const std::filesystem::path& file, int width, int height,
                           const std::function<void(int width, int height)>& draw, std::string* error);

}  // namespace torvu
