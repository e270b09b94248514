#pragma once
// What the mission's fighters tell the player on the HUD: an announcement in
// the instruction pop-up and the kill count.
#include <string>

namespace torvu {

class Component;

// Shows `text` in the HUD's instruction pop-up; `asker` names who in the log when there is none.
void AnnounceOnHud(const Component* asker, const std::string& text);
// Shows `kills` in the HUD's kill count, when there is one.
void ShowKillCount(int kills);

}  // namespace torvu
