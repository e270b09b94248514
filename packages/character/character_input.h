#pragma once
// The player's hands on the character: the "Horizontal" and "Vertical" axes
// (keys, or the on-screen joystick feeding the same axes) move it relative to
// the camera's view, and the named buttons of the input mapping act: "Jump",
// "Crouch", "Use", "Run", "LockOn", "Fire1" (strike), "Fire2" (a heavy
// strike), "Weapon0" to "Weapon6" (put away; axe, club, mace, sword, hammer,
// bow). With the bow in hand, "Fire1" or "Fire2" held aims and its release
// looses. LockInput stops all of it until UnlockInput.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class GameObject;
class CharacterMotor;
class ItemManager;
class LockOn;
class MeleeAttack;
class Shooter;

class CharacterInput final : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  // Whose view makes "forward"; null: the main camera, else the world's +z.
  Ref<GameObject> view;
  bool inputLocked = false;

  void LockInput();
  void UnlockInput() { inputLocked = false; }
  void SetInputLocked(bool locked);

  void Awake() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  Vector3 MoveDirection() const;
  void Act();
  void TakeWeapon();

  bool frozenLastFrame_ = false;

  Ref<CharacterMotor> motor_;
  Ref<ItemManager> items_;
  Ref<MeleeAttack> melee_;
  Ref<Shooter> shooter_;
  Ref<LockOn> lockOn_;
};

}  // namespace torvu
