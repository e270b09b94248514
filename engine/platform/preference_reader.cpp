/*
 * Loads the preferences table into memory in key order, limited to the program's keys when a list
 * of them is given. Read steps through the rows and hands each to Take, which checks it and notes
 * in toStore what has to be written back. A row too long for SQLite to return stops the scan; Read
 * then finds its key, empties its value in the file and resumes behind it. Selection and
 * BindSelection build and fill the same condition and must change together.
 */
#include "engine/platform/preference_reader.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/platform/preference_keys.h"
#include "engine/platform/preference_store.h"

namespace torvu {

namespace {
// How much of a damaged text a log line shows.
constexpr std::size_t kShownTextBytes = 40;

const char* KindName(PreferenceKind kind) {
  switch (kind) {
    case PreferenceKind::Int: return "an int";
    case PreferenceKind::Float: return "a float";
    case PreferenceKind::String: return "a text";
  }
  return "a value";
}

// Needs the enumerators of PreferenceKind in the same order as the alternatives of
// PreferenceValue.
PreferenceKind KindOfValue(const PreferenceValue& value) { return static_cast<PreferenceKind>(value.index()); }

// Returns whether anything was cut. text[end] is the first byte to go; while it continues a
// character, the cut moves back to that character's start. With a limit of 40 and a two-byte
// character at 39 and 40, 39 bytes stay.
bool CutAtCharacter(std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return false;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // inside a UTF-8 character
  text.resize(end);
  return true;
}

std::string Described(const PreferenceValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return "the int " + std::to_string(*number);
  if (const auto* real = std::get_if<float>(&value)) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, *real).ptr;
    return "the float " + std::string(text, end);
  }
  const auto& text = std::get<std::string>(value);
  if (text.size() <= kShownTextBytes) return "the text '" + text + "'";
  // One byte more than is shown, so that CutAtCharacter can see whether the cut falls inside a
  // character; exactly 40 bytes would be returned untouched, perhaps with half a character at the
  // end.
  std::string shown = text.substr(0, kShownTextBytes + 1);
  CutAtCharacter(shown, kShownTextBytes);
  return "the text '" + shown + "...' (" + std::to_string(text.size()) + " bytes)";
}

