/*
 * Listens to two shared player events while enabled: gaining a target shows the marker, and losing
 * it runs the full clean-up of marker, zone and automatic targeting. Each subscription made on
 * enabling is removed on disabling with the same object and handler, so the two lists must be
 * changed together.
 */
#include "game/mission/lock_on_indicator.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/lock_on.h"
#include "packages/character/player_events.h"

namespace torvu {

namespace {
// The player's lock-on; any in the scene when no player is tagged.
LockOn* ScenesLockOn() {
  if (GameObject* player = GameObject::FindWithTag("Player"))
    if (auto* lockOn = player->GetComponentInChildren<LockOn>()) return lockOn;
  // Also reached when a tagged player exists but no LockOn is found under it.
  return Engine::Get().world().FindObjectOfType<LockOn>();
}
}  // namespace

void LockOnIndicator::OnEnable() {
  PlayerEvents::onLockOnTargetGained().Add(this, &LockOnIndicator::ShowIndicator);
  // The cast picks the overload without arguments; the bare name would be ambiguous.
  PlayerEvents::onLockOnTargetLost().Add(this, static_cast<void (LockOnIndicator::*)()>(&LockOnIndicator::HideIndicator));
}

void LockOnIndicator::OnDisable() {
  PlayerEvents::onLockOnTargetGained().Remove(this, &LockOnIndicator::ShowIndicator);
  PlayerEvents::onLockOnTargetLost().Remove(this,
                                            static_cast<void (LockOnIndicator::*)()>(&LockOnIndicator::HideIndicator));
}

void LockOnIndicator::ShowIndicator() {
  if (GameObject* marker = indicator.get()) marker->SetActive(true);
}

void LockOnIndicator::HideIndicator() {
  if (GameObject* marker = indicator.get()) marker->SetActive(false);
  // ShowIndicator does not switch the zone back on.
  if (GameObject* zone = autolockTrigger.get()) zone->SetActive(false);
  // Looked up at each hide and not kept, since the player is spawned at run time.
  if (LockOn* lockOn = ScenesLockOn()) lockOn->AutoTargetingOff();
}

void LockOnIndicator::HideIndicator(float time) {
  Invoke(static_cast<void (LockOnIndicator::*)()>(&LockOnIndicator::HideIndicator), time);
}

void LockOnIndicator::VisitFields(FieldVisitor& v) {
  v.Field("indicator", indicator);
  v.Field("autolockTrigger", autolockTrigger);
}

TORVU_COMPONENT(LockOnIndicator) {
  type.Op("ShowIndicator", &LockOnIndicator::ShowIndicator)
      .Op("HideIndicator", static_cast<void (LockOnIndicator::*)()>(&LockOnIndicator::HideIndicator));
}

}  // namespace torvu
