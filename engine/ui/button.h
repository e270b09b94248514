#pragma once
// A control that runs its click bindings when tapped.
#include "engine/scene/bindings.h"
#include "engine/ui/selectable.h"

namespace torvu {

class Button final : public Selectable {
 public:
  Bindings onClick;

  // Runs onClick, only while the button is interactable and active.
  void Press();

  void OnPointerUp(const PointerEvent& event) override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
