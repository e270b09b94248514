#pragma once
// Dresses a character in one look picked at random each time it is switched
// on: every renderer in `meshes` takes the same colour from `mats`.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace torvu {

class MeshRenderer;

class RandomBody final : public Component {
 public:
  std::vector<Ref<MeshRenderer>> meshes;
  std::vector<Color> mats;  // the looks to choose from
  int value = 0;            // the one chosen last

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
