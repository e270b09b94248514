// The language table against what depends on it: the stored choices and the
// endpoint's codes, the word database and the main menu's language popup.
#include "game/localization/languages.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/asset.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "game/core/menu_names.h"
#include "game/core/player_prefs_manager.h"
#include "game/localization/language_database.h"
#include "game/localization/language_manager.h"
#include "game/menus/canvas_handler.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

// A stored choice is the value plus one and the endpoint gets the code, so a
// language keeps its place for good: new ones go at the end.
TEST(LanguageTable, EveryLanguageKeepsItsValueNameAndCode) {
  // The expected names and codes are written out here and not read from kLanguageTable, so a row
  // that is moved or renamed fails the test.
  struct Kept {
    const char* name;
    const char* code;
  };
  // The position in this list is the language's value: Arabic is 0, English 3 and Urdu 15, so a
  // stored choice of English is 4. Append to this list and leave the order alone.
  const Kept kept[] = {{"Arabic", "ar"},     {"Chinese", "zh_CN"},  {"Dutch", "nl"},       {"English", "en"},
                       {"Filipino", "tl"},   {"French", "fr"},      {"German", "de"},      {"Hindi", "hi"},
                       {"Indonesian", "id"}, {"Italian", "it"},     {"Japanese", "ja"},    {"Portuguese", "pt_BR"},
                       {"Russian", "ru"},    {"Spanish", "es"},     {"Turkish", "tr"},     {"Urdu", "ur"}};
  // A longer table passes, since languages may be added at the end. A shorter one stops the test
  // before the loop casts values the table does not have.
  ASSERT_GE(kLanguageCount, static_cast<int>(std::size(kept)));
  for (int value = 0; value < static_cast<int>(std::size(kept)); ++value) {
    SCOPED_TRACE(kept[value].name);
    EXPECT_EQ(NameOf(static_cast<Languages>(value)), kept[value].name);
    EXPECT_EQ(NameOf(static_cast<LanguageCodes>(value)), kept[value].code);
    EXPECT_EQ(LanguageNamed(kept[value].name), static_cast<Languages>(value));
    EXPECT_EQ(LanguageOfValue(value), static_cast<Languages>(value));
  }
  // The first value below the range and the first above it must both give no language, because a
  // stored number can be anything.
  EXPECT_EQ(LanguageOfValue(-1), std::nullopt);
  EXPECT_EQ(LanguageOfValue(kLanguageCount), std::nullopt);
  // NameOf returns text and has no empty result to give, so a value past the table reads as a
  // question mark.
  EXPECT_EQ(NameOf(static_cast<Languages>(kLanguageCount)), "?");
  EXPECT_EQ(LanguageNamed("Klingon"), std::nullopt);
  // One bit is set for each language: 16 languages give 65535, bits 0 to 15. The mask is 64 bits
  // wide, so this formula holds only while the count stays below 64.
  EXPECT_EQ(kEveryLanguage, (std::uint64_t{1} << kLanguageCount) - 1);
}

// The loop runs over the whole table, so a language added later is checked too. If it uses Arabic
// script or Turkic casing, the conditions below must name it.
TEST(LanguageTable, OnlyArabicScriptIsShapedAndOnlyTurkishCasesTheTurkicWay) {
  for (const LanguageRow& row : kLanguageTable) {
    SCOPED_TRACE(std::string(row.name));
    const bool arabicScript = row.language == Languages::Arabic || row.language == Languages::Urdu;
    EXPECT_EQ(IsArabicScript(row.language), arabicScript);
    EXPECT_EQ(TextRulesOf(row.language).caseRules,
              row.language == Languages::Turkish ? CaseRules::Turkic : CaseRules::Default);
  }
  EXPECT_FALSE(IsArabicScript(static_cast<Languages>(kLanguageCount)));
}

