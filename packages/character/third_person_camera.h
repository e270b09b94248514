#pragma once
// Follows a target from behind and above, turned by "Mouse X" and "Mouse Y"
// (a mouse drag or a finger on the screen), closer while "Zoom" is held,
// and pulled in front of any wall
// between the target and where it would stand, so the view is never blocked.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace torvu {

class GameObject;

class ThirdPersonCamera final : public Component {
 public:
  Ref<GameObject> target;
  std::string targetTag = "Player";  // found by tag while no target is set
  float distance = 4.5f;
  float zoomDistance = 2.2f;        // while the zoom button is held
  std::string zoomButton = "Zoom";
  float pivotHeight = 1.6f;    // the point looked at, above the target's feet
  float sensitivity = 2;       // degrees per axis unit
  float minPitch = -30;
  float maxPitch = 65;
  float pitch = 15;
  float yaw = 0;
  float collisionRadius = 0.25f;
  float nearest = 0.4f;        // closest it is pulled to the pivot
  int collisionMask = Physics::AllLayers;

  void SetTarget(GameObject* newTarget);
  // Behind the target, at once (after a spawn or a respawn).
  void SnapBehindTarget();

  void Start() override;
  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  GameObject* FindTarget();
  void Place(GameObject* followed);
  // How far back the view can stand: the sweep is cast again only when it or
  // the colliders it could meet have changed since the last.
  float Reach(Vector3 pivot, Vector3 back, float wanted);

  struct Sweep {
    Vector3 pivot, back;
    float wanted = 0, radius = 0, nearest = 0;
    int mask = 0;
    std::uint64_t colliders = 0;  // the query revision it was cast at
    bool operator==(const Sweep&) const = default;
  };
  Sweep lastSweep_;
  float lastReach_ = 0;
};

}  // namespace torvu
