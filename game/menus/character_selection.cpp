/*
 * Lets the player browse character models and equip one. Two indexes matter: currentCharacterIndex
 * is the character on display, while the preferences hold the equipped one. Browsing changes only
 * the first, OnClick_SelectCharacter copies it to the second, and CheckForLocks compares them to
 * set the buttons. The models and the orbit camera are set up in OnEnable and put away in
 * OnDisable.
 */
#include "game/menus/character_selection.h"

#include <string>

#include "engine/core/component_log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/player_data_controller.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/character_specs_manager.h"
#include "game/menus/display_stand.h"
#include "game/menus/menu_navigator.h"
#include "game/menus/menu_sounds.h"

namespace torvu {

using Prefs = PlayerPrefsManager;

void CharacterSelection::OnEnable() {
  if (MenuNavigator* navigator = canvasHandler.get()) navigator->EnableMenu(MenuNames::CHARACTER_SELECTION);
  // Hides models left active in the scene, since CharacterInitialization only turns one on and
  // hides none.
  HideAllCharacters();
  CharacterInitialization();
  // Must follow CharacterInitialization, which sets the index compared here.
  CheckForLocks();
  MarkFirstVisit();
  if (GameObject* hint = rotHand.get()) hint->SetActive(true);
}

void CharacterSelection::OnDisable() {
  DestroyOrbitCamera(cam);
  HideAllCharacters();
}

void CharacterSelection::CharacterInitialization() {
  // The stored number may not fit the list, so it is checked against the list's size. Nothing here
  // writes the result back; if the two differ, CheckForLocks offers the equip button.
  currentCharacterIndex = IndexInRange(Prefs::GetCurrentlySelectedCharacter(), static_cast<int>(characters.size()),
                                       this, "character");
  ShowSpecs(currentCharacterIndex);
  SetModelShown(characters, currentCharacterIndex, true);
  ReplaceOrbitCamera(cam, characterCamera, characterCameraViewPos);
}

void CharacterSelection::OnClick_SelectCharacterByIndex(int i) {
  PlayClickSound();
  // Tested before anything is hidden, so a bad index leaves the present character on display.
  if (!HasPlace(characters, i)) {
    LogError(this, "no character " + std::to_string(i));
    return;
  }
  // The old model is hidden while currentCharacterIndex still points to it. Hiding before showing
  // also keeps the model visible when the same character is picked again.
  SetModelShown(characters, currentCharacterIndex, false);
  currentCharacterIndex = i;
  SetModelShown(characters, i, true);
  ShowSpecs(i);
  CheckForLocks();
  ReplaceOrbitCamera(cam, characterCamera, characterCameraViewPos);
}

// Equips whatever is on display; the second CheckForLocks then swaps the equip button for the
// equipped marker.
void CharacterSelection::OnClick_SelectCharacter() {
  PlayClickSound();
  Prefs::SetCurrentlySelectedCharacter(currentCharacterIndex);
  CheckForLocks();
}

void CharacterSelection::CheckForLocks() {
  // With 2 stored and 0 on display, the equip button shows and the marker is hidden; after
  // equipping, both are 0 and the two trade places.
  bool equipped = Prefs::GetCurrentlySelectedCharacter() == currentCharacterIndex;
  if (GameObject* button = equipCharacterButton.get()) button->SetActive(!equipped);
  if (GameObject* marker = equipedCharacterButton.get()) marker->SetActive(equipped);
}

void CharacterSelection::HideAllCharacters() { HideModels(characters); }

void CharacterSelection::ShowSpecs(int index) {
  if (CharacterSpecsManager* specs = characterSpecs.get()) specs->SetCharacterSpecs(index);
}

// The main menu stops pointing at the character button once the screen was seen.
void CharacterSelection::MarkFirstVisit() {
  PlayerDataController* saved = PlayerDataController::Instance();
  // Once the mark is set, later visits return here and skip the save.
  if (!saved || saved->playerData.clickedCharacterSelection) return;
  saved->playerData.clickedCharacterSelection = true;
  saved->Save();
}

void CharacterSelection::VisitFields(FieldVisitor& v) {
  v.Field("canvasHandler", canvasHandler);  // set where the screen is placed
  v.Field("characterCamera", characterCamera);
  v.Field("characterCameraViewPos", characterCameraViewPos);
  v.Field("characters", characters);
  v.Field("characterSpecs", characterSpecs, FieldNeed::Required);
  v.Field("currentCharacterIndex", currentCharacterIndex);
  v.Field("rotHand", rotHand);
  v.Field("equipCharacterButton", equipCharacterButton, FieldNeed::Required);
  v.Field("equipedCharacterButton", equipedCharacterButton, FieldNeed::Required);
}

TORVU_COMPONENT(CharacterSelection) {
  type.Op("OnClick_SelectCharacterByIndex", &CharacterSelection::OnClick_SelectCharacterByIndex)
      .Op("OnClick_SelectCharacter", &CharacterSelection::OnClick_SelectCharacter)
      .Op("CharacterInitialization", &CharacterSelection::CharacterInitialization)
      .Op("HideAllCharacters", &CharacterSelection::HideAllCharacters)
      .Op("CheckForLocks", &CharacterSelection::CheckForLocks);
}

}  // namespace torvu
