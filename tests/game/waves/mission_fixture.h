#pragma once
// A gameplay scene's HUD for the enemy and wave tests: the HUD controller with
// its instruction pop-up, clock, kill count and (closed) result screen, a
// sound player that knows the zombie-death and next-wave clips, a fresh
// preference store with the mode stored, in a run with the game's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/ui/text.h"
#include "game/core/constants.h"
#include "game/core/player_prefs_manager.h"
#include "game/mission/game_rules.h"
#include "game/mission/gameplay_instruction.h"
#include "game/mission/hud_menu_manager.h"
#include "game/mission/kill_counter.h"
#include "game/mission/time_menu_manager.h"
#include "game/sound_fixture.h"

namespace torvu::testing {

struct MissionFixture {
  static constexpr double kFrame = 1.0 / 60;

  TempFolder folder;  // outlives the engine, which stores at quit
  SoundFixture sound;
  HudMenuManager* hud = nullptr;
  GameplayInstruction* popup = nullptr;
  TimeMenuManager* clock = nullptr;
  GameObject* resultScreen = nullptr;
  KillCounter* killCount = nullptr;

  explicit MissionFixture(int mode, bool withHud = true) {
    EXPECT_TRUE(PlayerPrefs::Open(folder.path()));
    EXPECT_TRUE(DataFolder::SetPath(folder.path()));
    PlayerPrefsManager::SetMode(mode);
    InstallGameRules(sound.engine);
    sound.manager->zombieDeath = ToneClip("zombie-death", 300);
    sound.manager->nextWaveSound = ToneClip("next-wave", 500);
    if (withHud) MakeHud();
  }
  ~MissionFixture() { DataFolder::ResetForTests(); }

  void MakeHud() {
    GameObject* object = GameObject::Create("HUD");
    object->SetActive(false);
    hud = object->AddComponent<HudMenuManager>();
    GameObject* popupObject = GameObject::Create("Instruction");
    popup = popupObject->AddComponent<GameplayInstruction>();
    popup->instructionText = GameObject::Create("InstructionText")->AddComponent<Text>();
    popupObject->SetActive(false);
    clock = GameObject::Create("Clock")->AddComponent<TimeMenuManager>();
    clock->hudMenu = hud;
    resultScreen = GameObject::Create("GameOverMenu");
    resultScreen->SetActive(false);
    hud->instructionPopup = popup;
    hud->timeMenu = clock;
    hud->gameOverMenu = resultScreen;
    killCount = GameObject::Create("KillCounter")->AddComponent<KillCounter>();
    killCount->countText = GameObject::Create("Count")->AddComponent<Text>();
    hud->enemyTotalKillCount = killCount;
    object->SetActive(true);
  }

  void Seconds(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += kFrame) sound.engine.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) sound.engine.Step(kFrame);
  }
  int Plays(const std::string& clip) {
    const auto played = sound.Played();
    return static_cast<int>(std::count(played.begin(), played.end(), clip));
  }
  std::string Announced() const { return popup->instructionText->text; }
  bool ResultShown() const { return resultScreen->activeSelf(); }
  std::string KillsShown() const { return killCount->countText->text; }
};

}  // namespace torvu::testing
