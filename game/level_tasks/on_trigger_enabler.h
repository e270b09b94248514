#pragma once
// A story zone that switches objects on and off when the player walks in;
// in the last level it also takes away what walked in.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class OnTriggerEnabler final : public Component {
 public:
  std::vector<Ref<GameObject>> enableObj;
  std::vector<Ref<GameObject>> disbaleObj;

  void OnTriggerEnter(Collider* other) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
