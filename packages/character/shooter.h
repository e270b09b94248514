#pragma once
// The bow: aim while the aim button is held (or always, with alwaysAim), loose
// an arrow on release. Arrows fly towards what the view's centre points at.
// onArrowHit is raised for every arrow that hits a collider, before the
// damage is dealt: the game's hit zones change `damage` there.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"

namespace torvu {

class GameObject;
class ItemManager;

struct ArrowHit {
  RaycastHit hit;
  float damage = 0;
  GameObject* arrow = nullptr;
};

class Shooter final : public Component {
 public:
  bool alwaysAim = false;
  float arrowSpeed = 45;
  float reloadTime = 0.8f;
  float aimRange = 100;
  float releaseHeight = 1.5f;  // the hand, above the feet
  int hitMask = Physics::AllLayers;
  // Whose view aims (the camera rig); null: the main camera, else the character's facing.
  Ref<GameObject> aimView;

  void SetAlwaysAim(bool value) { alwaysAim = value; }
  void StartAim();
  void StopAim() { aiming_ = false; }
  // Looses an arrow when the bow is in hand, aimed and reloaded; the arrow, or null.
  GameObject* Loose();
  void Shoot() { Loose(); }
  bool isAiming() const { return aiming_ || alwaysAim; }
  // The bow is in the hand of a living archer.
  bool BowReady() const;
  // Where the arrow would go from the hand.
  Vector3 AimDirection() const;

  Event<ArrowHit&> onArrowHit;
  Event<GameObject*> onArrowLoosed;

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Ref<ItemManager> items_;
  bool aiming_ = false;
  float lastShot_ = -1e9f;
};

}  // namespace torvu
