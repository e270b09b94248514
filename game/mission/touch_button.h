#pragma once
// An on-screen button that holds one of the player's named input buttons
// ("Fire1", "Jump", "Use", ...) while a finger is on it, as its keys would:
// the character reads the same name whichever way it was pressed. A tap (a
// press and release within one frame) still reaches the character once.
#include <string>

#include "engine/core/component.h"

namespace torvu {

class TouchButton final : public Component {
 public:
  std::string button = "Fire1";

  bool isHeld() const { return held_; }

  bool WantsPointer() const override { return true; }
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  // A button hidden under a finger lets go of its input.
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void Hold(bool down);
  bool held_ = false;
  bool reported_ = false;
};

}  // namespace torvu
