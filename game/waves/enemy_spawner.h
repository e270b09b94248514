#pragma once
// A spawn point of defend the base: sends each enemy that appears here along
// one of its routes to the base, chosen at random.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class GameObject;
class WaypointPath;

class EnemySpawner final : public Component {
 public:
  std::vector<Ref<WaypointPath>> pathManagers;
  int randValue = -1;  // the route chosen last

  void DecidePath(GameObject* enemy);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