// The game's word database: each waiting word asks for exactly the table's
// languages and each translated word has a meaning in every one of them.
TEST(LanguageTable, AgreesWithTheGamesWordDatabase) {
  // Loading can succeed and still report problems, so the pointer and this text are checked
  // separately.
  std::string problems;
  Asset<LanguageDatabase> db = Assets::Load<LanguageDatabase>(LanguageDatabase::AssetPath(), &problems);
  ASSERT_TRUE(db) << problems;
  EXPECT_EQ(problems, "");
  // An empty list would let the loop below pass without checking a word; the same goes for the
  // translated words further down.
  ASSERT_FALSE(db->data.empty());
  for (const LanguageData& waiting : db->data)
    EXPECT_EQ(waiting.translatedTo, kEveryLanguage) << "\"" << waiting.word << "\" asks for other languages";
  ASSERT_FALSE(db->database.empty());
  for (const Word& word : db->database) {
    // Each translation sets the bit of its language, Dutch (2) adding 4 for instance. A language
    // given twice does not hide a missing one, as it would if the entries were counted.
    std::uint64_t has = 0;
    for (const WordTranslation& t : word.wordTranslation) has |= std::uint64_t{1} << static_cast<int>(t.country);
    EXPECT_EQ(has, kEveryLanguage) << "\"" << word.word << "\" lacks a language";
  }
}

TEST(LanguageTable, AWaitingWordThatAsksBeyondTheTableIsNamedAndKept) {
  // Adding 1 to the full mask carries into the single bit just past the last language, and 8 sets
  // bit 3, English. The word thus asks for one known language and one unknown: with 16 languages
  // the number is 65544.
  const std::string file = R"({"data": [ {"word": "far", "translatedTo": )" +
                           std::to_string(kEveryLanguage + 1 + 8) + R"(} ], "database": []})";
  std::string problems;
  auto db = LanguageDatabase::Parse(file, &problems);
  ASSERT_TRUE(db);
  ASSERT_EQ(db->data.size(), 1u);
  EXPECT_EQ(db->data[0].translatedTo, kEveryLanguage + 1 + 8) << "kept as stored: the authoring run skips those bits";
  // The message gives the entry's index and word, so it can be found in the file, and the first
  // bit that has no language.
  EXPECT_EQ(problems, "data[0] (\"far\") asks for languages beyond the " + std::to_string(kLanguageCount) + " (bits " +
                          std::to_string(kLanguageCount) + " and up): they are not translated");
}

// Runs the real menu scene over a temporary folder. The folder is declared before the engine, so
// it is destroyed after it and is still there while the engine shuts down.
class MenuLanguagePopup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    // A fixed answer keeps the menu from depending on the connection of the machine that runs the
    // test.
    Network::SetOverride(true);
    PlayerPrefs::SetInt(Prefs::IsPlayerNameSet, Prefs::Yes);
  }
  // These are shared by the whole process and would leak into the next test. TearDown runs before
  // the members are destroyed, so the manager is let go while the engine still exists.
  void TearDown() override {
    LanguageManager::_instance.reset();
    Network::SetOverride(std::nullopt);
    DataFolder::ResetForTests();
  }

  testing::TempFolder folder;
  Engine engine;
};

// One button a language, in the table's order, each storing its own language.
TEST_F(MenuLanguagePopup, HasAButtonForEachLanguageThatStoresIt) {
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  ASSERT_NE(CanvasHandler::Instance(), nullptr);
  CanvasHandler::Instance()->ShowSubMenu(SubMenuNames::LANGUAGE_POPUP);
  GameObject* buttons = engine.world().FindByPath("Canvas/LanguagePopup/Window/Buttons");
  ASSERT_NE(buttons, nullptr);
  const auto& rows = buttons->transform().children();
  // This has to stop the test on a mismatch, because the loop indexes the rows by language value.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLanguageCount));
  for (int value = 0; value < kLanguageCount; ++value) {
    GameObject* row = rows[static_cast<std::size_t>(value)]->gameObject();
    EXPECT_EQ(row->name, NameOf(static_cast<Languages>(value)));
    Button* button = row->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << row->name;
    button->Press();
    // The stored number is one more than the value: Arabic stores 1 and Urdu 16, so no button ever
    // stores 0.
    EXPECT_EQ(PlayerPrefs::GetInt(Prefs::Language), value + 1) << row->name;
  }
}

}  // namespace
}  // namespace torvu