// The connection's secure_delete: 0 off, 1 on, 2 fast (zeroing only what
// costs no more writes); -1 when it cannot be read.
int SecureDeleteMode(sqlite3* db) {
  SqliteStatement mode;
  if (!mode.Prepare(db, "PRAGMA secure_delete") || sqlite3_step(mode.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int(mode.get(), 0);
}

bool SetSecureDelete(sqlite3* db, int mode) {
  // Indexed by the number SecureDeleteMode returns, so a mode read earlier can be handed back; its
  // -1 is refused.
  constexpr const char* kModes[] = {"PRAGMA secure_delete = OFF", "PRAGMA secure_delete = ON",
                                    "PRAGMA secure_delete = FAST"};
  return mode >= 0 && mode <= 2 && sqlite3_exec(db, kModes[mode], nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Never SQLITE_OK, which callers would take for success. The connection may hold no error by now:
// after a failed UPDATE, restoring secure_delete can succeed and clear it.
int ErrorOf(sqlite3* db) { return sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errcode(db) : SQLITE_ERROR; }
}  // namespace

bool PreferenceReader::CutToStoredLength(std::string& text) { return CutAtCharacter(text, PreferenceStore::kMaxTextBytes); }

// ?1 is the key the rows come after (none: from the first); the program's
// keys follow. The unary + keeps SQLite from seeking through the key's
// index: a seek compares whole rows, and would read a huge one to pass it.
std::string PreferenceReader::Selection() const {
  // With the keys Cash and Level and the prefix Horse, the result is (?1 IS NULL OR +key > ?1) AND
  // (+key IN (?2, ?3) OR substr(key, 1, length(?4)) = ?4).
  std::string selection = "(?1 IS NULL OR +key > ?1)";
  if (!known_) return selection;
  std::string names;
  int parameter = 2;
  for (std::size_t i = 0; i < known_->keys().size(); ++i)
    names += (names.empty() ? "+key IN (?" : ", ?") + std::to_string(parameter++);
  std::string any = names.empty() ? "" : names + ")";
  for (std::size_t i = 0; i < known_->indexed().size(); ++i) {
    const std::string prefix = "?" + std::to_string(parameter++);
    // Compared with substr, since LIKE would treat % and _ in a prefix as wildcards. Only the
    // prefix is tested here; Take drops the keys whose index does not fit.
    any += (any.empty() ? "" : " OR ") + ("substr(key, 1, length(" + prefix + ")) = " + prefix);
  }
  // A list without keys gives "0", which selects nothing; no list at all has returned above and
  // selects each row.
  return selection + " AND (" + (any.empty() ? "0" : any) + ")";
}

void PreferenceReader::BindSelection(SqliteStatement& statement, const std::optional<std::string>& after) const {
  // SQLite refuses to bind to a statement that is still being stepped. A reset keeps the old
  // bindings, which is why ?1 is set to null explicitly below.
  sqlite3_reset(statement.get());
  if (after) statement.BindText(1, *after);
  else sqlite3_bind_null(statement.get(), 1);
  if (!known_) return;
  // Same order as the numbering in Selection: names from ?2, then prefixes.
  int parameter = 2;
  for (const PreferenceKeys::Key& key : known_->keys()) statement.BindText(parameter++, key.name);
  for (const PreferenceKeys::IndexedKeys& family : known_->indexed()) statement.BindText(parameter++, family.prefix);
}

// Returns SQLITE_OK or an SQLite error code; after an error, values may already hold the rows read
// before it. With keys a, b and c where b is too long, a is taken, the step fails, KeyAfter(a)
// finds b, b is emptied, and the next pass starts at c.
int PreferenceReader::Read(PreferenceValues& values, PreferenceValues& toStore, std::string* problem) {
  SqliteStatement select;
  const std::string sql = "SELECT key, value FROM preferences WHERE " + Selection() + " ORDER BY key";
  if (!select.Prepare(db_, sql.c_str())) return ErrorOf(db_);
  std::optional<std::string> after;
  bool replaced = false;
  for (;;) {
    BindSelection(select, after);
    int result;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
      std::string key(ColumnText(select.get(), 0));
      Take(key, ColumnPreferenceValue(select.get(), 1), values, toStore);
      after = std::move(key);
    }
    // Ends the read before the row is updated; VACUUM also fails while a statement is in progress.
    sqlite3_reset(select.get());
    if (result == SQLITE_DONE) break;
    if (result != SQLITE_TOOBIG) return result;
    std::string key;
    if (const int found = KeyAfter(after, &key, problem); found != SQLITE_OK) return found;
    if (!ReplaceOverlongValue(key)) return ErrorOf(db_);
    // Not added to toStore, because the UPDATE has already written the empty text to the file.
    values.insert_or_assign(key, PreferenceValue(std::string()));
    after = std::move(key);
    replaced = true;
  }
  if (replaced) GiveBackFreedSpace();
  return SQLITE_OK;
}

// Finds the row the scan failed on: rows come in key order, so it is the first one after the last
// key read. Selecting the key alone leaves the long value out of the result. The problem pointer
// must not be null.
int PreferenceReader::KeyAfter(const std::optional<std::string>& after, std::string* key, std::string* problem) {
  SqliteStatement next;
  const std::string sql = "SELECT key FROM preferences WHERE " + Selection() + " ORDER BY key LIMIT 1";
  if (!next.Prepare(db_, sql.c_str())) return ErrorOf(db_);
  BindSelection(next, after);
  const int result = sqlite3_step(next.get());
  if (result == SQLITE_ROW) {
    *key = ColumnText(next.get(), 0);
    return SQLITE_OK;
  }
  // With only the key selected, the key itself must be what is too long, and there is no name by
  // which to replace the row.
  if (result == SQLITE_TOOBIG) {
    *problem = "it holds a key longer than " + std::to_string(kLongestValueBytes) + " bytes";
    return SQLITE_CORRUPT;
  }
  // Finding no row contradicts the scan that has just failed on one, so it counts as an error.
  return result == SQLITE_DONE ? SQLITE_ERROR : result;
}

// Without reading it: an UPDATE that scans (no seek) writes the row anew
// from its key and the new value. The file is written anew afterwards, so
// zeroing the freed pages first, as SQLite may be built to do, is time lost.
bool PreferenceReader::ReplaceOverlongValue(const std::string& key) {
  SqliteStatement replace;
  if (!replace.Prepare(db_, "UPDATE preferences SET value = '' WHERE +key = ?1")) return false;
  replace.BindKey(key);
  const int zeroing = SecureDeleteMode(db_);
  bool replaced = zeroing >= 0 && SetSecureDelete(db_, 2) && replace.Run();
  // SetSecureDelete stands before replaced in the condition so that the earlier mode is put back
  // even when the UPDATE failed. A failure to put it back makes the whole call fail.
  replaced = zeroing >= 0 && SetSecureDelete(db_, zeroing) && replaced;
  if (!replaced) return false;
  Log::Error("preferences: " + file_.string() + ": '" + key + "' holds a value longer than " +
             std::to_string(kLongestValueBytes) + " bytes, which is not read; replaced by an empty text");
  return true;
}

void PreferenceReader::Take(const std::string& key, std::optional<PreferenceValue> value, PreferenceValues& values,
                            PreferenceValues& toStore) const {
  PreferenceKind keeps = PreferenceKind::Int;
  if (known_) {
    const std::optional<PreferenceKind> kind = known_->KindOf(key);
    // With a family "Horse" of 10, the query also returns "Horse12" and "HorseName".
    if (!kind) return;  // looked like one of an indexed family, but is not
    keeps = *kind;
  }
  const std::string where = "preferences: " + file_.string() + ": '" + key + "' ";
  if (!value) {
    Log::Error(where + "holds a value the store never writes (a blob, or a number beyond 32 bits); "
                       "kept in the file, read as an empty text");
    values.insert_or_assign(key, PreferenceValue(std::string()));
    return;
  }
  // The text is cut in place, so toStore and values receive the same shortened value. The copy
  // into toStore has to come before the move at the end.
  if (auto* text = std::get_if<std::string>(&*value); text && text->size() > PreferenceStore::kMaxTextBytes) {
    const std::size_t length = text->size();
    CutToStoredLength(*text);
    Log::Error(where + "holds a text of " + std::to_string(length) + " bytes, longer than a stored text may be; cut to " +
               std::to_string(text->size()) + " bytes");
    toStore.insert_or_assign(key, *value);
  }
  // A value of the wrong kind is only logged; values receives it with the kind it has in the file.
  if (known_ && keeps != KindOfValue(*value))
    Log::Error(where + "holds " + Described(*value) + " where " + KindName(keeps) + " is kept; kept as it is");
  values.insert_or_assign(key, std::move(*value));
}

// Space freed by a replaced value stays in the file, and every good copy
// would copy it, until the file is written anew.
void PreferenceReader::GiveBackFreedSpace() {
  char* message = nullptr;
  // A failure is only logged and Read still succeeds, since the values are already loaded and
  // replaced.
  if (sqlite3_exec(db_, "VACUUM", nullptr, nullptr, &message) == SQLITE_OK) {
    Log::Debug("preferences: " + file_.string() + " written anew without the space of the replaced values");
  } else {
    Log::Error("preferences: " + file_.string() + " keeps the space of the replaced values: " +
               (message ? message : "VACUUM failed"));
  }
  sqlite3_free(message);
}

}  // namespace torvu
