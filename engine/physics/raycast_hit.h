#pragma once
// Where a ray or a swept shape met a collider.
#include "engine/core/math.h"

namespace torvu {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;  // of the surface hit, facing the query
  float distance = 0;
  Collider* collider = nullptr;

  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace torvu
