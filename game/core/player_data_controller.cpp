/*
 * Keeps one record of first-time marks in memory and mirrors it to a file. Awake loads it, and
 * Load ends with the decoded record, with a default that is saved at once, or with a default held
 * in memory only. The last happens when there is no data folder or when a bad file could not be
 * moved away, and Save then logs and writes nothing.
 */
#include "game/core/player_data_controller.h"

#include <cstdint>

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

namespace {
// The record is 269 bytes; anything near this size is not one, and is not read.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
}  // namespace

TORVU_COMPONENT(PlayerDataController) {
  type.Op("Load", &PlayerDataController::Load)
      .Op("Save", &PlayerDataController::Save)
      .Op("LoadSaveDeafultData", &PlayerDataController::LoadSaveDeafultData);
}

std::filesystem::path PlayerDataController::FilePath() {
  const std::filesystem::path folder = DataFolder::Path();
  if (folder.empty()) return {};
  // Joined as text: a path operator would take the leading separator as the root.
  return folder.string() + std::string(fileName);
}

void PlayerDataController::Awake() {
  // The claim comes before Load, so the Awake of a later copy neither reads the file nor creates
  // one.
  if (!ClaimFirst(this)) {
    Destroy(gameObject());
    return;
  }
  Load();
  DontDestroyOnLoad(gameObject());
}

void PlayerDataController::OnDestroy() { Release(this); }

void PlayerDataController::VisitFields(FieldVisitor& visitor) {
  visitor.Field("defaultPlayerDataObject", defaultPlayerDataObject);
}

void PlayerDataController::Load() {
  const std::filesystem::path file = FilePath();
  if (file.empty()) {
    LogError(this, "no data folder; first-time marks kept in memory only");
    playerData = {};
    return;
  }
  if (!DataFolder::Exists(file)) {
    LoadSaveDeafultData();
    return;
  }
  std::string error;
  const auto bytes = DataFolder::ReadFile(file, &error, kMaxFileBytes);
  if (!bytes) {
    ReplaceUnreadableFile(file, error);
    return;
  }
  // A failed read and a failed decode take the same path, each passing on its reason for the log.
  DecodeResult decoded = DecodePlayerData(*bytes);
  if (!decoded.record) {
    ReplaceUnreadableFile(file, file.string() + " " + decoded.error);
    return;
  }
  playerData = *decoded.record;
  // The file's marks are now in playerData, so Save may replace the file even if an earlier
  // attempt was refused.
  mustNotReplaceFile_ = false;
}

void PlayerDataController::ReplaceUnreadableFile(const std::filesystem::path& file, const std::string& reason) {
  std::string error;
  // The file has to be out of the way before the default is saved, because Save writes to this
  // same path.
  const auto setAside = DataFolder::SetAside(file, &error);
  if (!setAside) {
    LogError(this, "saved game cannot be read (" + reason + ") nor set aside (" + error +
                   "); first-time marks kept in memory only, the file is left as it is");
    playerData = {};
    mustNotReplaceFile_ = true;
    return;
  }
  LogError(this, "saved game cannot be read (" + reason + "); set aside as " + setAside->string() +
                     ", starting from a new record");
  // Cleared before the next call, whose Save would otherwise still refuse after an earlier
  // failure.
  mustNotReplaceFile_ = false;
  LoadSaveDeafultData();
}

void PlayerDataController::Save() {
  const std::filesystem::path file = FilePath();
  if (file.empty()) {
    LogError(this, "saved game not written: no data folder");
    return;
  }
  if (mustNotReplaceFile_) {
    LogError(this, "saved game not written: " + file.string() + " could not be read or set aside, and is kept");
    return;
  }
  std::string error;
  if (!DataFolder::WriteFileAtomic(file, EncodePlayerData(playerData), &error))
    LogError(this, "saved game not written: " + error);
}

void PlayerDataController::LoadSaveDeafultData() {
  // Assigned before Save, which encodes whatever playerData holds; if the write fails, the default
  // still stands in memory.
  playerData = PlayerDataSerializeable{};
  Save();
}

}  // namespace torvu
