#include "engine/platform/preference_store.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <system_error>
#include <variant>

#include "engine/platform/data_folder.h"
#include "engine/core/log.h"

namespace torvu {

namespace {

// Waiting for another process that holds the write lock stalls the frame, so
// give up soon; the changes stay pending for the next commit.
constexpr int kBusyTimeoutMilliseconds = 250;

using Value = std::variant<std::int32_t, float, std::string>;

// One prepared statement, reset after every use.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepare(sqlite3* db, const char* sql) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) == SQLITE_OK;
  }
  void Finalize() {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
  }
  sqlite3_stmt* get() const { return statement_; }

  void BindKey(std::string_view key) {
    sqlite3_bind_text(statement_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  }
  // SQLite stores a NaN REAL as NULL; loading reads NULL back as NaN.
  void BindValue(const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(statement_, 2, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
      sqlite3_bind_double(statement_, 2, *real);
    } else {
      const auto& text = std::get<std::string>(value);
      sqlite3_bind_text(statement_, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
  }
  // Runs a statement that returns no rows.
  bool Run() {
    const int result = sqlite3_step(statement_);
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    return result == SQLITE_DONE;
  }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

std::optional<Value> ColumnValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 number = sqlite3_column_int64(statement, column);
      if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return Value(static_cast<std::int32_t>(number));
    }
    case SQLITE_FLOAT: {
      const double real = sqlite3_column_double(statement, column);
      if (std::isfinite(real) && std::fabs(real) > FLT_MAX) return std::nullopt;
      return Value(static_cast<float>(real));
    }
    case SQLITE_TEXT:
      return Value(std::string(ColumnText(statement, column)));
    case SQLITE_NULL:  // how a NaN float was stored
      return Value(std::numeric_limits<float>::quiet_NaN());
    default:
      return std::nullopt;
  }
}

bool IsDamagedFile(int result) { return result == SQLITE_NOTADB || result == SQLITE_CORRUPT; }

}  // namespace

struct PreferenceStore::Impl {
  sqlite3* db = nullptr;
  std::filesystem::path file;
  std::map<std::string, Value, std::less<>> values;
  // Changes since the last commit: a value to store, or none to delete.
  std::map<std::string, std::optional<Value>, std::less<>> pending;
  bool deleteAllPending = false;
  // Set while commits fail, so that a full disk logs once, not every frame.
  bool commitFailing = false;

  Statement upsert;
  Statement remove;
  Statement removeAll;
  Statement begin;
  Statement commit;
  Statement rollback;

  // The SQLite result of the first failing step; `message` says why.
  int OpenDatabase(std::string* message);
  bool Execute(const char* sql);
  bool UseWriteAheadLog();
  bool PrepareStatements();
  bool LoadValues();
  void CloseDatabase();
  void SetAsideDamagedFile();
  bool WritePending(std::string* message);
  void ClearPending() {
    pending.clear();
    deleteAllPending = false;
  }
  std::string Failure() const;

  void Set(std::string_view key, Value value) {
    values.insert_or_assign(std::string(key), value);
    pending.insert_or_assign(std::string(key), std::move(value));
  }
  template <class T>
  const T* Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
  }
};

std::string PreferenceStore::Impl::Failure() const {
  std::string message = file.string() + ": " + sqlite3_errmsg(db);
  const int primary = sqlite3_errcode(db) & 0xff;
  // Only then is the system's errno about this failure rather than an old one.
  if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && sqlite3_system_errno(db) != 0)
    message += " (" + std::generic_category().message(sqlite3_system_errno(db)) + ")";
  return message;
}

int PreferenceStore::Impl::OpenDatabase(std::string* message) {
  int result = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (result == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    if (!UseWriteAheadLog() || !PrepareStatements() || !LoadValues())
      result = sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errcode(db) : SQLITE_ERROR;
  }
  if (result == SQLITE_OK) return SQLITE_OK;
  *message = db ? Failure() : file.string() + ": " + sqlite3_errstr(result);
  CloseDatabase();
  return result;
}

