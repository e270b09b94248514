// Every label of the menu scene and of the mission's interface, in each of
// the sixteen languages, laid out as the window lays it out (the desktop
// text cache, with the fonts and fallbacks the player's machine draws with)
// at the sizes of a 1280 x 720 and a 1920 x 1080 window: each fits its box
// without a word cut, at a size no smaller than its label allows. The
// headless host measures no text, so only these fonts' metrics say what the
// player sees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "tests/engine/platform/temp_folder.h"
#include "engine/render/font_fallback.h"
#include "engine/render/text_cache.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/core/game_data.h"
#include "game/core/player_prefs_manager.h"
#include "game/localization/languages.h"
#include "game/localization/localization_text.h"
#include "game/menus/level_objective.h"
#include "game/menus/text_typer.h"
#include "game/mission/level_objective_menu_manager.h"

namespace torvu {
namespace {

// A 1280 x 720 and a 1920 x 1080 window over the 1920 x 1080 canvas.
constexpr float kWindowScales[] = {1280.0f / 1920.0f, 1.0f};

TextAlign AlignOf(TextAnchor anchor) {
  int column = static_cast<int>(anchor) % 3;
  return column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
}

class LabelFit : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(texts.Init(&error)) << error;
    texts.SetFallbackFonts(FindFallbackFonts());
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    Network::SetOverride(true);
    PlayerPrefs::SetInt(PlayerPrefsManager::IsPlayerNameSet, PlayerPrefsManager::Yes);
  }
  void TearDown() override {
    Network::SetOverride(std::nullopt);
    DataFolder::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }

  // The labels that follow the language: each LocalizationText's label with
  // its scene text, woken or not.
  std::vector<std::pair<LocalizationText*, Text*>> LocalizedLabels() {
    std::vector<std::pair<LocalizationText*, Text*>> labels;
    for (LocalizationText* localized : engine.world().FindObjectsOfType<LocalizationText>(true)) {
      Text* label = localized->myText.get();
      if (!label) {
        const auto& children = localized->gameObject()->transform().children();
        if (!children.empty()) label = children.front()->gameObject()->GetComponent<Text>();
      }
      if (!label) continue;
      if (localized->sourceText.empty()) localized->sourceText = label->text;
      localized->myText = label;
      labels.emplace_back(localized, label);
    }
    return labels;
  }

  // "PATH in LANGUAGE at SCALE: "TEXT" ..." for a label that does not fit its box.
  std::string Misfit(const Text& label, const std::string& language, float scale) {
    const Rect box = UiLayout::RectOf(label.gameObject());
    TextRequest request;
    request.text = label.text;
    request.pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale));
    request.minPixelSize = static_cast<int>(std::lround(static_cast<float>(label.shrinkLimit()) * scale));
    request.boxWidth = static_cast<int>(box.width * scale);
    request.boxHeight = static_cast<int>(box.height * scale);
    request.align = AlignOf(label.alignment);
    const std::filesystem::path font = label.font ? std::filesystem::path(label.font->file) : TextCache::DefaultFont();
    TextLines laid = texts.Layout(texts.ChainFor(font), request);
    if (laid.fits) return "";
    return World::PathOf(label.gameObject()) + " in " + language + " at " + std::to_string(scale) + ": \"" +
           label.text + "\" in " + std::to_string(request.boxWidth) + " x " + std::to_string(request.boxHeight) +
           (laid.cutWord ? ", a word cut" : "") + " at " + std::to_string(laid.pixelSize) + " px, " +
           std::to_string(laid.lines.size()) + " lines";
  }

  // Every label of the loaded world, localized ones in each language.
  std::vector<std::string> Misfits() {
    std::vector<std::string> misfits;
    std::vector<std::pair<LocalizationText*, Text*>> localized = LocalizedLabels();
    std::vector<const Text*> own;
    for (Text* label : engine.world().FindObjectsOfType<Text>(true)) {
      bool follows = false;
      for (const auto& [_, text] : localized) follows = follows || text == label;
      if (!follows && !label->text.empty()) own.push_back(label);
    }
    for (float scale : kWindowScales)
      for (const Text* label : own)
        if (std::string misfit = Misfit(*label, "its own words", scale); !misfit.empty()) misfits.push_back(misfit);
    for (int value = 1; value <= kLanguageCount; ++value) {
      PlayerPrefsManager::SetLanguage(value);
      const std::string language(NameOf(*LanguageOfValue(value - 1)));
      for (const auto& [component, label] : localized) {
        component->InitLocalizeText();
        for (float scale : kWindowScales)
          if (std::string misfit = Misfit(*label, language, scale); !misfit.empty()) misfits.push_back(misfit);
      }
    }
    return misfits;
  }

  // Each of `texts` shown in `label`, as a screen fills it for a level.
  void ExpectEachFits(Text* label, const std::vector<std::string>& texts, const std::string& prefix,
                      std::vector<std::string>& misfits) {
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(texts.empty());
    for (std::size_t level = 0; level < texts.size(); ++level) {
      label->text = prefix + texts[level];
      for (float scale : kWindowScales)
        if (std::string misfit = Misfit(*label, "level " + std::to_string(level + 1), scale); !misfit.empty())
          misfits.push_back(misfit);
    }
  }

  testing::TempFolder folder;
  Engine engine;
  TextCache texts;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST_F(LabelFit, EveryLabelOfTheMenuFitsItsBoxInEveryLanguage) {
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  Frames(2);
  ASSERT_FALSE(LocalizedLabels().empty()) << "the menu's labels follow the language";
  std::vector<std::string> misfits = Misfits();
  EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:\n" << Joined(misfits);
}

