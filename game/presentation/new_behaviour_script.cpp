/*
 * Registers a component with no fields, operations or behaviour of its own.
 */
#include "game/presentation/new_behaviour_script.h"

#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(NewBehaviourScript) {}

}  // namespace torvu
