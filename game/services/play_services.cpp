/*
 * Awake either claims the single kept slot or destroys its whole object; OnDestroy calls Release
 * for this instance.
 */
#include "game/services/play_services.h"

#include "engine/core/world.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(PlayServices) {}

void PlayServices::Awake() {
  if (!ClaimFirst(this)) {
    Destroy(gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
}

void PlayServices::OnDestroy() { Release(this); }

}  // namespace torvu
