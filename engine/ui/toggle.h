#pragma once
// An on/off switch. A tap flips it; in a group, turning one on turns the others off.
#include "engine/scene/bindings.h"
#include "engine/ui/selectable.h"

namespace torvu {

class ToggleGroup;

class Toggle final : public Selectable {
 public:
  Ref<ToggleGroup> group;
  Ref<Image> graphic;       // the check mark: shown while the toggle is on
  Bindings onValueChanged;  // sends the new state to dynamic bindings

  bool isOn() const { return isOn_; }
  // Changes the state and, when it changed, sends onValueChanged.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnPointerUp(const PointerEvent& event) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Set(bool on, bool notify);
  void ShowState();
  bool isOn_ = true;
};

}  // namespace torvu
