#pragma once
// The player's health on the HUD: a filled bar, a red flash over the view
// when a blow lands, and a warning shown while health is at or below
// `lowShare` of the maximum. It follows whichever object is tagged "Player"
// (the spawned character, again after a respawn) and only reads its health,
// so the bar is right whatever changed it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class CharacterHealth;
class GameObject;
class Image;

class PlayerHealthBar final : public Component {
 public:
  Ref<Image> fill;            // a Filled image: the share of health left
  Ref<Image> damageFlash;     // over the whole view, see-through but while flashing
  Ref<GameObject> lowHealthWarning;
  std::string playerTag = "Player";
  float lowShare = 0.3f;
  float flashAlpha = 0.35f;   // the flash's opacity as a blow lands
  float flashTime = 0.5f;     // seconds of game time it takes to fade

  // The flash's opacity now: 0 once it has faded.
  float flashLeft() const { return flash_; }

  void LateUpdate() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  CharacterHealth* Followed();
  void Show(const CharacterHealth* health);
  void Fade();

  Ref<CharacterHealth> followed_;
  float lastHealth_ = -1;
  float flash_ = 0;
};

}  // namespace torvu
