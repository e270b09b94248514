/*
 * Turns hits on a wave enemy into lost health and, at zero or below, into a death. ApplyDamage
 * gets the loss from WaveEnemyDamage and calls Dead, which stops the enemy, adds time to the
 * clock, starts one of the two falls and then reports the kill. Dead is also registered as an
 * operation of its own, so the deadAnimation flag, not the health, is what keeps those effects to
 * one time.
 */
#include "game/waves/damage_manager.h"

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/slider.h"
#include "game/core/audio_manager.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/time_menu_manager.h"
#include "game/waves/defend_base_manager.h"
#include "packages/minimap/mini_map_item.h"
#include "packages/waypoints/waypoint_mover.h"

namespace torvu {
namespace {

// The hit-zone codes of the wave enemies' templates.
constexpr int kHead = 0;
constexpr int kBody = 1;
constexpr int kLegs = 2;

void PlayDeathSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play_ZombieDeath();
}

void ShowOnBar(Slider* bar, int health) {
  if (!bar) return;
  bar->maxValue = static_cast<float>(health);
  bar->SetValue(static_cast<float>(health));
}

// The direct child with that name; a name is never read as a path here.
Transform* ChildNamed(const Transform& parent, const std::string& name) {
  for (Transform* child : parent.children())
    if (child->gameObject()->name == name) return child;
  return nullptr;
}

}  // namespace

// A giant takes half again as much in the head and a full blow anywhere else;
// the others take a full blow in the head and body, half in the legs, and
// nothing from a zone they do not have.
int WaveEnemyDamage(DefendBaseEnemyType type, int zone) {
  // With 100 health a simple enemy survives one leg blow (100 - 50 = 50) and dies of the second;
  // with 300, a giant falls to two head blows or three elsewhere.
  if (type == DefendBaseEnemyType::GaintEnemy) return zone == kHead ? 150 : 100;
  if (zone == kHead || zone == kBody) return 100;
  return zone == kLegs ? 50 : 0;
}

bool WaveEnemyCrawlsAfter(DefendBaseEnemyType type, int zone) {
  return type != DefendBaseEnemyType::GaintEnemy && zone == kLegs;
}

// Each parent is placed before its children, because moving it afterwards would carry them away
// from the world positions they were given.
void CopyPose(Transform& source, Transform& target) {
  target.SetRotation(source.rotation());
  target.SetPosition(source.position());
  // The ragdoll's own parts, listed before the effect moved over joins them.
  const std::vector<Transform*> parts = target.children();
  for (Transform* part : parts) {
    Transform* match = ChildNamed(source, part->gameObject()->name);
    // A part without a namesake keeps its place relative to its parent, and nothing below it is
    // visited.
    if (!match) continue;
    // Once moved, the effect is no longer a child of the source, so later turns of the loop do not
    // find it again.
    if (Transform* fx = ChildNamed(source, "FX")) fx->SetParent(&target, true);
    CopyPose(*match, *part);
  }
}

void DamageManager::Awake() {
  // Whatever currentHealth held before, the enemy starts at maxHealth, and both bars start full.
  currentHealth = maxHealth;
  ShowOnBar(healthSlider.get(), currentHealth);
  ShowOnBar(subHealthSlider.get(), currentHealth);
  animator_ = gameObject()->GetComponentInChildren<Animator>(true);
}

void DamageManager::ApplyDamage(int zone) {
  PlayDeathSound();
  // A blow to an enemy already at zero is still heard but changes nothing.
  if (currentHealth < 1) return;
  currentHealth -= WaveEnemyDamage(enemyType, zone);
  if (WaveEnemyCrawlsAfter(enemyType, zone))
    if (WaypointMover* mover = mavMove.get()) mover->Crawl();
  if (Slider* bar = healthSlider.get()) bar->SetValue(static_cast<float>(currentHealth));
  // Health may go below zero here: a giant's head blow takes 100 to -50, which counts as dead like
  // 0 does.
  if (currentHealth > 0) return;
  if (GameObject* canvas = healthCanvas.get()) canvas->SetActive(false);
  Dead();
}

void DamageManager::Dead() {
  PlayDeathSound();
  // A repeated call plays the sound again but adds no time and counts no second kill.
  if (deadAnimation) return;
  deadAnimation = true;
  if (WaypointMover* mover = mavMove.get()) mover->StopMoving();
  // The body lies a while; the map shows the living.
  if (MiniMapItem* dot = gameObject()->GetComponent<MiniMapItem>()) dot->Hide();
  HudMenuManager* hud = HudMenuManager::Instance();
  if (TimeMenuManager* clock = hud ? hud->timeMenu.get() : nullptr) clock->AddTime(static_cast<float>(increaseInTime));
  if (deathType == DeathType::Ragdoll) FallAsRagdoll();
  else FallByAnimation();
  // Comes after the fall, which only schedules the destruction deadBodyLifeTime seconds ahead and
  // leaves the object in place to be passed on.
  if (DefendBaseManager* waves = DefendBaseManager::Instance()) waves->EnemyKilled(gameObject());
  else LogError(this, "found no wave defence to count the kill");
}

// The ragdoll takes the enemy's place: it is posed first, then the enemy is switched off at once
// and both are destroyed after the same time. Without a ragdoll the enemy simply vanishes.
void DamageManager::FallAsRagdoll() {
  const float lifeTime = static_cast<float>(deadBodyLifeTime);
  GameObject* body = deadbody ? Instantiate(deadbody, transform().position(), transform().rotation()) : nullptr;
  if (body) {
    CopyPose(transform(), body->transform());
    Destroy(body, lifeTime);
  } else {
    LogError(this, "has no ragdoll to fall as");
  }
  Destroy(gameObject(), lifeTime);
  gameObject()->SetActive(false);
}

// The enemy's own object is the body here, so it stays active until destroyed, and it is destroyed
// even when there is no Animator.
void DamageManager::FallByAnimation() {
  if (Animator* animator = animator_.get()) animator->SetTrigger("Death");
  else LogError(this, "has no Animator to play the death");
  Destroy(gameObject(), static_cast<float>(deadBodyLifeTime));
}

void DamageManager::VisitFields(FieldVisitor& v) {
  v.Field("currentHealth", currentHealth);
  v.Field("maxHealth", maxHealth);
  v.Field("healthCanvas", healthCanvas);
  v.Field("healthSlider", healthSlider);
  v.Field("subHealthSlider", subHealthSlider);
  v.Field("enemyType", enemyType);
  v.Field("deathType", deathType);
  v.Field("mavMove", mavMove);
  v.Field("increaseInTime", increaseInTime);
  v.Field("deadbody", deadbody);
  v.Field("deadBodyLifeTime", deadBodyLifeTime);
  v.Field("deadAnimation", deadAnimation);
}

TORVU_COMPONENT(DamageManager) {
  type.Op("ApplyDamage", &DamageManager::ApplyDamage).Op("Dead", &DamageManager::Dead);
}

}  // namespace torvu
