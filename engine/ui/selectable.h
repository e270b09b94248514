#pragma once
// The common base of the controls: takes the pointer, has an interactable
// switch and a colour for each state, and may have a picture for a state. A
// control that is not interactable still takes presses (nothing under it gets
// them) but does nothing with them; the host draws it locked: its state
// picture, or its picture greyed, and its labels dimmed. The keyboard's and a
// gamepad's selection (UiNavigation) moves between the navigable ones and
// shows the selected one in its selected colour.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/ui/sprite.h"

namespace torvu {

class Image;

class Selectable : public Component {
 public:
  enum class State { Normal, Selected, Pressed, Disabled };

  bool interactable = true;
  // Off for controls the selection passes over (on-screen touch controls).
  bool navigable = true;
  Color normalColor = Color::white();
  Color selectedColor{1, 0.85f, 0.45f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // The picture tinted with the state's colour; the host tints the object's
  // own Image when this is not set.
  Ref<Image> targetGraphic;
  // Shown on the target graphic instead of its own picture in that state; none: its own.
  Asset<Sprite> pressedSprite;
  Asset<Sprite> disabledSprite;

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  State state() const;
  Color stateColor() const;
  // The state's own picture, or null.
  const Sprite* stateSprite() const;
  bool isSelected() const { return selected_; }
  // Kept by UiNavigation.
  void SetSelected(bool selected) { selected_ = selected; }
  // Called by UiNavigation while this control is selected and the selection is
  // pushed sideways (-1 left, +1 right); true when the control used the push
  // itself (a slider moves) rather than passing the selection on.
  virtual bool OnNavigateSideways(int direction) {
    (void)direction;
    return false;
  }

  bool WantsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 protected:
  // True for a click that should act: released on the control, interactable and active.
  bool ActsOn(const PointerEvent& event) const;
  bool CanAct() const { return interactable && isActiveAndEnabled(); }

 private:
  bool pressed_ = false;
  bool selected_ = false;
};

}  // namespace torvu
