/*
 * Turns one column of the current result row into a preference value, going by the type SQLite
 * stored and not by the key's expected kind; none means the value fits no kind.
 */
#include "engine/platform/sqlite_statement.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace torvu {

std::optional<PreferenceValue> ColumnPreferenceValue(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 number = sqlite3_column_int64(statement, column);
      // Refused, not wrapped: 2147483648 gives none instead of turning negative.
      if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
      return PreferenceValue(static_cast<std::int32_t>(number));
    }
    case SQLITE_FLOAT: {
      const double real = sqlite3_column_double(statement, column);
      // Infinity passes and stays infinite as a float; a finite 1e39 is refused, as its conversion
      // would be undefined.
      if (std::isfinite(real) && std::fabs(real) > FLT_MAX) return std::nullopt;
      return PreferenceValue(static_cast<float>(real));
    }
    case SQLITE_TEXT:
      return PreferenceValue(std::string(ColumnText(statement, column)));
    case SQLITE_NULL:  // how a NaN float was stored
      return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
    // Only a blob gets here.
    default:
      return std::nullopt;
  }
}

}  // namespace torvu
