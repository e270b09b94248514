#pragma once
// A control that shows the chosen one of its options; a tap opens the list of
// options as a popup over everything, and tapping an option chooses it.
// Tapping outside the list closes it without a choice.
#include <string>
#include <vector>

#include "engine/scene/bindings.h"
#include "engine/ui/selectable.h"

namespace torvu {

class Text;

class Dropdown final : public Selectable {
 public:
  // The open list is a top-level canvas drawn over every other canvas.
  static constexpr int kListSortingOrder = 30000;

  std::vector<std::string> options;
  Ref<Text> captionText;    // shows the chosen option
  Bindings onValueChanged;  // sends the chosen index to dynamic bindings

  // The index of the chosen option, within the options (0 when there are none).
  int value() const;
  // Chooses an option (kept within the options); sends onValueChanged when it changed.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  // Shows the chosen option in the caption, after the options have changed.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool isExpanded() const { return list_.get() != nullptr; }
  // The open list's root object ("<name> List"), null while closed.
  GameObject* list() const { return list_.get(); }

  void OnEnable() override { RefreshShownValue(); }
  void OnDisable() override;
  void OnPointerUp(const PointerEvent& event) override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Set(int index, bool notify);
  void Choose(int index);
  GameObject* BuildList();
  Ref<GameObject> list_;
  int value_ = 0;
};

}  // namespace torvu
