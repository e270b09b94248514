#include "game/mission/player_ui_manager.h"

#include <string>

#include "game/core/player_prefs_manager.h"

namespace torvu {

void PlayerUIManager::HideMoutButton() {
  if (GameObject* button = mountButton.get()) button->SetActive(false);
  if (GameObject* button = disMountButton.get()) button->SetActive(false);
}

void PlayerUIManager::InitHealthKitCount() {
  const int kits = PlayerPrefsManager::GetHealthCountCount();
  if (Text* count = healthKitCountText.get()) count->SetText(std::to_string(kits));
  if (GameObject* none = requiredHealthKitImage.get()) none->SetActive(kits <= 0);
  if (GameObject* some = healthKitCountImage.get()) some->SetActive(kits > 0);
}

}  // namespace torvu
