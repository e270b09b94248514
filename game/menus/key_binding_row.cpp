/*
 * Shows the key of one named action and, when pressed, hands itself to the KeyBindingsPanel found
 * through its parents, which takes over the waiting. The row keeps no key of its own: it must be
 * shown again after a binding changes.
 */
#include "game/menus/key_binding_row.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/key_bindings.h"
#include "game/menus/key_bindings_panel.h"

namespace torvu {

void KeyBindingRow::OnClick_Rebind() {
  if (KeyBindingsPanel* panel = gameObject()->GetComponentInParent<KeyBindingsPanel>()) panel->AwaitKey(this);
  else LogError(this, "is in no controls panel");
}

void KeyBindingRow::Show(bool awaiting) {
  Text* label = keyText.get();
  if (!label) return;
  const KeyBinding* binding = KeyBindings::Find(action);
  // The action is free text from the row's fields, so a name missing from the table is caught
  // here, before the binding is dereferenced below.
  if (!binding) {
    LogError(this, "binds '" + action + "', which is no action that can be bound");
    label->SetText("?");
    return;
  }
  label->SetText(awaiting ? "..." : KeyBindings::Label(KeyBindings::Current(*binding)));
}

void KeyBindingRow::VisitFields(FieldVisitor& v) {
  v.Field("action", action);
  v.Field("keyText", keyText, FieldNeed::Required);
}

TORVU_COMPONENT(KeyBindingRow) { type.Op("OnClick_Rebind", &KeyBindingRow::OnClick_Rebind); }

}  // namespace torvu
