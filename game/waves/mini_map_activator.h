#pragma once
// Puts a character on the minimap once the mission starts (0.2 s after play
// is pressed) and, in the story campaign, lists its enemies and companions
// with the EnemyManager when it first becomes active.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/npc_type.h"

namespace torvu {

class MiniMapItem;

class MiniMapActivator final : public Component {
 public:
  using NPCType = torvu::NPCType;

  Ref<MiniMapItem> miniMap;  // the map item on the same object, taken when created
  NPCType npcType = NPCType::Enemy;

  void ActivateItem();
  void HideFromMap();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowOnMap();
};

}  // namespace torvu
