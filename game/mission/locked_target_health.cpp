/*
 * After each frame's updates the player's lock-on is asked for its target, and the target's health
 * drives both the panel and the bar.
 */
#include "game/mission/locked_target_health.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "packages/character/character_health.h"
#include "packages/character/lock_on.h"

namespace torvu {

TORVU_COMPONENT(LockedTargetHealth) {}

LockOn* LockedTargetHealth::PlayersLockOn() {
  // The search by tag repeats each frame until a lock-on is found, which lets the player appear
  // later than the HUD.
  if (!lockOn_)
    if (GameObject* player = GameObject::FindWithTag(playerTag)) lockOn_ = player->GetComponent<LockOn>();
  return lockOn_.get();
}

void LockedTargetHealth::LateUpdate() {
  const LockOn* lockOn = PlayersLockOn();
  GameObject* target = lockOn ? lockOn->target() : nullptr;
  const CharacterHealth* health = target ? target->GetComponent<CharacterHealth>() : nullptr;
  // A maximum above zero is required because the bar divides by it; 30 of 120 fills a quarter.
  const bool shown = health && !health->IsDead() && health->maxHealth > 0;
  if (shown)
    if (Image* bar = fill.get()) bar->SetFillAmount(std::clamp(health->health() / health->maxHealth, 0.0f, 1.0f));
  // Switches the panel only when its state differs, not on every frame.
  if (GameObject* shownPanel = panel.get(); shownPanel && shownPanel->activeSelf() != shown) shownPanel->SetActive(shown);
}

void LockedTargetHealth::VisitFields(FieldVisitor& v) {
  v.Field("panel", panel);
  v.Field("fill", fill);
  v.Field("playerTag", playerTag);
}

}  // namespace torvu
