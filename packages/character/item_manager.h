#pragma once
// What the character carries and holds. The item list is fixed by the game:
// axe 0, club 1, mace 2, sword 3, hammer 4, spear 5, bow 6. An equip area is
// a place an item is held (the first is the hand); equipping shows the item's
// model there, putting it away hides it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace torvu {

class GameObject;

enum class ItemKind { Melee, Bow };

struct WeaponItem {
  std::string name;
  ItemKind kind = ItemKind::Melee;
  float damage = 20;
  float reach = 1.6f;    // metres from the chest
  float arc = 100;       // degrees, centred on the facing
  float recovery = 0.6f; // seconds before the next strike
  Ref<GameObject> model; // shown in hand while equipped
  void VisitFields(FieldVisitor& v);
};

struct EquipArea {
  std::string name;
  int equipped = -1;  // entry of the item list, -1 for none
  void VisitFields(FieldVisitor& v);
};

class ItemManager final : public Component {
 public:
  enum Entry { Axe = 0, Club = 1, Mace = 2, Sword = 3, Hammer = 4, Spear = 5, Bow = 6 };

  std::vector<WeaponItem> items;
  std::vector<EquipArea> equipAreas;

  // The list the game expects when a scene gives none.
  static std::vector<WeaponItem> DefaultItems();

  void EquipItem(int entry) { EquipItemInArea(entry, 0); }
  void EquipItemInArea(int entry, int area);
  void PutAwayWeaponInHand();
  void EquipAxe() { EquipItem(Axe); }
  void EquipClub() { EquipItem(Club); }
  void EquipMace() { EquipItem(Mace); }
  void EquipSword() { EquipItem(Sword); }
  void EquipHammer() { EquipItem(Hammer); }
  void EquipBow() { EquipItem(Bow); }

  // The entry in hand, -1 for none; the item, null for none.
  int entryInHand() const;
  const WeaponItem* weaponInHand() const;
  bool bowInHand() const;

  Event<> onBowTaken;
  Event<> onBowPutAway;
  Event<int> onWeaponChanged;  // the entry now in hand, -1 for none

  void Awake() override;
  void VisitFields(FieldVisitor& v) override;

 private:
  void ShowModel(int entry, bool shown);
};

}  // namespace torvu
