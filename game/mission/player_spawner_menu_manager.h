#pragma once
// Brings the mission's cast into the level: the chosen character, the follow
// camera, the companions and (in a mounted level) the loose horses, at the
// active level's spawn points. The newest one is Instance().
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"

namespace torvu {

class HudMenuManager;

class PlayerSpawnerMenuManager final : public Component, public KeptInstance<PlayerSpawnerMenuManager> {
 public:
  Ref<HudMenuManager> hudMenu;
  Ref<GameObject> currentPlayer;
  Ref<GameObject> currentMainCamera;
  int currentCharacterIndex = 0;

  void SpawnPlayer();

  void Awake() override { ClaimNewest(this); }
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
