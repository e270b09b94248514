/*
 * Copies the character's state onto its figure in two ways. Update polls lasting states such as
 * crouching, death and grip each frame, while strikes, blows and loosed arrows arrive as events
 * subscribed to in Awake. Components that the object lacks are skipped, and without a figure
 * nothing is shown.
 */
#include "packages/character/character_figure.h"

#include "engine/anim/figure.h"
#include "engine/core/game_object.h"
#include "engine/scene/registry.h"
#include "packages/character/character_health.h"
#include "packages/character/character_motor.h"
#include "packages/character/item_manager.h"
#include "packages/character/melee_attack.h"
#include "packages/character/shooter.h"

namespace torvu {

TORVU_COMPONENT(CharacterFigure) {}

namespace {
Grip GripOf(int entry) {
  switch (entry) {
    case ItemManager::Axe: return Grip::Axe;
    case ItemManager::Club: return Grip::Club;
    case ItemManager::Mace: return Grip::Mace;
    case ItemManager::Sword: return Grip::Sword;
    case ItemManager::Hammer: return Grip::Hammer;
    case ItemManager::Spear: return Grip::Spear;
    case ItemManager::Bow: return Grip::Bow;
    default: return Grip::None;
  }
}
}  // namespace

void CharacterFigure::Awake() {
  GameObject* self = gameObject();
  figure_ = self->GetComponent<Figure>();
  motor_ = self->GetComponent<CharacterMotor>();
  health_ = self->GetComponent<CharacterHealth>();
  items_ = self->GetComponent<ItemManager>();
  shooter_ = self->GetComponent<Shooter>();
  melee_ = self->GetComponent<MeleeAttack>();
  // The handlers capture this object, so their ids are kept for OnDestroy to remove them.
  if (melee_) swung_ = melee_->onSwing.Add([this](bool heavy, float seconds) { Swung(heavy, seconds); });
  if (health_) damaged_ = health_->onDamageTaken.Add([this](float amount, GameObject* source) { Damaged(amount, source); });
  if (shooter_) loosed_ = shooter_->onArrowLoosed.Add([this](GameObject* arrow) { Loosed(arrow); });
  // The figure changes to running halfway between the two speeds: 2 and 6 give 4. Later changes to
  // the speeds do not reach it.
  if (motor_ && figure_) figure_->signals.runFrom = (motor_->walkSpeed + motor_->runSpeed) * 0.5f;
}

void CharacterFigure::OnDestroy() {
  if (MeleeAttack* melee = melee_.get()) melee->onSwing.Remove(swung_);
  if (CharacterHealth* health = health_.get()) health->onDamageTaken.Remove(damaged_);
  if (Shooter* shooter = shooter_.get()) shooter->onArrowLoosed.Remove(loosed_);
}

void CharacterFigure::Update() {
  Figure* figure = figure_.get();
  if (!figure) return;
  FigureSignals& s = figure->signals;
  // While the motor is switched off, these four signals keep their last values.
  if (const CharacterMotor* motor = motor_.get(); motor && motor->enabled()) {
    s.grounded = motor->isGrounded();
    s.crouching = motor->isCrouching();
    s.climbing = motor->isClimbing();
    s.swimming = motor->isSwimming();
  }
  if (const CharacterHealth* health = health_.get()) s.dead = health->IsDead();
  if (const ItemManager* items = items_.get()) s.grip = GripOf(items->entryInHand());
  // Reads the grip set on the line before, so the order matters.
  s.aiming = s.grip == Grip::Bow && shooter_ && shooter_->isAiming();
}

void CharacterFigure::Swung(bool heavy, float seconds) {
  if (Figure* figure = figure_.get()) figure->Strike(heavy, seconds);
}

void CharacterFigure::Damaged(float, GameObject*) {
  Figure* figure = figure_.get();
  // A character that is already dead when the blow is reported shows no flinch, which leaves the
  // death motion alone.
  if (figure && !(health_ && health_->IsDead())) figure->Hit();
}

void CharacterFigure::Loosed(GameObject*) {
  if (Figure* figure = figure_.get()) figure->Loose();
}

}  // namespace torvu
