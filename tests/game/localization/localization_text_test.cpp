/*
 * Checks that labels show their translation in capitals, follow the stored language and react when
 * the player picks another. The path under test runs from the stored number through
 * LocalizationText to the manager's lookup and back into the Text component. Tests store the
 * language first and then build a button, because the label translates itself when its object
 * becomes active. Choosing through LanguageSelectManager stores the number and refreshes the
 * labels that are active at that moment.
 */
#include "game/localization/localization_text.h"

#include <gtest/gtest.h>

#include "engine/ui/arabic_text.h"
#include "game/core/player_prefs_manager.h"
#include "game/localization/font_fix.h"
#include "game/localization/language_select_manager.h"
#include "game/localization/localization_fixture.h"

namespace torvu {
namespace {

using Prefs = PlayerPrefsManager;

class LocalizationTextTest : public ::testing::Test, public testing::LocalizationFixture {
 protected:
  // A button whose label is on its first child, as the scenes build them.
  LocalizationText* Button(const std::string& name, const std::string& text, bool active = true) {
    GameObject* button = GameObject::Create(name);
    // The button stays inactive while its label and component are added, so the component first
    // runs with the label in place. Passing active as false leaves a label that has never been
    // translated.
    button->SetActive(false);
    GameObject* label = GameObject::Create("Label");
    label->transform().SetParent(&button->transform());
    label->AddComponent<Text>()->text = text;
    auto* localized = button->AddComponent<LocalizationText>();
    button->SetActive(active);
    return localized;
  }
  LanguageSelectManager* Select() { return GameObject::Create("Languages")->AddComponent<LanguageSelectManager>(); }
};

TEST_F(LocalizationTextTest, ShowsTheStoredLanguagesMeaningUpperCasedOrTheTextItself) {
  Prefs::SetLanguage(4);
  EXPECT_EQ(Button("Play", "Play")->myText->text, "PLAY");
  EXPECT_EQ(Button("Quit", "Quit")->myText->text, "QUIT") << "a missing word shows its own text";
  Prefs::SetLanguage(13);
  EXPECT_EQ(Button("Again", "Play")->myText->text, "ИГРАТЬ");
  Prefs::SetLanguage(15);
  EXPECT_EQ(Button("Retry", "Retry")->myText->text, "YENİDEN DENE") << "Turkish pairs i with İ";
}

TEST_F(LocalizationTextTest, AStoredLanguageOutsideOneToSixteenKeepsTheLastOne) {
  Prefs::SetLanguage(13);
  LocalizationText* label = Button("Play", "Play");
  ASSERT_EQ(label->currentLanguage, Languages::Russian);
  // The values lie just below the range, just above it and below zero. Each must leave Russian,
  // set by the valid 13, in force, while 1 and 16 further down show that both ends of the range
  // are accepted.
  for (int stored : {0, 17, -3}) {
    Prefs::SetLanguage(stored);
    label->InitLocalizeText();
    EXPECT_EQ(label->currentLanguage, Languages::Russian) << stored;
    EXPECT_EQ(label->myText->text, "ИГРАТЬ") << stored;
  }
  Prefs::SetLanguage(1);
  label->CheckForLanguage();
  EXPECT_EQ(label->currentLanguage, Languages::Arabic);
  Prefs::SetLanguage(16);
  label->CheckForLanguage();
  EXPECT_EQ(label->currentLanguage, Languages::Urdu);
}

TEST_F(LocalizationTextTest, TranslatesFromTheSceneTextEvenAfterOtherCodeChangedTheLabel) {
  Prefs::SetLanguage(4);
  LocalizationText* label = Button("Play", "Play");
  // If translation started from the current label, the lookup would miss and show "SOMETHING
  // ELSE". The same holds for the later switch to German, where "ИГРАТЬ" is not a key in the
  // database.
  label->myText->SetText("something else");
  Prefs::SetLanguage(13);
  label->InitLocalizeText();
  EXPECT_EQ(label->myText->text, "ИГРАТЬ");
  Select()->SetLanguage(7);
  EXPECT_EQ(label->myText->text, "SPIELEN") << "never the translation of a translation";
}

TEST_F(LocalizationTextTest, SetLanguageStoresTheChoiceAndChangesVisibleLabelsNowAndHiddenOnesWhenShown) {
  Prefs::SetLanguage(4);
  LocalizationText* shown = Button("Play", "Play");
  LocalizationText* hidden = Button("Hidden", "Play", false);
  Select()->SetLanguage(1);
  EXPECT_EQ(Prefs::GetLanguage(), 1);
  EXPECT_EQ(shown->myText->text, ShapeArabicText("لعب")) << "upper-casing leaves Arabic as it is";
  // The label is fetched through the inactive button, with inactive children included, because the
  // hidden component has not run yet. It must still read "Play" after the choice and change only
  // once the button is shown.
  const Text* hiddenLabel = hidden->gameObject()->GetComponentInChildren<Text>(true);
  EXPECT_EQ(hiddenLabel->text, "Play");
  hidden->gameObject()->SetActive(true);
  EXPECT_EQ(hiddenLabel->text, ShapeArabicText("لعب"));
}

TEST_F(LocalizationTextTest, SetLanguageRefusesAValueOutsideOneToSixteen) {
  Prefs::SetLanguage(13);
  LocalizationText* label = Button("Play", "Play");
  // 17 is one past the last language. Neither the stored 13 nor the label may change, so the check
  // has to come before the store.
  Select()->SetLanguage(17);
  EXPECT_EQ(Prefs::GetLanguage(), 13);
  EXPECT_EQ(label->myText->text, "ИГРАТЬ");
}

TEST_F(LocalizationTextTest, WithoutALanguageManagerLabelsKeepTheirSceneText) {
  Prefs::SetLanguage(13);
  Destroy(manager->gameObject());
  engine.Step(1.0 / 60);
  // The object is gone after the step, and the static pointer is cleared too, so the label finds
  // no manager at all.
  LanguageManager::_instance.reset();
  LocalizationText* label = Button("Play", "Play");
  EXPECT_EQ(label->myText->text, "Play");
  label->InitLocalizeText();
  // The language is still read from the preferences without a manager; only the text stays as it
  // was. It is not even upper-cased, unlike a word missing from the database, which would show
  // "PLAY".
  EXPECT_EQ(label->currentLanguage, Languages::Russian);
  EXPECT_EQ(label->myText->text, "Play");
}

TEST_F(LocalizationTextTest, FontFixGivesItsOwnLabelTheFont) {
  GameObject* object = GameObject::Create("Title");
  object->SetActive(false);
  auto* text = object->AddComponent<Text>();
  auto* fix = object->AddComponent<FontFix>();
  // The font is set while the object is inactive, because the component hands it to the label when
  // the object is activated.
  fix->theFont = Asset<Font>("fonts/test.ttf", std::make_shared<Font>());
  object->SetActive(true);
  EXPECT_EQ(text->font.get(), fix->theFont.get());
}

}  // namespace
}  // namespace torvu
