/*
 * Gives access to the run's mission flags. A MissionFlag holds only a member pointer and looks the
 * set up through Constants::Flags at each use, which is why constexpr flags can be assigned to.
 */
#include "game/core/constants.h"

#include "engine/core/run_values.h"

namespace torvu {

MissionFlag::operator bool() const { return Constants::Flags().*member_; }

const MissionFlag& MissionFlag::operator=(bool value) const {
  Constants::Flags().*member_ = value;
  return *this;
}

MissionFlags& Constants::Flags() { return RunValue<MissionFlags>(); }

void Constants::LevelComplete() {
  MissionFlags& flags = Flags();
  flags.isGameOver = true;
  flags.isPlayerWin = true;
}

void Constants::LevelFail() {
  MissionFlags& flags = Flags();
  flags.isGameOver = true;
  flags.isPlayerWin = false;
}

void Constants::ClearAll() { Flags() = MissionFlags{}; }

}  // namespace torvu
