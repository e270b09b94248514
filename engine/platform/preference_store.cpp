#include "engine/platform/preference_store.h"

#include <cctype>
#include <cstring>
#include <map>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preference_keys.h"
#include "engine/platform/preference_reader.h"
#include "engine/platform/sqlite_statement.h"

namespace torvu {

namespace {

// Waiting for another process that holds the write lock stalls the frame, so
// give up soon; the changes stay pending for the next commit.
constexpr int kBusyTimeoutMilliseconds = 250;

// Only these results let Open move the file away. Other failures, such as a lock or a denied
// access, say nothing against its content.
bool IsDamagedFile(int result) { return result == SQLITE_NOTADB || result == SQLITE_CORRUPT; }

// Reads the connection's latest error, so call it before any other SQLite call on `db` can replace
// that error.
std::string Failure(sqlite3* db, const std::filesystem::path& file) {
  std::string message = file.string() + ": " + sqlite3_errmsg(db);
  // The low byte is the primary code: an extended read error of 266 becomes 10, SQLITE_IOERR.
  const int primary = sqlite3_errcode(db) & 0xff;
  // Only then is the system's errno about this failure rather than an old one.
  if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && sqlite3_system_errno(db) != 0)
    message += " (" + std::generic_category().message(sqlite3_system_errno(db)) + ")";
  return message;
}

// Never returns SQLITE_OK, so a step that failed without leaving an SQLite error is still reported
// as a failure.
int ErrorOf(sqlite3* db) { return sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errcode(db) : SQLITE_ERROR; }

std::string Lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The store's one table, as PrepareStatements creates it, or nothing yet.
// SQLITE_CORRUPT with `problem` for anything else: statements written for
// this table would fail on every run.
int CheckShape(sqlite3* db, std::string* problem) {
  SqliteStatement kind;
  if (!kind.Prepare(db, "SELECT type FROM sqlite_schema WHERE name = 'preferences' COLLATE NOCASE")) return ErrorOf(db);
  const int found = sqlite3_step(kind.get());
  if (found == SQLITE_DONE) return SQLITE_OK;
  if (found != SQLITE_ROW) return found;
  if (ColumnText(kind.get(), 0) != "table") {
    *problem = "its preferences are a " + std::string(ColumnText(kind.get(), 0)) + ", not a table";
    return SQLITE_CORRUPT;
  }
  SqliteStatement columns;
  if (!columns.Prepare(db, "SELECT name, type, pk FROM pragma_table_info('preferences')")) return ErrorOf(db);
  std::string shape;
  int result;
  while ((result = sqlite3_step(columns.get())) == SQLITE_ROW) {
    if (!shape.empty()) shape += ", ";
    shape += ColumnText(columns.get(), 0);
    if (const auto type = ColumnText(columns.get(), 1); !type.empty()) shape.append(" ").append(type);
    if (sqlite3_column_int(columns.get(), 2) != 0) shape += " PRIMARY KEY";
  }
  if (result != SQLITE_DONE) return result;
  constexpr std::string_view kShape = "key TEXT PRIMARY KEY, value";
  if (Lowercase(shape) == Lowercase(std::string(kShape))) return SQLITE_OK;
  *problem = "its preferences table has the columns (" + shape + "), not (" + std::string(kShape) + ")";
  return SQLITE_CORRUPT;
}

// SQLITE_OK for a sound store; SQLITE_CORRUPT or SQLITE_NOTADB for a damaged
// one, with `problem` when SQLite's own message does not say why.
int CheckDatabase(sqlite3* db, std::string* problem) {
  SqliteStatement check;
  if (!check.Prepare(db, "PRAGMA quick_check")) return ErrorOf(db);
  const int result = sqlite3_step(check.get());
  if (result != SQLITE_ROW) return result == SQLITE_DONE ? SQLITE_ERROR : result;
  if (std::string_view report = ColumnText(check.get(), 0); report != "ok") {
    constexpr std::string_view kHeading = "*** in database main ***\n";
    if (report.starts_with(kHeading)) report.remove_prefix(kHeading.size());
    *problem = "SQLite's check finds it damaged: " + std::string(report);
    return SQLITE_CORRUPT;
  }
  return CheckShape(db, problem);
}

// Copies the committed content of `source` to `target` with SQLite's backup,
// through a temporary file renamed over the target, so that a crash leaves the
// old target or the whole copy.
bool CopyDatabase(sqlite3* source, const std::filesystem::path& target, std::string* error) {
  // Beside the target, so that the rename at the end stays within one folder.
  const std::filesystem::path temporary = DataFolder::TemporaryFileFor(target);
  sqlite3* copy = nullptr;
  // The temporary file needs no journal of its own: a failed copy is thrown away.
  bool copied = sqlite3_open_v2(temporary.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                    SQLITE_OK &&
                sqlite3_exec(copy, "PRAGMA journal_mode = OFF", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (copied) {
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
    // -1 copies all pages in a single step, so this call lasts as long as the whole copy.
    copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
    // Finish stands before `copied` in the condition so that it runs after a failed step too; it
    // frees the backup and accepts null.
    copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
  }
  // The copy of a store in WAL mode would open in WAL mode, with a log beside
  // it; in rollback mode it is one file that a read-only open leaves alone.
  copied = copied && sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
  // The reason is taken before the close, because it lives in the connection. A backup's errors
  // are recorded on the destination, `copy`.
  if (!copied) *error = copy ? Failure(copy, temporary) : temporary.string() + ": out of memory";
  sqlite3_close(copy);
  if (copied) copied = DataFolder::Rename(temporary, target, error);
  if (!copied) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
  }
  return copied;
}

bool SameColumn(sqlite3_stmt* a, sqlite3_stmt* b, int column) {
  const int type = sqlite3_column_type(a, column);
  if (type != sqlite3_column_type(b, column)) return false;
  switch (type) {
    case SQLITE_NULL: return true;
    case SQLITE_INTEGER: return sqlite3_column_int64(a, column) == sqlite3_column_int64(b, column);
    case SQLITE_FLOAT: {
      const double x = sqlite3_column_double(a, column), y = sqlite3_column_double(b, column);
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default: {
      const void* x = sqlite3_column_blob(a, column);
      const void* y = sqlite3_column_blob(b, column);
      const int size = sqlite3_column_bytes(a, column);
      return size == sqlite3_column_bytes(b, column) && (size == 0 || std::memcmp(x, y, static_cast<std::size_t>(size)) == 0);
    }
  }
}

bool SameRows(sqlite3* db, sqlite3* copy) {
  constexpr const char* kAll = "SELECT key, value FROM preferences ORDER BY key";
  SqliteStatement ours, theirs;
  if (!ours.Prepare(db, kAll) || !theirs.Prepare(copy, kAll)) return false;
  for (;;) {
    const int a = sqlite3_step(ours.get()), b = sqlite3_step(theirs.get());
    if (a != b || (a != SQLITE_ROW && a != SQLITE_DONE)) return false;
    if (a == SQLITE_DONE) return true;
    if (!SameColumn(ours.get(), theirs.get(), 0) || !SameColumn(ours.get(), theirs.get(), 1)) return false;
  }
}

// Whether the good copy at `copyFile` holds every key and value that the
// committed store holds, and nothing else. False when it cannot be read.
bool GoodCopyHolds(sqlite3* db, const std::filesystem::path& copyFile) {
  if (!DataFolder::Exists(copyFile)) return false;
  sqlite3* copy = nullptr;
  const bool same = sqlite3_open_v2(copyFile.c_str(), &copy, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK && SameRows(db, copy);
  sqlite3_close(copy);
  return same;
}

}  // namespace

struct PreferenceStore::Impl {
  sqlite3* db = nullptr;
  std::filesystem::path file;
  std::filesystem::path goodCopy;
  // The keys read from the file; none: every key.
  std::optional<PreferenceKeys> known;
  bool changedSinceBackUp = false;
  // Nothing committed since the file opened: the good copy may hold it already.
  bool mayMatchGoodCopy = false;
  std::map<std::string, PreferenceValue, std::less<>> values;
  // Changes since the last commit: a value to store, or none to delete.
  std::map<std::string, std::optional<PreferenceValue>, std::less<>> pending;
  bool deleteAllPending = false;
  // Set while commits fail, so that a full disk logs once, not every frame.
  bool commitFailing = false;

  SqliteStatement upsert;
  SqliteStatement remove;
  SqliteStatement removeAll;
  SqliteStatement begin;
  SqliteStatement commit;
  SqliteStatement rollback;

  // The SQLite result of the first failing step; `message` says why.
  int OpenDatabase(std::string* message);
  bool Execute(const char* sql);
  bool UseWriteAheadLog();
  bool PrepareStatements();
  // The SQLite result; `problem` when SQLite's message does not say why.
  int LoadValues(std::string* problem);
  void CloseDatabase();
  // False when the file could not be moved out of the way.
  bool SetAsideDamagedFile(const std::string& reason);
  enum class Restore { Restored, NoGoodCopy, Failed };
  // `why` says how the file came to be absent.
  Restore RestoreGoodCopy(const std::string& why);
  bool WritePending(std::string* message);
  void ClearPending() {
    pending.clear();
    deleteAllPending = false;
  }
  std::string Failure() const;

  // A value that is stored already, with nothing pending for its key, needs
  // no commit: the splash's return target, written at every start, costs the
  // disk nothing while it is unchanged.
  void Set(std::string_view key, PreferenceValue value) {
    if (!deleteAllPending && !pending.contains(key))
      if (const auto stored = values.find(key); stored != values.end() && stored->second == value) return;
    values.insert_or_assign(std::string(key), value);
    pending.insert_or_assign(std::string(key), std::move(value));
  }
  template <class T>
  const T* Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
  }
};

std::string PreferenceStore::Impl::Failure() const { return torvu::Failure(db, file); }

int PreferenceStore::Impl::OpenDatabase(std::string* message) {
  int result = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string problem;
  if (result == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, PreferenceReader::kLongestValueBytes);
    // Checked before anything writes to it: a cut file opens without error and reads as fewer keys.
    result = CheckDatabase(db, &problem);
    if (result == SQLITE_OK && (!UseWriteAheadLog() || !PrepareStatements())) result = ErrorOf(db);
    if (result == SQLITE_OK) result = LoadValues(&problem);
  }
  if (result == SQLITE_OK) return SQLITE_OK;
  *message = !problem.empty() ? file.string() + ": " + problem
             : db             ? Failure()
                              : file.string() + ": " + sqlite3_errstr(result);
  CloseDatabase();
  return result;
}

bool PreferenceStore::Impl::Execute(const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::Impl::UseWriteAheadLog() {
  SqliteStatement mode;
  if (!mode.Prepare(db, "PRAGMA journal_mode = WAL")) return false;
  if (sqlite3_step(mode.get()) != SQLITE_ROW) return false;
  if (ColumnText(mode.get(), 0) != "wal") {
    Log::Error(file.string() + ": SQLite refused the write-ahead log; using journal mode " +
               std::string(ColumnText(mode.get(), 0)));
  }
  // In WAL mode NORMAL keeps every commit whole and survives a crash of the
  // process; only a power cut may lose the last frames, never part of one.
  return Execute("PRAGMA synchronous = NORMAL");
}

bool PreferenceStore::Impl::PrepareStatements() {
  // Created first, because SQLite cannot prepare a statement that names a missing table. BEGIN
  // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows at the start of a
  // commit and not halfway through it.
  return Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") &&
         upsert.Prepare(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)") &&
         remove.Prepare(db, "DELETE FROM preferences WHERE key = ?1") &&
         removeAll.Prepare(db, "DELETE FROM preferences") && begin.Prepare(db, "BEGIN IMMEDIATE") &&
         commit.Prepare(db, "COMMIT") && rollback.Prepare(db, "ROLLBACK");
}

int PreferenceStore::Impl::LoadValues(std::string* problem) {
  PreferenceValues toStore;
  PreferenceReader reader(db, file, known ? &*known : nullptr);
  const int result = reader.Read(values, toStore, problem);
  if (result != SQLITE_OK) {
    values.clear();
    return result;
  }
  for (auto& [key, value] : toStore) pending.insert_or_assign(key, std::move(value));
  return SQLITE_OK;
}

void PreferenceStore::Impl::CloseDatabase() {
  for (SqliteStatement* statement : {&upsert, &remove, &removeAll, &begin, &commit, &rollback}) statement->Finalize();
  sqlite3_close(db);
  db = nullptr;
}

// A log beside a damaged file would be replayed into its replacement, so the
// companions move too.
bool PreferenceStore::Impl::SetAsideDamagedFile(const std::string& reason) {
  std::string moved;
  std::string failure;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::filesystem::path part = file.string() + suffix;
    if (!DataFolder::Exists(part)) continue;
    std::string error;
    if (const auto aside = DataFolder::SetAside(part, &error)) {
      moved += (moved.empty() ? "" : ", ") + aside->string();
    } else {
      failure = error;
    }
  }
  if (failure.empty()) {
    Log::Error("preferences: " + reason + "; set aside as " + moved);
    return true;
  }
  Log::Error("preferences: " + reason + "; kept as it is and not written: " + failure);
  return !DataFolder::Exists(file);
}

// The file is absent: the good copy, when sound, takes its place.
PreferenceStore::Impl::Restore PreferenceStore::Impl::RestoreGoodCopy(const std::string& why) {
  if (!DataFolder::Exists(goodCopy)) {
    Log::Error("preferences: " + why + " and there is no good copy " + goodCopy.string() +
               "; starting from the defaults");
    return Restore::NoGoodCopy;
  }
  sqlite3* source = nullptr;
  // Read-only, so that checking the good copy cannot alter it.
  int result = sqlite3_open_v2(goodCopy.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
  std::string problem;
  if (result == SQLITE_OK) result = CheckDatabase(source, &problem);
  // Prepared in case the check failed; CopyDatabase puts its own reason here when the check passed
  // and the copying fails.
  std::string error = !problem.empty() ? goodCopy.string() + ": " + problem : torvu::Failure(source, goodCopy);
  const bool restored = result == SQLITE_OK && CopyDatabase(source, file, &error);
  sqlite3_close(source);
  if (restored) {
    Log::Error("preferences: " + why + "; restored from the good copy " + goodCopy.string());
    return Restore::Restored;
  }
  // Reached when the good copy could not be read or copied but was not found damaged. It stays in
  // place for a later start, and Failed keeps Open from creating an empty store.
  if (!IsDamagedFile(result)) {
    Log::Error("preferences: " + why + " and the good copy cannot be restored (" + error +
               "); kept in memory only for this run");
    return Restore::Failed;
  }
  std::string asideError;
  const auto aside = DataFolder::SetAside(goodCopy, &asideError);
  if (!aside) {  // a later backup would replace it
    Log::Error("preferences: " + why + " and the good copy is damaged too (" + error + ") and cannot be set aside (" +
               asideError + "); kept in memory only for this run");
    return Restore::Failed;
  }
  Log::Error("preferences: " + why + " and the good copy is damaged too (" + error + "); set aside as " +
             aside->string() + "; starting from the defaults");
  return Restore::NoGoodCopy;
}

bool PreferenceStore::Impl::WritePending(std::string* message) {
  bool written = begin.Run();
  if (written && deleteAllPending) written = removeAll.Run();
  for (auto entry = pending.begin(); written && entry != pending.end(); ++entry) {
    const auto& [key, value] = *entry;
    SqliteStatement& statement = value ? upsert : remove;
    statement.BindKey(key);
    if (value) statement.BindValue(*value);
    written = statement.Run();
  }
  if (written) written = commit.Run();
  if (written) return true;
  *message = Failure();
  if (!sqlite3_get_autocommit(db)) rollback.Run();
  return false;
}

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const std::filesystem::path& file, const PreferenceKeys& known, std::string* error) {
  Close();
  impl_->known = known;
  return OpenFile(file, error);
}

bool PreferenceStore::Open(const std::filesystem::path& file, std::string* error) {
  Close();
  impl_->known.reset();
  return OpenFile(file, error);
}

bool PreferenceStore::OpenFile(const std::filesystem::path& file, std::string* error) {
  impl_->file = file;
  impl_->goodCopy = GoodCopyOf(file);
  std::string message;
  int result = SQLITE_OK;
  auto restore = Impl::Restore::NoGoodCopy;
  if (!DataFolder::Exists(file) && DataFolder::Exists(impl_->goodCopy))
    restore = impl_->RestoreGoodCopy(file.string() + " is missing");
  if (restore != Impl::Restore::Failed) result = impl_->OpenDatabase(&message);
  if (IsDamagedFile(result) && impl_->SetAsideDamagedFile(message)) {
    restore = impl_->RestoreGoodCopy(file.string() + " was damaged");
    if (restore != Impl::Restore::Failed) result = impl_->OpenDatabase(&message);
  }
  if (restore == Impl::Restore::Failed) message = "the good copy of " + file.string() + " could not be restored";
  impl_->changedSinceBackUp = restore != Impl::Restore::Restored;
  impl_->mayMatchGoodCopy = impl_->changedSinceBackUp;
  if (result == SQLITE_OK && restore != Impl::Restore::Failed) return true;
  Log::Error("preferences kept in memory only: " + message);
  if (error) *error = message;
  return false;
}

void PreferenceStore::Close() {
  // Must run while the database is open. Whatever it cannot store is discarded below.
  CommitFrame();
  if (impl_->db) impl_->CloseDatabase();
  impl_->values.clear();
  impl_->ClearPending();
  impl_->commitFailing = false;
}

bool PreferenceStore::IsOpen() const { return impl_->db != nullptr; }

// An absent key and a key of another kind both read as 0, with no conversion: a float 2.5 read as
// an int gives 0.
std::int32_t PreferenceStore::GetInt(std::string_view key) const {
  const auto* value = impl_->Find<std::int32_t>(key);
  return value ? *value : 0;
}

float PreferenceStore::GetFloat(std::string_view key) const {
  const auto* value = impl_->Find<float>(key);
  return value ? *value : 0.0f;
}

std::string PreferenceStore::GetString(std::string_view key) const {
  const auto* value = impl_->Find<std::string>(key);
  return value ? *value : std::string();
}

std::optional<PreferenceKind> PreferenceStore::KindOf(std::string_view key) const {
  const auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return std::nullopt;
  return static_cast<PreferenceKind>(found->second.index());  // PreferenceValue lists its kinds in PreferenceKind's order
}

bool PreferenceStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { impl_->Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  std::string text(value);
  if (PreferenceReader::CutToStoredLength(text)) {
    Log::Error("preferences: the text for '" + std::string(key) + "' is " + std::to_string(value.size()) +
               " bytes, longer than a stored text may be; stored cut to " + std::to_string(text.size()) + " bytes");
  }
  impl_->Set(key, std::move(text));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (const auto found = impl_->values.find(key); found != impl_->values.end()) impl_->values.erase(found);
  // Queued even when the key is not in memory, because the file may hold a row that loading
  // ignored. It also replaces a value set for the key since the last commit.
  impl_->pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
  impl_->values.clear();
  // Earlier queued changes no longer matter; those made after this call are queued anew and
  // written after the deletion.
  impl_->pending.clear();
  impl_->deleteAllPending = true;
}

bool PreferenceStore::CommitFrame() {
  if (!HasPendingChanges()) return true;
  if (!impl_->db) {
    impl_->ClearPending();  // memory only: nothing to store them in
    return false;
  }
  std::string message;
  if (impl_->WritePending(&message)) {
    impl_->changedSinceBackUp = true;
    impl_->mayMatchGoodCopy = false;
    if (impl_->commitFailing) Log::Debug("preferences: stored again in " + impl_->file.string());
    impl_->commitFailing = false;
    impl_->ClearPending();
    return true;
  }
  if (!impl_->commitFailing) Log::Error("cannot store preferences, keeping them for the next frame: " + message);
  impl_->commitFailing = true;
  return false;
}

// The flag is tested too, because DeleteAll leaves the queue empty while the file still has its
// rows.
bool PreferenceStore::HasPendingChanges() const { return impl_->deleteAllPending || !impl_->pending.empty(); }

bool PreferenceStore::BackUp() {
  if (!impl_->db) return false;
  // A start that changes nothing leaves the good copy of the start before it
  // as it is, instead of writing the same copy again.
  if (impl_->mayMatchGoodCopy) {
    impl_->mayMatchGoodCopy = false;
    if (GoodCopyHolds(impl_->db, impl_->goodCopy)) {
      impl_->changedSinceBackUp = false;
      return true;
    }
  }
  std::string problem;
  const int result = CheckDatabase(impl_->db, &problem);
  std::string error = !problem.empty() ? impl_->file.string() + ": " + problem : impl_->Failure();
  if (result == SQLITE_OK && CopyDatabase(impl_->db, impl_->goodCopy, &error)) {
    impl_->changedSinceBackUp = false;
    Log::Debug("preferences: good copy kept as " + impl_->goodCopy.string());
    return true;
  }
  Log::Error("preferences: the good copy " + impl_->goodCopy.string() + " is kept as it was: " + error);
  return false;
}

// False without an open database, where BackUp could do nothing but fail.
bool PreferenceStore::HasChangesSinceBackUp() const { return impl_->db && impl_->changedSinceBackUp; }
// Appends to the full name, so "prefs.sqlite" has its good copy in "prefs.sqlite.backup" in the
// same folder.
std::filesystem::path PreferenceStore::GoodCopyOf(const std::filesystem::path& file) {
  return file.string() + ".backup";
}

}  // namespace torvu
