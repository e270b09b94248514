#pragma once
// A story zone that runs the tasks ticked on it when anything walks in: the
// bow level's set-up (the player only), the sword put in hand, the mission
// won, the joystick shown. EnableObjects is for the scene's own bindings.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class LevelTaskController final : public Component {
 public:
  bool bowLevel = false;
  bool equipSword = false;
  bool levelTaskComplete = false;
  bool joystickDisplay = false;
  std::vector<Ref<GameObject>> enableObjects;
  std::vector<Ref<GameObject>> disableObjects;

  void BowLevel(GameObject* entering);
  void EquipSword();
  void LevelTaskComplete();
  void JoystickDisplay();
  void EnableObjects();

  void OnTriggerEnter(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
