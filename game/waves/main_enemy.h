#pragma once
// Marks the enemy a story level is about; scenes may bind to its operation.
#include "engine/core/component.h"

namespace torvu {

class MainEnemy final : public Component {
 public:
  void MainEnemyKilled() {}
};

}  // namespace torvu
