#pragma once
// The preference keys a program reads, with the kind of value each holds.
// The modules that read keys register them where they name them; the store
// of the running game loads only these, so that keys nobody reads (left by a
// later version, or junk) cost nothing at start.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/preference_store.h"

namespace torvu {

class PreferenceKeys {
 public:
  struct Key {
    std::string name;
    PreferenceKind kind;
  };
  // Keys made of a prefix and an index from 0 to count - 1 in decimal
  // digits without leading zeros ("UnlockHorse" and 10 give UnlockHorse10).
  struct IndexedKeys {
    std::string prefix;
    PreferenceKind kind;
    int count;
  };

  void Add(std::string_view name, PreferenceKind kind);
  void AddIndexed(std::string_view prefix, PreferenceKind kind, int count);

  // The kind `key` holds, or none when it is not one of these keys.
  std::optional<PreferenceKind> KindOf(std::string_view key) const;
  bool empty() const { return keys_.empty() && indexed_.empty(); }
  const std::vector<Key>& keys() const { return keys_; }
  const std::vector<IndexedKeys>& indexed() const { return indexed_; }

  // The keys registered by the program's modules (TORVU_PREFERENCE_KEYS).
  static PreferenceKeys& Registered();

 private:
  std::vector<Key> keys_;
  std::vector<IndexedKeys> indexed_;
};

}  // namespace torvu

#define TORVU_PREFERENCE_KEYS_CAT2(a, b) a##b
#define TORVU_PREFERENCE_KEYS_CAT(a, b) TORVU_PREFERENCE_KEYS_CAT2(a, b)
#define TORVU_PREFERENCE_KEYS_FN TORVU_PREFERENCE_KEYS_CAT(torvuPreferenceKeys_, __LINE__)
// Registers the keys a source file reads, in the body that follows, which
// runs once at start-up with `keys`, the registered PreferenceKeys:
//   TORVU_PREFERENCE_KEYS(keys) { keys.Add("Cash", PreferenceKind::Int); }
#define TORVU_PREFERENCE_KEYS(keys)                                                                  \
  static void TORVU_PREFERENCE_KEYS_FN(::torvu::PreferenceKeys&);                                   \
  [[maybe_unused]] static const bool TORVU_PREFERENCE_KEYS_CAT(torvuPreferenceKeysAdded_, __LINE__) = \
      (TORVU_PREFERENCE_KEYS_FN(::torvu::PreferenceKeys::Registered()), true);                       \
  static void TORVU_PREFERENCE_KEYS_FN(::torvu::PreferenceKeys & keys)
