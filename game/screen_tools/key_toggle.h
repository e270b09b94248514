#pragma once
// Switches an object on and off with a key: the frame-rate readout on F3.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"

namespace torvu {

class KeyToggle final : public Component {
 public:
  KeyCode key = KeyCode::F3;  // written by name in scene files ("f3")
  Ref<GameObject> target;     // not this object: one switched off here would stop hearing the key

  void Toggle();

  void VisitFields(FieldVisitor& v) override;

 private:
  void Update() override;
};

}  // namespace torvu
