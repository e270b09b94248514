#pragma once
// The object the scenes dedicate to the games services. There is only ever
// one: the first survives scene loads, later copies destroy themselves.
#include "engine/core/component.h"
#include "engine/core/kept_instance.h"

namespace torvu {

class PlayServices final : public Component, public KeptInstance<PlayServices> {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace torvu
