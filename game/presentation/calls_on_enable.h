#pragma once
// Makes the calls the scene sets on it each time its object comes on: a
// level that shows its scenery patch as it wakes, a helper who joins the
// player when a zone switches his spawner on.
#include "engine/core/component.h"
#include "engine/scene/bindings.h"

namespace torvu {

class CallsOnEnable final : public Component {
 public:
  Bindings calls;

  void OnEnable() override { calls.Invoke(); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
