#pragma once
// A wave enemy's health: each hit zone's blow takes the damage its kind of
// enemy suffers there (a simple or running enemy hit low goes on crawling),
// the bar over its head follows, and at zero it dies once: it stops, gives
// the clock extra time, falls (as a ragdoll that takes its pose, or by its
// death animation), goes a little later and is counted by the wave defence.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"
#include "game/core/wave_enemy_types.h"

namespace torvu {

class Animator;
class Slider;
class Transform;
class WaypointMover;

// What one blow in hit zone `zone` takes from an enemy of kind `type`.
int WaveEnemyDamage(DefendBaseEnemyType type, int zone);
// Whether such a blow leaves the enemy crawling.
bool WaveEnemyCrawlsAfter(DefendBaseEnemyType type, int zone);
// Puts `target` (a ragdoll) in the pose of `source`: the same world position
// and rotation, then each child of `target` like the child of `source` with its
// name, all the way down. A burning effect ("FX") of `source` moves over to
// `target` on the way.
void CopyPose(Transform& source, Transform& target);

class DamageManager final : public Component {
 public:
  int currentHealth = 100;
  int maxHealth = 100;
  Ref<GameObject> healthCanvas;
  Ref<Slider> healthSlider, subHealthSlider;
  DefendBaseEnemyType enemyType = DefendBaseEnemyType::SimpleEnemy;
  DeathType deathType = DeathType::Animation;
  Ref<WaypointMover> mavMove;
  int increaseInTime = 3;
  Asset<Prefab> deadbody;
  int deadBodyLifeTime = 2;
  bool deadAnimation = false;

  void ApplyDamage(int zone);
  void Dead();

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void FallAsRagdoll();
  void FallByAnimation();
  Ref<Animator> animator_;
};

}  // namespace torvu
