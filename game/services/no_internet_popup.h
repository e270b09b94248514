#pragma once
// The popup that tells the player the network cannot be reached. Each press
// of its retry button runs one reachability check and hands the answer (true
// when reachable) to OnRetryAction, to which the scene's controller listens
// while it is enabled.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace torvu {

class Button;

class NoInternetPopup final : public Component {
 public:
  Ref<Button> retryButton;
  Event<bool> OnRetryAction;

  // The check one retry press runs.
  void RetryCheck();

  void OnEnable() override;
  void VisitFields(FieldVisitor& visitor) override;
};

}  // namespace torvu
