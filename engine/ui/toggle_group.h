#pragma once
// Keeps at most one of its active toggles on (each Toggle names its group).
#include <vector>

#include "engine/core/component.h"

namespace torvu {

class Toggle;

class ToggleGroup final : public Component {
 public:
  // Whether tapping the toggle that is on may leave the group with none on.
  bool allowSwitchOff = false;

  // `toggle` was turned on: every other active toggle of the group goes off,
  // telling its listeners when `notify`.
  void NotifyToggleOn(const Toggle& toggle, bool notify = true);
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  void SetAllTogglesOff();

  void VisitFields(FieldVisitor& v) override;

 private:
  std::vector<Toggle*> Members() const;
};

}  // namespace torvu
