#pragma once
// A story zone that marks a task done when the player walks in: by level it
// shows (or hides) the object that follows the task, and in the last level
// also hands the player the sword and its buttons.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class LevelTask final : public Component {
 public:
  Ref<GameObject> EnableAfterComplete;

  void OnTriggerEnter(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void SwordFinale();
};

}  // namespace torvu
