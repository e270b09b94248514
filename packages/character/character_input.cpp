#include "packages/character/character_input.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/character_motor.h"
#include "packages/character/item_manager.h"
#include "packages/character/lock_on.h"
#include "packages/character/melee_attack.h"
#include "packages/character/shooter.h"
#include "packages/character/third_person_camera.h"

namespace torvu {

TORVU_COMPONENT(CharacterInput) {
  type.Op("LockInput", &CharacterInput::LockInput);
  type.Op("UnlockInput", &CharacterInput::UnlockInput);
  type.Op("SetInputLocked", &CharacterInput::SetInputLocked);
}

namespace {
// Number keys and the item entries they take: 1 axe ... 5 hammer, 6 bow.
constexpr struct {
  const char* button;
  int entry;
} kWeaponKeys[] = {{"Weapon1", ItemManager::Axe},   {"Weapon2", ItemManager::Club},
                   {"Weapon3", ItemManager::Mace},  {"Weapon4", ItemManager::Sword},
                   {"Weapon5", ItemManager::Hammer}, {"Weapon6", ItemManager::Bow}};
}  // namespace

void CharacterInput::Awake() {
  motor_ = gameObject()->GetComponent<CharacterMotor>();
  items_ = gameObject()->GetComponent<ItemManager>();
  melee_ = gameObject()->GetComponent<MeleeAttack>();
  shooter_ = gameObject()->GetComponent<Shooter>();
  lockOn_ = gameObject()->GetComponent<LockOn>();
}

void CharacterInput::LockInput() { SetInputLocked(true); }

// The motor keeps the last direction it was given and Update stops sending new ones, so without
// the zero input here a locked character would walk on. A drawn bow is let down for the same
// reason: its release would go unseen.
void CharacterInput::SetInputLocked(bool locked) {
  inputLocked = locked;
  if (!locked) return;
  if (motor_) motor_->SetMoveInput({}, false);
  if (shooter_) shooter_->StopAim();
}

Vector3 CharacterInput::MoveDirection() const {
  const float across = Input::GetAxis(horizontalAxis), ahead = Input::GetAxis(verticalAxis);
  const Transform* eye = view ? &view->transform() : nullptr;
  if (!eye)
    if (Camera* main = Camera::main()) eye = &main->transform();
  Vector3 forward = eye ? eye->forward() : Vector3::forward();
  // The follow camera's swing round a character in the way is not the player's turn: the stick keeps its frame.
  if (const ThirdPersonCamera* follow = eye ? eye->gameObject()->GetComponent<ThirdPersonCamera>() : nullptr)
    forward = follow->SteeringForward();
  forward.y = 0;
  forward = forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vector3::forward();
  const Vector3 right = Vector3::Cross(Vector3::up(), forward);
  return forward * ahead + right * across;
}

// A frozen game (paused, a store open) takes no orders, nor does the frame it
// thaws in: the press that resumed it (a gamepad's A on the resume button, or
// its B) was the menu's, though A also jumps and B crouches.
void CharacterInput::Update() {
  const bool frozen = Time::timeScale() == 0;
  const bool thawing = frozenLastFrame_;
  frozenLastFrame_ = frozen;
  if (inputLocked || frozen || thawing) return;
  // A motor switched off (the character rides) is not moved: what carries it reads the axes.
  if (motor_ && motor_->isActiveAndEnabled()) motor_->SetMoveInput(MoveDirection(), Input::GetButton("Run"));
  Act();
  TakeWeapon();
}

void CharacterInput::Act() {
  if (motor_) {
    if (motor_->isActiveAndEnabled()) {
      if (Input::GetButtonDown("Jump")) motor_->Jump();
      if (Input::GetButtonDown("Crouch")) motor_->ToggleCrouch();
    }
    // Outside the enabled check on purpose: a rider's motor is switched off, and "Use" is how the
    // rider gets off.
    if (Input::GetButtonDown("Use")) motor_->UseAction();
  }
  if (lockOn_ && Input::GetButtonDown("LockOn")) lockOn_->ToggleLockOn();
  // With a bow in hand but no Shooter on the object, the buttons fall through to the melee
  // attacks.
  const bool bow = items_ && items_->bowInHand();
  if (bow && shooter_) {
    // Either button draws the bow while held and looses on release.
    for (const char* button : {"Fire1", "Fire2"}) {
      if (Input::GetButtonDown(button)) shooter_->StartAim();
      if (Input::GetButtonUp(button)) shooter_->Loose();
    }
  } else if (melee_) {
    if (Input::GetButtonDown("Fire1")) melee_->Attack();
    if (Input::GetButtonDown("Fire2")) melee_->HeavyAttack();
  }
}

void CharacterInput::TakeWeapon() {
  if (!items_) return;
  if (Input::GetButtonDown("Weapon0")) items_->PutAwayWeaponInHand();
  for (const auto& key : kWeaponKeys)
    if (Input::GetButtonDown(key.button)) items_->EquipItem(key.entry);
}

void CharacterInput::VisitFields(FieldVisitor& v) {
  v.Field("horizontalAxis", horizontalAxis);
  v.Field("verticalAxis", verticalAxis);
  v.Field("view", view);
  v.Field("inputLocked", inputLocked);
}

}  // namespace torvu
