#pragma once
// The character screen's panel: the shown character's name and its four bars.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace torvu {

class CharacterSpecsManager final : public Component {
 public:
  std::vector<std::string> characterName;  // by character index
  Ref<Text> characterNameLabel;
  Ref<Image> damageImg, accuracyImg, fireRateImg, stabilityImg;

  // The name of character gunID; the bars only for indexes 1 to 5.
  void SetCharacterSpecs(int gunID);

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
