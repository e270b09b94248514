#pragma once
// A selection screen's strip of four tabs, each an image with the sprites of
// its looks: the character and horse screens' tab strips both build on it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace torvu {

class FourTabStrip : public Component {
 public:
  Ref<Image> Character_One, Character_Two, Character_Three, Character_Four;
  std::vector<Asset<Sprite>> Character_One_Sprites, Character_Two_Sprites, Character_Three_Sprites,
      Character_Four_Sprites;

 protected:
  // Tabs 0 to 3 highlight their own tab, 4 and 5 none; above 5 (or below 0)
  // the tabs stay as they are.
  void HighlightTab(int index);
  void VisitTabFields(FieldVisitor& v);
};

}  // namespace torvu
