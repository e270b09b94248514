#pragma once
// What the bot sees of the interface in one frame: the controls a finger
// can press now (shown, on a canvas that is on, not covered), what each one
// does (the input button an on-screen button holds, the operation a button
// calls) and the screens around the mission.
#include <string>
#include <vector>

namespace torvu {

class Engine;
class GameObject;

struct WeaponButton {
  std::string weapon;  // as the player's items name it ("Sword"), "UnArmed" for the empty hand
  GameObject* object = nullptr;
  bool interactable = false;  // false while the buttons are locked after a change
};

struct OnScreenControls {
  GameObject* stick = nullptr;
  float stickReach = 0;  // canvas units from where the finger goes down to a full push

  // The on-screen buttons holding one of the player's input buttons.
  GameObject* attack = nullptr;  // "Fire1": a strike, or the bow drawn and loosed
  GameObject* heavy = nullptr;   // "Fire2"
  GameObject* jump = nullptr;
  GameObject* lockOn = nullptr;
  GameObject* use = nullptr;     // mount, dismount, climb, let go
  GameObject* crouch = nullptr;

  std::vector<WeaponButton> weapons;
  GameObject* healthKit = nullptr;
  bool kitsLeft = false;  // the kit button shows a count above zero rather than the shop's sign

  // Buttons that carry the mission on: the objective screen's play, the OK of
  // an instruction panel, the tutorial's action panels.
  std::vector<GameObject*> goOn;

  // The mission's controls are up and its objective screen gone: play is on.
  bool playing = false;

  // The result screen, once it is up; its shown panel's title, and whether it is the failed one.
  GameObject* resultScreen = nullptr;
  std::string resultTitle;
  bool failed = false;

  const WeaponButton* Weapon(const std::string& name) const;
};

OnScreenControls ReadOnScreenControls(Engine& engine);

}  // namespace torvu
