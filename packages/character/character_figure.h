#pragma once
// Tells the character's figure (on the same object) what the character does:
// crouching, climbing, swimming and jumping from its motor, the weapon in its
// hand, the bow drawn while aiming, each strike, each arrow loosed, each blow
// taken, and its death. Only the figure's motion is touched: play goes the
// same with or without it.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace torvu {

class CharacterHealth;
class CharacterMotor;
class Figure;
class GameObject;
class ItemManager;
class MeleeAttack;
class Shooter;

class CharacterFigure final : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Swung(bool heavy, float seconds);
  void Damaged(float amount, GameObject* source);
  void Loosed(GameObject* arrow);

  Ref<Figure> figure_;
  Ref<CharacterMotor> motor_;
  Ref<CharacterHealth> health_;
  Ref<ItemManager> items_;
  Ref<Shooter> shooter_;
  Ref<MeleeAttack> melee_;
  HandlerId swung_ = 0, damaged_ = 0, loosed_ = 0;
};

}  // namespace torvu
