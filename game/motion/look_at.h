#pragma once
// Keeps its object turned to face another while looking is on.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class LookAt final : public Component {
 public:
  Ref<GameObject> lookObject;
  bool startLooking = true;

  void SetLookObject(GameObject* obj) { lookObject = obj; }
  void StartLook() { startLooking = true; }
  void StoptLook() { startLooking = false; }

  void VisitFields(FieldVisitor& v) override;

 private:
  void Update() override;
};

}  // namespace torvu
