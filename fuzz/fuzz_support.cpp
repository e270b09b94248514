/*
 * Gives the fuzz harnesses a scratch folder, raw file writing and a quiet log. The folder is made
 * on the first call to ScratchFolder, and later calls return the same path. Setup failures go
 * through Abandon, which aborts the process instead of returning an error.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/log.h"

namespace torvu::fuzz {

namespace {
void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder(), ignored);
}

[[noreturn]] void Abandon(const std::string& why) {
  std::fprintf(stderr, "fuzz harness: %s\n", why.c_str());
  std::abort();
}
}  // namespace

const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "torvu-fuzz.XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` must be writable and
    // holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) Abandon("cannot make a scratch folder from " + pattern);
    std::atexit(RemoveScratchFolder);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

void EmptyFolder(const std::filesystem::path& folder) {
  std::error_code failed;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failed))
    std::filesystem::remove_all(entry.path(), failed);
  if (failed) Abandon("cannot empty " + folder.string() + ": " + failed.message());
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one check after flushing
  // covers all three steps.
  if (!out.flush()) Abandon("cannot write " + file.string());
}

void SilenceLog() {
  Log::Close();
  Log::SetVerbose(false);
  Log::SetSink({});
}

}  // namespace torvu::fuzz
