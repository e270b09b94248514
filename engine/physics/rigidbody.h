#pragma once
// Marks an object whose colliders (its own and its children's) are moved by
// code: characters, horses, doors. The world does not simulate forces; a
// kinematic body goes where its transform is set, and touches what it meets.
#include "engine/core/component.h"

namespace torvu {

class Rigidbody final : public Component {
 public:
  // Kept for scene files; only kinematic bodies are supported, so false is
  // logged once and the body stays kinematic.
  bool isKinematic = true;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
