#pragma once
// Shows the medium-rectangle advert while its panel is open, if it had loaded
// by the time the panel opened.
#include "engine/core/component.h"

namespace torvu {

class MRECViewer final : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace torvu
