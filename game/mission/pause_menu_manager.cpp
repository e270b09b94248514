/*
 * Stops game time and mutes the listener each time the panel is enabled, and restarts time on
 * every way out. Resuming hides the panel and brings the sound back if the stored setting allows
 * it. Retry and menu differ only in the target they pass to Leave, which stores it and has the HUD
 * load the menu level.
 */
#include "game/mission/pause_menu_manager.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/constants.h"
#include "game/core/mode_rules.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/menu_sounds.h"
#include "game/mission/hud_menu_manager.h"

namespace torvu {

void PauseMenuManager::OnEnable() {
  Time::SetTimeScale(0);
  AudioListener::SetVolume(0);
}

void PauseMenuManager::OnClick_ResumeGame() {
  Time::SetTimeScale(1);
  gameObject()->SetActive(false);
  PlayClickSound();
  // OnEnable muted the listener whatever the setting was, so a player who keeps the sound off must
  // not get it back here.
  if (PlayerPrefsManager::IsYes(PlayerPrefsManager::GetSound())) AudioListener::SetVolume(1);
}

void PauseMenuManager::OnClick_Retry() {
  Leave(CurrentModeRules().retryTarget);
}

void PauseMenuManager::OnClick_Menu() { Leave(Constants::Next::MainMenu); }

// The sound stays off: the menu's settings switch it back on as stored.
void PauseMenuManager::Leave(int returnTarget) {
  Time::SetTimeScale(1);
  PlayClickSound();
  // Stored before the load is asked for, so whatever the load starts can already read it.
  PlayerPrefsManager::SetNext(returnTarget);
  if (HudMenuManager* hud = hudMenu.get()) hud->LoadMenuLevel();
  else LogError(this, "has no HUD to leave the mission through");
}

void PauseMenuManager::VisitFields(FieldVisitor& v) { v.Field("hudMenu", hudMenu, FieldNeed::Required); }

TORVU_COMPONENT(PauseMenuManager) {
  type.Op("OnClick_ResumeGame", &PauseMenuManager::OnClick_ResumeGame)
      .Op("OnClick_Retry", &PauseMenuManager::OnClick_Retry)
      .Op("OnClick_Menu", &PauseMenuManager::OnClick_Menu);
}

}  // namespace torvu
