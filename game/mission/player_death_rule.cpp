#include "game/waves/player_death_rule.h"

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "game/core/constants.h"
#include "game/mission/hud_menu_manager.h"
#include "packages/character/character_events.h"

namespace torvu {
namespace {

constexpr float kResultDelay = 3;
HandlerId installed = 0;

}  // namespace

void PlayerDeathRule::Apply() {
  Constants::isGameOver = true;
  Constants::isPlayerWin = false;
  Constants::isLevelMode = true;
  if (HudMenuManager* hud = HudMenuManager::Instance()) hud->GameOver(kResultDelay);
  else Log::Debug("the player died with no HUD to show the result");
}

void PlayerDeathRule::Install() {
  Event<>& died = CharacterEvents::onPlayerDied();
  if (installed != 0) died.Remove(installed);
  installed = died.Add(&PlayerDeathRule::Apply);
}

namespace {
[[maybe_unused]] const bool installedAtStart = (PlayerDeathRule::Install(), true);
}

}  // namespace torvu
