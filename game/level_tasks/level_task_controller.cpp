/*
 * Runs up to four actions when a collider enters, each switched on by its own scene flag and
 * independent of the others. The same actions are registered as operations, along with
 * EnableObjects, which the trigger never calls. Weapon and button changes go through the player
 * controls, looked up afresh each time.
 */
#include "game/level_tasks/level_task_controller.h"

#include "engine/core/component_log.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/level_tasks/zone_helpers.h"
#include "game/mission/mission_ending.h"
#include "game/mission/player_ui_manager.h"

namespace torvu {

namespace {
using Switch = PlayerUIManager::Switch;
constexpr Switch On = Switch::On, Off = Switch::Off, Keep = Switch::Keep;

// Logs against the zone that asked, then returns null, so callers must still test the result.
PlayerUIManager* Controls(const Component* zone) {
  PlayerUIManager* controls = PlayerUIManager::Find();
  if (!controls) LogError(zone, "found no player controls");
  return controls;
}
}  // namespace

void LevelTaskController::OnTriggerEnter(Collider* other) {
  if (!other) return;
  if (bowLevel) BowLevel(other->gameObject());
  // Order matters when flags are combined: with bowLevel and equipSword both set, the sword is
  // equipped last and its joystick On replaces the bow's Off.
  if (equipSword) EquipSword();
  if (levelTaskComplete) LevelTaskComplete();
  if (joystickDisplay) JoystickDisplay();
}

void LevelTaskController::BowLevel(GameObject* entering) {
  if (!entering || !entering->CompareTag("Player")) return;
  Log::Debug("BowLevel");
  if (PlayerUIManager* controls = Controls(this)) {
    controls->EquipWeapon_Bow();
    controls->HideWeaponButton(false);
    controls->SetWeaponButtonShown(CurrentlyEquipedWeapon::Bow, true);
    if (GameObject* indicator = controls->bowIndicator.get()) indicator->SetActive(true);
    controls->SetActionButtons({On, Off, Off, Off, Off, Off, Off});
  }
  // Done even without controls. The remaining actions of the same entry still run, since
  // OnTriggerEnter simply carries on.
  gameObject()->SetActive(false);
}

void LevelTaskController::EquipSword() {
  PlayerUIManager* controls = Controls(this);
  if (!controls) return;
  controls->EquipWeapon_Sword();
  controls->HideWeaponButton(false);
  // Only the first and last switches change; Keep leaves the five between as they were.
  controls->SetActionButtons({On, Keep, Keep, Keep, Keep, Keep, On});
}

void LevelTaskController::LevelTaskComplete() { EndMission(MissionEnding::TaskCompleted, this); }

void LevelTaskController::JoystickDisplay() {
  PlayerUIManager* controls = Controls(this);
  // From the trigger the flag is always true, so this shows the joystick; called as an operation
  // with the flag off, it hides it.
  if (GameObject* joystick = controls ? controls->joystickButton.get() : nullptr) joystick->SetActive(joystickDisplay);
}

void LevelTaskController::EnableObjects() {
  SetAllActive(enableObjects, true);
  // Runs second, so an object in both lists ends up inactive.
  SetAllActive(disableObjects, false);
}

void LevelTaskController::VisitFields(FieldVisitor& v) {
  v.Field("bowLevel", bowLevel);
  v.Field("equipSword", equipSword);
  v.Field("levelTaskComplete", levelTaskComplete);
  v.Field("joystickDisplay", joystickDisplay);
  v.Field("enableObjects", enableObjects);
  v.Field("disableObjects", disableObjects);
}

TORVU_COMPONENT(LevelTaskController) {
  using L = LevelTaskController;
  type.Op("BowLevel", &L::BowLevel)
      .Op("EquipSword", &L::EquipSword)
      .Op("LevelTaskComplete", &L::LevelTaskComplete)
      .Op("JoystickDisplay", &L::JoystickDisplay)
      .Op("EnableObjects", &L::EnableObjects);
}

}  // namespace torvu
