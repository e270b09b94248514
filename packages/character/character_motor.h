#pragma once
// Moves a character's kinematic capsule (the CapsuleCollider on its object,
// under a Rigidbody) by sweeping it through the level: it slides along walls
// and never passes through them, climbs steps and gentle slopes, falls with
// gravity and snaps to the ground. It also runs (stamina), jumps, crouches,
// climbs ladders and swims in water zones. What it is told comes from the
// input component or the game; the motor only moves.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics.h"

namespace torvu {

class CapsuleCollider;
class CharacterHealth;
class Component;
class Ladder;
class WaterZone;
struct RaycastHit;

enum class ActionKind { Generic, Ladder };

class CharacterMotor final : public Component {
 public:
  float walkSpeed = 3;
  float runSpeed = 6;
  float crouchSpeed = 1.5f;
  float swimSpeed = 2;
  float climbSpeed = 2;
  float jumpSpeed = 5.5f;
  float gravity = 20;
  float turnSpeed = 720;    // degrees a second
  float stepOffset = 0.35f;
  float slopeLimit = 50;    // degrees
  float skinWidth = 0.02f;  // gap kept to what the capsule meets
  float crouchHeight = 1.1f;
  float maxStamina = 100;
  float stamina = 100;
  float staminaRegen = 20;     // a second, while not running
  float runStaminaCost = 10;   // a second
  float jumpStaminaCost = 25;
  float swimDepth = 1.3f;      // how far the feet hang below the surface while swimming
  float killHeight = -50;
  int collisionMask = Physics::AllLayers;

  // Where to go, in the world's horizontal plane, up to length 1.
  void SetMoveInput(Vector3 direction, bool run);
  // Faces `direction` rather than the way it moves (a locked-on target); zero to stop.
  void SetFacing(Vector3 direction) { facing_ = direction; }
  void Jump();
  void JumpWithoutStamina();
  void Crouch();
  void StandUp();
  void ToggleCrouch();
  // The use key: climb the ladder in reach, else use the usable thing in reach.
  void UseAction();
  bool StartClimb();
  void StopClimb();
  void RestoreHealth();
  // Back to where it started, at rest.
  void Respawn();

  bool isGrounded() const { return grounded_; }
  bool isCrouching() const { return crouching_; }
  bool isClimbing() const { return climbing_.get() != nullptr; }
  bool isSwimming() const { return swimming_; }
  bool isRunning() const { return running_; }
  Vector3 velocity() const { return velocity_; }
  Vector3 startPoint() const { return start_; }
  Ladder* ladderInReach() const;
  Component* usableInReach() const;

  Event<> onClimbStart;
  Event<> onClimbEnd;
  Event<> onSwimStart;
  Event<> onSwimEnd;
  Event<ActionKind> onActionAvailable;
  Event<ActionKind> onActionUnavailable;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  struct Contact {
    bool ground = false;
    bool ceiling = false;
  };
  // One full step of a character standing still: where it started, where the
  // lift out of the ground put it, where the settle down left it.
  struct RestStep {
    Vector3 start, raised, end;
  };
  // The last steps of a character standing still on static ground, and what
  // they depended on; while nothing of it changes and nothing that moves
  // comes near, the steps repeat without sweeping.
  struct Rest {
    bool held = false;
    int recorded = 0;
    RestStep steps[2];
    Quaternion rotation;
    Vector3 center;
    float height = 0, radius = 0;
    int collisionMask = 0;
    std::uint64_t staticRevision = 0;
    bool SameSetting(const Rest& other) const;
  };

  bool Cast(Vector3 feet, Vector3 direction, float distance, RaycastHit* hit) const;
  Vector3 Slide(Vector3 feet, Vector3 motion, Contact* contact = nullptr) const;
  Vector3 SettleDown(Vector3 feet, float drop, Vector3 way, bool* grounded) const;
  bool IsStepEdge(Vector3 point, Vector3 way) const;
  bool IsGround(Vector3 normal) const;
  bool IsOwn(const Collider* collider) const;
  void RaiseOutOfGround();
  bool WantsToStayPut() const;
  Rest RestHere() const;
  const RestStep* RestingStepFrom(Vector3 feet) const;
  bool OnlyStaticCollidersAround() const;
  void WalkNotingRest(float dt, bool stayingPut, RestStep step);
  void Walk(float dt);
  void Climb(float dt);
  void Swim(float dt);
  void Turn(float dt);
  void UpdateStamina(float dt);
  void CheckKillHeight();
  void CheckWater(float feetHeight);
  void StartSwimming();
  void StopSwimming();
  bool SetCapsuleHeight(float height);
  bool CanAct() const;
  WaterZone* DeepestWater(float* surface) const;
  void ForgetVanishedZones();
  void ReportIfNothingInReach() const;

  Ref<CapsuleCollider> capsule_;
  Ref<CharacterHealth> health_;
  float standingHeight_ = 1.8f;
  Vector3 start_;
  Quaternion startRotation_;
  Vector3 move_;
  Vector3 facing_;
  bool runHeld_ = false;
  bool running_ = false;
  bool jumpWanted_ = false;
  bool grounded_ = false;
  bool crouching_ = false;
  bool swimming_ = false;
  Vector3 velocity_;
  Rest rest_;
  Ref<Ladder> climbing_;
  std::vector<Ref<Ladder>> ladders_;
  std::vector<Ref<WaterZone>> waters_;
  std::vector<Ref<Component>> usables_;
};

}  // namespace torvu
