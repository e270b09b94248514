/*
 * Fills the daily-reward popup from a DailyRewards component and hands the claim click on to it.
 * Refresh redraws the claim button, the day entries and the wait text; it runs when the popup is
 * enabled and after each click. Update redraws only the wait text. ShowDays and ShowWait use
 * dailyRewards without a check, so their callers test it first.
 */
#include "packages/daily_rewards/daily_rewards_interface.h"

#include <cstdio>
#include <string>

#include "engine/core/component_log.h"
#include "engine/platform/player_prefs.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/daily_rewards/daily_rewards.h"

namespace torvu {

namespace {
// 3725 seconds gives "01:02:05". Hours are not wrapped at 24, so a full day reads "24:00:00".
std::string Clock(std::int64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

void DailyRewardsInterface::OnClick_Claim() {
  if (DailyRewards* rewards = dailyRewards.get()) rewards->ClaimPrize();
  // Runs whether or not the claim went through, so the button and marks match what is stored.
  Refresh();
}

void DailyRewardsInterface::Refresh() {
  const DailyRewards* rewards = dailyRewards.get();
  if (!rewards) {
    LogError(this, "has no daily rewards to show");
    return;
  }
  // Read once, so the button, its animation and the day marks all go by the same answer.
  const int waiting = rewards->availableReward();
  if (Button* claim = claimButton.get()) claim->SetInteractable(waiting > 0);
  SetActive(claimButtonAnimation, waiting > 0);
  ShowDays(waiting);
  ShowWait();
}

void DailyRewardsInterface::ShowDays(int waitingDay) {
  const DailyRewards& rewards = *dailyRewards;
  // With day 3 claimed and day 4 waiting, days 1 to 3 are marked. After the last day of a list of
  // several, all marks stay during the wait, when waitingDay is 0, and clear once day 1 waits
  // again.
  const int lastClaimed = PlayerPrefs::GetInt(DailyRewards::kLastDayKey);
  for (std::size_t i = 0; i < rewards.rewards.size(); ++i) {
    const DailyReward& reward = rewards.rewards[i];
    const int day = static_cast<int>(i) + 1;
    // The widget lists may be shorter than the reward list or hold empty entries; those days are
    // skipped.
    if (i < dayTexts.size() && dayTexts[i])
      dayTexts[i]->SetText("Day " + std::to_string(day) + "\n" + std::to_string(reward.reward) + " " + reward.unit);
    if (i < dayPictures.size() && dayPictures[i]) dayPictures[i]->sprite = reward.sprite;
    // Days of the current round up to the last claim, unless a new round begins.
    const bool claimed = day <= lastClaimed && waitingDay != 1;
    if (i < dayClaimedMarks.size()) SetActive(dayClaimedMarks[i], claimed);
  }
}

void DailyRewardsInterface::ShowWait() {
  Text* label = waitText.get();
  if (!label) return;
  // Asked anew on each call, so the text counts down with the wall clock.
  const std::int64_t wait = dailyRewards->SecondsUntilNextPrize();
  label->SetText(wait == 0 ? "Your reward is ready!" : "Next reward in " + Clock(wait));
}

void DailyRewardsInterface::Update() {
  if (dailyRewards) ShowWait();
}

void DailyRewardsInterface::VisitFields(FieldVisitor& v) {
  v.Field("dailyRewards", dailyRewards, FieldNeed::Required);
  v.Field("closeButton", closeButton, FieldNeed::Required);
  v.Field("closeButton2", closeButton2, FieldNeed::Required);
  v.Field("claimButton", claimButton, FieldNeed::Required);
  v.Field("claimButtonAnimation", claimButtonAnimation);
  v.Field("dayTexts", dayTexts);
  v.Field("dayPictures", dayPictures);
  v.Field("dayClaimedMarks", dayClaimedMarks);
  v.Field("waitText", waitText);
}

TORVU_COMPONENT(DailyRewardsInterface) {
  type.Op("OnClick_Claim", &DailyRewardsInterface::OnClick_Claim).Op("Refresh", &DailyRewardsInterface::Refresh);
}

}  // namespace torvu
