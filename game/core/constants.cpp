/*
 * Changes the shared mission flags in groups, so that the two result flags move together and a
 * reset leaves no flag standing.
 */
#include "game/core/constants.h"

namespace torvu {

void Constants::LevelComplete() {
  isGameOver = true;
  isPlayerWin = true;
}

void Constants::LevelFail() {
  isGameOver = true;
  isPlayerWin = false;
}

void Constants::ClearAll() {
  isGameOver = false;
  isPlayerWin = false;
  isLevelMode = false;
  isPvPMode = false;
  isDefendBaseMode = false;
  isZombieMode = false;
  isGameStarted = false;
  isTimeOver = false;
}

}  // namespace torvu
