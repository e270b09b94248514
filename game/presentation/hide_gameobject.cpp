/*
 * Gives scenes two named operations, one deactivating the whole object and the other disabling
 * only its Animator.
 */
#include "game/presentation/hide_gameobject.h"

#include "engine/anim/animator.h"
#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/scene/registry.h"

namespace torvu {

void HideGameobject::HideThis() { gameObject()->SetActive(false); }

// The object itself stays active; without an Animator the call logs an error and changes nothing.
void HideGameobject::HideAnimator() {
  if (Animator* animator = gameObject()->GetComponent<Animator>()) animator->SetEnabled(false);
  else LogError(this, "no animator on the object to stop");
}

TORVU_COMPONENT(HideGameobject) {
  type.Op("HideThis", &HideGameobject::HideThis);
  type.Op("HideAnimator", &HideGameobject::HideAnimator);
}

}  // namespace torvu
