/*
 * Answers which kind of value a key holds, by comparing it with the registered names first and
 * then with each registered prefix followed by an index.
 */
#include "engine/platform/preference_keys.h"

#include <algorithm>
#include <charconv>

namespace torvu {

namespace {
// The index in `digits` when they are its decimal form without leading zeros.
std::optional<int> IndexIn(std::string_view digits) {
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
  // from_chars alone would accept a minus sign. An index too large for int passes this test and is
  // refused by the error below.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return index;
}
}  // namespace

void PreferenceKeys::Add(std::string_view name, PreferenceKind kind) { keys_.push_back({std::string(name), kind}); }

void PreferenceKeys::AddIndexed(std::string_view prefix, PreferenceKind kind, int count) {
  indexed_.push_back({std::string(prefix), kind, count});
}

std::optional<PreferenceKind> PreferenceKeys::KindOf(std::string_view key) const {
  for (const Key& known : keys_)
    if (known.name == key) return known.kind;
  for (const IndexedKeys& family : indexed_) {
    if (!key.starts_with(family.prefix)) continue;
    const auto index = IndexIn(key.substr(family.prefix.size()));
    // An index out of range does not end the search: with "Track" of 5 and "Track1" of 10,
    // "Track12" fails as index 12 and matches as index 2.
    if (index && *index < family.count) return family.kind;
  }
  return std::nullopt;
}

PreferenceKeys& PreferenceKeys::Registered() {
  // Built on first use, because registration runs in static initialisers of other source files,
  // whose order is not fixed.
  static PreferenceKeys keys;
  return keys;
}

}  // namespace torvu
