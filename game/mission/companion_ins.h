#pragma once
// A one-shot companion spawner placed in a level: when a scene event calls
// it, one companion drawn from its templates appears where it stands, and
// the spawner goes.
#include <vector>

#include "engine/core/component.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"

namespace torvu {

class CompanionIns final : public Component {
 public:
  std::vector<Asset<Prefab>> companions2;

  void InstantiateCompanion();

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
