/*
 * Flips the target's own active flag on a key press, or through the named operation Toggle, which
 * works without a key.
 */
#include "game/screen_tools/key_toggle.h"

#include "engine/core/component_log.h"
#include "engine/input/input.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"

namespace torvu {

void KeyToggle::Update() {
  if (key != KeyCode::None && Input::GetKeyDown(key)) Toggle();
}

void KeyToggle::Toggle() {
  GameObject* switched = target.get();
  if (!switched) {
    LogError(this, "nothing to switch (target)");
    return;
  }
  switched->SetActive(!switched->activeSelf());
}

void KeyToggle::VisitFields(FieldVisitor& v) {
  // The key passes through the visitor as text and is parsed back afterwards, so a visitor that
  // changes the name changes the key; an unknown name leaves it as it was.
  std::string name(KeyCodeName(key));
  v.Field("key", name);
  if (auto parsed = KeyCodeFromName(name)) key = *parsed;
  else if (name == "none") key = KeyCode::None;
  else LogError(this, "unknown key '" + name + "', keeping '" + std::string(KeyCodeName(key)) + "'");
  v.Field("target", target);
}

TORVU_COMPONENT(KeyToggle) { type.Op("Toggle", &KeyToggle::Toggle); }

}  // namespace torvu
