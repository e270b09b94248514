/*
 * Checks how a label's text becomes its translation: the lookup by lower-cased word, the fallback
 * when there is none, and the shaping of Arabic script. Further tests cover the single shared
 * manager, a database that cannot be loaded, and the game's own database asset. The shared manager
 * and the asset root are static state that outlasts a test, so tests that create managers or move
 * the root themselves put both back before they end.
 */
#include "game/localization/language_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/platform/data_folder.h"
#include "engine/scene/asset.h"
#include "engine/ui/arabic_text.h"
#include "engine/ui/utf8_text.h"
#include "engine/platform/temp_folder.h"
#include "game/core/log_capture.h"
#include "game/localization/localization_fixture.h"

namespace torvu {
namespace {

// Brings in the manager that the lookup test uses. The singleton and database tests are plain
// TESTs instead, since they create their own engine and manager or need none.
class LanguageManagerTest : public ::testing::Test, public testing::LocalizationFixture {};

TEST_F(LanguageManagerTest, LooksUpTheLowerCasedTextAndFallsBackToIt) {
  struct Case {
    const char* source;
    Languages language;
    std::string shown;
  };
  // The fallback is the lower-cased text, not the original: "Quit Game" comes back as "quit game".
  const Case cases[] = {
      {"Play", Languages::Russian, "играть"},
      {"PLAY", Languages::German, "spielen"},
      {"Play", Languages::Japanese, "play"},    // the word lacks this language
      {"Quit Game", Languages::Russian, "quit game"},  // the word is missing
      {"Play", Languages::Arabic, ShapeArabicText("لعب")},
      {"Retry", Languages::Urdu, "retry"},  // a missing meaning is not shaped either
  };
  for (const Case& c : cases)
    EXPECT_EQ(manager->GetMeaning(c.source, c.language), c.shown) << c.source << " in " << NameOf(c.language);
}

// Both right-to-left languages show the same Hindi digits; no other is touched.
TEST_F(LanguageManagerTest, OnlyArabicAndUrduAreShapedAndBothWithHindiDigits) {
  struct Case {
    Languages language;
    const char* shown;
  };
  // In the shaped rows the two letters lam and alef become one ligature character and the digits 1
  // and 2 their Arabic-Indic forms. The expected text is spelled out here, so the row checks the
  // shaping itself and not merely that it was called.
  const Case cases[] = {
      {Languages::Arabic, "ﻻ ١٢"},  // joined, in reading order: the label lays it out right to left
      {Languages::Urdu, "ﻻ ١٢"},
      {Languages::Hindi, "لا 12"},
      {Languages::Turkish, "لا 12"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageManager::ArabicTranslation("لا 12", c.language), c.shown) << NameOf(c.language);
}

// Asking for the instance before there is one returns null and logs a line, so that check has to
// come before the first manager is created.
TEST(LanguageManagerSingleton, KeepsTheFirstAndDestroysLaterCopiesWithTheirLogLines) {
  testing::LogCapture log;
  Engine engine;
  EXPECT_EQ(LanguageManager::instance(), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Debug,
                      "<color=green> The Object  torvu::LanguageManager Not Created as Singleton </color>"));

  auto* first = GameObject::Create("First")->AddComponent<LanguageManager>();
  auto* second = GameObject::Create("Second")->AddComponent<LanguageManager>();
  EXPECT_EQ(LanguageManager::instance(), first);
  EXPECT_EQ(LanguageManager::InstanceID, std::to_string(first->GetInstanceID()));
  EXPECT_TRUE(log.Has(LogLevel::Error, "[Singelton]Destroying: Second New InstanceID :" +
                                           std::to_string(second->GetInstanceID()) +
                                           " Old :" + std::to_string(first->GetInstanceID())));
  // The second manager's id is still read above, so the step after which its object is gone has to
  // come later.
  engine.Step(1.0 / 60);
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
  EXPECT_EQ(first->gameObject()->scene(), World::kPersistentScene);
  // The static handle would otherwise outlive this test's engine and be seen by the next test.
  LanguageManager::_instance.reset();
}

TEST(LanguageManagerDatabase, ABrokenOrMissingAssetGivesTheLabelsTheirOwnTextAfterAnErrorLine) {
  struct Case {
    const char* what;
    const char* content;  // null: no file
  };
  const Case cases[] = {{"missing", nullptr}, {"cut short", "{\"database\": [{\"word\": \"pl"}, {"not an object", "[1, 2]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempFolder assets;
    std::filesystem::create_directories(assets / "LanguageDB");
    // The unnamed stream closes at the end of this statement, so the content is on disk before the
    // database is loaded.
    if (c.content) std::ofstream(assets / "LanguageDB/LanguageDatabase.json") << c.content;
    // Set before the manager is created, so its load looks in this folder and not among the game's
    // assets.
    Assets::SetRoot(assets.path());
    testing::LogCapture log;
    Engine engine;
    auto* manager = GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
    EXPECT_EQ(manager->GetMeaning("Play", Languages::Russian), "play");
    EXPECT_TRUE(log.Has(LogLevel::Error, "the word database LanguageDB/LanguageDatabase cannot be loaded"));
    // Without this the next pass's manager would count as a second copy and be destroyed, as the
    // singleton test shows.
    LanguageManager::_instance.reset();
  }
  // The temporary folders are gone by now, and the root would still point at the last one for
  // later tests.
  Assets::SetRoot({});
}

TEST(LanguageManagerDatabase, TheGameAssetHasEveryLanguageForEveryWord) {
  std::string problems;
  Asset<LanguageDatabase> db = Assets::Load<LanguageDatabase>(LanguageDatabase::AssetPath(), &problems);
  ASSERT_TRUE(db) << problems;
  EXPECT_EQ(problems, "");
  ASSERT_FALSE(db->database.empty());
  std::filesystem::path file;
  ASSERT_TRUE(Assets::Resolve(LanguageDatabase::AssetPath(), &file, nullptr));
  // Compares the file's text with the database written out again, so a manual edit that changes
  // only spacing or order fails too.
  EXPECT_EQ(DataFolder::ReadFile(file), db->ToJson()) << "kept in the form the authoring run writes";
  for (const Word& word : db->database) {
    // Lookups lower-case the text they are given, so a word stored with a capital could never be
    // found.
    EXPECT_EQ(word.word, LowerCase(word.word)) << "words are stored as lookups compare them";
    // A set, so a language listed twice counts once and cannot make up for a missing one.
    std::set<Languages> languages;
    for (const WordTranslation& t : word.wordTranslation) {
      EXPECT_NE(t.meaning, "") << word.word << " in " << NameOf(t.country);
      languages.insert(t.country);
    }
    EXPECT_EQ(languages.size(), static_cast<std::size_t>(kLanguageCount)) << word.word;
  }
}

}  // namespace
}  // namespace torvu
