#pragma once
// The horse screen's strip of four tabs. Enabled with its screen, it acts as
// if the first tab were tapped.
#include "engine/core/ref.h"
#include "game/menus/four_tab_strip.h"

namespace torvu {

class HorseSelection;

class HorseButtonToggle final : public FourTabStrip {
 public:
  Ref<HorseSelection> horseSelection;

  // Tabs 0 to 3 highlight their own tab, 4 and 5 none; above 5 the tabs stay
  // as they are. Then the screen shows that index.
  void OnClick_ChangeCharacter(int index);

  void OnEnable() override { OnClick_ChangeCharacter(0); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
