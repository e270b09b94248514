/*
 * Passes presses and releases on this component to one named input button. Being disabled while
 * held counts as a release, so the input does not stay down.
 */
#include "game/mission/touch_button.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/input/input.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void TouchButton::OnPointerDown(const PointerEvent&) { Hold(true); }

void TouchButton::OnPointerUp(const PointerEvent&) { Hold(false); }

void TouchButton::OnDisable() {
  // Only a press made here is released; a free button leaves the input as it is.
  if (held_) Hold(false);
}

void TouchButton::Hold(bool down) {
  held_ = down;
  if (Input::SetButton(button, down) || reported_) return;
  reported_ = true;  // once: a wrong name must not flood the log at every press
  LogError(this, "holds '" + button + "', which is no input button");
}

void TouchButton::VisitFields(FieldVisitor& v) { v.Field("button", button); }

TORVU_COMPONENT(TouchButton) {
  type.State([](const TouchButton& touch) { return std::string(touch.isHeld() ? "held" : "free"); });
}

}  // namespace torvu
