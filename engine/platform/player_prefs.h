#pragma once
// The preference store of the running engine: reads from memory, the writes of
// one frame committed together at the end of the frame and at quit.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/platform/preference_store.h"

namespace torvu {

// Keeps the store's good copy at most a minute of play behind it, and whole
// at quit. A minute of play is measured in unscaled frame time, which the
// headless host advances by its fixed frame time: the same script makes the
// same copies however fast the machine is, and a paused game still counts.
class PrefsSubsystem final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Late;
  static constexpr double kBackUpIntervalSeconds = 60;

  explicit PrefsSubsystem(Engine& engine);
  // The objects' OnDestroy, which may still write, has run: the good copy gets their writes too.
  ~PrefsSubsystem() override;
  PreferenceStore& store() { return store_; }
  void OnCommit() override;
  // Stored now; the file closes with the engine, after the objects' OnDestroy, which may still write.
  void OnQuit() override { store_.CommitFrame(); }
  // Between frames: what the game wrote so far, stored and copied now.
  void SaveNow();

 private:
  Engine& engine_;
  PreferenceStore store_;
  double lastBackUp_;
};

class PlayerPrefs {
 public:
  // Opens the store file in `folder` (the data folder), reading only the keys
  // the program's modules registered (every key when they registered none).
  static bool Open(const std::filesystem::path& folder, std::string* error = nullptr);
  static std::int32_t GetInt(std::string_view key);
  static float GetFloat(std::string_view key);
  static std::string GetString(std::string_view key);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static std::optional<PreferenceKind> KindOf(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Stores every write so far and refreshes the good copy now, not at the
  // frame's end (the application is going away). Between frames only: a
  // frame's writes belong together.
  static void Save();
  // The stored value as a script prints it, or empty when the key is absent.
  static std::string Describe(std::string_view key);
};

}  // namespace torvu
