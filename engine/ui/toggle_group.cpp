/*
 * Finds a group's toggles by searching the world on each call, so no toggle has to register or
 * leave. Membership rests on the toggle's own group reference and on its being active and enabled.
 */
#include "engine/ui/toggle_group.h"

#include "engine/core/engine.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/toggle.h"

namespace torvu {

TORVU_COMPONENT(ToggleGroup) { type.Op("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff); }

std::vector<Toggle*> ToggleGroup::Members() const {
  std::vector<Toggle*> members;
  for (Toggle* toggle : Engine::Get().world().FindObjectsOfType<Toggle>())
    if (toggle->group.get() == this && toggle->isActiveAndEnabled()) members.push_back(toggle);
  return members;
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
  for (Toggle* other : Members()) {
    if (other == &toggle) continue;
    // Turning a toggle off does not call back into the group, so this does not recurse by itself.
    if (notify) other->SetIsOn(false);
    else other->SetIsOnWithoutNotify(false);
  }
}

// Several can be on, since enabling a toggle does not notify the group; the first one found is
// returned.
Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* toggle : Members())
    if (toggle->isOn()) return toggle;
  return nullptr;
}

// Ignores allowSwitchOff, which Toggle checks on a tap.
void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* toggle : Members()) toggle->SetIsOn(false);
}

void ToggleGroup::VisitFields(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff); }

}  // namespace torvu
