#include "engine/platform/application_life.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/preference_store.h"
#include "tests/engine/platform/temp_folder.h"

namespace torvu {
namespace {

// The value of `key` as another reader of the file finds it: stored, not only in memory.
std::optional<int> StoredInt(const std::filesystem::path& file, const char* key) {
  sqlite3* db = nullptr;
  std::optional<int> value;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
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

class ApplicationLifeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::ResetForTests();
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    life.onFocusChanged.Add([this](bool focused) { heard.push_back(focused ? "focus back" : "focus lost"); });
    life.onPause.Add([this](bool paused) {
      heard.push_back(paused ? "background" : "foreground");
      // What the game writes on its way out is stored with the rest.
      if (paused) PlayerPrefs::SetInt("savedOnTheWayOut", 1);
    });
  }
  void TearDown() override { Application::ResetForTests(); }
  std::filesystem::path store() const { return folder / "prefs.sqlite"; }

  testing::TempFolder folder;
  Engine engine;
  ApplicationLife& life = engine.Use<ApplicationLife>();
  std::vector<std::string> heard;
};

TEST_F(ApplicationLifeTest, TheFocusIsToldOnChangesOnly) {
  life.SetFocused(true);
  life.SetFocused(false);
  life.SetFocused(false);
  EXPECT_FALSE(life.focused());
  life.SetFocused(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"focus lost", "focus back"}));
}

// A phone may end an application in the background without another frame:
// what was written before it went, and as it went, is in the file at once.
TEST_F(ApplicationLifeTest, GoingIntoTheBackgroundStoresThePreferencesAtOnce) {
  engine.Step(1.0 / 60);
  PlayerPrefs::SetInt("cash", 250);  // written in the middle of play, not yet at a frame's end
  ASSERT_FALSE(StoredInt(store(), "cash").has_value());
  life.SetInBackground(true);
  EXPECT_TRUE(life.inBackground());
  EXPECT_EQ(StoredInt(store(), "cash"), 250);
  EXPECT_EQ(StoredInt(store(), "savedOnTheWayOut"), 1);
  EXPECT_EQ(StoredInt(PreferenceStore::GoodCopyOf(store()), "cash"), 250) << "the good copy too";
  life.SetInBackground(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"background", "foreground"}));
  EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationLifeTest, TheSystemEndingTheGamePausesStoresAndQuits) {
  PlayerPrefs::SetInt("cash", 90);
  life.Terminate();
  EXPECT_EQ(StoredInt(store(), "cash"), 90);
  EXPECT_EQ(heard, (std::vector<std::string>{"background"}));
  EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
}  // namespace torvu
