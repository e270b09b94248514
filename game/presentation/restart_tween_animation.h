#pragma once
// Plays a panel's tweens again from their start every time the panel is
// switched on: those of its object and of its children active when it was made.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class TweenAnimation;

class RestartTweenAnimation final : public Component {
 public:
  std::vector<Ref<TweenAnimation>> listOfAnimations;

  void Awake() override;
  void OnEnable() override;
};

}  // namespace torvu
