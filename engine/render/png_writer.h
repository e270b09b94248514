#pragma once
// Screenshots as PNG files: 8-bit RGBA, compressed by libpng.
#include <cstdint>
#include <filesystem>
#include <string>

namespace torvu {

// `rgba` holds width * height pixels, four bytes each, rows from the top.
// Empty, with the reason in `error`, when there is nothing to encode.
std::string EncodePng(int width, int height, const std::uint8_t* rgba, std::string* error = nullptr);
// Encodes and replaces `file` atomically; false with the reason.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
              std::string* error);

}  // namespace torvu
