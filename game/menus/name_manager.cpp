/*
 * Runs the name popup from its typed prompt to the stored name. OnEnable resets the controls and
 * schedules two steps, the prompt and then the input with its OK button. SetName cleans the entry,
 * and either asks again or stores it, refreshes the top bars and closes the popup.
 */
#include "game/menus/name_manager.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/canvas_handler.h"
#include "game/menus/player_name.h"
#include "game/menus/text_typer.h"
#include "game/menus/top_bar_script.h"

namespace torvu {

namespace {
// Both delays count from OnEnable: typing starts at 0.1 and the input appears at 2.0, whether or
// not the prompt has finished.
constexpr float kPromptDelay = 0.1f;
constexpr float kInputDelay = 2.0f;

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}
}  // namespace

void NameManager::OnEnable() {
  if (TextTyper* typer = nameText.get())
    if (Text* label = typer->textt.get()) label->SetText("");
  // The stored name is cleaned again here, so a value saved in another form is still shown as one
  // short line.
  if (Text* placeholder = placeholderText.get()) placeholder->SetText(CleanPlayerName(PlayerPrefsManager::GetPlayerName()));
  ShowInputControls(false);
  SetActive(required, false);
  Invoke(&NameManager::TypePrompt, kPromptDelay);
  Invoke(&NameManager::ShowInput, kInputDelay);
}

void NameManager::TypePrompt() {
  if (TextTyper* typer = nameText.get()) {
    // The typer is enabled before it is asked to type the prompt.
    typer->SetEnabled(true);
    typer->StartTexting(kPrompt, 0);
  }
}

void NameManager::ShowInput() { ShowInputControls(true); }

void NameManager::ShowInputControls(bool shown) {
  if (InputField* input = nameInput.get()) input->gameObject()->SetActive(shown);
  SetActive(okButton, shown);
}

// A missing input field gives an empty string and so takes the same path as a blank entry:
// vibrate, show the `required` notice and store nothing.
void NameManager::SetName() {
  const std::string entered = nameInput ? CleanPlayerName(nameInput->text()) : std::string();
  if (entered.empty()) {
    Application::Vibrate();
    SetActive(required, true);
    return;
  }
  name_ = entered;
  PlayerPrefsManager::SetPlayerName(name_);
  // MainMenu::OnEnable reads this flag, and without it would open the name panel again.
  PlayerPrefsManager::SetIsPlayerNameSet(PlayerPrefsManager::Yes);
  SetActive(required, false);
  // Runs after the preferences are written, so a bar that reads them gets the new name.
  for (TopBarScript* bar : Engine::Get().world().FindObjectsOfType<TopBarScript>()) bar->Initialization();
  // The main menu may have opened this panel beside another popup: closing
  // the navigator's popup then would close that one and leave this one up.
  CanvasHandler* canvas = CanvasHandler::Instance();
  if (canvas && canvas->isSubMenuVisible && canvas->currentSubMenu == SubMenuNames::NAME_PANEL)
    canvas->OnClick_CloseSubMenu();
  else
    gameObject()->SetActive(false);
}

void NameManager::VisitFields(FieldVisitor& v) {
  v.Field("nameText", nameText, FieldNeed::Required);
  v.Field("nameInput", nameInput, FieldNeed::Required);
  v.Field("okButton", okButton, FieldNeed::Required);
  v.Field("placeholderText", placeholderText);
  v.Field("required", required);
}

TORVU_COMPONENT(NameManager) { type.Op("SetName", &NameManager::SetName); }

}  // namespace torvu
