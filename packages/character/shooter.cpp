/*
 * Looses arrows from the bow in hand. Loose checks that the bow is ready, aimed and reloaded,
 * works out a direction, then builds an arrow object carrying its speed, damage, hit mask and
 * shooter. From there the arrow is on its own; nothing here moves it. Aiming looks from the view
 * but the arrow leaves from the hand, so the direction is worked out through a shared target
 * point.
 */
#include "packages/character/shooter.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/arrow.h"
#include "packages/character/character_health.h"
#include "packages/character/item_manager.h"

namespace torvu {

TORVU_COMPONENT(Shooter) {
  type.Op("SetAlwaysAim", &Shooter::SetAlwaysAim);
  type.Op("StartAim", &Shooter::StartAim);
  type.Op("StopAim", &Shooter::StopAim);
  type.Op("Shoot", &Shooter::Shoot);
}

namespace {
bool IsWithin(const Transform* t, const Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}
}  // namespace

void Shooter::Awake() { items_ = gameObject()->GetComponent<ItemManager>(); }

bool Shooter::BowReady() const {
  const auto* health = gameObject()->GetComponent<CharacterHealth>();
  // A character without a health component counts as alive.
  return items_ && items_->bowInHand() && !(health && health->IsDead());
}

void Shooter::StartAim() {
  if (BowReady()) aiming_ = true;
}

// Along the view's centre to the first thing it meets (not the archer), and
// from the hand to there; without a view, straight ahead.
Vector3 Shooter::AimDirection() const {
  const Vector3 hand = transform().position() + Vector3::up() * releaseHeight;
  const Transform* view = aimView ? &aimView->transform() : nullptr;
  if (!view)
    if (Camera* main = Camera::main()) view = &main->transform();
  if (!view) return transform().forward();
  const Vector3 eye = view->position(), ahead = view->forward();
  // If the ray meets nothing, the aim is a point at full range, so the hand's line still converges
  // with the view's centre.
  Vector3 target = eye + ahead * aimRange;
  for (const RaycastHit& hit : Physics::RaycastAll(eye, ahead, aimRange, hitMask, QueryTriggerInteraction::Ignore)) {
    // A view behind the archer would otherwise hit the archer's own body first. The loop takes the
    // first other hit, so it depends on hits being ordered nearest first.
    if (IsWithin(&hit.collider->gameObject()->transform(), &transform())) continue;
    target = hit.point;
    break;
  }
  const Vector3 way = (target - hand).normalized();
  // Something between the view and the hand can put the target behind the hand; the shot then
  // follows the view's direction instead of flying backwards.
  return Vector3::Dot(way, ahead) > 0 ? way : ahead;
}

GameObject* Shooter::Loose() {
  // Aim is checked again with the bow, since it may have been put away after aiming began.
  if (!BowReady() || !isAiming() || Time::time() - lastShot_ < reloadTime) return nullptr;
  lastShot_ = Time::time();
  // Each shot ends the aim, so the next needs StartAim again unless alwaysAim is set.
  if (!alwaysAim) aiming_ = false;
  const Vector3 direction = AimDirection();
  GameObject* object = GameObject::Create("Arrow");
  object->transform().SetPosition(transform().position() + Vector3::up() * releaseHeight);
  object->transform().LookAt(object->transform().position() + direction);
  auto* arrow = object->AddComponent<Arrow>();
  arrow->velocity = direction * arrowSpeed;
  // BowReady has already shown that the weapon in hand is a bow, so the pointer isn't null here.
  arrow->damage = items_->weaponInHand()->damage;
  arrow->hitMask = hitMask;
  arrow->shooter = gameObject();
  // A thin shaft along the flight, drawn like any other shape.
  GameObject* shaft = GameObject::Create("Shaft");
  shaft->transform().SetParent(&object->transform(), false);
  // Tips the shaft's long y axis, scaled 0.4 against 0.04, onto the line of flight that LookAt
  // gave its parent.
  shaft->transform().localRotation = Quaternion::Euler({90, 0, 0});
  shaft->transform().localScale = {0.04f, 0.4f, 0.04f};
  shaft->AddComponent<MeshRenderer>()->shape = PrimitiveType::Cylinder;
  onArrowLoosed.Raise(object);
  return object;
}

void Shooter::VisitFields(FieldVisitor& v) {
  v.Field("alwaysAim", alwaysAim);
  v.Field("arrowSpeed", arrowSpeed);
  v.Field("reloadTime", reloadTime);
  v.Field("aimRange", aimRange);
  v.Field("releaseHeight", releaseHeight);
  v.Field("hitMask", hitMask);
  v.Field("aimView", aimView);
}

}  // namespace torvu
