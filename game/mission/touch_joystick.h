#pragma once
// The on-screen movement stick: a finger put down on it and dragged moves
// the "Horizontal" and "Vertical" axes (right and up positive) by how far it
// is from where it went down, full at `radius` canvas units; lifting it, or
// the stick being hidden, lets the axes back to rest.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace torvu {

class TouchJoystick final : public Component {
 public:
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  float radius = 60;

  Vector2 value() const { return value_; }
  bool isHeld() const { return held_; }

  bool WantsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Feed(Vector2 value);
  Vector2 origin_;
  Vector2 value_;
  bool held_ = false;
};

}  // namespace torvu
