#pragma once
// The horse screen's strip of four tabs. Enabled with its screen, it acts as
// if the first tab were tapped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace torvu {

class HorseSelection;

class HorseButtonToggle final : public Component {
 public:
  Ref<HorseSelection> horseSelection;
  Ref<Image> Character_One, Character_Two, Character_Three, Character_Four;
  std::vector<Asset<Sprite>> Character_One_Sprites, Character_Two_Sprites, Character_Three_Sprites,
      Character_Four_Sprites;

  // Tabs 0 to 3 highlight their own tab, 4 and 5 none; above 5 the tabs stay
  // as they are. Then the screen shows that index.
  void OnClick_ChangeCharacter(int index);

  void OnEnable() override { OnClick_ChangeCharacter(0); }
  void VisitFields(FieldVisitor& v) override;

 private:
  void HighlightTab(int index);
};

}  // namespace torvu
