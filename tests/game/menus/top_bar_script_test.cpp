/*
 * Checks that the top bar copies name, cash and level from the preference store into its labels at
 * two moments: when its object is enabled and when Initialization is called. The fixture leaves
 * the bar inactive, so a test can store values first and enable it after. A last test covers the
 * separate information popup.
 */
#include "game/menus/top_bar_script.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/info_dialoge.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

class TopBarScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    GameObject* object = GameObject::Create("TopBar");
    // Inactive until a test enables it, so the labels are in place before the bar first reads the
    // store.
    object->SetActive(false);
    bar = object->AddComponent<TopBarScript>();
    bar->nameText = GameObject::Create("Name")->AddComponent<Text>();
    bar->cashText = GameObject::Create("Cash")->AddComponent<Text>();
    bar->levelText = GameObject::Create("Level")->AddComponent<Text>();
  }
  std::string Shown() const {
    return bar->nameText->text + " | " + bar->cashText->text + " | " + bar->levelText->text;
  }

  testing::TempFolder folder;
  Engine engine;
  TopBarScript* bar = nullptr;
};

TEST_F(TopBarScriptTest, ShowsTheStoredValuesWhenEnabledWithoutClamping) {
  Prefs::SetPlayerName("Brynja");
  // No cash is stored yet, so this takes 40 from 0 and leaves -40.
  Prefs::DeductCash(40);
  bar->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(), "Brynja | -40 | Level 0") << "no level stored yet reads 0; a debt keeps its sign";
}

TEST_F(TopBarScriptTest, InitializationShowsChangesMadeSinceItWasEnabled) {
  bar->gameObject()->SetActive(true);
  Prefs::SetCash(1250);
  Prefs::SetCurrentPlayerLevel(7);
  Prefs::SetPlayerName("Torvu Valkar");
  // The labels still hold what was stored at enabling: changes in the store do not reach them by
  // themselves.
  EXPECT_EQ(Shown(), " | 0 | Level 0");
  bar->Initialization();
  EXPECT_EQ(Shown(), "Torvu Valkar | 1250 | Level 7");
}

TEST(InfoDialoge, ShowInformationOnlySetsTheLabel) {
  Engine engine;
  GameObject* panel = GameObject::Create("InfoPopup");
  // Closed beforehand, so the last check would catch ShowInformation opening it.
  panel->SetActive(false);
  auto* info = panel->AddComponent<InfoDialoge>();
  info->infoText = GameObject::Create("InfoText")->AddComponent<Text>();
  info->ShowInformation("You got 3 grenades");
  EXPECT_EQ(info->infoText->text, "You got 3 grenades");
  EXPECT_FALSE(panel->activeSelf()) << "its holder opens and closes the popup";
}

}  // namespace
}  // namespace torvu
