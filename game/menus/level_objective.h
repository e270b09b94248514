#pragma once
// The level screen's objective panel: the chosen level's name, typed
// objective, experience, reward and energy cost, from the tables of the
// story the stored mode plays.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class LevelSelect;
class TextTyper;
struct GameData;

class LevelObjective final : public Component {
 public:
  Ref<LevelSelect> levelSelection;
  Ref<Text> missionCounterText, expText, levelCashText, energyCost;
  Ref<TextTyper> objectiveText;
  int counter = 0;  // the level shown

  void SetObjectiveIndex(int index);
  void StopTexting();

  void VisitFields(FieldVisitor& v) override;

 private:
  const GameData* Table() const;
};

}  // namespace torvu
