#pragma once
// What the story zones share: switching lists of objects on and off, and
// telling the player's body from anything else. The zones that end a mission
// do it through EndMission (game/mission/mission_ending.h).
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class Collider;

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active);

// Whether the entering collider is the player's: on an object tagged
// "Player" or below one, or on what carries the player (a horse, whose seat
// holds its rider while the rider's own colliders are off).
bool IsPlayer(const Collider* other);

}  // namespace torvu
