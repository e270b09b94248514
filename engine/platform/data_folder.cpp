/*
 * Finds the game's data folder, guards it against a second running game and reads and writes files
 * so that a crash leaves old or new content, not a mixture. The folder and its lock live in one
 * record behind a mutex; Path resolves the folder on first use, and Lock builds on Path. Writing
 * goes through a temporary file whose name carries the writer's pid, which
 * RemoveStaleTemporaryFiles later parses to tell leftovers from files still being written.
 * Failures are reported through the return value and an optional error text.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"

namespace torvu {

namespace fs = std::filesystem;

namespace {

// Bounds the search for a free name in SetAside; the last one tried ends in "-1000".
constexpr int kMaxSetAsideAttempts = 1000;

// The mutex guards all the other fields. `locked` is kept apart from `path` because SetPath can
// move the folder while the lock still belongs to the former one.
struct FolderState {
  std::mutex mutex;
  fs::path path;
  int lock = -1;  // the lock file, held open while the folder is ours
  fs::path locked;
};

// The caller holds the mutex. Does no harm when no lock is held.
void LetGoOfLock(FolderState& state) {
  if (state.lock >= 0) ::close(state.lock);  // closing the file lets go of its lock
  state.lock = -1;
  state.locked.clear();
}

FolderState& State() {
  static FolderState state;
  return state;
}

std::string Reason(int code) { return std::generic_category().message(code); }

// Returns false in every case, so that callers can report and return in one statement. `error` may
// be null.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Callers pass errno captured before they build `what`: building a string may
// change errno.
bool FailErrno(std::string* error, const std::string& what, int code) { return Fail(error, what + ": " + Reason(code)); }

// "/a/b/" and "/a/b" both become "/a/b", so Lock can compare folders by path. The root has no
// relative part and stays "/".
fs::path WithoutTrailingSeparator(fs::path path) {
  path = path.lexically_normal();
  if (path.has_relative_path() && !path.has_filename()) path = path.parent_path();
  return path;
}

std::optional<fs::path> MadeAbsolute(const fs::path& path) {
  std::error_code code;
  fs::path absolute = fs::absolute(path, code);
  if (code) return std::nullopt;
  return WithoutTrailingSeparator(absolute);
}

std::string KindOfFile(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of an unknown kind";
}

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// Owns one descriptor and closes it on every way out, unless Release has handed it on.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now, so that a late write error reported by close() is seen.
  int Close() {
    const int result = ::close(fd_);
    // Forgotten even when close() failed: closing again could hit a file that has since been given
    // the same number.
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

// write() may take only part of the bytes: if 4 of 10 go out, the loop goes on with the last 6. An
// interrupted call is simply repeated.
bool WriteAll(int fd, std::string_view bytes, int* code) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      *code = errno;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A bare file name has an empty parent, which cannot be opened as a folder; "." can.
fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// A rename is stored in the folder, not in the file, so the folder needs its own fsync for the new
// name to survive a power cut.
bool SyncFolder(const fs::path& folder, std::string* error) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) {
    const int code = errno;
    return FailErrno(error, "cannot open folder " + folder.string() + " to sync it", code);
  }
  if (::fsync(fd.get()) != 0) {
    const int code = errno;
    return FailErrno(error, "cannot sync folder " + folder.string(), code);
  }
  return true;
}

// O_EXCL makes sure that the file is new and not shared with another writer. On failure it returns
// -1 with errno from the last open(); each retry gets a fresh serial number and so another name.
int CreateExclusive(const fs::path& file, fs::path* temporary) {
  constexpr unsigned kAttempts = 16;
  int fd = -1;
  for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
    *temporary = DataFolder::TemporaryFileFor(file);
    fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) break;  // EEXIST: left over by a crashed process with our pid
  }
  return fd;
}

// Sixteen characters, without colons or spaces, so it fits in a file name.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Checked before from_chars, which would accept a minus sign.
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The pid in a name made by DataFolder::TemporaryFileFor, ".<name>.tmp-<pid>-<serial>".
std::optional<pid_t> WriterOfTemporaryFile(std::string_view name) {
  constexpr std::string_view kMark = ".tmp-";
  // The last mark counts, since the file's own name may contain one: ".a.tmp-b.tmp-12-3" gives 12.
  // A mark before position 2 would leave no name after the leading dot.
  const std::size_t mark = name.rfind(kMark);
  if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) return std::nullopt;
  const std::string_view numbers = name.substr(mark + kMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos || !AllDigits(numbers.substr(0, dash)) || !AllDigits(numbers.substr(dash + 1)))
    return std::nullopt;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(numbers.data(), numbers.data() + dash, pid);
  // A number too large for pid_t ends here. Zero must not get through: kill(0, 0) asks about our
  // own process group, so the writer would seem to be running.
  if (error != std::errc() || pid <= 0) return std::nullopt;
  return pid;
}

// EPERM: the process exists but belongs to someone else.
bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// rename() without replacing an existing target. EEXIST when taken.
int RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  // The kernel checks and renames in one step, so nothing can take the name in between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // The file system cannot refuse to replace: check first, which is enough
  // for the game's single process.
  std::error_code code;
  // symlink_status does not follow links, so even a dangling link counts as taken.
  if (fs::exists(fs::symlink_status(to, code))) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

std::optional<fs::path> DataFolder::Locate(const fs::path& dataDirOverride, const char* xdgDataHome,
                                           const char* home) {
  if (!dataDirOverride.empty()) return MadeAbsolute(dataDirOverride);
  // Relative values of XDG_DATA_HOME are invalid and must be ignored.
  if (IsSet(xdgDataHome) && fs::path(xdgDataHome).is_absolute())
    return WithoutTrailingSeparator(fs::path(xdgDataHome) / "torvu");
  // HOME=/h gives /h/.local/share/torvu.
  if (IsSet(home)) return MadeAbsolute(fs::path(home) / ".local" / "share" / "torvu");
  return std::nullopt;
}

// Reads the environment here and passes it on, so Locate depends on its arguments alone.
bool DataFolder::Resolve(const fs::path& dataDirOverride, std::string* error) {
  const auto folder = Locate(dataDirOverride, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!folder) {
    return Fail(error, dataDirOverride.empty()
                           ? "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir"
                           : "cannot make the data folder " + dataDirOverride.string() + " absolute");
  }
  return SetPath(*folder, error);
}

// The path is stored only once the folder exists, so a failure keeps the previous one. A folder
// that is already there is fine. An existing lock is not moved; that takes another call to Lock.
bool DataFolder::SetPath(const fs::path& requested, std::string* error) {
  const auto folder = MadeAbsolute(requested);
  if (!folder) return Fail(error, "cannot make the data folder " + requested.string() + " absolute");
  std::error_code code;
  fs::create_directories(*folder, code);
  if (code) return Fail(error, "cannot create data folder " + folder->string() + ": " + code.message());
  if (!fs::is_directory(*folder, code)) return Fail(error, "data folder " + folder->string() + " is not a folder");
  FolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.path = *folder;
  return true;
}

fs::path DataFolder::Path() {
  {
    // The mutex is released before Resolve, which takes it again in SetPath; holding it across
    // that call would deadlock.
    FolderState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.path.empty()) return state.path;
  }
  std::string error;
  // A failure is not remembered: each later call tries again and logs again.
  if (!Resolve({}, &error)) {
    Log::Error(error);
    return {};
  }
  FolderState& state = State();
  std::lock_guard lock(state.mutex);
  return state.path;
}

void DataFolder::ResetForTests() {
  FolderState& state = State();
  std::lock_guard lock(state.mutex);
  state.path.clear();
  LetGoOfLock(state);
}

// False means that another game holds the folder or that there is no folder. True does not prove
// that a lock is held, because a folder that cannot be locked is used without one.
bool DataFolder::Lock(std::string* error) {
  const fs::path folder = Path();
  if (folder.empty()) return Fail(error, "no data folder to lock");
  FolderState& state = State();
  std::lock_guard guard(state.mutex);
  // Without this a second call would shut itself out: flock belongs to the open file, so a fresh
  // open() in this same process conflicts with the lock already held.
  if (state.lock >= 0 && state.locked == folder) return true;
  const fs::path file = folder / kLockFileName;
  // Opened, never truncated or written: a second game changes nothing in the folder.
  FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!fd.valid()) {
    const int code = errno;
    Log::Error("cannot open the lock file " + file.string() + " (" + Reason(code) +
               "); the data folder is used without a lock");
    return true;
  }
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    if (code == EWOULDBLOCK) {
      return Fail(error, "the data folder " + folder.string() +
                             " is in use by another torvu; quit that game first, or pass another --data-dir");
    }
    Log::Error("cannot lock " + file.string() + " (" + Reason(code) + "); the data folder is used without a lock");
    return true;
  }
  // The former lock goes only after the new one is won, so a refused call keeps it. Release then
  // stops `fd` from closing the file, and with it the lock, on return.
  LetGoOfLock(state);
  state.lock = fd.Release();
  state.locked = folder;
  return true;
}

std::optional<std::string> DataFolder::ReadFile(const fs::path& file, std::string* error, std::uintmax_t maxBytes) {
  // Non-blocking, so that opening a FIFO does not wait for a writer; a
  // regular file reads the same either way.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.valid()) {
    const int code = errno;
    FailErrno(error, "cannot open " + file.string(), code);
    return std::nullopt;
  }
  struct stat info {};
  // Asks about the open descriptor, not the name, so the checks hold for the very file read below
  // even if the name is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) {
    const int code = errno;
    FailErrno(error, "cannot read " + file.string(), code);
    return std::nullopt;
  }
  // open() succeeds on a folder when only reading, so it has to be refused here.
  if (S_ISDIR(info.st_mode)) {
    FailErrno(error, "cannot read " + file.string(), EISDIR);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    Fail(error, "cannot read " + file.string() + ": not a regular file (" + KindOfFile(info.st_mode) + ")");
    return std::nullopt;
  }
  // Refused before any memory is reserved; a file of exactly maxBytes is accepted.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    Fail(error, "cannot read " + file.string() + ": " + std::to_string(info.st_size) + " bytes, larger than " +
                    std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    // An empty file gives an empty string, which is different from nullopt.
    if (count == 0) return bytes;
    if (count < 0) {
      const int code = errno;
      if (code == EINTR) continue;
      FailErrno(error, "cannot read " + file.string(), code);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (bytes.size() > maxBytes) {  // grew while being read
      Fail(error, "cannot read " + file.string() + ": larger than " + std::to_string(maxBytes) + " bytes");
      return std::nullopt;
    }
  }
}

// The order matters: write, sync, close, rename, sync the folder. Until the rename `file` keeps
// its old content, and a failure before that point removes the temporary file.
bool DataFolder::WriteFileAtomic(const fs::path& file, std::string_view bytes, std::string* error) {
  fs::path temporary;
  FileDescriptor fd(CreateExclusive(file, &temporary));
  if (!fd.valid()) {
    const int code = errno;
    return FailErrno(error, "cannot create a temporary file to write " + file.string(), code);
  }
  // errno is read as the argument, before unlink() and the message can change it.
  const auto abandon = [&](const char* what, int code) {
    ::unlink(temporary.c_str());
    return FailErrno(error, what + file.string() + " (temporary " + temporary.string() + ")", code);
  };
  int code = 0;
  if (!WriteAll(fd.get(), bytes, &code)) return abandon("cannot write ", code);
  // Synced before the rename, or a power cut could leave the new name on content that never
  // reached the disk.
  if (::fsync(fd.get()) != 0) return abandon("cannot sync ", errno);
  if (fd.Close() != 0) return abandon("cannot write ", errno);
  if (::rename(temporary.c_str(), file.c_str()) != 0) return abandon("cannot replace ", errno);
  // If this fails the new content is already in place under its name; false then means only that
  // it may not survive a power cut.
  return SyncFolder(FolderOf(file), error);
}

// For "/d/prefs", pid 12 and serial 0 this gives "/d/.prefs.tmp-12-0". It stays in the same folder
// because rename() cannot cross file systems. WriterOfTemporaryFile parses this form, so the two
// must change together.
fs::path DataFolder::TemporaryFileFor(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  // Atomic, so threads writing the same file at once get different names.
  const unsigned serial = counter.fetch_add(1);
  // Appended, not "literal" + temporary: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
  std::string name = ".";
  name.append(file.filename().string()).append(".tmp-").append(std::to_string(::getpid()));
  name.append("-").append(std::to_string(serial));
  return FolderOf(file) / name;
}

void DataFolder::RemoveStaleTemporaryFiles(const fs::path& folder) {
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(folder, code)) {
    const auto writer = WriterOfTemporaryFile(entry.path().filename().string());
    // Our own pid is running, so files this process is still writing are left alone. A pid that
    // has been reused by another process also keeps its file.
    if (!writer || IsRunning(*writer) || !entry.is_regular_file(code)) continue;
    if (::unlink(entry.path().c_str()) == 0) {
      Log::Debug("removed " + entry.path().string() + ", left by process " + std::to_string(*writer) +
                 ", which ended before renaming it");
    } else {
      const int error = errno;
      Log::Error("cannot remove the stale temporary file " + entry.path().string() + ": " + Reason(error));
    }
  }
  if (code) Log::Error("cannot look for stale temporary files in " + folder.string() + ": " + code.message());
}

// A path that cannot be examined counts as absent, and so does a dangling link.
bool DataFolder::Exists(const fs::path& file) {
  std::error_code code;
  return fs::exists(file, code);
}

// Replaces an existing target, unlike SetAside, and does not sync the folder.
bool DataFolder::Rename(const fs::path& from, const fs::path& to, std::string* error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  const int code = errno;
  return FailErrno(error, "cannot rename " + from.string() + " to " + to.string(), code);
}

// Moves the file to a free name beside it and returns that name. The stamp counts whole seconds,
// so a second copy within one second finds the name taken and gets "-2", the next "-3".
std::optional<fs::path> DataFolder::SetAside(const fs::path& file, std::string* error) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  for (int attempt = 1; attempt <= kMaxSetAsideAttempts; ++attempt) {
    const fs::path candidate = attempt == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(attempt));
    const int code = RenameWithoutReplacing(file, candidate);
    if (code == EEXIST) continue;
    // Another name would not help against other errors, so they end the search at once.
    if (code != 0) {
      FailErrno(error, "cannot set aside " + file.string() + " as " + candidate.string(), code);
      return std::nullopt;
    }
    SyncFolder(FolderOf(file), nullptr);  // best effort: the file is already out of the way
    return candidate;
  }
  Fail(error, "cannot set aside " + file.string() + ": too many earlier copies");
  return std::nullopt;
}

}  // namespace torvu
