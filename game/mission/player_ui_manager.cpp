#include "game/mission/player_ui_manager.h"

namespace torvu {

void PlayerUIManager::HideMoutButton() {
  if (GameObject* button = mountButton.get()) button->SetActive(false);
  if (GameObject* button = disMountButton.get()) button->SetActive(false);
}

}  // namespace torvu
