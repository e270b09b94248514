#pragma once
// A mission's controls over a real player: a floor, the player built with the
// character package's components, the HUD and spawner holding it, and the
// on-screen controls with every button, control set and health-kit part,
// over a fresh preference store, in a run with the game's rules.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/game_rules.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/player_spawner_menu_manager.h"
#include "game/mission/player_ui_manager.h"
#include "game/sound_fixture.h"
#include "packages/character/character_fixture.h"
#include "packages/character/player_events.h"

namespace torvu::testing {

using Weapon = CurrentlyEquipedWeapon;
using Prefs = PlayerPrefsManager;

// The item entry in hand for each weapon, -1 for an empty hand.
inline int EntryOf(Weapon weapon) {
  constexpr std::array<int, 7> entries{-1, ItemManager::Axe, ItemManager::Club, ItemManager::Mace,
                                       ItemManager::Sword, ItemManager::Hammer, ItemManager::Bow};
  return entries[static_cast<std::size_t>(weapon)];
}

struct ControlsFixture {
  TempFolder folder;  // outlives the engine, which stores at quit
  CharacterWorld world;
  AudioManager* audio = nullptr;
  HudMenuManager* hud = nullptr;
  PlayerSpawnerMenuManager* spawner = nullptr;
  Player player{};
  PlayerUIManager* controls = nullptr;

  // `mode` and `storyLevel` are stored before the controls wake, as the menus would.
  explicit ControlsFixture(int mode = Constants::Mode::StoryOne, int storyLevel = 1) {
    InstallGameRules(world.engine);
    EXPECT_TRUE(PlayerPrefs::Open(folder.path()));
    Prefs::SetMode(mode);
    Prefs::SetCurrentLevelOfStoryOne(storyLevel);
    audio = SoundFixture::MakeManager("AudioManager", "click");
    audio->medkitSound = ToneClip("medkit", 500);
    player = world.MakePlayer({0, 0, 0}, false);
    MakeHud();
    controls = MakeControls();
  }
  ~ControlsFixture() { Constants::ClearAll(); }

  static GameObject* Panel(const char* name, bool active = false) {
    GameObject* object = GameObject::Create(name);
    object->SetActive(active);
    return object;
  }

  void MakeHud() {
    GameObject* object = Panel("HUD");
    hud = object->AddComponent<HudMenuManager>();
    spawner = GameObject::Create("Spawner")->AddComponent<PlayerSpawnerMenuManager>();
    spawner->currentPlayer = player.object;
    hud->playerSpawnerMenuManager = spawner;
    hud->healthKitStoreMenu = Panel("HealthKitStore");
    hud->fadeImage = Panel("Fade");
    hud->gameOverMenu = Panel("GameOverMenu");
    hud->playerControlsMenu = Panel("PlayerControlsMenu");
    object->SetActive(true);
  }

  // `wake` false: left inactive, as a panel that opens only at play.
  PlayerUIManager* MakeControls(bool wake = true) {
    GameObject* root = Panel("PlayerControls");
    auto* ui = root->AddComponent<PlayerUIManager>();
    ui->hudMenu = hud;
    // Bound as the panel binds them.
    const char* equips[] = {"EquipWeapon_UnArmed", "EquipWeapon_Axe",    "EquipWeapon_Club", "EquipWeapon_Mace",
                            "EquipWeapon_Sword",   "EquipWeapon_Hammer", "EquipWeapon_Bow"};
    for (int i = 0; i < 7; ++i) {
      auto* button = Panel(("Weapon" + std::to_string(i)).c_str(), true)->AddComponent<Button>();
      button->onClick.calls.push_back({ui, equips[i], {}});
      ui->weaponButtons.emplace_back(button);
    }
    for (auto* field : {&ui->combatButton, &ui->combatButton2, &ui->jumpButton, &ui->zoomButton, &ui->mountButton,
                        &ui->disMountButton, &ui->joystickButton, &ui->lockOnButton, &ui->actionButton,
                        &ui->bowZoomButton, &ui->bowIndicator, &ui->touchControls, &ui->horseControl,
                        &ui->thirdPersonControl, &ui->swimControl, &ui->climbControl, &ui->tutorialMenu,
                        &ui->requiredHealthKitImage, &ui->healthKitCountImage})
      *field = Panel("Part", true);
    GameObject* kit = Panel("HealthKitButton");
    kitAnimator = kit->AddComponent<Animator>();
    ui->healthKitButton = kit;
    ui->healthKitCountText = Panel("KitCount", true)->AddComponent<Text>();
    root->SetActive(wake);
    return ui;
  }

  void Seconds(double seconds) { world.Seconds(seconds); }

  bool Shown(const Ref<GameObject>& object) const { return object->activeSelf(); }
  bool WeaponButtonShown(int i) const { return controls->weaponButtons[i]->gameObject()->activeSelf(); }
  std::vector<int> WeaponButtonsShown() const {
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i)
      if (WeaponButtonShown(i)) shown.push_back(i);
    return shown;
  }
  // Each weapon button's interactable switch, all alike; false when they differ.
  bool AllWeaponButtonsInteractable(bool value) const {
    for (const auto& button : controls->weaponButtons)
      if (button->IsInteractable() != value) return false;
    return true;
  }
  int EntryInHand() const { return player.items->entryInHand(); }
  int Medkits() {
    int n = 0;
    if (NullAudioBackend* backend = AudioSystem::Get().nullBackend())
      for (const auto& request : backend->played()) n += request.clipName == "medkit";
    return n;
  }

  Animator* kitAnimator = nullptr;
};

}  // namespace torvu::testing
