/*
 * On the player's entry, equips the bow, sets the buttons for the current story-one level, removes
 * the zone and, where the level allows, ends the mission.
 */
#include "game/level_tasks/level_second_task.h"

#include "engine/core/component_log.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/level_tasks/zone_helpers.h"
#include "game/mission/mission_ending.h"
#include "game/mission/player_ui_manager.h"

namespace torvu {

namespace {
// Levels 3, 12, 16 and 17 go on after this zone; any other number ends here.
bool EndsTheMissionAt(int level) { return level != 3 && level != 12 && level != 16 && level != 17; }
}  // namespace

bool LevelSecondTask::EndsTheMission() const { return EndsTheMissionAt(PlayerPrefsManager::GetCurrentLevelOfStoryOne()); }

void LevelSecondTask::OnTriggerEnter(Collider* other) {
  if (!IsPlayer(other)) return;
  const int level = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
  if (PlayerUIManager* controls = PlayerUIManager::Find()) {
    using S = PlayerUIManager::Switch;
    controls->HideWeaponButton(false);
    controls->EquipWeapon_Bow();
    controls->SetWeaponButtonShown(CurrentlyEquipedWeapon::Sword, true);
    // Keep leaves the joystick as it was, which covers level 12 and the levels that end here.
    S joystick = S::Keep;
    if (level == 3 || level == 16) joystick = S::Off;
    else if (level == 17) joystick = S::On;
    controls->SetActionButtons({S::On, S::Off, S::Off, S::Off, S::Off, S::Off, joystick});
  } else {
    LogError(this, "found no player controls");
  }
  gameObject()->SetActive(false);
  // Reached even when no controls were found, so the mission can still be won.
  if (EndsTheMissionAt(level)) EndMission(MissionEnding::TaskCompleted, this);
}

TORVU_COMPONENT(LevelSecondTask) {}

}  // namespace torvu
