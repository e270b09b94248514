#pragma once
// A zone that changes the player's offered buttons when the player walks in,
// by story-one level: first the weapon buttons (and a weapon put in hand
// shortly after), then the action buttons.
#include "engine/core/component.h"

namespace torvu {

class TorvuUIControl final : public Component {
 public:
  void OnTriggerEnter(Collider* other) override;
};

}  // namespace torvu
