#pragma once
// A small PNG encoder for screenshots: 8-bit RGBA, no interlacing, stored
// (uncompressed) deflate blocks, so it needs no compression library.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace torvu {

// `rgba` holds width * height pixels, four bytes each, rows from the top.
std::string EncodePng(int width, int height, const std::uint8_t* rgba);
// Encodes and replaces `file` atomically; false with the reason.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
              std::string* error);

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);
std::uint32_t Adler32(std::string_view bytes, std::uint32_t adler = 1);

}  // namespace torvu
