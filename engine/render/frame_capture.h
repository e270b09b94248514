#pragma once
// Reading back the frame just drawn (before it is shown) as RGBA rows from the top.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace torvu {

std::vector<std::uint8_t> ReadFramePixels(int width, int height);
// Saves the drawn frame of a `width` x `height` window as PNG; false with the reason.
bool SaveFramePng(const std::filesystem::path& file, int width, int height, std::string* error);

}  // namespace torvu
