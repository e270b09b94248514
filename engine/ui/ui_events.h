#pragma once
// Routes the pointer and the keyboard to the user interface.
//
// A press lands on the topmost raycast target under the pointer (see
// UiLayout::Build for the draw order): an active object with a raycastTarget
// Image or Text, or with a component that wants the pointer. From there it
// goes up through the parents to the nearest object with an enabled component
// whose WantsPointer() is true, and that object's such components get
// OnPointerDown, then OnDrag while the pointer moves, then OnPointerUp. The
// release is a click when it lands on the same object as the press.
// Coordinates are canvas reference coordinates (origin top-left, y down).
//
// Pointers are told apart by their id (the mouse and the first finger are 0,
// further fingers count up): each has its own press, so one finger can hold
// a stick while another presses a button.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class Component;
class GameObject;
class InputField;
class UiLayout;

class UiEvents final : public Subsystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;
  explicit UiEvents(Engine& engine);

  // The topmost raycast target at `point`, or null.
  GameObject* HitTest(Vector2 point) const;
  GameObject* HitTest(float x, float y) const { return HitTest(Vector2{x, y}); }
  // The object that takes a press that hit `hit`, or null when none above it wants the pointer.
  static GameObject* PointerTarget(GameObject* hit);

  // Returns the object that took the press, or null. A pointer already down
  // is first released where it last was.
  GameObject* PointerDown(float x, float y, int pointerId = 0);
  // A move while pressed drags the control that took that pointer's press.
  void PointerMove(float x, float y, int pointerId = 0);
  void PointerDrag(float x, float y, int pointerId = 0) { PointerMove(x, y, pointerId); }
  void PointerUp(float x, float y, int pointerId = 0);
  // The object holding the pointer's press, or null.
  GameObject* pressed(int pointerId = 0) const;
  // Whether the pointer is down, and where it last was (its press may have
  // landed on nothing, or its control may be gone).
  bool IsDown(int pointerId) const;
  Vector2 LastPosition(int pointerId) const;

  // Why a press at the centre of `object`'s rect would not reach the control
  // that takes its presses (inactive, covered by another object, ...);
  // empty when it would. Interactability is not a matter of reach.
  std::string WhyUnreachable(GameObject* object) const;
  // Why a click on `object` would not work its control: unreachable, or not
  // interactable; empty when it would.
  std::string WhyNotPressable(GameObject* object) const;
  // Presses and releases at the centre of `object`, with the first pointer
  // that is not down; false, with the reason and without pressing, when the
  // press would not reach it or its control is not interactable.
  bool Click(GameObject* object, std::string* error = nullptr);

  // The keyboard types into the focused text input.
  InputField* focused() const { return focused_.get(); }
  void TypeText(std::string_view utf8);
  void Backspace();
  void Submit();
  // Kept by InputField: the input that took the focus, and the one that let it go.
  void SetFocus(InputField* input);
  void ForgetFocus(InputField* input);

 private:
  static std::vector<Ref<Component>> Receivers(GameObject* target);

  struct Pointer {
    bool down = false;
    Ref<GameObject> pressed;
    Vector2 pressPosition;
    Vector2 lastPosition;
  };

  UiLayout& layout_;
  World& world_;
  std::map<int, Pointer> pointers_;
  Ref<InputField> focused_;
};

}  // namespace torvu
