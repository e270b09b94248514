/*
 * Lists its character with the EnemyManager once, in Start, and shows it on the minimap a short
 * delay after ActivateItem runs, whether the HUD's game-start event or another component calls it.
 * The two paths are independent: mode and npcType decide the listing but not the map item.
 */
#include "game/waves/mini_map_activator.h"

#include "engine/core/component_log.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "game/core/mode_rules.h"
#include "game/mission/hud_menu_manager.h"
#include "game/waves/enemy_manager.h"
#include "packages/minimap/mini_map_item.h"

namespace torvu {
namespace {
constexpr float kShowDelay = 0.2f;
}

void MiniMapActivator::Awake() {
  // A map item set beforehand is kept; only an empty reference is filled from this object.
  if (!miniMap) miniMap = gameObject()->GetComponent<MiniMapItem>();
}

// An object enabled after the event was raised has missed it, so ActivateItem must be called on it
// directly.
void MiniMapActivator::OnEnable() { HudMenuManager::onGameStart().Add(this, &MiniMapActivator::ActivateItem); }

void MiniMapActivator::OnDisable() { HudMenuManager::onGameStart().Remove(this, &MiniMapActivator::ActivateItem); }

// Start comes once, after the object first became active and after every
// object of its scene has woken, so the scene's EnemyManager is there.
void MiniMapActivator::Start() {
  if (!CurrentModeRules().keepsEnemyList) return;
  // Other kinds stay off both lists, so the mission can be won while they stand.
  if (npcType != NPCType::Enemy && npcType != NPCType::Companion) return;
  EnemyManager* enemies = EnemyManager::Instance();
  if (!enemies) {
    Log::Debug(LogPrefix(this) + ": no EnemyManager to register with");
    return;
  }
  if (npcType == NPCType::Enemy) enemies->AddEnemy(gameObject());
  else enemies->AddCompanion(gameObject());
}

void MiniMapActivator::ActivateItem() { Invoke(&MiniMapActivator::ShowOnMap, kShowDelay); }

void MiniMapActivator::ShowOnMap() {
  if (MiniMapItem* item = miniMap.get()) item->Show();
  else LogError(this, "has no MiniMapItem to show");
}

void MiniMapActivator::HideFromMap() {
  if (MiniMapItem* item = miniMap.get()) item->Hide();
}

void MiniMapActivator::VisitFields(FieldVisitor& v) {
  v.Field("miniMap", miniMap);
  v.Field("npcType", npcType);
}

TORVU_COMPONENT(MiniMapActivator) {
  type.Op("ActivateItem", &MiniMapActivator::ActivateItem).Op("HideFromMap", &MiniMapActivator::HideFromMap);
}

}  // namespace torvu
