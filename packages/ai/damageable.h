#pragma once
// What a strike lands on: anything with health that a weapon can hurt. The
// AI finds it on its target with GetComponent, so the player's own health
// component can offer the same face without the AI knowing its type.
namespace torvu {

class GameObject;

class Damageable {
 public:
  virtual ~Damageable() = default;
  // `source` is the object that struck, or null.
  virtual void TakeDamage(float amount, GameObject* source) = 0;
  virtual bool isDead() const = 0;
};

}  // namespace torvu
