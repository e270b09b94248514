#include "packages/character/third_person_camera.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/character_health.h"
#include "packages/character/lock_on.h"
#include "packages/character/shooter.h"

namespace torvu {

TORVU_COMPONENT(ThirdPersonCamera) {
  type.Op("SetTarget", &ThirdPersonCamera::SetTarget);
  type.Op("SnapBehindTarget", &ThirdPersonCamera::SnapBehindTarget);
}

namespace {
constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr float kChestHeight = 1.2f;
constexpr float kFigureRadius = 0.5f;  // a character's half-width and half-height round its chest, roughly
constexpr float kWidestRoom = 40;       // degrees: about the view's half-height
constexpr int kWallCasts = 4;  // characters the wall sweep passes through before it gives up

// The dodges tried in turn when a character stands in the way: (pitch, yaw)
// in degrees added to the player's own view, the plain view first.
// Swings round come before rising, which would show the fight from above.
constexpr Vector2 kDodges[] = {{0, 0},  {0, 25},   {0, -25}, {10, 40},  {10, -40}, {15, 0},
                               {30, 0}, {15, 65},  {15, -65}, {20, 90}, {20, -90}, {45, 0}};

bool IsWithin(const Transform* t, const Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

bool IsCharacter(const Collider& collider) { return collider.gameObject()->GetComponentInParent<CharacterHealth>(); }

// The followed one's own colliders, and those of what it rides (its parents).
bool BelongsTo(const Collider& collider, const GameObject* followed) {
  const Transform* own = &collider.gameObject()->transform();
  return IsWithin(own, &followed->transform()) || IsWithin(&followed->transform(), own);
}

float Ease(float value, float goal, float rate, float dt) {
  return value + (goal - value) * std::clamp(rate * dt, 0.0f, 1.0f);
}

float ShortestTurn(float from, float to) { return std::remainder(to - from, 360.0f); }

Vector3 Back(float viewPitch, float viewYaw) { return -(Quaternion::Euler({viewPitch, viewYaw, 0}) * Vector3::forward()); }

}  // namespace

void ThirdPersonCamera::SetTarget(GameObject* newTarget) {
  target = newTarget;
  SnapBehindTarget();
}

GameObject* ThirdPersonCamera::FindTarget() {
  // Tried again on each call while target is empty, so LateUpdate picks up an object that appears
  // after Start.
  if (!target && !targetTag.empty()) target = GameObject::FindWithTag(targetTag);
  return target.get();
}

void ThirdPersonCamera::SnapBehindTarget() {
  GameObject* followed = FindTarget();
  if (!followed) return;
  const Vector3 forward = followed->transform().forward();
  yaw = std::atan2(forward.x, forward.z) * kDegrees;
  shoulder_ = WantsShoulder(followed) ? shoulderOffset : 0;
  dodgePitch_ = dodgeYaw_ = 0;
  Place(followed, LockedEnemy(followed), 0);
}

void ThirdPersonCamera::Start() { SnapBehindTarget(); }

Vector3 ThirdPersonCamera::SteeringForward() const { return Quaternion::Euler({0, yaw, 0}) * Vector3::forward(); }

void ThirdPersonCamera::LateUpdate() {
  GameObject* followed = FindTarget();
  if (!followed) return;
  const float dt = Time::deltaTime();
  yaw += Input::GetAxis("Mouse X") * sensitivity;
  pitch = Clamp(pitch - Input::GetAxis("Mouse Y") * sensitivity, minPitch, maxPitch);
  GameObject* enemy = LockedEnemy(followed);
  if (enemy) TurnToLockedEnemy(followed, enemy, dt);
  shoulder_ = Ease(shoulder_, WantsShoulder(followed) ? shoulderOffset : 0, easeRate, dt);
  Place(followed, enemy, dt);
}

GameObject* ThirdPersonCamera::LockedEnemy(GameObject* followed) const {
  const LockOn* lockOn = followed->GetComponent<LockOn>();
  return lockOn ? lockOn->target() : nullptr;
}

bool ThirdPersonCamera::WantsShoulder(GameObject* followed) const {
  const Shooter* bow = followed->GetComponent<Shooter>();
  return LockedEnemy(followed) || (bow && bow->isAiming()) || Input::GetButton(zoomButton);
}

void ThirdPersonCamera::TurnToLockedEnemy(GameObject* followed, GameObject* enemy, float dt) {
  const Vector3 way = enemy->transform().position() - followed->transform().position();
  if (way.x * way.x + way.z * way.z < 1e-4f) return;
  yaw += ShortestTurn(yaw, std::atan2(way.x, way.z) * kDegrees) * std::clamp(lockTurnRate * dt, 0.0f, 1.0f);
}

// Above the feet, and over the right shoulder as far as no wall is in the way.
Vector3 ThirdPersonCamera::Pivot(GameObject* followed) const {
  const Vector3 head = followed->transform().position() + Vector3::up() * pivotHeight;
  if (shoulder_ <= 0) return head;
  const Vector3 right = Quaternion::Euler({0, yaw, 0}) * Vector3::right();
  float side = shoulder_;
  RaycastHit hit;
  if (Physics::SphereCast(head, collisionRadius, right, &hit, shoulder_, collisionMask, QueryTriggerInteraction::Ignore) &&
      !BelongsTo(*hit.collider, followed) && !IsCharacter(*hit.collider))
    side = std::max(0.0f, hit.distance);
  return head + right * side;
}

// Where the camera stands looking along (viewPitch, viewYaw): pulled in
// before the first wall; characters are passed through.
Vector3 ThirdPersonCamera::Reach(Vector3 pivot, float viewPitch, float viewYaw, GameObject* followed) const {
  const Vector3 back = Back(viewPitch, viewYaw);
  // Held, the zoom button brings the view in closer.
  const float wanted = Input::GetButton(zoomButton) ? std::min(zoomDistance, distance) : distance;
  float travelled = 0;
  for (int cast = 0; cast < kWallCasts && travelled < wanted; ++cast) {
    RaycastHit hit;
    // The ball starts inside the target's own capsule, which the cast leaves out.
    if (!Physics::SphereCast(pivot + back * travelled, collisionRadius, back, &hit, wanted - travelled, collisionMask,
                             QueryTriggerInteraction::Ignore))
      return pivot + back * wanted;
    if (!IsCharacter(*hit.collider) && !BelongsTo(*hit.collider, followed)) {
      const float reach = std::max(std::min(travelled + hit.distance, wanted), std::min(nearest, wanted));
      return pivot + back * reach;
    }
    // A character: go on from where the ball touched it, inside it, so the cast leaves it out.
    travelled += hit.distance + collisionRadius;
  }
  return pivot + back * wanted;
}

// Whether a ball of `radius` goes from `eye` to `look` with no collider that
// `blocks` in the way; walls are passed here (the sweep has dealt with them).
namespace {

bool SightIsClear(Vector3 eye, Vector3 look, float radius, int mask, const std::function<bool(const Collider&)>& blocks) {
  const Vector3 way = look - eye;
  const float length = way.magnitude();
  if (length < 1e-3f) return true;
  const Vector3 along = way / length;
  Vector3 from = eye;
  float left = length;
  for (int cast = 0; cast < kWallCasts && left > 0; ++cast) {
    RaycastHit hit;
    if (!Physics::SphereCast(from, radius, along, &hit, left, mask, QueryTriggerInteraction::Ignore)) return true;
    if (blocks(*hit.collider)) return false;
    // On from inside what was met, so the next cast leaves it out.
    const float step = hit.distance + radius;
    from = from + along * step;
    left -= step;
  }
  return true;
}

}  // namespace

// The followed one's head is seen past every other character, the locked
// enemy's chest past every character but itself (the followed one's own
// figure too: at striking range it is what hides the enemy), and no
// character stands so near the camera that it fills the view.
bool ThirdPersonCamera::ClearSight(Vector3 eye, GameObject* followed, GameObject* enemy) const {
  const auto isEnemy = [enemy](const Collider& collider) {
    return enemy && IsWithin(&collider.gameObject()->transform(), &enemy->transform());
  };
  const auto hidesHead = [&](const Collider& collider) {
    return IsCharacter(collider) && !BelongsTo(collider, followed) && !isEnemy(collider);
  };
  const Vector3 head = followed->transform().position() + Vector3::up() * pivotHeight;
  const Vector3 toHead = head - eye;
  const float headDistance = toHead.magnitude();
  // Characters nearer than the player: in the camera's face, or anywhere
  // near the line to the player, they fill the view; the nearer, the wider
  // the room kept round the line, and a figure counts from its edge.
  for (Collider* near : Physics::OverlapSphere(eye, headDistance, collisionMask, QueryTriggerInteraction::Ignore)) {
    if (!hidesHead(*near)) continue;
    const Vector3 toChest = near->gameObject()->transform().position() + Vector3::up() * kChestHeight - eye;
    const float chestDistance = toChest.magnitude();
    if (chestDistance < cameraRoom) return false;
    if (chestDistance >= headDistance) continue;
    const float off = std::acos(std::clamp(Vector3::Dot(toChest, toHead) / (chestDistance * headDistance), -1.0f, 1.0f));
    const float edge = off - std::atan(kFigureRadius / chestDistance);
    const float room = std::min(kWidestRoom, crowdAngle * headDistance / chestDistance) / kDegrees;
    if (edge < room) return false;
  }
  if (!SightIsClear(eye, head, sightRadius, collisionMask, hidesHead)) return false;
  if (!enemy) return true;
  const auto hidesEnemy = [&](const Collider& collider) {
    return (IsCharacter(collider) || BelongsTo(collider, followed)) && !isEnemy(collider);
  };
  return SightIsClear(eye, enemy->transform().position() + Vector3::up() * kChestHeight, sightRadius, collisionMask,
                      hidesEnemy);
}

// The dodge in use is kept while it still gives a clear sight, so the view
// does not hop between two as the characters move; with none clear, too.
Vector2 ThirdPersonCamera::ChooseDodge(Vector3 pivot, GameObject* followed, GameObject* enemy) const {
  const auto clear = [&](Vector2 dodge) {
    const float viewPitch = Clamp(pitch + dodge.x, minPitch, maxPitch);
    return ClearSight(Reach(pivot, viewPitch, yaw + dodge.y, followed), followed, enemy);
  };
  if (clear(kDodges[0])) return kDodges[0];
  if (clear(goal_)) return goal_;
  for (const Vector2& dodge : kDodges)
    if (clear(dodge)) return dodge;
  return goal_;
}

void ThirdPersonCamera::Place(GameObject* followed, GameObject* enemy, float dt) {
  const Vector3 pivot = Pivot(followed);
  if (dt <= 0) goal_ = {0, 0};
  const Vector2 goal = goal_ = ChooseDodge(pivot, followed, enemy);
  if (dt <= 0) {
    dodgePitch_ = goal.x;
    dodgeYaw_ = goal.y;
  } else {
    dodgePitch_ = Ease(dodgePitch_, goal.x, easeRate, dt);
    dodgeYaw_ = Ease(dodgeYaw_, goal.y, easeRate, dt);
  }
  const float viewPitch = Clamp(pitch + dodgePitch_, minPitch, maxPitch), viewYaw = yaw + dodgeYaw_;
  transform().SetPosition(Reach(pivot, viewPitch, viewYaw, followed));
  transform().SetRotation(Quaternion::Euler({viewPitch, viewYaw, 0}));
}

void ThirdPersonCamera::VisitFields(FieldVisitor& v) {
  v.Field("target", target);
  v.Field("targetTag", targetTag);
  v.Field("distance", distance);
  v.Field("zoomDistance", zoomDistance);
  v.Field("zoomButton", zoomButton);
  v.Field("pivotHeight", pivotHeight);
  v.Field("sensitivity", sensitivity);
  v.Field("minPitch", minPitch);
  v.Field("maxPitch", maxPitch);
  v.Field("pitch", pitch);
  v.Field("yaw", yaw);
  v.Field("collisionRadius", collisionRadius);
  v.Field("nearest", nearest);
  v.Field("collisionMask", collisionMask);
  v.Field("shoulderOffset", shoulderOffset);
  v.Field("lockTurnRate", lockTurnRate);
  v.Field("easeRate", easeRate);
  v.Field("sightRadius", sightRadius);
  v.Field("cameraRoom", cameraRoom);
  v.Field("crowdAngle", crowdAngle);
}

}  // namespace torvu
