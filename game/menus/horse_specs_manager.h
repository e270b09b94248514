#pragma once
// The horse screen's panel: the shown horse's name and its four bars.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace torvu {

class HorseSpecsManager final : public Component {
 public:
  std::vector<std::string> horseName;  // by horse index
  Ref<Text> horseNameLabel;
  Ref<Image> damageImg, accuracyImg, fireRateImg, stabilityImg;

  // The name of horse gunID; the bars only for indexes 1 to 5.
  void SetHorseSpecs(int gunID);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
