#pragma once
// The saved game's record of first-time marks, and its file format: the
// bytes .NET's BinaryFormatter writes for this class (MS-NRBF), the format
// GameState.Gd has always had.
#include <optional>
#include <string>
#include <string_view>

namespace torvu {

struct PlayerDataSerializeable {
  bool claimedFirstDailyReward = false;
  bool usedMainMenuBefore = false;
  bool clickedCharacterSelection = false;
  bool usedWeaponSelectionBefore = false;
  bool isFirstTimeOnHorseSelection = false;

  bool operator==(const PlayerDataSerializeable&) const = default;
};

// Either the record or, when the bytes are not a well-formed record, why not:
// "at byte N: ..." naming the first field that is wrong.
struct DecodeResult {
  std::optional<PlayerDataSerializeable> record;
  std::string error;
};

// One object graph: header, library record (library "Assembly-CSharp"), class
// record with member types, the five values in declaration order, message end.
std::string EncodePlayerData(const PlayerDataSerializeable& record);

// Accepts any library name (the class may have been built into another
// library); checks everything else. Never throws and never reads past `bytes`.
DecodeResult DecodePlayerData(std::string_view bytes);

}  // namespace torvu
