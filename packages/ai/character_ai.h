#pragma once
// An enemy or a companion on its own feet: it looks about (Perception),
// stands or walks its patrol route, chases what it has seen across the
// navigation mesh (the NavMeshAgent on its object), strikes within reach
// with a cooldown between blows, and dies when its health runs out, which
// is reported once through CharacterEvents. Enemies go for the player and
// the companions; companions keep near the player and go for enemies.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/enum_names.h"
#include "packages/ai/perception.h"

namespace torvu {

class GameObject;
class NavMeshAgent;

enum class AISide { Enemy, Companion };
enum class AIState { Idle, Patrol, Follow, Chase, Attack, Dead };

inline constexpr EnumName<AISide> kAISideNames[] = {{AISide::Enemy, "Enemy"}, {AISide::Companion, "Companion"}};
constexpr std::span<const EnumName<AISide>> EnumNames(AISide) { return kAISideNames; }

const char* AIStateName(AIState state);

class CharacterAI final : public Component {
 public:
  AISide side = AISide::Enemy;
  Perception perception;
  Ref<GameObject> patrolRoute;  // its children, in order, are the points walked round
  float walkSpeed = 1.6f;       // patrolling
  float runSpeed = 4;           // chasing and following
  float attackReach = 1.8f;     // metres between the two characters' feet
  float attackDamage = 10;
  float attackCooldown = 1.2f;  // seconds from one blow to the next
  float attackWindup = 0.35f;   // from the start of the swing to the blow landing
  Ref<GameObject> weapon;       // swung on each blow: the pivot of the weapon in hand
  float followDistance = 3;     // companions: how near the player they keep
  float corpseLifetime = 5;     // seconds a body stays; 0 keeps it
  float thinkInterval = 0.2f;   // seconds between looks about
  // Within this many metres of the player it steers round the others as well
  // as it can; farther off, where no one sees the difference, more cheaply.
  float nearPlayerDistance = 20;

  // For scene bindings and the stealth zones: perception changed at run time.
  void SetFieldOfView(int degrees) { perception.fieldOfView = degrees; }
  void SetMaxDetectDistance(float metres) { perception.maxDetectDistance = metres; }
  void SetMinDetectDistance(float metres) { perception.minDetectDistance = metres; }
  void SetDistanceToLostTarget(float metres) { perception.distanceToLostTarget = metres; }
  // Makes `target` the one to fight (null: forget the current one).
  void SetTarget(GameObject* target);

  AIState state() const { return state_; }
  GameObject* target() const { return target_.get(); }
  bool isDead() const { return state_ == AIState::Dead; }

  void Start() override;
  void FixedUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Think();
  void ChooseAvoidance();
  bool KeepsTarget() const;
  GameObject* LookForTarget() const;
  bool IsHostile(const GameObject& other) const;
  void Act();
  void Fight(GameObject& target);
  void Patrol();
  void Follow();
  void Idle();
  bool WalkTo(Vector3 destination, float speed, float stopWithin);
  void Face(Vector3 point);
  void TryStrike(GameObject& target);
  void LandBlow();
  void PoseWeapon();
  void OnDamaged(float amount, GameObject* source);
  void Die();

  AIState state_ = AIState::Idle;
  Ref<GameObject> target_;
  Ref<GameObject> player_;
  Ref<NavMeshAgent> agent_;
  double now_ = 0;
  double nextThink_ = 0;
  double nextStrike_ = 0;
  double swingStarted_ = -1;
  bool blowPending_ = false;
  int patrolIndex_ = 0;
  bool reportedUnreachable_ = false;
};

}  // namespace torvu
