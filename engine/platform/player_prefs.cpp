/*
 * Gives game code and scripts one way into the PreferenceStore that the engine's PrefsSubsystem
 * owns. The static PlayerPrefs calls forward to that store; OnCommit commits their writes once a
 * frame and refreshes the good copy when it is due. SaveNow and the destructor commit and copy
 * without waiting for the interval. The script commands go through PlayerPrefs as the game does,
 * so they too need a running engine.
 */
#include "engine/platform/player_prefs.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/platform/preference_keys.h"
#include "engine/script/script_commands.h"

namespace torvu {

namespace {
// Looked up at each call instead of kept, so that it is the store of the engine running now.
PreferenceStore& Store() { return Engine::Get().Use<PrefsSubsystem>().store(); }

std::string FormatFloat(float value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same float, so
  // 0.1f gives "0.1". It writes no terminator: the length comes from result.ptr.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

// The interval counts from the creation of the subsystem, so the first timed copy comes at least
// 60 seconds after it.
PrefsSubsystem::PrefsSubsystem(Engine& engine) : engine_(engine), lastBackUp_(engine.time().unscaledTime) {}

PrefsSubsystem::~PrefsSubsystem() {
  store_.CommitFrame();
  if (store_.HasChangesSinceBackUp()) store_.BackUp();
}

void PrefsSubsystem::OnCommit() {
  store_.CommitFrame();
  const double now = engine_.time().unscaledTime;
  // lastBackUp_ moves only when a copy is tried, so the first change after a quiet stretch is
  // copied at once. With the last copy at 100 and a change at 250, the copy is made in that
  // commit; a change at 280 then waits until 310.
  if (now - lastBackUp_ < kBackUpIntervalSeconds || !store_.HasChangesSinceBackUp()) return;
  store_.BackUp();  // a failure is logged; the next attempt comes a minute later
  lastBackUp_ = now;
}

void PrefsSubsystem::SaveNow() {
  store_.CommitFrame();
  if (!store_.HasChangesSinceBackUp()) return;
  store_.BackUp();
  // Restarts the interval, so that OnCommit does not copy again within the next 60 seconds.
  lastBackUp_ = engine_.time().unscaledTime;
}

bool PlayerPrefs::Open(const std::filesystem::path& folder, std::string* error) {
  const PreferenceKeys& known = PreferenceKeys::Registered();
  const std::filesystem::path file = folder / "prefs.sqlite";
  // An empty registry means no filter and is not passed on: PreferenceReader takes an empty list
  // as selecting no row.
  return known.empty() ? Store().Open(file, error) : Store().Open(file, known, error);
}

std::int32_t PlayerPrefs::GetInt(std::string_view key) { return Store().GetInt(key); }
float PlayerPrefs::GetFloat(std::string_view key) { return Store().GetFloat(key); }
std::string PlayerPrefs::GetString(std::string_view key) { return Store().GetString(key); }
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
std::optional<PreferenceKind> PlayerPrefs::KindOf(std::string_view key) { return Store().KindOf(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::Save() { Engine::Get().Use<PrefsSubsystem>().SaveNow(); }

// An absent key and a stored empty text both give an empty string; the script commands ask HasKey
// first to tell them apart.
std::string PlayerPrefs::Describe(std::string_view key) {
  auto kind = Store().KindOf(key);
  if (!kind) return {};
  switch (*kind) {
    case PreferenceKind::Int:
      return std::to_string(GetInt(key));
    case PreferenceKind::Float:
      return FormatFloat(GetFloat(key));
    case PreferenceKind::String:
      return GetString(key);
  }
  return {};
}

namespace {
const std::string kAbsent = "(absent)";

bool SameValue(std::string_view key, const std::string& stored, const std::string& expected) {
  auto kind = Engine::Get().Use<PrefsSubsystem>().store().KindOf(key);
  if (kind == PreferenceKind::Float) {
    char* end = nullptr;
    float wanted = std::strtof(expected.c_str(), &end);
    // Floats compare by value, so 0.50 matches a stored 0.5, while trailing characters fail. The
    // tolerance is absolute: from 16 up, neighbouring floats lie further apart than 1e-6, and only
    // the same float passes.
    return end && *end == '\0' && !expected.empty() && std::fabs(wanted - PlayerPrefs::GetFloat(key)) < 1e-6f;
  }
  return stored == expected;
}
}  // namespace

TORVU_SCRIPT_COMMAND("pref", "pref KEY", 1, [](ScriptContext& context, const ScriptLine& line, std::string*) {
  const std::string& key = line.words[1];
  context.out << key << " = " << (PlayerPrefs::HasKey(key) ? PlayerPrefs::Describe(key) : kAbsent) << "\n";
  return true;
});

TORVU_SCRIPT_COMMAND("expect-pref", "expect-pref KEY VALUE|(absent)", 2,
                     [](ScriptContext&, const ScriptLine& line, std::string* error) {
                       const std::string& key = line.words[1];
                       std::string expected = line.Rest(2);
                       if (!PlayerPrefs::HasKey(key)) {
                         if (expected == kAbsent) return true;
                         *error = key + " is not stored (expected " + expected + ")";
                         return false;
                       }
                       std::string stored = PlayerPrefs::Describe(key);
                       if (SameValue(key, stored, expected)) return true;
                       *error = key + " is " + stored + ", expected " + expected;
                       return false;
                     });

// Puts a value in the store as an earlier run of the game would have left it.
TORVU_SCRIPT_COMMAND("set-pref", "set-pref KEY int|float|text VALUE", 3,
                     [](ScriptContext&, const ScriptLine& line, std::string* error) {
                       const std::string& key = line.words[1];
                       const std::string& kind = line.words[2];
                       std::string value = line.Rest(3);
                       char* end = nullptr;
                       if (kind == "text") {
                         PlayerPrefs::SetString(key, value);
                       } else if (kind == "int") {
                         long number = std::strtol(value.c_str(), &end, 10);
                         // strtol leaves end at the terminator for an empty text too, hence the
                         // separate test. Where long has 64 bits, 3000000000 is parsed whole and
                         // refused by the range, and longer numbers are clamped to the limits of
                         // long and refused as well.
                         if (value.empty() || *end != '\0' || number < INT32_MIN || number > INT32_MAX) {
                           *error = "'" + value + "' is not a whole number";
                           return false;
                         }
                         PlayerPrefs::SetInt(key, static_cast<std::int32_t>(number));
                       } else if (kind == "float") {
                         float number = std::strtof(value.c_str(), &end);
                         if (value.empty() || *end != '\0') {
                           *error = "'" + value + "' is not a number";
                           return false;
                         }
                         PlayerPrefs::SetFloat(key, number);
                       } else {
                         *error = "the kind is int, float or text, not '" + kind + "'";
                         return false;
                       }
                       return true;
                     });

}  // namespace torvu
