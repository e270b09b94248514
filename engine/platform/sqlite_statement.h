#pragma once
// SQLite's statements as the preference store uses them. Holds SQLite's
// types: for engine/platform's sources only.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace torvu {

// A stored preference: PreferenceKind lists the kinds in this order.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

// One prepared statement, reset after every use.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  ~SqliteStatement() { sqlite3_finalize(statement_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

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

  void BindText(int parameter, std::string_view text) {
    sqlite3_bind_text(statement_, parameter, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void BindKey(std::string_view key) { BindText(1, key); }
  // SQLite stores a NaN REAL as NULL; loading reads NULL back as NaN.
  void BindValue(const PreferenceValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      sqlite3_bind_int(statement_, 2, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
      sqlite3_bind_double(statement_, 2, *real);
    } else {
      BindText(2, std::get<std::string>(value));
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

inline std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return {text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The value in `column` as the store keeps it, or none for a value it never
// writes (a blob, a whole number beyond 32 bits, a real beyond a float).
std::optional<PreferenceValue> ColumnPreferenceValue(sqlite3_stmt* statement, int column);

}  // namespace torvu
