#include "game/services/play_services.h"

#include "engine/core/world.h"
#include "engine/scene/registry.h"

namespace torvu {

TORVU_COMPONENT(PlayServices) {}

void PlayServices::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject());
    return;
  }
  DontDestroyOnLoad(gameObject());
  instance = this;
}

void PlayServices::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace torvu
