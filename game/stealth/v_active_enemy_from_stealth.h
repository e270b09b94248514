#pragma once
// A zone round a sleeping enemy: when the player steps in, the enemy's stealth
// trigger goes, its senses sharpen to this zone's settings and the zone
// switches itself off, so it wakes the enemy once.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class CharacterAI;

class vActiveEnemyFromStealth final : public Component {
 public:
  Ref<GameObject> stealthTrigger;
  int fieldOfView = 95;  // degrees
  float maxDetectDistance = 5;
  float minDetectDistance = 3.5f;
  float distanceToLostTarget = 5;
  Ref<CharacterAI> characterAI;

  void OnTriggerEnter(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void WakeEnemy();
};

}  // namespace torvu
