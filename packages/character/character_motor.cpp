/*
 * Moves a capsule character through the level by sweeping it in fixed steps. Commands and trigger
 * callbacks mostly record wishes, modes and the zones in reach; FixedUpdate then tidies the zones,
 * frees the capsule from the floor and runs one mode: climbing, swimming, resting or walking.
 * These modes move through Slide and SettleDown, which rest on Cast, except that resting replays a
 * remembered step without sweeping. Many steps read flags that an earlier one has just set, so
 * their order matters.
 */
#include "packages/character/character_motor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/character_health.h"
#include "packages/character/ladder.h"
#include "packages/character/usable.h"
#include "packages/character/water_zone.h"
#include "packages/character/player_events.h"

namespace torvu {

TORVU_COMPONENT(CharacterMotor) {
  type.Op("Jump", &CharacterMotor::Jump);
  type.Op("JumpWithoutStamina", &CharacterMotor::JumpWithoutStamina);
  type.Op("Crouch", &CharacterMotor::Crouch);
  type.Op("StandUp", &CharacterMotor::StandUp);
  type.Op("ToggleCrouch", &CharacterMotor::ToggleCrouch);
  type.Op("UseAction", &CharacterMotor::UseAction);
  type.Op("StopClimb", &CharacterMotor::StopClimb);
  type.Op("RestoreHealth", &CharacterMotor::RestoreHealth);
  type.Op("Respawn", &CharacterMotor::Respawn);
}

namespace {
// Bounds the sweeps of one Slide, so a corner that keeps deflecting the motion cannot hold it up;
// what is left after them is dropped.
constexpr int kSlideIterations = 4;
// A glancing hit backs off at most skin / kMinFacing along the way it moved.
constexpr float kMinFacing = 0.2f;
// Extra reach downward for a grounded step, which keeps a walker on the floor over downward slopes
// and small drops instead of starting a fall.
constexpr float kGroundSnap = 0.1f;
constexpr float kEdgeProbe = 0.05f;
constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr float kSwimRise = 2;        // metres a second towards the swimming depth
constexpr float kClimbExitMargin = 0.2f;  // beyond the ladder's top edge

std::string Where(Vector3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

// Heading in degrees, from +z towards +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float Yaw(Vector3 direction) { return std::atan2(direction.x, direction.z) * kDegrees; }

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; });
}
}  // namespace

void CharacterMotor::Awake() {
  capsule_ = gameObject()->GetComponent<CapsuleCollider>();
  health_ = gameObject()->GetComponent<CharacterHealth>();
  // The height found here is the one that StandUp and StartSwimming return to.
  if (capsule_) standingHeight_ = capsule_->height;
  else Log::Error("character: '" + World::PathOf(gameObject()) + "' has a CharacterMotor but no CapsuleCollider; it stays put");
}

void CharacterMotor::Start() {
  start_ = transform().position();
  startRotation_ = transform().rotation();
}

// ---- commands ----

void CharacterMotor::SetMoveInput(Vector3 direction, bool run) {
  direction.y = 0;
  // Long input is cut to length 1, so (1, 0, 1) is no faster than straight ahead. Shorter input is
  // kept: a length of 0.5 moves at half speed.
  move_ = direction.sqrMagnitude() > 1 ? direction.normalized() : direction;
  runHeld_ = run;
}

bool CharacterMotor::CanAct() const { return !(health_ && health_->IsDead()); }

void CharacterMotor::Jump() {
  if (stamina < jumpStaminaCost || !grounded_ || !CanAct()) return;
  // The cost is taken at once, while the leap itself waits for Walk in a fixed step.
  stamina -= jumpStaminaCost;
  jumpWanted_ = true;
}

void CharacterMotor::JumpWithoutStamina() {
  if (grounded_ && CanAct()) jumpWanted_ = true;
}

