/*
 * Fills the level-up popup each time it is enabled and hands out its reward on collection. Opening
 * it only reads the stored totals; collecting writes to the preferences first, then refreshes the
 * top bar and leaves through the canvas.
 */
#include "game/menus/level_up_menu_manager.h"

#include <string>

#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/audio_manager.h"
#include "game/menus/menu_sounds.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/canvas_handler.h"
#include "game/menus/top_bar_script.h"

namespace torvu {

namespace {
void Show(const Ref<Text>& label, const std::string& text) {
  if (Text* l = label.get()) l->SetText(text);
}
}  // namespace

void LevelUpMenuManager::OnEnable() {
  using P = PlayerPrefsManager;
  Show(rewardText, std::to_string(reward));
  Show(currentLevelText, "Level " + std::to_string(P::GetCurrentPlayerLevel()));
  Show(totalKills, std::to_string(P::GetTotalEnemyKilled()));
  Show(totalZombieKills, std::to_string(P::GetZombieKilled()));
  PlayPurchaseSound();
}

void LevelUpMenuManager::OnClick_CollectReward() {
  PlayClickSound();
  // Paid and the flag lowered in one frame, so stored together: once per raised flag.
  PlayerPrefsManager::SetCash(reward);
  PlayerPrefsManager::SetShowLevelUpMenu(PlayerPrefsManager::No);
  // Looked up only after the reward is stored, so an unset canvas costs the refresh and the way
  // back, not the payment.
  CanvasHandler* canvas = canvasHandler.get();
  if (!canvas) return;
  // Comes after the writes above, so whatever the bar reads from the preferences is already the
  // new state.
  if (TopBarScript* bar = canvas->topBar.get()) bar->Initialization();
  canvas->OnClick_HandleBackMenu();
}

void LevelUpMenuManager::VisitFields(FieldVisitor& v) {
  v.Field("canvasHandler", canvasHandler, FieldNeed::Required);
  v.Field("reward", reward);
  v.Field("rewardText", rewardText);
  v.Field("currentLevelText", currentLevelText);
  v.Field("totalKills", totalKills);
  v.Field("totalZombieKills", totalZombieKills);
}

TORVU_COMPONENT(LevelUpMenuManager) {
  type.Op("OnClick_CollectReward", &LevelUpMenuManager::OnClick_CollectReward);
  // Checks the value set in the scene: 0 passes, -1 does not.
  type.Rule([](const LevelUpMenuManager& popup, TableCheck& check) { check.NotNegative("reward", popup.reward); });
}

}  // namespace torvu
