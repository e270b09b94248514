#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/player_prefs.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

// Keeps the player's coins when the game shuts down, as a wallet that saves on its way out would.
struct SavesOnTheWayOut : Component {
  void OnDisable() override { PlayerPrefs::SetInt("coinsOnDisable", PlayerPrefs::GetInt("coins") + 1); }
  void OnDestroy() override { PlayerPrefs::SetInt("coinsOnDestroy", PlayerPrefs::GetInt("coins") + 2); }
};

TEST(PlayerPrefsAtQuit, WhatTheLastHooksWriteIsStored) {
  testing::TempFolder folder;
  {
    Engine engine;
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    PlayerPrefs::SetInt("coins", 40);
    GameObject::Create("Wallet")->AddComponent<SavesOnTheWayOut>();
    engine.Step(1.0 / 60);
    engine.Quit();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40) << "the values stay readable after quitting";
  }
  Engine engine;
  ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 40);
  EXPECT_EQ(PlayerPrefs::GetInt("coinsOnDisable"), 41);
  EXPECT_EQ(PlayerPrefs::GetInt("coinsOnDestroy"), 42);
}

}  // namespace
}  // namespace torvu
