#pragma once
// A story zone for a level's second task: the player walking in is handed
// the bow with the combat button alone, and in most levels wins.
#include "engine/core/component.h"

namespace torvu {

class LevelSecondTask final : public Component {
 public:
  // Whether walking in wins the mission in the story level being played.
  bool EndsTheMission() const;

  void OnTriggerEnter(Collider* other) override;
};

}  // namespace torvu
