#pragma once
// One playable level of a gameplay scene: how its clock runs, whether it
// opens with a cut scene, whether it is played mounted, and where the
// player, the loose horses and the companions appear. When its object is
// first activated it registers with the HUD. The newest one is Instance().
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/kept_instance.h"
#include "engine/core/ref.h"
#include "game/core/level_types.h"

namespace torvu {

class LevelManager final : public Component, public KeptInstance<LevelManager> {
 public:
  LevelMode levelMode = LevelMode::Timed;
  float time = 59;
  bool haveCutScene = false;
  bool mustWatch = false;
  int cutSceneSkipTime = 4;
  std::vector<Ref<GameObject>> cutSceneObjects;
  bool useMinimap = false;
  LevelType levelType = LevelType::WarriorWithoutHorse;
  Ref<GameObject> playerInsPos;
  std::vector<Ref<GameObject>> horseInsPositions;
  std::vector<Ref<GameObject>> companionInsPosition;

  // Ends the cut scene: every one of its objects is switched off.
  void CutSceneCompleted();

  void Awake() override;
  void OnDestroy() override { Release(this); }
  void VisitFields(FieldVisitor& v) override;
};

}  // namespace torvu
