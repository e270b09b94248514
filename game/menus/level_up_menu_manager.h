#pragma once
// The level-up popup: the reward for the new level and the player's totals.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace torvu {

class CanvasHandler;

class LevelUpMenuManager final : public Component {
 public:
  Ref<CanvasHandler> canvasHandler;
  int reward = 100;
  Ref<Text> rewardText;
  Ref<Text> currentLevelText;
  Ref<Text> totalKills;
  Ref<Text> totalZombieKills;

  void OnClick_CollectReward();

  void OnEnable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
