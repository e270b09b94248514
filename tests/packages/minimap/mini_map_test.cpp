/*
 * Checks which items a minimap shows and where it puts them. Items register their kind and place,
 * and the map turns their offset from the target into anchors between 0 and 1 inside the root
 * panel. The result is read in two ways: Dots gives the map's own list at once, while the images
 * under the root are read after an engine step has redrawn them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "packages/minimap/mini_map.h"

namespace torvu {
namespace {

// A map of 40 m each way round a player at (10, 0, 10).
class Map : public ::testing::Test {
 protected:
  Map() {
    GameObject* panel = GameObject::Create("MiniMap");
    panel->AddComponent<RectTransform>();
    map = GameObject::Create("Hud")->AddComponent<MiniMap>();
    map->root = panel;
    GameObject* player = GameObject::Create("Player");
    player->transform().localPosition = {10, 0, 10};
    map->SetTarget(player);
  }
  MiniMapItem* Item(MiniMapKind kind, Vector3 at) {
    GameObject* object = GameObject::Create("Item");
    object->transform().localPosition = at;
    auto* item = object->AddComponent<MiniMapItem>();
    item->kind = kind;
    return item;
  }
  // The dots drawn: the active images under the root other than the player's own.
  std::vector<Vector2> Drawn() {
    // The images follow the items on a frame, so a change made by a test shows up after this step.
    engine.Step(1.0 / 60);
    std::vector<Vector2> drawn;
    for (Transform* child : map->root->transform().children())
      if (child->gameObject()->activeSelf() && child->gameObject()->name != "You")
        drawn.push_back(child->gameObject()->GetComponent<RectTransform>()->anchorMin);
    return drawn;
  }

  Engine engine;
  MiniMap* map;
};

TEST_F(Map, ItemsAreDrawnOnlyWhileShownAndWithinRangeNorthUp) {
  // The map spans 80 m, so 20 m is a quarter of its width. East gives 0.5 + 0.25 = 0.75 in x;
  // north gives 0.5 - 0.25 = 0.25 in y, as y grows downwards. The waypoint is 50 m away, past the
  // 40 m edge.
  MiniMapItem* enemy = Item(MiniMapKind::Enemy, {30, 0, 10});      // 20 m east
  MiniMapItem* horse = Item(MiniMapKind::Horse, {10, 0, 30});      // 20 m north
  MiniMapItem* far = Item(MiniMapKind::Waypoint, {10, 0, 60});     // beyond the edge
  EXPECT_TRUE(Drawn().empty()) << "hidden until shown";
  for (MiniMapItem* item : {enemy, horse, far}) item->Show();
  EXPECT_EQ(Drawn(), (std::vector<Vector2>{{0.75f, 0.5f}, {0.5f, 0.25f}}));
  enemy->Hide();
  EXPECT_EQ(Drawn(), (std::vector<Vector2>{{0.5f, 0.25f}}));
  ASSERT_EQ(map->Dots().size(), 1u);
  EXPECT_EQ(map->Dots()[0].kind, MiniMapKind::Horse);
}

TEST_F(Map, AHiddenRootOrNoTargetShowsNothing) {
  Item(MiniMapKind::Companion, {12, 0, 10})->Show();
  ASSERT_EQ(Drawn().size(), 1u);
  map->SetTarget(nullptr);
  EXPECT_TRUE(map->Dots().empty());
  // A dot was already drawn above, so losing the target must also take away an image that exists.
  EXPECT_TRUE(Drawn().empty());
  map->root->SetActive(false);
  EXPECT_TRUE(map->Dots().empty());
}

}  // namespace
}  // namespace torvu
