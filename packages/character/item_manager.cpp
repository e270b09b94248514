/*
 * Keeps the hand, the weapon models and the weapon events in step. Each equip area stores an index
 * into the item list, so the order of that list matters to whoever passes an entry. Equipping
 * checks both indexes, empties the hand if that is the target, stores the entry, shows the model
 * and then raises events. Only the first area raises them; other areas just store the entry and
 * show its model. Combat code reads the result through the weapon in hand, which is null for an
 * empty hand.
 */
#include "packages/character/item_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/registry.h"
#include "packages/character/player_events.h"

namespace torvu {

// The spear has no operation of its own here; it is reached through EquipItem with entry 5.
TORVU_COMPONENT(ItemManager) {
  type.Op("EquipItem", &ItemManager::EquipItem);
  type.Op("PutAwayWeaponInHand", &ItemManager::PutAwayWeaponInHand);
  type.Op("EquipAxe", &ItemManager::EquipAxe);
  type.Op("EquipClub", &ItemManager::EquipClub);
  type.Op("EquipMace", &ItemManager::EquipMace);
  type.Op("EquipSword", &ItemManager::EquipSword);
  type.Op("EquipHammer", &ItemManager::EquipHammer);
  type.Op("EquipBow", &ItemManager::EquipBow);
}

void WeaponItem::VisitFields(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("kind", kind);
  v.Field("damage", damage);
  v.Field("reach", reach);
  v.Field("arc", arc);
  v.Field("recovery", recovery);
  v.Field("model", model);
}

void EquipArea::VisitFields(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("equipped", equipped);
}

std::vector<WeaponItem> ItemManager::DefaultItems() {
  // Heavier weapons hit harder and further, and take longer to swing again.
  return {
      {"Axe", ItemKind::Melee, 30, 1.7f, 100, 0.7f, {}},   {"Club", ItemKind::Melee, 15, 1.5f, 110, 0.45f, {}},
      {"Mace", ItemKind::Melee, 25, 1.6f, 100, 0.6f, {}},  {"Sword", ItemKind::Melee, 22, 1.9f, 120, 0.5f, {}},
      {"Hammer", ItemKind::Melee, 40, 1.6f, 90, 0.9f, {}}, {"Spear", ItemKind::Melee, 20, 2.4f, 40, 0.6f, {}},
      {"Bow", ItemKind::Bow, 35, 0, 0, 0.8f, {}},
  };
}

void ItemManager::Awake() {
  // Defaults fill in only for an empty list; a scene that lists even one item keeps exactly its
  // own.
  if (items.empty()) items = DefaultItems();
  if (equipAreas.empty()) equipAreas.push_back({"Hand", -1});
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A model stays visible if any area holds its entry, not just the hand. Setting up models this
    // way raises no events, even for a weapon held from the start.
    const bool held = std::any_of(equipAreas.begin(), equipAreas.end(),
                                  [i](const EquipArea& a) { return a.equipped == static_cast<int>(i); });
    ShowModel(static_cast<int>(i), held);
  }
}

void ItemManager::EquipItemInArea(int entry, int area) {
  if (entry < 0 || entry >= static_cast<int>(items.size()) || area < 0 ||
      area >= static_cast<int>(equipAreas.size())) {
    Log::Error("character: '" + World::PathOf(gameObject()) + "' cannot equip entry " + std::to_string(entry) +
               " in area " + std::to_string(area) + ": it has " + std::to_string(items.size()) + " items and " +
               std::to_string(equipAreas.size()) + " equip areas");
    return;
  }
  // Equipping what the area already holds does nothing, so listeners hear no repeated change.
  if (equipAreas[area].equipped == entry) return;
  // The old weapon goes first, so its model is hidden and its events precede the new ones. Going
  // from bow 6 to sword 3 raises onWeaponChanged with -1, then onBowPutAway, then onWeaponChanged
  // with 3.
  if (area == 0) PutAwayWeaponInHand();
  equipAreas[area].equipped = entry;
  ShowModel(entry, true);
  if (area != 0) return;
  onWeaponChanged.Raise(entry);
  if (items[entry].kind != ItemKind::Bow) return;
  onBowTaken.Raise();
  PlayerEvents::Report(gameObject(), PlayerEvents::onBowTaken());
}

void ItemManager::PutAwayWeaponInHand() {
  if (equipAreas.empty() || equipAreas[0].equipped < 0) return;
  const int entry = equipAreas[0].equipped;
  // The hand is emptied before any event is raised, so a handler that asks what is held gets -1;
  // the local copy still tells which model to hide.
  equipAreas[0].equipped = -1;
  ShowModel(entry, false);
  onWeaponChanged.Raise(-1);
  // The stored entry can come from scene data, so its range is checked before it indexes the list.
  if (entry >= static_cast<int>(items.size()) || items[entry].kind != ItemKind::Bow) return;
  onBowPutAway.Raise();
  PlayerEvents::Report(gameObject(), PlayerEvents::onBowPutAway());
}

int ItemManager::entryInHand() const { return equipAreas.empty() ? -1 : equipAreas[0].equipped; }

const WeaponItem* ItemManager::weaponInHand() const {
  const int entry = entryInHand();
  // The pointer leads into the item vector: adding or removing items can invalidate it.
  return entry >= 0 && entry < static_cast<int>(items.size()) ? &items[entry] : nullptr;
}

bool ItemManager::bowInHand() const {
  const WeaponItem* weapon = weaponInHand();
  return weapon && weapon->kind == ItemKind::Bow;
}

void ItemManager::ShowModel(int entry, bool shown) {
  if (entry < 0 || entry >= static_cast<int>(items.size())) return;
  if (GameObject* model = items[entry].model.get()) model->SetActive(shown);
}

void ItemManager::VisitFields(FieldVisitor& v) {
  v.Field("items", items);
  v.Field("equipAreas", equipAreas);
}

}  // namespace torvu
