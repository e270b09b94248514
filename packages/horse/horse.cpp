/*
 * Seats a rider on a horse, drives the pair and sets the rider down again. Mount switches off the
 * rider's own motor and colliders and remembers what it changed; Release undoes that from the same
 * private fields, whether the rider dismounts, the horse is disabled or the rider vanishes. While
 * mounted, each fixed step takes its push from Steer or the input axes, turns the horse, then
 * sweeps its capsule forward through Move. The rider follows as a child of the seat.
 */
#include "packages/horse/horse.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/figure.h"
#include "engine/core/component_log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/character_motor.h"
#include "packages/character/melee_attack.h"

namespace torvu {

TORVU_COMPONENT(Horse) { type.Op("Dismount", &Horse::Dismount); }

namespace {

constexpr float kSkin = 0.05f;  // kept between the horse and what it meets

float FlatDistance(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

}  // namespace

namespace {
// The riding events of the run.
struct RidingEvents {
  // One pair serves all horses, so the first argument tells which horse it was.
  Event<Horse*, GameObject*> mounted, dismounted;
};
}  // namespace

Event<Horse*, GameObject*>& Horse::onMounted() { return RunValue<RidingEvents>().mounted; }

Event<Horse*, GameObject*>& Horse::onDismounted() { return RunValue<RidingEvents>().dismounted; }

// Height is ignored and each horse is held to its own mountDistance; of two equally near, the
// first found wins.
Horse* Horse::NearestFree(const GameObject& rider) {
  Horse* nearest = nullptr;
  float nearestDistance = 0;
  for (Horse* horse : Engine::Get().world().FindObjectsOfType<Horse>()) {
    if (horse->isMounted() || !horse->isActiveAndEnabled()) continue;
    const float distance = FlatDistance(horse->transform().position(), rider.transform().position());
    if (distance > horse->mountDistance) continue;
    if (!nearest || distance < nearestDistance) {
      nearest = horse;
      nearestDistance = distance;
    }
  }
  return nearest;
}

Horse* Horse::RiddenBy(const GameObject& rider) {
  for (Horse* horse : Engine::Get().world().FindObjectsOfType<Horse>())
    if (horse->rider() == &rider) return horse;
  return nullptr;
}

bool Horse::InReach(const GameObject& rider) const {
  return FlatDistance(rider.transform().position(), transform().position()) <= mountDistance;
}

// A ridden horse answers to its rider alone, for whom Use means Dismount; a free one refuses
// anybody already riding.
bool Horse::CanUse(GameObject* user) const {
  if (!user || !isActiveAndEnabled()) return false;
  if (isMounted()) return user == rider_.get();
  return InReach(*user) && !RiddenBy(*user);
}

void Horse::Use(GameObject* user) {
  if (!CanUse(user)) return;
  if (isMounted()) Dismount();
  else Mount(user);
}

// All refusals come before the first change, so a false return leaves rider and horse as they
// were.
bool Horse::Mount(GameObject* rider) {
  if (!rider || isMounted() || !isActiveAndEnabled() || RiddenBy(*rider) || !InReach(*rider)) return false;
  rider_ = rider;
  riderMotor_ = rider->GetComponent<CharacterMotor>();
  if (riderMotor_) {
    riderMotor_->SetMoveInput({}, false);
    riderMotor_->SetEnabled(false);
  }
  riderColliders_.clear();
  for (Collider* collider : rider->GetComponentsInChildren<Collider>())
    if (collider->enabled()) {
      // Only colliders that were on are noted, so one already off stays off after Release.
      collider->SetEnabled(false);
      riderColliders_.emplace_back(collider);
    }
  riderMelee_ = rider->GetComponent<MeleeAttack>();
  if (riderMelee_) {
    riderStrikeHeight_ = riderMelee_->strikeHeight;
    riderMelee_->strikeHeight = saddleStrikeHeight;
  }
  Transform& place = seat ? seat->transform() : transform();
  rider->transform().SetParent(&place, false);
  rider->transform().localPosition = {};
  rider->transform().localRotation = Quaternion::identity();
  SitAstride(rider, true);
  // Raised last, when the rider is already seated.
  onMounted().Raise(this, rider);
  return true;
}

void Horse::Dismount() {
  GameObject* rider = rider_.get();
  if (!rider) return;
  // Release clears rider_, hence the pointer taken above.
  Release();
  Vector3 down = transform().TransformPoint(dismountOffset);
  // The offset counts sideways and lengthways only; the rider lands at the horse's own height.
  down.y = transform().position().y;
  rider->transform().SetParent(nullptr, false);
  rider->transform().localPosition = down;
  rider->transform().localRotation = transform().rotation();
  onDismounted().Raise(this, rider);
}

void Horse::SitAstride(GameObject* rider, bool seated) {
  if (Figure* figure = rider ? rider->GetComponent<Figure>() : nullptr) figure->signals.riding = seated;
}

// Also runs when the rider is already gone, so each reference is checked before it is restored.
void Horse::Release() {
  SitAstride(rider_.get(), false);
  rider_ = nullptr;
  if (riderMotor_) riderMotor_->SetEnabled(true);
  riderMotor_ = nullptr;
  for (const Ref<Collider>& collider : riderColliders_)
    if (collider) collider->SetEnabled(true);
  riderColliders_.clear();
  if (riderMelee_) riderMelee_->strikeHeight = riderStrikeHeight_;
  riderMelee_ = nullptr;
  forward_ = turn_ = 0;
}

void Horse::Steer(float forward, float turn) {
  forward_ = Clamp(forward, -1.0f, 1.0f);
  turn_ = Clamp(turn, -1.0f, 1.0f);
  // Holds off the input axes for one fixed step; to keep control while readInput is on, steer
  // again before each step.
  steered_ = true;
}

void Horse::FixedUpdate() {
  if (!isMounted()) {
    // The collider list keeps its entries even when the colliders are gone, so it still shows a
    // ride that was never ended.
    if (!riderColliders_.empty() || riderMotor_ || riderMelee_) Release();  // the rider went while riding
    return;
  }
  if (readInput && !steered_) {
    forward_ = Clamp(Input::GetAxis("Vertical"), -1.0f, 1.0f);
    turn_ = Clamp(Input::GetAxis("Horizontal"), -1.0f, 1.0f);
  }
  steered_ = false;
  const float dt = Time::fixedDeltaTime();
  // Turned before moving, so this step already goes the new way.
  if (turn_ != 0) transform().localRotation = Quaternion::AngleAxis(turn_ * turnSpeed * dt, Vector3::up()) * transform().localRotation;
  // Backwards only at a walk.
  const float pace = forward_ >= 0 ? forward_ : forward_ * 0.3f;
  if (pace != 0) Move(transform().forward() * (pace * rideSpeed * dt));
}

// Swept along `delta`; what it meets stops it, and what is left slides along the surface.
void Horse::Move(Vector3 delta) {
  delta.y = 0;
  const CapsuleCollider* body = gameObject()->GetComponent<CapsuleCollider>();
  if (!body) {
    transform().SetPosition(transform().position() + delta);
    return;
  }
  // The second pass spends what the first left over as a slide; anything still left then is
  // dropped.
  for (int pass = 0; pass < 2; ++pass) {
    const float length = delta.magnitude();
    if (length < 1e-5f) return;
    const Vector3 axis = body->direction == 0 ? Vector3::right() : body->direction == 2 ? Vector3::forward() : Vector3::up();
    // From the centre to each end sphere's centre: height 2 and radius 0.5 give 0.5. A capsule
    // shorter than its diameter becomes a ball.
    const float half = std::max(body->height * 0.5f - body->radius, 0.0f);
    const Vector3 centre = transform().TransformPoint(body->center);
    const Vector3 along = transform().TransformDirection(axis) * half;
    const Vector3 direction = delta / length;
    RaycastHit hit;
    if (!Physics::CapsuleCast(centre - along, centre + along, body->radius, direction, &hit, length + kSkin,
                              Physics::AllLayers, QueryTriggerInteraction::Ignore)) {
      transform().SetPosition(transform().position() + delta);
      return;
    }
    // With 0.1 to go and a hit at 0.12, it travels 0.07 and leaves 0.03. Closer than the skin, it
    // stays put instead of backing off.
    const float travel = std::max(hit.distance - kSkin, 0.0f);
    transform().SetPosition(transform().position() + direction * travel);
    Vector3 normal = hit.normal;
    normal.y = 0;
    normal = normal.normalized();
    const Vector3 rest = direction * (length - travel);
    // Takes out the part heading into the surface: head-on nothing remains, at a slant the
    // sideways part does.
    delta = rest - normal * Vector3::Dot(rest, normal);
  }
}

void Horse::OnDisable() {
  // Otherwise the rider would stay seated with motor and colliders off.
  if (isMounted()) Dismount();
}

void Horse::VisitFields(FieldVisitor& v) {
  v.Field("rideSpeed", rideSpeed);
  v.Field("turnSpeed", turnSpeed);
  v.Field("mountDistance", mountDistance);
  v.Field("seat", seat);
  v.Field("dismountOffset", dismountOffset);
  v.Field("readInput", readInput);
  v.Field("saddleStrikeHeight", saddleStrikeHeight);
}

}  // namespace torvu