void CharacterMotor::Crouch() {
  if (crouching_ || isClimbing() || swimming_ || !capsule_) return;
  // Stays false when the height is refused, so the flag agrees with the capsule.
  crouching_ = SetCapsuleHeight(crouchHeight);
}

// Only where there is room to stand.
void CharacterMotor::StandUp() {
  if (!crouching_ || !capsule_) return;
  RaycastHit hit;
  // The low capsule is swept up by what it would grow: from 1.0 to 1.8 that is 0.8, plus the skin.
  // Any hit keeps the character crouched.
  const float rise = standingHeight_ - capsule_->height;
  if (Cast(transform().position(), Vector3::up(), rise + skinWidth, &hit)) return;
  crouching_ = !SetCapsuleHeight(standingHeight_);
}

void CharacterMotor::ToggleCrouch() {
  if (crouching_) StandUp();
  else Crouch();
}

bool CharacterMotor::SetCapsuleHeight(float height) {
  // A capsule must be taller than its two round ends. Written as a negation, the test refuses a
  // height that is not a number too.
  if (!capsule_ || !(height > 2 * capsule_->radius)) return false;
  capsule_->height = height;
  // A centre at half the height keeps the capsule's bottom at the feet, so a change of height
  // neither sinks nor lifts the character.
  capsule_->center = {capsule_->center.x, height / 2, capsule_->center.z};
  return true;
}

