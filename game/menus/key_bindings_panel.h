#pragma once
// The controls panel of the settings: a row for each key the player may bind
// anew. A row's button waits for the next key pressed (one that went down in
// a later frame than the press that started it, which may have been a key
// itself: return on a selected row); escape closes the
// settings as ever and the wait with them. A key the game keeps is refused
// with a line saying so. Reset gives every action its first key back.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class KeyBindingRow;

class KeyBindingsPanel final : public Component {
 public:
  Ref<Text> message;  // why a key was refused; empty otherwise

  void AwaitKey(KeyBindingRow* row);
  void OnClick_ResetKeys();
  void OnClick_Close();
  KeyBindingRow* awaiting() const { return awaiting_.get(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowRows();
  void Say(const std::string& text);

  Ref<KeyBindingRow> awaiting_;
  std::uint64_t awaitedSince_ = 0;  // the frame the wait started in
};

}  // namespace torvu
