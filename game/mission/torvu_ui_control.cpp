/*
 * Switches the player's buttons when something tagged Player enters the trigger. The stored
 * story-one level, a 0-based index, is looked up twice: first for the weapon buttons, then for the
 * action buttons. A level without a row of action buttons leaves those as they are, though the
 * weapon step still runs for it.
 */
#include "game/mission/torvu_ui_control.h"

#include <optional>

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/player_ui_manager.h"

namespace torvu {

namespace {

using Weapon = CurrentlyEquipedWeapon;
using Switch = PlayerUIManager::Switch;
constexpr Switch On = Switch::On, Off = Switch::Off, Keep = Switch::Keep;

// `only` and `start` name the one weapon shown and put in hand, `allBut` the one taken away. Level
// 1 shows the sword and equips it after the delay; level 4 hides just the sword's button. The call
// for the whole set comes before the changes to single buttons.
void OfferWeapons(PlayerUIManager& controls, int level) {
  std::optional<Weapon> only, allBut, start;
  bool none = false;
  switch (level) {
    case 0: case 3: case 5: none = true; break;
    case 1: case 2: only = start = Weapon::Sword; break;
    case 4: allBut = Weapon::Sword; break;
    case 19: only = start = Weapon::Bow; break;
    default: break;
  }
  controls.HideWeaponButton(!none && !only);
  if (only) controls.SetWeaponButtonShown(*only, true);
  if (allBut) controls.SetWeaponButtonShown(*allBut, false);
  if (start) controls.EquipWeaponAfter(*start, PlayerUIManager::kStartWeaponDelay);
}

std::optional<PlayerUIManager::ActionButtons> ActionButtonsOf(int level) {
  switch (level) {
    case 0: return PlayerUIManager::ActionButtons{On, Off, Off, Off, Off, Off, Keep};
    case 1: return PlayerUIManager::ActionButtons{Off, Off, Off, Off, Off, Off, Keep};
    case 2: return PlayerUIManager::ActionButtons{On, On, Off, Off, Off, Off, Off};
    case 3: return PlayerUIManager::ActionButtons{On, On, On, On, On, On, On};
    case 4: return PlayerUIManager::ActionButtons{On, On, On, On, Off, Off, On};
    case 5: return PlayerUIManager::ActionButtons{Off, Off, On, Off, Off, Off, On};
    case 19: return PlayerUIManager::ActionButtons{On, Off, On, On, Off, Off, On};
    default: return std::nullopt;
  }
}

}  // namespace

void TorvuUIControl::OnTriggerEnter(Collider* other) {
  // Other colliders are ignored without a log entry.
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  PlayerUIManager* controls = PlayerUIManager::Find();
  if (!controls) {
    LogError(this, "found no player controls to change");
    return;
  }
  const int level = PlayerPrefsManager::GetCurrentLevelOfStoryOne();
  OfferWeapons(*controls, level);
  if (auto buttons = ActionButtonsOf(level)) controls->SetActionButtons(*buttons);
}

TORVU_COMPONENT(TorvuUIControl) {}

}  // namespace torvu