TEST_F(LabelFit, EveryLabelOfTheMissionsInterfaceFitsItsBoxInEveryLanguage) {
  GameObject* hud = Instantiate(Assets::Load<Prefab>("prefabs/mission/Hud.json"));
  ASSERT_NE(hud, nullptr);
  Frames(1);
  std::vector<std::string> misfits = Misfits();
  EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:\n" << Joined(misfits);
}

// The texts a screen puts in its labels for each level, from the game data.
TEST_F(LabelFit, EachLevelsObjectiveAndHintFitTheObjectiveScreen) {
  ASSERT_NE(Instantiate(Assets::Load<Prefab>("prefabs/mission/Hud.json")), nullptr);
  Frames(1);
  std::vector<LevelObjectiveMenuManager*> screens = engine.world().FindObjectsOfType<LevelObjectiveMenuManager>(true);
  ASSERT_EQ(screens.size(), 1u);
  const GameData* table = Assets::Load<GameData>("data/GameData.json").get();
  ASSERT_NE(table, nullptr);
  std::vector<std::string> misfits;
  ExpectEachFits(screens[0]->objectiveText.get(), table->levelObjectives_StoryOne, "", misfits);
  ExpectEachFits(screens[0]->hintText.get(), table->levelHints_StoryOne, "", misfits);
  ExpectEachFits(screens[0]->objectiveText.get(), table->levelObjectives_StoryTwo, "", misfits);
  ExpectEachFits(screens[0]->hintText.get(), table->levelHints_StoryTwo, "", misfits);
  EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:\n" << Joined(misfits);
}

TEST_F(LabelFit, EachLevelsNameAndObjectiveFitTheLevelScreensPanel) {
  ASSERT_TRUE(SceneManager::LoadScene("Menu"));
  Frames(2);
  std::vector<LevelObjective*> panels = engine.world().FindObjectsOfType<LevelObjective>(true);
  ASSERT_EQ(panels.size(), 1u);
  const GameData* table = Assets::Load<GameData>("data/GameData.json").get();
  ASSERT_NE(table, nullptr);
  TextTyper* typer = panels[0]->objectiveText.get();
  ASSERT_NE(typer, nullptr);
  std::vector<std::string> misfits;
  ExpectEachFits(panels[0]->missionCounterText.get(), table->levelName_StoryOne, "MISSION NO. ", misfits);
  ExpectEachFits(typer->textt.get(), table->levelObjectives_StoryOne, "", misfits);
  EXPECT_TRUE(misfits.empty()) << misfits.size() << " texts do not fit:\n" << Joined(misfits);
}

}  // namespace
}  // namespace torvu
