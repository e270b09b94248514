#pragma once
// A running engine with one 1920x1080 canvas, and helpers to build UI trees in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/bindings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace torvu {
// Lets failed checks print rects and points.
inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
inline void PrintTo(const Vector2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
}  // namespace torvu

namespace torvu::testing {

// Writes down every call the bindings make to it, as "Operation(argument)".
class UiRecorder final : public Component {
 public:
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit()"); }
  void Flag(bool on) { calls.push_back(std::string("Flag(") + (on ? "true" : "false") + ")"); }
  void Number(float value) { calls.push_back("Number(" + std::to_string(value) + ")"); }
  void Index(int index) { calls.push_back("Index(" + std::to_string(index) + ")"); }
  void Words(const std::string& text) { calls.push_back("Words(" + text + ")"); }
};

// Wants the pointer and writes down what reaches it.
class PointerProbe final : public Component {
 public:
  std::vector<std::string> events;
  bool WantsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void OnDrag(const PointerEvent&) override { events.push_back("drag"); }
  void OnPointerUp(const PointerEvent& event) override { events.push_back(event.clicked ? "click" : "up"); }
};

inline Binding CallTo(Component* target, std::string operation, OperationArg argument = {}, bool dynamic = false) {
  return Binding{target, std::move(operation), std::move(argument), dynamic};
}

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() : canvas(MakeCanvas("Canvas")) {}

  GameObject* MakeCanvas(std::string name, int sortingOrder = 0) {
    GameObject* root = GameObject::Create(std::move(name));
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
  }

  // A child of `parent` whose rect is `rect`, given relative to the parent's top-left corner.
  GameObject* Add(GameObject* parent, std::string name, Rect rect) {
    GameObject* child = GameObject::Create(std::move(name));
    child->transform().SetParent(&parent->transform(), false);
    auto* placement = child->AddComponent<RectTransform>();
    placement->anchorMin = placement->anchorMax = {0, 0};
    placement->pivot = {0, 0};
    placement->anchoredPosition = {rect.x, rect.y};
    placement->sizeDelta = {rect.width, rect.height};
    return child;
  }

  template <class T>
  T* AddWith(GameObject* parent, std::string name, Rect rect) {
    return Add(parent, std::move(name), rect)->AddComponent<T>();
  }

  UiEvents& events() { return engine.Use<UiEvents>(); }
  void Tap(Vector2 point) {
    events().PointerDown(point.x, point.y);
    events().PointerUp(point.x, point.y);
  }

  Engine engine;
  GameObject* canvas;
};

}  // namespace torvu::testing
