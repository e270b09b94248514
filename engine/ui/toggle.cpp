/*
 * Keeps an on/off state, its check mark, its group and its listeners in step. A tap and both
 * public setters end in Set, which does the work in a fixed order.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/toggle_group.h"

namespace torvu {

TORVU_COMPONENT(Toggle) { type.Base<Selectable>().Op("SetIsOn", &Toggle::SetIsOn); }

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  // An unchanged state sends nothing, so switching a whole group off notifies just the toggles
  // that were on.
  if (on == isOn_) return;
  isOn_ = on;
  ShowState();
  // The other toggles go off before this one's own listeners run.
  if (on && group) group->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

// VisitFields can fill isOn_ without touching the graphic, so the check mark is brought into line
// here.
void Toggle::OnEnable() { ShowState(); }

void Toggle::OnPointerUp(const PointerEvent& event) {
  Selectable::OnPointerUp(event);
  if (!ActsOn(event)) return;
  // In a group that must keep one toggle on, tapping the one that is on changes nothing.
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::ShowState() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  v.Field("isOn", isOn_);
  v.Field("group", group);
  v.Field("graphic", graphic);
  v.Field("onValueChanged", onValueChanged);
}

}  // namespace torvu