void CharacterMotor::UseAction() {
  if (!CanAct()) return;
  // Switched off (riding), it neither climbs nor reaches out: it can only get off.
  if (isActiveAndEnabled()) {
    // Letting go of a ladder comes first, then taking one, then using a thing, so a ladder wins
    // over a usable object in the same place.
    if (isClimbing()) return StopClimb();
    if (StartClimb()) return;
    if (Component* thing = usableInReach()) {
      // The cast needs no test, because OnTriggerEnter lists just those components that pass it.
      dynamic_cast<IUsable*>(thing)->Use(gameObject());
      return;
    }
  }
  // Riding: the mount is a parent, and using it again gets off.
  for (Transform* t = transform().parent(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* usable = dynamic_cast<IUsable*>(c.get()); usable && usable->CanUse(gameObject()))
        return usable->Use(gameObject());
}

bool CharacterMotor::StartClimb() {
  Ladder* ladder = ladderInReach();
  if (!ladder || isClimbing() || !CanAct()) return false;
  if (crouching_) StandUp();
  if (swimming_) StopSwimming();
  climbing_ = ladder;
  velocity_ = {};
  grounded_ = false;
  const Vector3 feet = transform().position();
  // Drawn to the ladder by a sweep and not set there, so a wall in between still stops the
  // capsule.
  transform().SetPosition(Slide(feet, ladder->ClimbPoint(feet.y) - feet));
  // The ladder's outward direction points away from it, so its negative turns the character to
  // face the rungs.
  transform().SetRotation(Quaternion::AngleAxis(Yaw(-ladder->outward()), Vector3::up()));
  onClimbStart.Raise();
  PlayerEvents::Report(gameObject(), PlayerEvents::onClimbStart());
  return true;
}

void CharacterMotor::StopClimb() {
  if (!isClimbing()) return;
  // Cleared before the events are raised, so that handlers find the climb already over.
  climbing_.reset();
  onClimbEnd.Raise();
  PlayerEvents::Report(gameObject(), PlayerEvents::onClimbEnd());
}

void CharacterMotor::RestoreHealth() {
  if (health_) health_->RestoreHealth();
}

void CharacterMotor::Respawn() {
  // Climbing and swimming end through their own methods, so listeners hear of it before the move.
  // Health and stamina stay as they are.
  StopClimb();
  if (swimming_) StopSwimming();
  transform().SetPosition(start_);
  transform().SetRotation(startRotation_);
  velocity_ = {};
  grounded_ = false;
}

Ladder* CharacterMotor::ladderInReach() const {
  for (const auto& ladder : ladders_)
    if (ladder && ladder->isActiveAndEnabled()) return ladder.get();
  return nullptr;
}

Component* CharacterMotor::usableInReach() const {
  for (const auto& thing : usables_)
    if (thing && thing->isActiveAndEnabled() && dynamic_cast<IUsable*>(thing.get())->CanUse(gameObject()))
      return thing.get();
  return nullptr;
}

// ---- zones ----

void CharacterMotor::OnTriggerEnter(Collider* other) {
  GameObject* zone = other->gameObject();
  // A ladder already listed is not added again, so entering it twice does not announce it twice.
  if (auto* ladder = zone->GetComponent<Ladder>(); ladder && !Contains(ladders_, ladder)) {
    ladders_.push_back(ladder);
    onActionAvailable.Raise(ActionKind::Ladder);
    PlayerEvents::Report(gameObject(), PlayerEvents::onActionAvailable());
  }
  if (auto* water = zone->GetComponent<WaterZone>(); water && !Contains(waters_, water)) waters_.push_back(water);
  for (const auto& c : zone->components())
    if (dynamic_cast<IUsable*>(c.get()) && !Contains(usables_, c.get()) && c.get() != static_cast<Component*>(this)) {
      usables_.push_back(c.get());
      onActionAvailable.Raise(ActionKind::Generic);
      PlayerEvents::Report(gameObject(), PlayerEvents::onActionAvailable());
    }
}

void CharacterMotor::OnTriggerExit(Collider* other) {
  GameObject* zone = other->gameObject();
  auto drop = [](auto& list, const auto* item) {
    // Dead references are cleared along with the item; the result tells whether any entry went.
    return std::erase_if(list, [item](const auto& r) { return r.get() == item || !r; }) > 0;
  };
  bool lost = false;
  if (auto* ladder = zone->GetComponent<Ladder>(); ladder && drop(ladders_, ladder)) {
    lost = true;
    onActionUnavailable.Raise(ActionKind::Ladder);
  }
  if (auto* water = zone->GetComponent<WaterZone>()) drop(waters_, water);
  for (const auto& c : zone->components())
    if (dynamic_cast<IUsable*>(c.get()) && drop(usables_, c.get())) {
      lost = true;
      onActionUnavailable.Raise(ActionKind::Generic);
    }
  if (lost) ReportIfNothingInReach();
}

// A zone that is switched off or destroyed says nothing on its way out.
void CharacterMotor::ForgetVanishedZones() {
  auto gone = [](const auto& r) { return !r || !r->isActiveAndEnabled(); };
  bool lost = false;
  if (std::erase_if(ladders_, gone) > 0) {
    lost = true;
    onActionUnavailable.Raise(ActionKind::Ladder);
  }
  if (std::erase_if(usables_, gone) > 0) {
    lost = true;
    onActionUnavailable.Raise(ActionKind::Generic);
  }
  std::erase_if(waters_, gone);
  if (lost) ReportIfNothingInReach();
  if (climbing_ && !climbing_->isActiveAndEnabled()) StopClimb();
}

// The player is told only when the last thing to climb or use leaves its reach.
void CharacterMotor::ReportIfNothingInReach() const {
  if (ladders_.empty() && usables_.empty()) PlayerEvents::Report(gameObject(), PlayerEvents::onActionUnavailable());
}

// ---- the step ----

void CharacterMotor::FixedUpdate() {
  if (!capsule_) return;
  const float dt = Time::fixedDeltaTime();
  // Must come before the water check, since DeepestWater uses the listed zones without testing
  // them for null.
  ForgetVanishedZones();
  CheckKillHeight();
  // Taken after the kill height check, which may have moved the character to its start point.
  RestStep step{transform().position(), {}, {}};
  const bool stayingPut = WantsToStayPut();
  const RestStep* resting = stayingPut ? RestingStepFrom(step.start) : nullptr;
  // Skipped when a remembered step applies, as that step already holds the raised position this
  // would give.
  if (!resting) RaiseOutOfGround();
  step.raised = resting ? resting->raised : transform().position();
  // Uses the raised height in both cases, so a replayed step meets the same water depth as a swept
  // one. It may start swimming, so it runs before the mode is chosen.
  CheckWater(step.raised.y);
  UpdateStamina(dt);
  if (isClimbing()) Climb(dt);
  else if (swimming_) Swim(dt);
  else if (resting) transform().SetPosition(resting->end);
  else WalkNotingRest(dt, stayingPut, step);
  // Steps remembered on the ground say nothing about where the character will stand after a climb
  // or a swim.
  if (isClimbing() || swimming_) rest_ = {};
  Turn(dt);
}

// A full walking step. Standing still on static ground, the lift out of the
// ground and the settle back down may leave the feet a rounding off where
// they started, and the next step take them back: once one step, or two in
// turn, come back to where they started, every step after them repeats them.
void CharacterMotor::WalkNotingRest(float dt, bool stayingPut, RestStep step) {
  Walk(dt);
  step.end = transform().position();
  // Asked again after the walk, because the step may have lost the ground and begun a fall.
  if (!stayingPut || !WantsToStayPut() || !OnlyStaticCollidersAround()) {
    rest_ = {};
    return;
  }
  // A change of pose, shape, mask or static level drops the steps recorded under the old one.
  if (const Rest here = RestHere(); !rest_.SameSetting(here)) rest_ = here;
  // Slot 1 holds the newest step and slot 0 the one before it.
  rest_.steps[0] = rest_.steps[1];
  rest_.steps[1] = step;
  rest_.recorded = std::min(rest_.recorded + 1, 2);
  const RestStep& last = rest_.steps[1];
  const RestStep& previous = rest_.steps[0];
  // One step from 1.00 to 1.00 is held, and so is a pair from 1.00 to 1.01 and back to 1.00. The
  // comparison is exact, since a replay must land where the sweep did.
  rest_.held = last.end == last.start || (rest_.recorded == 2 && last.end == previous.start && previous.end == last.start);
}

bool CharacterMotor::WantsToStayPut() const {
  // Walk stores the horizontal speed in velocity_, so the first step after the input stops is
  // still a full walk that brings it to zero.
  return grounded_ && !jumpWanted_ && move_ == Vector3{} && velocity_ == Vector3{} && !isClimbing() && !swimming_;
}

CharacterMotor::Rest CharacterMotor::RestHere() const {
  Rest here;
  here.rotation = transform().rotation();
  here.center = capsule_->center;
  here.height = capsule_->height;
  here.radius = capsule_->radius;
  here.collisionMask = collisionMask;
  // Stands for the static colliders as a whole; moving ones are looked for separately in
  // OnlyStaticCollidersAround.
  here.staticRevision = Physics::StaticRevision();
  return here;
}

bool CharacterMotor::Rest::SameSetting(const Rest& other) const {
  return rotation == other.rotation && center == other.center && height == other.height && radius == other.radius &&
         collisionMask == other.collisionMask && staticRevision == other.staticRevision;
}

// The remembered step that starts where the feet are now, while nothing it
// depended on has changed.
const CharacterMotor::RestStep* CharacterMotor::RestingStepFrom(Vector3 feet) const {
  if (!rest_.held || !rest_.SameSetting(RestHere()) || !OnlyStaticCollidersAround()) return nullptr;
  // With one step recorded the search starts at slot 1, passing over the unfilled slot 0.
  for (int i = 2 - rest_.recorded; i < 2; ++i)
    if (rest_.steps[i].start == feet) return &rest_.steps[i];
  return nullptr;
}

// Nothing that moves within reach of a step's sweeps and rays (the lift by a
// step, the settle back down, the ray that lifts it out of the ground), with
// room to spare; the character's own capsule aside.
bool CharacterMotor::OnlyStaticCollidersAround() const {
  constexpr float kSpare = 0.25f;
  const Vector3 middle = transform().position() + transform().rotation() * capsule_->center;
  const float halfHeight = std::max(capsule_->height / 2, capsule_->radius);
  const Vector3 reach{capsule_->radius + skinWidth + kSpare, halfHeight + kSpare, capsule_->radius + skinWidth + kSpare};
  // Matches the reach of Slide's upward sweep, which looks skinWidth / kMinFacing beyond the
  // motion. If either changes, the other must follow, or a moving collider could be missed.
  const Vector3 lift{0, stepOffset + skinWidth / kMinFacing, 0};
  const Vector3 drop{0, kGroundSnap + 2 * skinWidth, 0};
  for (Collider* collider : Physics::MovingCollidersIn(middle - reach - drop, middle + reach + lift, collisionMask))
    if (collider != capsule_.get()) return false;
  return true;
}

void CharacterMotor::CheckKillHeight() {
  const Vector3 feet = transform().position();
  if (feet.y >= killHeight) return;
  char height[32];
  std::snprintf(height, sizeof height, "%.2f", killHeight);
  Log::Error("character: '" + World::PathOf(gameObject()) + "' fell out of the world at " + Where(feet) +
             ", below the kill height " + height + "; respawned at its start point " + Where(start_));
  Respawn();
}

void CharacterMotor::UpdateStamina(float dt) {
  // The squared length 0.01 means input longer than 0.1 counts as moving. This runs before Walk,
  // which picks its speed from running_.
  running_ = runHeld_ && move_.sqrMagnitude() > 0.01f && stamina > 0 && grounded_ && !crouching_ && CanAct();
  if (running_) stamina = std::max(0.0f, stamina - runStaminaCost * dt);
  else stamina = std::min(maxStamina, stamina + staminaRegen * dt);
}

void CharacterMotor::Walk(float dt) {
  // A dead character gets no speed of its own but still falls and settles.
  const float speed = !CanAct() ? 0 : crouching_ ? crouchSpeed : running_ ? runSpeed : walkSpeed;
  const Vector3 across = move_ * (speed * dt);
  Vector3 feet = transform().position();
  if (jumpWanted_ && grounded_) {
    velocity_.y = jumpSpeed;
    // Sends this same step down the airborne branch. With a jump speed of 5, gravity 9.81 and a
    // step of 0.02 s, it rises at about 4.8, some 0.096 m.
    grounded_ = false;
  }
  // Cleared even in the air, so an unused wish does not turn into a jump on landing.
  jumpWanted_ = false;
  if (grounded_) {
    // Up by a step, across, and down again: kerbs and stairs are walked, not climbed.
    const Vector3 raised = Slide(feet, Vector3::up() * stepOffset);
    // A low ceiling can cut the lift short, so the way down is measured from the real rise. With a
    // lift of 0.3 onto a kerb of 0.2, the feet come down by about 0.1.
    const float lifted = raised.y - feet.y;
    const Vector3 moved = Slide(raised, across);
    feet = SettleDown(moved, lifted + kGroundSnap, across, &grounded_);
    // If no floor was found, the fall starts from rest in the next step.
    velocity_.y = 0;
  } else {
    velocity_.y -= gravity * dt;
    Contact contact;
    feet = Slide(feet, across + Vector3::up() * (velocity_.y * dt), &contact);
    if (contact.ceiling && velocity_.y > 0) velocity_.y = 0;
    // Touching a walkable slope while still rising does not end the jump.
    if (contact.ground && velocity_.y <= 0) {
      grounded_ = true;
      velocity_.y = 0;
    }
  }
  // This is the speed asked for, not what walls left of it.
  velocity_.x = across.x / dt;
  velocity_.z = across.z / dt;
  transform().SetPosition(feet);
}

void CharacterMotor::Climb(float dt) {
  Ladder* ladder = climbing_.get();
  // Pushing towards the ladder climbs and pulling away descends; a dead character hangs where it
  // is.
  const float amount = CanAct() ? Vector3::Dot(move_, -ladder->outward()) : 0;
  Vector3 feet = transform().position();
  Contact contact;
  feet = Slide(feet, Vector3::up() * (amount * climbSpeed * dt), &contact);
  transform().SetPosition(feet);
  if (feet.y >= ladder->topHeight()) {
    // Over the top and onto the floor behind the ladder.
    feet = Slide(feet, Vector3::up() * stepOffset);
    // Carries the whole capsule past the edge: a stand-off of 0.4 and a radius of 0.3 give 0.4 +
    // 0.6 + 0.2 = 1.2 m.
    feet = Slide(feet, -ladder->outward() * (ladder->standOff + capsule_->radius * 2 + kClimbExitMargin));
    transform().SetPosition(feet);
    StopClimb();
  } else if (amount < 0 && contact.ground) {
    // Reached on the way down when the feet meet a floor, so walking resumes without a fall.
    grounded_ = true;
    StopClimb();
  }
}

void CharacterMotor::CheckWater(float feetHeight) {
  if (isClimbing()) return;
  float surface = 0;
  WaterZone* water = DeepestWater(&surface);
  const float depth = water ? surface - feetHeight : 0;
  // Swimming starts at swimDepth but ends here just when no water is left; Swim itself ends it on
  // touching the bottom. The gap between the two keeps the mode from flickering at the edge.
  if (!swimming_ && depth >= swimDepth) StartSwimming();
  else if (swimming_ && !water) StopSwimming();
}

WaterZone* CharacterMotor::DeepestWater(float* surface) const {
  WaterZone* deepest = nullptr;
  for (const auto& water : waters_) {
    const float top = water->surfaceHeight();
    // Picks the zone with the highest surface. The output is written once a zone is found, so
    // callers set it to 0 beforehand.
    if (!deepest || top > *surface) {
      deepest = water.get();
      *surface = top;
    }
  }
  return deepest;
}

void CharacterMotor::StartSwimming() {
  swimming_ = true;
  // The full height comes back for swimming, and the flag stays set just when that height is
  // refused.
  crouching_ = crouching_ && !SetCapsuleHeight(standingHeight_);
  velocity_ = {};
  grounded_ = false;
  onSwimStart.Raise();
  PlayerEvents::Report(gameObject(), PlayerEvents::onSwimStart());
}

void CharacterMotor::StopSwimming() {
  swimming_ = false;
  onSwimEnd.Raise();
  PlayerEvents::Report(gameObject(), PlayerEvents::onSwimEnd());
}

void CharacterMotor::Swim(float dt) {
  float surface = 0;
  DeepestWater(&surface);
  Vector3 feet = transform().position();
  const float speed = CanAct() ? swimSpeed : 0;
  // Lifted by a step as it swims, so a shallow bank can be climbed out onto.
  const Vector3 raised = Slide(feet, Vector3::up() * stepOffset);
  const float lifted = raised.y - feet.y;
  Contact contact;
  bool landed = false;
  // Goes down by no more than the lift, without the ground snap, so open water returns the feet to
  // the depth they had.
  feet = SettleDown(Slide(raised, move_ * (speed * dt)), lifted, move_, &landed);
  contact.ground = landed;
  // Draws the feet towards swimDepth below the surface at 2 m a second at most, so 0.04 m in a
  // step of 0.02 s.
  const float toDepth = Clamp(surface - swimDepth - feet.y, -kSwimRise * dt, kSwimRise * dt);
  // Slide adds to the contact and does not clear it, so a landing found above still counts.
  feet = Slide(feet, Vector3::up() * toDepth, &contact);
  transform().SetPosition(feet);
  // Feet on the bottom: the water is shallow enough to wade out.
  if (contact.ground) {
    grounded_ = true;
    StopSwimming();
  }
}

void CharacterMotor::Turn(float dt) {
  // A facing set explicitly wins over the direction of movement.
  const Vector3 wanted = facing_.sqrMagnitude() > 1e-4f ? facing_ : move_;
  if (isClimbing() || wanted.sqrMagnitude() < 1e-4f || !CanAct()) return;
  const float current = Yaw(transform().forward());
  // The remainder gives the shorter way round: from 170 to -170 is -340, which becomes 20.
  float delta = std::remainder(Yaw(wanted) - current, 360.0f);
  const float most = turnSpeed * dt;
  delta = Clamp(delta, -most, most);
  transform().SetRotation(Quaternion::AngleAxis(current + delta, Vector3::up()));
}

// ---- sweeping ----

bool CharacterMotor::Cast(Vector3 feet, Vector3 direction, float distance, RaycastHit* hit) const {
  const CapsuleCollider& capsule = *capsule_;
  const Vector3 middle = feet + transform().rotation() * capsule.center;
  // The cast takes the centres of the two end spheres: a height of 1.8 and a radius of 0.3 put
  // them 0.6 from the middle. A squat capsule becomes a sphere.
  const Vector3 half = Vector3::up() * std::max(0.0f, capsule.height / 2 - capsule.radius);
  return Physics::CapsuleCast(middle - half, middle + half, capsule.radius, direction, hit, distance, collisionMask,
                              QueryTriggerInteraction::Ignore);
}

bool CharacterMotor::IsGround(Vector3 normal) const {
  // The upward part of a unit normal is the cosine of the slope, about 0.707 at 45 degrees. The
  // small allowance lets a slope right at the limit count.
  return normal.y >= std::cos(slopeLimit / kDegrees) - 1e-4f;
}

// Moves as far along `motion` as the level lets it, sliding along what it
// meets. Every stop keeps a skin's gap along the surface's normal, so the next
// sweep starts clear of it and sees it.
Vector3 CharacterMotor::Slide(Vector3 feet, Vector3 motion, Contact* contact) const {
  for (int i = 0; i < kSlideIterations; ++i) {
    const float length = motion.magnitude();
    // Ends on a tiny remainder, and also on a length that is infinite or not a number.
    if (!(length > 1e-5f) || !std::isfinite(length)) break;
    const Vector3 direction = motion / length;
    RaycastHit hit;
    // Looks past the end of the motion by five skins, so a surface the capsule would stop too
    // close to is seen now.
    if (!Cast(feet, direction, length + skinWidth / kMinFacing, &hit)) {
      feet += motion;
      break;
    }
    // Backing off skin / facing along the path leaves one skin along the normal. With a skin of
    // 0.02, a head-on hit backs off 0.02 and one at 60 degrees to the normal 0.04.
    const float facing = std::max(-Vector3::Dot(direction, hit.normal), kMinFacing);
    const float travel = hit.distance - skinWidth / facing;
    if (travel >= length) {
      feet += motion;
      break;
    }
    // Inside the skin already, the capsule is not pushed back; the whole motion is left to slide.
    feet += direction * std::max(0.0f, travel);
    if (contact) {
      contact->ground = contact->ground || IsGround(hit.normal);
      contact->ceiling = contact->ceiling || hit.normal.y < -0.5f;
    }
    const Vector3 rest = direction * (length - std::max(0.0f, travel));
    // Takes out the part that runs into the surface: (1, -1, 0) on a flat floor becomes (1, 0, 0).
    motion = rest - hit.normal * Vector3::Dot(rest, hit.normal);
  }
  return feet;
}

// Straight down by up to `drop`, stopping a skin above what is there. The
// capsule's round bottom meets the edge of a step at a slant: a walkable floor
// just past the edge, the way it walks, makes that edge ground too.
Vector3 CharacterMotor::SettleDown(Vector3 feet, float drop, Vector3 way, bool* grounded) const {
  RaycastHit hit;
  *grounded = false;
  if (!Cast(feet, -Vector3::up(), drop + skinWidth, &hit)) return feet - Vector3::up() * drop;
  // A hit nearer than the skin leaves the feet as they are; lifting them is the work of
  // RaiseOutOfGround.
  feet.y -= std::max(0.0f, hit.distance - skinWidth);
  *grounded = IsGround(hit.normal) || IsStepEdge(hit.point, way);
  return feet;
}

bool CharacterMotor::IsStepEdge(Vector3 point, Vector3 way) const {
  way.y = 0;
  // Starts 5 cm onward and 5 cm up and looks down 10 cm, so it finds a floor up to 5 cm above or
  // below the point touched.
  const Vector3 beyond = point + way.normalized() * kEdgeProbe + Vector3::up() * kEdgeProbe;
  for (const RaycastHit& floor :
       Physics::RaycastAll(beyond, -Vector3::up(), kEdgeProbe * 2, collisionMask, QueryTriggerInteraction::Ignore))
    if (!IsOwn(floor.collider)) return IsGround(floor.normal);
  return false;
}

bool CharacterMotor::IsOwn(const Collider* collider) const {
  // Walks up the parents, so colliders on child objects count as the character's own.
  for (const Transform* t = &collider->gameObject()->transform(); t; t = t->parent())
    if (t == &transform()) return true;
  return false;
}

// A capsule that starts touching the floor (placed on it, or after a platform
// rose) would not see it in its sweeps; a ray from its middle lifts it clear.
void CharacterMotor::RaiseOutOfGround() {
  if (isClimbing()) return;
  Vector3 feet = transform().position();
  const Vector3 middle = feet + Vector3::up() * (capsule_->height / 2);
  const float reach = capsule_->height / 2 + skinWidth;
  for (const RaycastHit& hit : Physics::RaycastAll(middle, -Vector3::up(), reach, collisionMask,
                                                    QueryTriggerInteraction::Ignore)) {
    if (IsOwn(hit.collider)) continue;
    // Acts when the floor is less than half a skin below the feet, or above them. With a skin of
    // 0.02 and feet at 1.00, a floor at 0.995 lifts them to 1.015.
    if (hit.point.y + skinWidth / 2 > feet.y && IsGround(hit.normal)) {
      feet.y = hit.point.y + skinWidth;
      transform().SetPosition(feet);
      // A rising character is not grounded here, or its jump would end as it leaves the floor.
      if (!swimming_) grounded_ = velocity_.y <= 0;
    }
    // The first collider that is not its own decides, whether or not it lifted the feet.
    return;
  }
}

// Covers the settings and the current stamina; passing state such as velocity, zones and the
// remembered rest is left out.
void CharacterMotor::VisitFields(FieldVisitor& v) {
  v.Field("walkSpeed", walkSpeed);
  v.Field("runSpeed", runSpeed);
  v.Field("crouchSpeed", crouchSpeed);
  v.Field("swimSpeed", swimSpeed);
  v.Field("climbSpeed", climbSpeed);
  v.Field("jumpSpeed", jumpSpeed);
  v.Field("gravity", gravity);
  v.Field("turnSpeed", turnSpeed);
  v.Field("stepOffset", stepOffset);
  v.Field("slopeLimit", slopeLimit);
  v.Field("skinWidth", skinWidth);
  v.Field("crouchHeight", crouchHeight);
  v.Field("maxStamina", maxStamina);
  v.Field("stamina", stamina);
  v.Field("staminaRegen", staminaRegen);
  v.Field("runStaminaCost", runStaminaCost);
  v.Field("jumpStaminaCost", jumpStaminaCost);
  v.Field("swimDepth", swimDepth);
  v.Field("killHeight", killHeight);
  v.Field("collisionMask", collisionMask);
}

}  // namespace torvu
