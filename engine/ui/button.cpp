/*
 * A pointer release goes to the base class first and then to Press, which checks CanAct itself, so
 * the scripted "Press" operation obeys the same condition.
 */
#include "engine/ui/button.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/pointer_event.h"

namespace torvu {

TORVU_COMPONENT(Button) { type.Base<Selectable>().Op("Press", &Button::Press); }

void Button::Press() {
  if (CanAct()) onClick.Invoke();
}

void Button::OnPointerUp(const PointerEvent& event) {
  Selectable::OnPointerUp(event);
  if (ActsOn(event)) Press();
}

void Button::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("onClick", onClick);
}

}  // namespace torvu
