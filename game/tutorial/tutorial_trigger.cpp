/*
 * Stops the player at a tutorial zone: on entry it asks the tutorial for the zone's action panel,
 * locks the player's input if one came up, and then switches itself off.
 */
#include "game/tutorial/tutorial_trigger.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/tutorial/tutorial_menu_manager.h"
#include "packages/character/character_input.h"

namespace torvu {

void TutorialTrigger::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Player")) return;
  // Other trigger types leave before the switch-off below, so such a zone stays active.
  if (triggerType != TutorialTriggerType::Crouch && triggerType != TutorialTriggerType::LockOnEnemy) return;
  TutorialMenuManager* tutorial = TutorialMenuManager::Instance();
  // Held still only in front of a panel whose button lets go again.
  const bool panelShown = tutorial && tutorial->ShowActionPanel(triggerType);
  if (!tutorial) LogError(this, "finds no tutorial to show its panel");
  if (panelShown) {
    // The collider may sit on a child of the player, so the input is searched for up through the
    // parents.
    if (CharacterInput* input = other->gameObject()->GetComponentInParent<CharacterInput>()) input->LockInput();
    else LogError(this, "finds no input on the player to hold");
  }
  // Done even when no panel came up, so the same error is not logged at every entry.
  gameObject()->SetActive(false);
}

void TutorialTrigger::VisitFields(FieldVisitor& v) { v.Field("triggerType", triggerType); }

TORVU_COMPONENT(TutorialTrigger) {}

}  // namespace torvu
