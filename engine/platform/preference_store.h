#pragma once
// Int, float and text values by key, kept in an SQLite file in the data folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace torvu {

enum class PreferenceKind { Int, Float, String };

class PreferenceKeys;

// Reads come from memory. Writes go to memory and wait until CommitFrame,
// which stores every change since the last commit in one transaction, so a
// frame's changes (a purchase that adds items and deducts cash) are stored
// whole or not at all, whatever happens to the process.
//
// Each key holds one value of one kind; reading it as another kind, or
// reading an absent key, gives 0, 0.0 or "". A text is at most kMaxTextBytes
// long: a longer one is cut, when written and when read, and logged.
//
// Failures are logged and the game carries on from memory. Main thread only.
class PreferenceStore {
 public:
  static constexpr std::size_t kMaxTextBytes = 4096;

  PreferenceStore();
  ~PreferenceStore();  // closes, committing
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Loads the values stored in `file`, creating it. A file that fails SQLite's
  // check, or whose preferences table has another shape, is set aside and
  // replaced by the good copy (see BackUp), or by an empty store when there is
  // none. A missing file with a good copy beside it is restored too. On
  // failure the store still works, from memory only. A value the store never
  // writes (a blob, a number beyond 32 bits) is logged and reads as an empty
  // text, present; one too long for SQLite to hand over is replaced in the
  // file by an empty text, unread; a key that long sets the file aside.
  bool Open(const std::filesystem::path& file, std::string* error = nullptr);
  // The same, reading only the keys in `known`: any other stays in the file
  // untouched and unread. A known key holding a value of another kind is
  // logged and kept as it is, present. The time and memory of opening stay
  // bounded whatever the file holds beside the known keys.
  bool Open(const std::filesystem::path& file, const PreferenceKeys& known, std::string* error = nullptr);
  // Commits, then forgets every value.
  void Close();
  bool IsOpen() const;

  std::int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  std::optional<PreferenceKind> KindOf(std::string_view key) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Stores the changes made since the last commit, in one transaction. When
  // that fails they stay pending and go with the next commit.
  bool CommitFrame();
  bool HasPendingChanges() const;

  // Replaces the good copy beside the file by a copy of the committed store,
  // after checking the store, so that a store damaged later can be restored.
  bool BackUp();
  // True when the store holds commits the good copy may lack.
  bool HasChangesSinceBackUp() const;
  // Where the good copy of `file` is kept.
  static std::filesystem::path GoodCopyOf(const std::filesystem::path& file);

 private:
  bool OpenFile(const std::filesystem::path& file, std::string* error);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace torvu
