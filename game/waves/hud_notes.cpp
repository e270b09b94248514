/*
 * Passes announcements and kill counts to the HUD so that callers need not check for one
 * themselves; a missing pop-up is logged under the asker, a missing counter is passed over
 * silently.
 */
#include "game/waves/hud_notes.h"

#include "engine/core/component_log.h"
#include "game/mission/gameplay_instruction.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/kill_counter.h"

namespace torvu {

void AnnounceOnHud(const Component* asker, const std::string& text) {
  HudMenuManager* hud = HudMenuManager::Instance();
  // A missing HUD and a HUD without a pop-up both end in the same log line.
  if (GameplayInstruction* popup = hud ? hud->instructionPopup.get() : nullptr) popup->ShowInstruction(text);
  else LogError(asker, "has no instruction pop-up to show \"" + text + "\"");
}

void ShowKillCount(int kills) {
  HudMenuManager* hud = HudMenuManager::Instance();
  if (KillCounter* count = hud ? hud->enemyTotalKillCount.get() : nullptr) count->SetCounter(kills);
}

}  // namespace torvu
