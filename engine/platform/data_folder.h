#pragma once
// The persistent data folder and whole-file access inside it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace torvu {

// Every operation reports failure by its result and a message naming the file
// and the system's reason; none throws.
class DataFolder {
 public:
  // Where the data folder is: `dataDirOverride` when not empty, else
  // $XDG_DATA_HOME/torvu (an absolute XDG_DATA_HOME only), else
  // $HOME/.local/share/torvu. Absolute, without a trailing separator.
  static std::optional<std::filesystem::path> Locate(const std::filesystem::path& dataDirOverride,
                                                     const char* xdgDataHome, const char* home);
  // Locates the folder from the environment, creates it and makes it current.
  static bool Resolve(const std::filesystem::path& dataDirOverride, std::string* error = nullptr);
  // Makes `folder` current, creating it.
  static bool SetPath(const std::filesystem::path& folder, std::string* error = nullptr);
  // The current folder, resolved from the environment on first use; empty
  // when that fails (the failure is logged).
  static std::filesystem::path Path();
  static std::filesystem::path File(std::string_view name) { return Path() / name; }
  // Forgets the current folder, and lets go of its lock: the next Path()
  // resolves it again.
  static void ResetForTests();

  // The file whose lock keeps a data folder to one game at a time.
  static constexpr std::string_view kLockFileName = "torvu.lock";
  // Takes the current folder for this process alone, for the rest of its
  // life: an exclusive lock on its lock file. False with why when another
  // process holds it, and nothing in the folder changed. A folder whose file
  // system cannot lock (or where the lock file cannot be made) is logged and
  // used without the lock, as before.
  static bool Lock(std::string* error = nullptr);

  static constexpr std::uintmax_t kAnySize = UINTMAX_MAX;
  // The whole content of a regular file of at most `maxBytes`; anything else
  // (a FIFO, a device, a larger file) is refused unread.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string* error = nullptr,
                                             std::uintmax_t maxBytes = kAnySize);
  // Replaces `file` so that a crash leaves either the old or the new content:
  // writes a temporary file beside it, syncs it, renames it over the target
  // and syncs the folder.
  static bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                              std::string* error = nullptr);
  // The hidden name beside `file` that WriteFileAtomic writes before renaming,
  // ".<name>.tmp-<pid>-<serial>": unique in this process and, by the pid,
  // among processes.
  static std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);
  // Removes from `folder` the temporary files of WriteFileAtomic left by
  // writers that have ended, logging each; nothing else is touched.
  static void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);
  static bool Exists(const std::filesystem::path& file);
  static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::string* error = nullptr);
  // Moves a damaged file out of the way, beside itself, as
  // "<file>.corrupt-<UTC time>" (with "-2", "-3"... when taken); never
  // overwrites or deletes anything. Returns the new name.
  static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                       std::string* error = nullptr);
};

}  // namespace torvu
