#pragma once
// A zone of the first mission that teaches one action: the player walking in
// is held still in front of that action's panel until its button is pressed.
// It fires once: the zone switches itself off.
#include "engine/core/component.h"
#include "game/core/tutorial_trigger_type.h"

namespace torvu {

class TutorialTrigger final : public Component {
 public:
  TutorialTriggerType triggerType = TutorialTriggerType::Crouch;

  void OnTriggerEnter(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
