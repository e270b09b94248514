#pragma once
// What OnCollisionEnter and OnCollisionExit tell a component about the other collider.
#include "engine/core/math.h"

namespace torvu {

class Collider;
class GameObject;
class Transform;

struct Collision {
  Collider* collider = nullptr;  // the other one
  Vector3 point;                 // the deepest point of contact (on exit: where it was last)
  Vector3 normal;                // from the other collider towards this one

  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace torvu
