/*
 * Registers the marker component; the empty body adds no operations.
 */
#include "game/stealth/v_damage_receive.h"

#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(vDamageReceive) {}

}  // namespace torvu
