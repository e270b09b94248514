#pragma once
// Anything a blade or an arrow can hurt: the player's health, an enemy's, a
// breakable target. Strikes and arrows look for it on the object they hit
// (or its parents), so the AI's own health can take the same blows.
#include "engine/core/math.h"

namespace torvu {

class GameObject;

struct DamageInfo {
  float amount = 0;
  Vector3 point;             // where the blow landed
  Vector3 direction;         // the way it travelled
  GameObject* source = nullptr;  // who struck; valid for the call only
};

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void TakeDamage(const DamageInfo& damage) = 0;
  virtual bool IsDead() const = 0;
};

}  // namespace torvu

namespace torvu {
// The first damageable component on `object` or its parents; null when none.
IDamageable* FindDamageable(GameObject* object);
}  // namespace torvu
