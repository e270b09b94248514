#pragma once
// Shows a hit effect wherever a projectile strikes: on each strike it takes a
// copy of `effectType` from the scene's pool, stands it on the struck object
// and gives it back after `lifetime` seconds of game time.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace torvu {

class GameObject;

class HitEffectSpawner final : public Component {
 public:
  std::string effectType = "HitSpark";  // the name of the pool's template
  float lifetime = 0.5f;                // seconds of game time each effect shows
  Vector3 offset{0, 1, 0};              // from the struck object's position
  bool onlyPooled = false;              // true: no new copies once the pool runs dry

  // One strike: the effect that shows it, or null when the pool has none.
  GameObject* ShowHit(GameObject* struck);

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ProjectileStruck(GameObject* struck);
  bool toldNoPool_ = false;
};

}  // namespace torvu
