/*
 * Runs one character's fight in fixed steps. On a slower beat it drops, keeps or picks a target,
 * while every step it moves, turns or starts a swing according to that target, then advances the
 * swing. A swing is only begun by the movement step; its damage lands later, from the weapon pose,
 * against whatever target is held by then. Damage and death come in through the health component's
 * events, and death is final here: every entry point checks for it. Swing, cooldown and thinking
 * share one clock that adds up fixed steps.
 */
#include "packages/ai/character_ai.h"

#include <cmath>

#include "engine/anim/figure.h"
#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/character_events.h"
#include "packages/character/character_health.h"

namespace torvu {

TORVU_COMPONENT(CharacterAI) {
  type.Op("SetFieldOfView", &CharacterAI::SetFieldOfView);
  type.Op("SetMaxDetectDistance", &CharacterAI::SetMaxDetectDistance);
  type.Op("SetMinDetectDistance", &CharacterAI::SetMinDetectDistance);
  type.Op("SetDistanceToLostTarget", &CharacterAI::SetDistanceToLostTarget);
  type.Op("SetTarget", &CharacterAI::SetTarget);
}

namespace {

constexpr float kDegrees = 57.2957795f;
constexpr float kSwingSeconds = 0.25f;  // from the blow back to rest
constexpr float kArrived = 0.6f;        // near enough a patrol point to turn to the next

// The object that carries the health of the character `collider` is part of.
GameObject* CharacterOf(const Collider& collider) {
  // Colliders may sit on limbs or other children, so this climbs to the nearest ancestor with
  // health; scenery without any gives null.
  for (Transform* t = &collider.gameObject()->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<IDamageable>()) return t->gameObject();
  return nullptr;
}

// An object without health counts as down, so a false result also promises that
// GetComponent<IDamageable>() is not null, which LandBlow relies on.
bool IsDown(const GameObject& character) {
  const IDamageable* health = character.GetComponent<IDamageable>();
  return !health || health->IsDead() || !character.activeInHierarchy();
}

float FlatDistance(Vector3 a, Vector3 b) {
  a.y = b.y = 0;
  return Vector3::Distance(a, b);
}

}  // namespace

// The `ai` script command prints these words, so renaming one changes its output.
const char* AIStateName(AIState state) {
  switch (state) {
    case AIState::Idle: return "idle";
    case AIState::Patrol: return "patrol";
    case AIState::Follow: return "follow";
    case AIState::Chase: return "chase";
    case AIState::Attack: return "attack";
    case AIState::Dead: return "dead";
  }
  return "?";
}

void CharacterAI::Start() {
  agent_ = gameObject()->GetComponent<NavMeshAgent>();
  if (!agent_) LogError(this, "no NavMeshAgent on the object; it stands where it is");
  if (CharacterHealth* health = gameObject()->GetComponent<CharacterHealth>()) {
    // The health's handlers hold a Ref rather than `this`, so an event raised after this component
    // is gone does nothing.
    Ref<CharacterAI> self(this);
    health->onDamageTaken.Add([self](float amount, GameObject* source) {
      if (self) self->OnDamaged(amount, source);
    });
    health->onDeath.Add([self] {
      if (self) self->Die();
    });
    // Health may have run out before the handlers were added, and that death would otherwise go
    // unnoticed.
    if (health->IsDead()) Die();
  }
}

// Hostility is not checked here, but the next Think drops the target if KeepsTarget refuses it.
void CharacterAI::SetTarget(GameObject* target) {
  if (isDead()) return;
  target_ = target;
}

void CharacterAI::FixedUpdate() {
  if (isDead()) return;
  now_ += Time::fixedDeltaTime();
  if (now_ >= nextThink_) {
    nextThink_ = now_ + thinkInterval;
    Think();
  }
  // Act comes before PoseWeapon so that a swing begun in this step is posed in the same step.
  Act();
  PoseWeapon();
}

void CharacterAI::Think() {
  // Letting go comes before looking, so a lost target can be replaced within the same think.
  if (!KeepsTarget()) target_ = nullptr;
  if (!target_) target_ = LookForTarget();
  if (!player_) player_ = GameObject::FindWithTag("Player");
  ChooseAvoidance();
}

void CharacterAI::ChooseAvoidance() {
  if (!agent_) return;
  const bool near = player_ && Vector3::Distance(transform().position(), player_->transform().position()) <= nearPlayerDistance;
  // With no player found, `near` is false and the better avoidance is still chosen.
  agent_->obstacleAvoidanceType = near || !player_ ? ObstacleAvoidanceType::HighQualityObstacleAvoidance
                                                   : ObstacleAvoidanceType::LowQualityObstacleAvoidance;
}

bool CharacterAI::KeepsTarget() const {
  GameObject* target = target_.get();
  return target && !IsDown(*target) && perception.Keeps(transform(), target->transform());
}

GameObject* CharacterAI::LookForTarget() const {
  GameObject* nearest = nullptr;
  float nearestDistance = 0;
  // The setters can push the minimum distance above the maximum, so the search sphere takes the
  // larger and Detects narrows it down.
  const float reach = std::max(perception.maxDetectDistance, perception.minDetectDistance);
  const auto partOfACharacter = [](const Collider& collider) { return CharacterOf(collider) != nullptr; };
  for (Collider* collider : Physics::OverlapSphere(transform().position(), reach, Physics::AllLayers,
                                                   QueryTriggerInteraction::Ignore, partOfACharacter)) {
    GameObject* other = CharacterOf(*collider);
    if (!other || other == gameObject() || !IsHostile(*other) || IsDown(*other)) continue;
    if (!perception.Detects(transform(), other->transform())) continue;
    const float distance = Vector3::Distance(transform().position(), other->transform().position());
    // A character with several colliders turns up several times, which is harmless as only a
    // strictly nearer one replaces the choice.
    if (!nearest || distance < nearestDistance) {
      nearest = other;
      nearestDistance = distance;
    }
  }
  return nearest;
}

// Sides are told by the other object's tag, not by its AISide, so an untagged character is
// nobody's enemy.
bool CharacterAI::IsHostile(const GameObject& other) const {
  if (side == AISide::Companion) return other.CompareTag("Enemy");
  return other.CompareTag("Player") || other.CompareTag("Companion");
}

void CharacterAI::Act() {
  // Checked every step, so a target that falls is let go at once instead of at the next think.
  if (GameObject* target = target_.get(); target && !IsDown(*target)) return Fight(*target);
  target_ = nullptr;
  if (side == AISide::Companion && player_ && !IsDown(*player_)) return Follow();
  if (patrolRoute && patrolRoute->transform().childCount() > 0) return Patrol();
  Idle();
}

void CharacterAI::Fight(GameObject& target) {
  const Vector3 at = target.transform().position();
  if (FlatDistance(transform().position(), at) <= attackReach) {
    state_ = AIState::Attack;
    if (agent_) agent_->isStopped = true;
    Face(at);
    TryStrike(target);
    return;
  }
  state_ = AIState::Chase;
  // Stopping at 1.8 * 0.8 = 1.44 m puts the agent well inside the reach, so it does not halt just
  // short of striking.
  WalkTo(at, runSpeed, attackReach * 0.8f);
}

void CharacterAI::Patrol() {
  state_ = AIState::Patrol;
  const Transform& route = patrolRoute->transform();
  // The route may have lost children since the last step. Act has made sure at least one is left,
  // so the remainder is defined.
  patrolIndex_ %= route.childCount();
  const Vector3 point = route.GetChild(patrolIndex_)->position();
  if (FlatDistance(transform().position(), point) <= kArrived) {
    patrolIndex_ = (patrolIndex_ + 1) % route.childCount();
    return;
  }
  WalkTo(point, walkSpeed, 0);
}

void CharacterAI::Follow() {
  const Vector3 at = player_->transform().position();
  if (FlatDistance(transform().position(), at) <= followDistance) return Idle();
  state_ = AIState::Follow;
  // The stopping distance, 3 * 0.6 = 1.8 m, lies inside followDistance, so the walk reaches the
  // check above, which turns it to Idle.
  WalkTo(at, runSpeed, followDistance * 0.6f);
}

void CharacterAI::Idle() {
  state_ = AIState::Idle;
  if (agent_ && agent_->hasPath()) agent_->ResetPath();
}

bool CharacterAI::WalkTo(Vector3 destination, float speed, float stopWithin) {
  if (!agent_) return false;
  // Set before the early return below, so a changed speed applies to a path already being walked.
  agent_->speed = speed;
  agent_->stoppingDistance = stopWithin;
  agent_->isStopped = false;
  // A new destination only when the old one is well off: each one is a path search.
  if (agent_->hasPath() && Vector3::Distance(agent_->destination(), destination) < 0.5f) return true;
  if (agent_->SetDestination(destination)) {
    reportedUnreachable_ = false;
    return true;
  }
  // Callers retry every step, so the failure is logged once until a destination is accepted again.
  if (!reportedUnreachable_) {
    reportedUnreachable_ = true;
    LogError(this, "cannot walk the navigation mesh from where it stands; it idles");
  }
  // Overrides the state the caller set just before calling, such as Chase.
  state_ = AIState::Idle;
  return false;
}

void CharacterAI::Face(Vector3 point) {
  const Vector3 to = point - transform().position();
  // Under a millimetre apart there is no direction to turn to, so the old heading stays.
  if (to.x * to.x + to.z * to.z < 1e-6f) return;
  transform().SetRotation(Quaternion::Euler({0, std::atan2(to.x, to.z) * kDegrees, 0}));
}

void CharacterAI::TryStrike(GameObject& /*target*/) {
  if (blowPending_ || now_ < nextStrike_) return;
  swingStarted_ = now_;
  blowPending_ = true;
  // Counted from swing start to swing start, and never shorter than the windup.
  nextStrike_ = now_ + std::max(attackCooldown, attackWindup);
  // The figure's blow meets its mark a little under half way through the swing.
  if (Figure* figure = gameObject()->GetComponent<Figure>()) figure->Strike(false, attackWindup / 0.45f);
}

// The blow lands at the end of the windup on a target still within reach:
// stepping back in time makes it miss.
void CharacterAI::LandBlow() {
  blowPending_ = false;
  GameObject* target = target_.get();
  if (!target || IsDown(*target)) return;
  // A quarter more than the reach that starts a swing: begun within 1.8 m, the blow still lands at
  // up to 2.25 m.
  if (FlatDistance(transform().position(), target->transform().position()) > attackReach * 1.25f) return;
  DamageInfo blow;
  blow.amount = attackDamage;
  blow.point = target->transform().position();
  blow.direction = (blow.point - transform().position()).normalized();
  blow.source = gameObject();
  target->GetComponent<IDamageable>()->TakeDamage(blow);
}

// Raised behind the shoulder through the windup, brought down on the blow,
// then back to rest.
void CharacterAI::PoseWeapon() {
  // Comes before the weapon check, so a character with no weapon pivot still deals its damage.
  if (blowPending_ && now_ - swingStarted_ >= attackWindup) LandBlow();
  GameObject* pivot = weapon.get();
  if (!pivot || swingStarted_ < 0) return;
  const float t = static_cast<float>(now_ - swingStarted_);
  float angle = 0;
  if (t < attackWindup) angle = -70 * (t / attackWindup);
  else if (t < attackWindup + kSwingSeconds) angle = -70 + 160 * ((t - attackWindup) / kSwingSeconds);
  else swingStarted_ = -1;
  pivot->transform().localRotation = Quaternion::Euler({angle, 0, 0});
}

void CharacterAI::OnDamaged(float /*amount*/, GameObject* source) {
  // A blow from an unseen enemy draws attention only when there is no target; it never pulls the
  // character off a current one.
  if (!isDead() && !target_ && source && source != gameObject() && IsHostile(*source)) target_ = source;
}

void CharacterAI::Die() {
  if (isDead()) return;
  // Set first, so a second death event returns at the guard above.
  state_ = AIState::Dead;
  target_ = nullptr;
  blowPending_ = false;
  if (agent_) agent_->SetEnabled(false);
  for (Collider* collider : gameObject()->GetComponentsInChildren<Collider>()) collider->SetEnabled(false);
  // PoseWeapon no longer runs once dead, so a swing cut short would leave the weapon raised.
  if (GameObject* pivot = weapon.get()) pivot->transform().localRotation = Quaternion::identity();
  // The body falls on its back where it stood.
  transform().localRotation = transform().localRotation * Quaternion::Euler({-90, 0, 0});
  if (side == AISide::Companion) CharacterEvents::ReportCompanionDied(gameObject());
  else CharacterEvents::ReportEnemyDied(gameObject());
  if (corpseLifetime > 0) Destroy(gameObject(), corpseLifetime);
}

void CharacterAI::VisitFields(FieldVisitor& v) {
  v.Field("side", side);
  // Perception's fields go straight to the same visitor, beside the component's own.
  perception.VisitFields(v);
  v.Field("patrolRoute", patrolRoute);
  v.Field("walkSpeed", walkSpeed);
  v.Field("runSpeed", runSpeed);
  v.Field("attackReach", attackReach);
  v.Field("attackDamage", attackDamage);
  v.Field("attackCooldown", attackCooldown);
  v.Field("attackWindup", attackWindup);
  v.Field("weapon", weapon);
  v.Field("followDistance", followDistance);
  v.Field("corpseLifetime", corpseLifetime);
  v.Field("thinkInterval", thinkInterval);
  v.Field("nearPlayerDistance", nearPlayerDistance);
}

}  // namespace torvu
