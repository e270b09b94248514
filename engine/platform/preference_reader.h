#pragma once
// Reads a store file's preferences into memory, in bounded time and memory
// whatever the file holds: only the keys the program knows, and no value
// longer than SQLite's length limit. For engine/platform's sources only.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/sqlite_statement.h"

namespace torvu {

class PreferenceKeys;

using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

class PreferenceReader {
 public:
  // The longest value SQLite hands over on the store's connection (its length
  // limit): a longer one is refused unread instead of read whole.
  static constexpr int kLongestValueBytes = 64 * 1024;

  // `known` null: every key of the file.
  PreferenceReader(sqlite3* db, const std::filesystem::path& file, const PreferenceKeys* known)
      : db_(db), file_(file), known_(known) {}

  // The file's values into `values`. A text longer than a stored text may be
  // is cut, and goes into `toStore` as well; a value too long to read is
  // replaced in the file by an empty text; a value of another kind than its
  // key keeps is kept as it is. Each is logged. An SQLite result other than
  // SQLITE_OK when reading fails, with `problem` when SQLite's message does
  // not say why.
  int Read(PreferenceValues& values, PreferenceValues& toStore, std::string* problem);

  // Cuts `text` to the longest a stored text may be, at a character's
  // boundary; false when it was short enough.
  static bool CutToStoredLength(std::string& text);

 private:
  std::string Selection() const;
  void BindSelection(SqliteStatement& statement, const std::optional<std::string>& after) const;
  // The first selected key after `after`, for a value SQLite refused.
  int KeyAfter(const std::optional<std::string>& after, std::string* key, std::string* problem);
  bool ReplaceOverlongValue(const std::string& key);
  void Take(const std::string& key, std::optional<PreferenceValue> value, PreferenceValues& values,
            PreferenceValues& toStore) const;
  void GiveBackFreedSpace();

  sqlite3* db_;
  const std::filesystem::path& file_;
  const PreferenceKeys* known_;
};

}  // namespace torvu
