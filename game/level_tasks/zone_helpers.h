#pragma once
// How the story zones end a mission and switch their objects: the outcome
// goes into the mission flags and the HUD opens the result screen a few
// seconds of game time later.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class Collider;
class Component;

// Won (or lost) story mission, the result screen `delay` seconds later; the
// mission is over from now on, and a mission already over keeps its ending.
// Without a HUD the flags are set and `zone` logs that none opened.
void WinMissionAfter(const Component* zone, float delay);
void LoseMissionAfter(const Component* zone, float delay);

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active);

// Whether the entering collider is on an object tagged "Player".
bool IsPlayer(const Collider* other);

}  // namespace torvu
