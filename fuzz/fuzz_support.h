#pragma once
// What every harness needs: a scratch folder of its own, and quiet.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace torvu::fuzz {

// A folder made once per process under the system's temporary folder and
// removed when the process ends; harnesses write nowhere else.
const std::filesystem::path& ScratchFolder();
// Empties `folder`, so that nothing one input left behind reaches the next.
void EmptyFolder(const std::filesystem::path& folder);
// Replaces `file` with `bytes`; aborts when it cannot, since the run would mean nothing.
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// No log file and no echo: logging costs time and says nothing here.
void SilenceLog();

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace torvu::fuzz
