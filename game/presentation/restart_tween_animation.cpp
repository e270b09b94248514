/*
 * Gathers the tweens under the object in Awake, so that each enable can restart them without
 * searching again.
 */
#include "game/presentation/restart_tween_animation.h"

#include "engine/core/game_object.h"
#include "engine/scene/registry.h"
#include "packages/tween/tween_animation.h"

namespace torvu {

void RestartTweenAnimation::Awake() {
  listOfAnimations.clear();
  for (TweenAnimation* animation : gameObject()->GetComponentsInChildren<TweenAnimation>())
    listOfAnimations.emplace_back(animation);
}

void RestartTweenAnimation::OnEnable() {
  // Tweens added after Awake are not in the list, and empty references are passed over.
  for (const Ref<TweenAnimation>& animation : listOfAnimations)
    if (animation) animation->Restart();
}

TORVU_COMPONENT(RestartTweenAnimation) {}

}  // namespace torvu
