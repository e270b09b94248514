#pragma once
// The game's side of the daily-reward popup: a brand-new player must claim
// the first prize before the popup can be closed, and a claimed prize is paid
// out here (cash, grenades or health kits) and told in the information popup.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace torvu {

class DailyRewards;
class DailyRewardsInterface;

class DailyRewardMenuManager final : public Component {
 public:
  Ref<DailyRewardsInterface> rewardsInterface;
  Ref<DailyRewards> dailyReward;

  void OnClaimPrize(int day);

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
