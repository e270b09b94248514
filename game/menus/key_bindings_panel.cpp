/*
 * Lets the player change one key at a time. A row hands itself to AwaitKey, Update then looks for
 * a fresh key each frame and passes it to KeyBindings::Rebind, and the rows are redrawn. The
 * shared state is awaiting_: null means no wait is on, and a second row asking simply takes the
 * place of the first.
 */
#include "game/menus/key_bindings_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/menus/key_binding_row.h"
#include "game/menus/key_bindings.h"
#include "game/menus/menu_sounds.h"

namespace torvu {

void KeyBindingsPanel::OnEnable() {
  awaiting_.reset();
  Say("");
  ShowRows();
}

void KeyBindingsPanel::OnDisable() { awaiting_.reset(); }

void KeyBindingsPanel::AwaitKey(KeyBindingRow* row) {
  PlayClickSound();
  awaiting_ = row;
  awaitedSince_ = Time::frameCount();
  Say("");
  ShowRows();
}

void KeyBindingsPanel::Update() {
  KeyBindingRow* row = awaiting_.get();
  if (!row || Time::frameCount() == awaitedSince_) return;
  const KeyCode key = Input::FirstKeyDown();
  if (key == KeyCode::None || key == KeyCode::Escape) return;  // escape is the way out of the settings
  std::string why;
  if (!KeyBindings::Rebind(row->action, key, &why)) Say(why);
  // A refused key ends the wait too, so the row has to be pressed again. The reset comes before
  // ShowRows, which would otherwise still draw the row as waiting.
  awaiting_.reset();
  ShowRows();
}

void KeyBindingsPanel::OnClick_ResetKeys() {
  PlayClickSound();
  KeyBindings::ResetAll();
  awaiting_.reset();
  Say("");
  ShowRows();
}

void KeyBindingsPanel::OnClick_Close() {
  PlayClickSound();
  gameObject()->SetActive(false);
}

void KeyBindingsPanel::ShowRows() {
  // Goes over all the rows, since a swap may have changed the key of another one.
  for (KeyBindingRow* row : gameObject()->GetComponentsInChildren<KeyBindingRow>(true))
    row->Show(row == awaiting_.get());
}

void KeyBindingsPanel::Say(const std::string& text) {
  if (Text* line = message.get()) line->SetText(text);
}

void KeyBindingsPanel::VisitFields(FieldVisitor& v) { v.Field("message", message); }

TORVU_COMPONENT(KeyBindingsPanel) {
  type.Op("OnClick_ResetKeys", &KeyBindingsPanel::OnClick_ResetKeys)
      .Op("OnClick_Close", &KeyBindingsPanel::OnClick_Close);
}

}  // namespace torvu