bool PreferenceStore::Impl::Execute(const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool PreferenceStore::Impl::UseWriteAheadLog() {
  Statement mode;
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
  return Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID") &&
         upsert.Prepare(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)") &&
         remove.Prepare(db, "DELETE FROM preferences WHERE key = ?1") &&
         removeAll.Prepare(db, "DELETE FROM preferences") && begin.Prepare(db, "BEGIN IMMEDIATE") &&
         commit.Prepare(db, "COMMIT") && rollback.Prepare(db, "ROLLBACK");
}

bool PreferenceStore::Impl::LoadValues() {
  Statement select;
  if (!select.Prepare(db, "SELECT key, value FROM preferences")) return false;
  int result;
  while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
    const std::string key(ColumnText(select.get(), 0));
    if (auto value = ColumnValue(select.get(), 1)) {
      values.insert_or_assign(key, std::move(*value));
    } else {
      Log::Error(file.string() + ": ignoring preference '" + key + "': its value is not an int, float or text");
    }
  }
  if (result == SQLITE_DONE) return true;
  values.clear();
  return false;
}

void PreferenceStore::Impl::CloseDatabase() {
  for (Statement* statement : {&upsert, &remove, &removeAll, &begin, &commit, &rollback}) statement->Finalize();
  sqlite3_close(db);
  db = nullptr;
}

// A log beside a damaged file would be replayed into its replacement, so the
// companions move too.
void PreferenceStore::Impl::SetAsideDamagedFile() {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path part = file.string() + suffix;
    if (!DataFolder::Exists(part)) continue;
    std::string error;
    if (const auto aside = DataFolder::SetAside(part, &error)) {
      Log::Error("preferences: set aside damaged " + part.string() + " as " + aside->string());
    } else {
      Log::Error("preferences: " + error);
    }
  }
}

bool PreferenceStore::Impl::WritePending(std::string* message) {
  bool written = begin.Run();
  if (written && deleteAllPending) written = removeAll.Run();
  for (auto entry = pending.begin(); written && entry != pending.end(); ++entry) {
    const auto& [key, value] = *entry;
    Statement& statement = value ? upsert : remove;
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

bool PreferenceStore::Open(const std::filesystem::path& file, std::string* error) {
  Close();
  impl_->file = file;
  std::string message;
  int result = impl_->OpenDatabase(&message);
  if (IsDamagedFile(result)) {
    Log::Error("preferences: " + message);
    impl_->SetAsideDamagedFile();
    result = impl_->OpenDatabase(&message);
  }
  if (result == SQLITE_OK) return true;
  Log::Error("preferences kept in memory only: " + message);
  if (error) *error = message;
  return false;
}

void PreferenceStore::Close() {
  CommitFrame();
  if (impl_->db) impl_->CloseDatabase();
  impl_->values.clear();
  impl_->ClearPending();
  impl_->commitFailing = false;
}

bool PreferenceStore::IsOpen() const { return impl_->db != nullptr; }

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
  return static_cast<PreferenceKind>(found->second.index());  // Value lists its kinds in PreferenceKind's order
}

bool PreferenceStore::HasKey(std::string_view key) const { return impl_->values.contains(key); }

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { impl_->Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { impl_->Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  impl_->Set(key, std::string(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (const auto found = impl_->values.find(key); found != impl_->values.end()) impl_->values.erase(found);
  impl_->pending.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::DeleteAll() {
  impl_->values.clear();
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
    if (impl_->commitFailing) Log::Debug("preferences: stored again in " + impl_->file.string());
    impl_->commitFailing = false;
    impl_->ClearPending();
    return true;
  }
  if (!impl_->commitFailing) Log::Error("cannot store preferences, keeping them for the next frame: " + message);
  impl_->commitFailing = true;
  return false;
}

bool PreferenceStore::HasPendingChanges() const { return impl_->deleteAllPending || !impl_->pending.empty(); }

}  // namespace torvu
