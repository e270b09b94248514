/*
 * Pays out claimed daily rewards and keeps the popup's close buttons locked while a new player has
 * a first prize to claim. Between OnEnable and OnDisable it listens to onClaimPrize of the
 * DailyRewards component. A claim looks up the day's reward, hands its amount to the matching
 * PlayerPrefsManager setter, tells the player and then refreshes the top bar and the main menu.
 * The listener is added and removed as a pair, and a change to one side needs the same change to
 * the other.
 */
#include "game/menus/daily_reward_menu_manager.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/canvas_handler.h"
#include "game/menus/info_dialoge.h"
#include "game/menus/main_menu.h"
#include "game/menus/menu_sounds.h"
#include "game/menus/top_bar_script.h"
#include "packages/daily_rewards/daily_rewards.h"
#include "packages/daily_rewards/daily_rewards_interface.h"

namespace torvu {

namespace {
// The unit is matched by its exact spelling, including case.
void Credit(const std::string& unit, int amount) {
  if (unit == "Coins") PlayerPrefsManager::SetCash(amount);
  else if (unit == "HealthKit") PlayerPrefsManager::SetHealthCount(amount);
  else if (unit == "Grenade") PlayerPrefsManager::SetGrenadeCount(amount);
}

void Inform(CanvasHandler& canvas, const std::string& message) {
  canvas.ShowSubMenu(SubMenuNames::INFO_POPUP);
  if (InfoDialoge* info = canvas.infoPanel.get()) info->ShowInformation(message);
}
}  // namespace

void DailyRewardMenuManager::OnDisable() {
  if (DailyRewards* rewards = dailyReward.get())
    rewards->onClaimPrize.Remove(this, &DailyRewardMenuManager::OnClaimPrize);
}

void DailyRewardMenuManager::OnEnable() {
  // Registered before the early return below, so claims are still handled when the popup or the
  // saved data is absent.
  if (DailyRewards* rewards = dailyReward.get()) rewards->onClaimPrize.Add(this, &DailyRewardMenuManager::OnClaimPrize);
  const PlayerDataController* saved = PlayerDataController::Instance();
  const DailyRewards* rewards = dailyReward.get();
  DailyRewardsInterface* popup = rewardsInterface.get();
  if (!saved || !rewards || !popup) return;
  // The close buttons are given back on every other opening: once locked
  // they would otherwise stay locked after the first claim.
  const bool mustClaim = !saved->playerData.claimedFirstDailyReward && rewards->availableReward() > 0;
  if (Button* close = popup->closeButton.get()) close->SetInteractable(!mustClaim);
  if (Button* close = popup->closeButton2.get()) close->SetInteractable(!mustClaim);
  if (!mustClaim) return;
  if (GameObject* animation = popup->claimButtonAnimation.get()) animation->SetActive(true);
}

void DailyRewardMenuManager::OnClaimPrize(int day) {
  CanvasHandler* canvas = CanvasHandler::Instance();
  const DailyReward& reward = dailyReward->GetReward(day);
  if (!canvas) {
    LogError(this, "has no navigator: the prize of day " + std::to_string(day) + " is not paid out");
    return;
  }
  // A reward below 1 has no amount to pay: a unit "X" with 0 reads "You got X!", and no count,
  // sound, top bar or main menu is touched.
  if (reward.reward < 1) {
    Inform(*canvas, "You got " + reward.unit + "!");
    return;
  }
  Credit(reward.unit, reward.reward);
  PlayPurchaseSound();
  Inform(*canvas, "You got " + std::to_string(reward.reward) + " " + reward.unit + "!");
  // Runs after Credit, so whatever the bar reads from the stored counts is already up to date.
  if (TopBarScript* bar = canvas->topBar.get()) bar->Initialization();
  if (GameObject* screen = canvas->mainMenuScreen.get())
    if (MainMenu* menu = screen->GetComponent<MainMenu>()) menu->DailyPrizeClaimed();
}

void DailyRewardMenuManager::VisitFields(FieldVisitor& v) {
  v.Field("rewardsInterface", rewardsInterface, FieldNeed::Required);
  v.Field("dailyReward", dailyReward, FieldNeed::Required);
}

TORVU_COMPONENT(DailyRewardMenuManager) {}

}  // namespace torvu
