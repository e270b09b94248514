#pragma once
// The daily-reward popup: each day's reward with its picture, the wait until
// the next prize, the claim button with its attention animation, and two
// close buttons (the cross and the "Later" button).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace torvu {

class DailyRewards;

class DailyRewardsInterface final : public Component {
 public:
  Ref<DailyRewards> dailyRewards;
  Ref<Button> closeButton;
  Ref<Button> closeButton2;
  Ref<Button> claimButton;
  Ref<GameObject> claimButtonAnimation;
  std::vector<Ref<Text>> dayTexts;      // one per day: "Day 1" and the reward
  std::vector<Ref<Image>> dayPictures;  // one per day: the reward's picture
  std::vector<Ref<GameObject>> dayClaimedMarks;  // one per day: shown once the day was claimed
  Ref<Text> waitText;

  void OnClick_Claim();
  void Refresh();

  void OnEnable() override { Refresh(); }
  void Update() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowDays(int waitingDay);
  void ShowWait();
};

}  // namespace torvu
