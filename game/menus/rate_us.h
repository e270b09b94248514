#pragma once
// The rate-us popup: a "do you like the game" page, then the page that sends
// the player to the store.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class RateUs final : public Component {
 public:
  Ref<GameObject> likeScreen;
  Ref<GameObject> rateScreen;

  void RateUsButton();
  void SetRatePref();

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
