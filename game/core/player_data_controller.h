#pragma once
// Owns the saved game's first-time marks: loads GameState.Gd once when it is
// created, keeps the record for the whole run, writes it back on Save. The
// first controller survives scene loads; later copies destroy themselves.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "game/core/player_data_serializeable.h"

namespace torvu {

class PlayerDataController final : public Component, public KeptInstance<PlayerDataController> {
 public:
  static constexpr std::string_view fileName = "/GameState.Gd";

  PlayerDataSerializeable playerData;
  // Set in the scene; the default record takes nothing from it.
  Ref<GameObject> defaultPlayerDataObject;

  // The data folder followed directly by fileName.
  static std::filesystem::path FilePath();

  // Reads the file into playerData. A missing file gets the default record at
  // once; a damaged one (or a FIFO, a device, a file far larger than a record,
  // none of which is read) is set aside beside itself and replaced by the default.
  void Load();
  // Replaces the file with playerData, atomically.
  void Save();
  // A record with every mark false becomes playerData and is saved.
  void LoadSaveDeafultData();

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& visitor) override;

 private:
  void ReplaceUnreadableFile(const std::filesystem::path& file, const std::string& reason);

  // Set when a file could be neither read nor moved aside: saving over it
  // would lose whatever it holds.
  bool mustNotReplaceFile_ = false;
};

}  // namespace torvu
