#pragma once
// Calls set up in a scene file, made once when the object first comes alive:
// a level choosing its surroundings as the level loader wakes it, a helper
// spawned when a zone switches its spot on.
#include "engine/core/component.h"
#include "engine/scene/bindings.h"

namespace torvu {

class StartCalls final : public Component {
 public:
  Bindings calls;

  void Start() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
