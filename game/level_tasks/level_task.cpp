/*
 * On the player's entry, picks an action from the current story-one level: hide or show the
 * follow-up object, and in level 19 equip the sword first.
 */
#include "game/level_tasks/level_task.h"

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/level_tasks/zone_helpers.h"
#include "game/mission/player_ui_manager.h"

namespace torvu {

void LevelTask::OnTriggerEnter(Collider* other) {
  if (!IsPlayer(other)) return;
  GameObject* next = EnableAfterComplete.get();
  switch (PlayerPrefsManager::GetCurrentLevelOfStoryOne()) {
    case 3:
      // The zone stays active here, so walking in again repeats the hide, harmlessly.
      if (next) next->SetActive(false);
      break;
    case 4: case 5: case 6: case 12: case 16:
      if (next) next->SetActive(true);
      gameObject()->SetActive(false);
      break;
    case 19:
      SwordFinale();
      if (next) next->SetActive(true);
      gameObject()->SetActive(false);
      break;
    // Levels not listed change nothing and keep the zone active.
    default: break;
  }
}

void LevelTask::SwordFinale() {
  // Missing controls skip only the sword; the caller still shows the next object and removes the
  // zone.
  PlayerUIManager* controls = PlayerUIManager::Find();
  if (!controls) {
    LogError(this, "found no player controls");
    return;
  }
  using S = PlayerUIManager::Switch;
  controls->HideWeaponButton(false);
  controls->EquipWeapon_Sword();
  controls->SetWeaponButtonShown(CurrentlyEquipedWeapon::Sword, true);
  controls->SetActionButtons({S::On, S::Off, S::Off, S::On, S::Off, S::Off, S::Keep});
}

void LevelTask::VisitFields(FieldVisitor& v) { v.Field("EnableAfterComplete", EnableAfterComplete); }

TORVU_COMPONENT(LevelTask) {}

}  // namespace torvu
