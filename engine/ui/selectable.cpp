/*
 * Turns three flags (interactable, pressed, selected) into one state, from which the colour and
 * picture are chosen on each call. Pointer events and UiNavigation change the flags; nothing
 * derived from them is stored.
 */
#include "engine/ui/selectable.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"

namespace torvu {

TORVU_COMPONENT(Selectable) { type.Op("SetInteractable", &Selectable::SetInteractable); }

Selectable::State Selectable::state() const {
  // The order ranks the states: a control switched off during a press reads Disabled although
  // pressed_ stays set, and a pressed one hides its selection.
  if (!interactable) return State::Disabled;
  if (pressed_) return State::Pressed;
  return selected_ ? State::Selected : State::Normal;
}

Color Selectable::stateColor() const {
  switch (state()) {
    case State::Pressed:
      return pressedColor;
    case State::Selected:
      return selectedColor;
    case State::Disabled:
      return disabledColor;
    case State::Normal:
      break;
  }
  return normalColor;
}

const Sprite* Selectable::stateSprite() const {
  switch (state()) {
    case State::Pressed:
      return pressedSprite.get();
    case State::Disabled:
      return disabledSprite.get();
    case State::Selected:
    case State::Normal:
      break;
  }
  return nullptr;
}

// A press while not interactable leaves pressed_ false, so enabling the control before the release
// does not make it look pressed.
void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = interactable; }
void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }
void Selectable::OnDisable() {
  // Cleared here so that enabling the component again starts without an old press or selection.
  pressed_ = false;
  selected_ = false;
}

bool Selectable::ActsOn(const PointerEvent& event) const { return event.clicked && CanAct(); }

void Selectable::VisitFields(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("navigable", navigable);
  v.Field("normalColor", normalColor);
  v.Field("selectedColor", selectedColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("targetGraphic", targetGraphic);
  VisitAsset(v, "pressedSprite", pressedSprite);
  VisitAsset(v, "disabledSprite", disabledSprite);
}

}  // namespace torvu
