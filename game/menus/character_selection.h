#pragma once
// The character screen: every warrior in 3D with his name and bars; any of
// them can be equipped, and the equipped one is what the next mission spawns.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"

namespace torvu {

class MenuNavigator;
class CharacterSpecsManager;

class CharacterSelection final : public Component {
 public:
  Ref<MenuNavigator> canvasHandler;
  Asset<Prefab> characterCamera;  // copied for each character shown
  Ref<GameObject> characterCameraViewPos;
  Ref<GameObject> cam;  // the current copy
  std::vector<Ref<GameObject>> characters;  // display models by character index
  Ref<CharacterSpecsManager> characterSpecs;
  int currentCharacterIndex = 0;
  Ref<GameObject> rotHand;  // optional drag hint
  Ref<GameObject> equipCharacterButton;
  Ref<GameObject> equipedCharacterButton;

  void OnClick_SelectCharacterByIndex(int i);
  void OnClick_SelectCharacter();
  void CharacterInitialization();
  void HideAllCharacters();
  void CheckForLocks();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowSpecs(int index);
  void MarkFirstVisit();
};

}  // namespace torvu
