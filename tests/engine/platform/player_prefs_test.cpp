#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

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

// The value of `key` in the good copy kept beside the store in `folder`.
std::optional<int> GoodCopyInt(const std::filesystem::path& folder, const char* key) {
  const auto copy = PreferenceStore::GoodCopyOf(folder / "prefs.sqlite");
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int(select, 0);
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return value;
}

// The good copy follows the store a minute of play behind at most, and whole
// at quit.
TEST(PlayerPrefsGoodCopy, IsRefreshedOnceAMinuteOfPlayAndAtQuit) {
  testing::TempFolder folder;
  {
    Engine engine;
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    GameObject::Create("Wallet")->AddComponent<SavesOnTheWayOut>();
    struct Step {
      double seconds;          // frames of one second of play from the last step
      int cashSetBefore;       // 0: unchanged
      std::optional<int> copiedCash;
    };
    const Step steps[] = {
        {0, 1, std::nullopt}, {59, 0, std::nullopt}, {1, 0, 1},   {0, 2, 1},
        {30, 0, 1},           {29, 0, 1},            {1, 0, 2},   {0, 3, 2},
        {59, 0, 2},
    };
    double played = 0;
    for (const Step& step : steps) {
      if (step.cashSetBefore) PlayerPrefs::SetInt("Cash", step.cashSetBefore);
      for (int second = 0; second < step.seconds; ++second) engine.Step(1.0);
      if (step.seconds == 0) engine.Step(0.0);
      played += step.seconds;
      EXPECT_EQ(GoodCopyInt(folder.path(), "Cash"), step.copiedCash) << "after " << played << " s";
    }
    PlayerPrefs::SetInt("Cash", 4);
    engine.Quit();
  }
  EXPECT_EQ(GoodCopyInt(folder.path(), "Cash"), 4);
  EXPECT_EQ(GoodCopyInt(folder.path(), "coinsOnDestroy"), 2) << "what the last hooks write is in the copy";
}

}  // namespace
}  // namespace torvu
