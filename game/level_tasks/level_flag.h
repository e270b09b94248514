#pragma once
// A flag the player must reach. Its mesh is hidden when the level starts
// (the trigger stays). Reaching it switches the next objects on and off; as
// a check point it then drops its "Flag" tag and goes, and the last flag of
// the scene wins the mission.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class LevelFlag final : public Component {
 public:
  std::vector<Ref<GameObject>> enableNextObj;
  std::vector<Ref<GameObject>> disableNextObj;
  bool checkPoints = true;

  void Start() override;
  void OnTriggerEnter(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
