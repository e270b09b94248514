// torvu-pack: packs a folder of assets into one file, which `torvu --assets
// PACK` reads instead of the folder (what a phone build ships).
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/assets/directory_source.h"
#include "engine/assets/packed_source.h"
#include "engine/platform/data_folder.h"

namespace {

constexpr const char* kUsage =
    "Usage: torvu-pack ASSETS_FOLDER PACK_FILE\n"
    "Packs every file below ASSETS_FOLDER into PACK_FILE, which is replaced whole;\n"
    "`torvu --assets PACK_FILE` plays from it.\n"
    "\n"
    "Options:\n"
    "  -h, --help  print this help, then exit\n"
    "  --version   print the version, then exit\n";

// Whether `file` would be written inside `folder`, so that a later run would pack the pack.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code ignored;
  // weakly_canonical resolves links and dots without needing the whole path to exist, since the
  // pack may not be there yet.
  const std::filesystem::path outer = std::filesystem::weakly_canonical(folder, ignored);
  const std::filesystem::path inner = std::filesystem::weakly_canonical(file, ignored);
  const std::filesystem::path relative = inner.lexically_relative(outer);
  // For a folder /a/assets, /a/assets/x.pack gives `x.pack` and counts as inside, while /a/x.pack
  // gives `../x.pack` and does not; an empty result means no relative path leads from one to the
  // other.
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

// Exits with 2 for wrong arguments, 1 when packing or writing fails, and 0 otherwise. The help and
// version options count only as the sole argument.
int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "torvu-pack " << TORVU_VERSION << "\n";
    return 0;
  }
  if (argc != 3) {
    std::cerr << kUsage;
    return 2;
  }
  const std::filesystem::path folder = argv[1], pack = argv[2];
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) {
    std::cerr << "torvu-pack: " << folder.string() << " is not a folder\n";
    return 2;
  }
  if (Inside(pack, folder)) {
    std::cerr << "torvu-pack: the pack " << pack.string() << " would be inside the folder it packs\n";
    return 2;
  }
  const torvu::DirectorySource source(folder);
  std::string bytes, error;
  // The write runs only if packing succeeded, so a failed packing leaves an existing PACK_FILE as
  // it was; both steps report through the same `error`.
  if (!torvu::PackedSource::Pack(source, &bytes, &error) ||
      !torvu::DataFolder::WriteFileAtomic(pack, bytes, &error)) {
    std::cerr << "torvu-pack: " << error << "\n";
    return 1;
  }
  std::cout << "packed " << source.Files("").size() << " files into " << pack.string() << "\n";
  return 0;
}
