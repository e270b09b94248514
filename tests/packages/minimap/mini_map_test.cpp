/*
 * Places items round a fixed player and checks which of them the minimap shows, where and in what
 * colour. Results are read in two ways: from Dots(), the map's own list, and from the images under
 * its root, for which the helpers first step a frame. Items are made by hand and shown explicitly,
 * or come with the character and horse templates, which appear without a call to Show.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "packages/character/character_health.h"
#include "packages/minimap/mini_map.h"

namespace torvu {
namespace {

// A map of 40 m each way round a player at (10, 0, 10).
class Map : public ::testing::Test {
 protected:
  // The panel and the MiniMap sit on separate objects, so a case can hide the root while the
  // component's own object stays active.
  Map() {
    GameObject* panel = GameObject::Create("MiniMap");
    panel->AddComponent<RectTransform>();
    map = GameObject::Create("Hud")->AddComponent<MiniMap>();
    map->root = panel;
    GameObject* player = GameObject::Create("Player");
    player->transform().localPosition = {10, 0, 10};
    map->SetTarget(player);
  }
  // The item comes back hidden; a case has to call Show() before it can appear.
  MiniMapItem* Item(MiniMapKind kind, Vector3 at) {
    GameObject* object = GameObject::Create("Item");
    object->transform().localPosition = at;
    auto* item = object->AddComponent<MiniMapItem>();
    item->kind = kind;
    return item;
  }
  // The dots drawn: the active images under the root other than the player's own.
  std::vector<Vector2> Drawn() {
    // The frame lets the images catch up with whatever the case changed just before. Anchors run
    // from 0 to 1 over 80 m, with y growing southward: 20 m east is x = 0.5 + 20/80 = 0.75, and 20
    // m north is y = 0.5 - 20/80 = 0.25.
    engine.Step(1.0 / 60);
    std::vector<Vector2> drawn;
    for (Transform* child : map->root->transform().children())
      if (child->gameObject()->activeSelf() && child->gameObject()->name != "You")
        drawn.push_back(child->gameObject()->GetComponent<RectTransform>()->anchorMin);
    return drawn;
  }

  // The colours of the drawn images under the root, the player's own last.
  std::vector<Color> DrawnColours() {
    engine.Step(1.0 / 60);
    std::vector<Color> colours;
    // The player's colour is held back and appended last, wherever its image stands among the
    // children. The conditional below calls emplace_back only for other dots, so the player's
    // image adds no blank entry.
    Color own{};
    for (Transform* child : map->root->transform().children()) {
      GameObject* dot = child->gameObject();
      if (!dot->activeSelf()) continue;
      (dot->name == "You" ? own : colours.emplace_back()) = dot->GetComponent<Image>()->color;
    }
    colours.push_back(own);
    return colours;
  }

  // As a member the engine exists before the constructor body creates the first objects.
  Engine engine;
  MiniMap* map;
};

TEST_F(Map, EachKindHasItsOwnColourAndThePlayerAnother) {
  for (MiniMapKind kind : {MiniMapKind::Companion, MiniMapKind::Enemy, MiniMapKind::Horse, MiniMapKind::Waypoint})
    Item(kind, {12, 0, 10})->Show();
  const std::vector<Color> colours = DrawnColours();
  // Four kinds and the player's own; the loops then compare each pair once.
  ASSERT_EQ(colours.size(), 5u);
  for (std::size_t i = 0; i < colours.size(); ++i)
    for (std::size_t j = i + 1; j < colours.size(); ++j)
      EXPECT_FALSE(colours[i] == colours[j]) << "dots " << i << " and " << j << " share a colour";
}

struct GoneCase {
  const char* name;
  void (*remove)(MiniMapItem&);
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages.
void PrintTo(const GoneCase& gone, std::ostream* os) { *os << gone.name; }

class MapItemGone : public Map, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(MapItemGone, IsNoLongerDrawn) {
  MiniMapItem* enemy = Item(MiniMapKind::Enemy, {30, 0, 10});
  // The horse, 20 m north, stays throughout, so the final check shows that only the enemy's dot
  // went and the map still draws.
  Item(MiniMapKind::Horse, {10, 0, 30})->Show();
  enemy->Show();
  ASSERT_EQ(Drawn().size(), 2u);
  GetParam().remove(*enemy);
  EXPECT_EQ(Drawn(), (std::vector<Vector2>{{0.5f, 0.25f}}));
}

// None of these ways calls Hide(): the map has to drop an item whose object or component is
// destroyed or switched off.
INSTANTIATE_TEST_SUITE_P(
    Ways, MapItemGone,
    ::testing::Values(GoneCase{"object_destroyed", [](MiniMapItem& item) { Destroy(item.gameObject()); }},
                      GoneCase{"item_destroyed", [](MiniMapItem& item) { Destroy(&item); }},
                      GoneCase{"object_deactivated", [](MiniMapItem& item) { item.gameObject()->SetActive(false); }},
                      GoneCase{"item_disabled", [](MiniMapItem& item) { item.SetEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's own character templates: each is on the map from the start, in
// its kind, and leaves it when it dies.
struct CharacterCase {
  const char* prefab;
  MiniMapKind kind;
};

void PrintTo(const CharacterCase& character, std::ostream* os) { *os << character.prefab; }

class MapCharacter : public Map, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(MapCharacter, IsShownUntilItDies) {
  GameObject* character = Instantiate(Assets::Load<Prefab>(GetParam().prefab), {20, 0, 10}, Quaternion::identity());
  ASSERT_NE(character, nullptr);
  // Nothing here calls Show(), so the template must have put itself on the map by the end of this
  // frame.
  engine.Step(1.0 / 60);
  ASSERT_EQ(map->Dots().size(), 1u);
  EXPECT_EQ(map->Dots()[0].kind, GetParam().kind);
  // The object is not destroyed here, so it is the death itself that has to take the dot away.
  character->GetComponent<CharacterHealth>()->SetHealth(0);
  EXPECT_TRUE(Drawn().empty()) << "its body stays a while, off the map";
}

INSTANTIATE_TEST_SUITE_P(Templates, MapCharacter,
                         ::testing::Values(CharacterCase{"prefabs/EnemySmall.json", MiniMapKind::Enemy},
                                           CharacterCase{"prefabs/Enemy.json", MiniMapKind::Enemy},
                                           CharacterCase{"prefabs/EnemyLarge.json", MiniMapKind::Enemy},
                                           CharacterCase{"prefabs/Companion.json", MiniMapKind::Companion}),
                         [](const auto& info) {
                           // Skips the 8 characters of "prefabs/" and then drops the 5 of ".json",
                           // so "prefabs/EnemySmall.json" becomes "EnemySmall". Test names may not
                           // contain a slash or a dot.
                           std::string name = info.param.prefab + 8;
                           return name.substr(0, name.size() - 5);
                         });

TEST_F(Map, TheHorseTemplateIsShownUntilDestroyed) {
  GameObject* horse = Instantiate(Assets::Load<Prefab>("prefabs/Horse.json"), {10, 0, 20}, Quaternion::identity());
  ASSERT_NE(horse, nullptr);
  engine.Step(1.0 / 60);
  ASSERT_EQ(map->Dots().size(), 1u);
  EXPECT_EQ(map->Dots()[0].kind, MiniMapKind::Horse);
  // Unlike the characters above, the horse leaves by being destroyed; the frame stepped in Drawn()
  // comes after that.
  Destroy(horse);
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(Map, ItemsAreDrawnOnlyWhileShownAndWithinRangeNorthUp) {
  MiniMapItem* enemy = Item(MiniMapKind::Enemy, {30, 0, 10});      // 20 m east
  MiniMapItem* horse = Item(MiniMapKind::Horse, {10, 0, 30});      // 20 m north
  // 50 m north of the player, 10 m past the range, and a Waypoint is not pinned.
  MiniMapItem* far = Item(MiniMapKind::Waypoint, {10, 0, 60});     // beyond the edge
  EXPECT_TRUE(Drawn().empty()) << "hidden until shown";
  for (MiniMapItem* item : {enemy, horse, far}) item->Show();
  EXPECT_EQ(Drawn(), (std::vector<Vector2>{{0.75f, 0.5f}, {0.5f, 0.25f}}));
  enemy->Hide();
  EXPECT_EQ(Drawn(), (std::vector<Vector2>{{0.5f, 0.25f}}));
  ASSERT_EQ(map->Dots().size(), 1u);
  EXPECT_EQ(map->Dots()[0].kind, MiniMapKind::Horse);
}

// An enemy beyond the range sits on the edge towards it; other kinds that far
// are left off, and a map told not to pin leaves the enemy off too.
TEST_F(Map, AFarEnemyIsPinnedToTheEdgeItLiesBeyond) {
  Item(MiniMapKind::Enemy, {10, 0, 110})->Show();    // 100 m north
  Item(MiniMapKind::Enemy, {-70, 0, -70})->Show();   // far south-west
  // Pinning shortens the whole offset and keeps its direction: (80, 20) is halved to (40, 10),
  // giving x = 1 and y = 0.5 - 10/80 = 0.375. Cutting each axis off by itself would leave y at
  // 0.25.
  Item(MiniMapKind::Enemy, {90, 0, 30})->Show();     // 80 m east, 20 m north
  Item(MiniMapKind::Horse, {10, 0, 110})->Show();
  EXPECT_EQ(Drawn(), (std::vector<Vector2>{{0.5f, 0}, {0, 1}, {1, 0.375f}}));
  for (const MiniMapDot& dot : map->Dots()) EXPECT_TRUE(dot.pinned);
  map->pinFarEnemies = false;
  EXPECT_TRUE(Drawn().empty());
}

TEST_F(Map, AHiddenRootOrNoTargetShowsNothing) {
  Item(MiniMapKind::Companion, {12, 0, 10})->Show();
  // The dot is seen first, so the empty results below come from losing the target. Dots() is asked
  // straight after the change, with no frame between.
  ASSERT_EQ(Drawn().size(), 1u);
  map->SetTarget(nullptr);
  EXPECT_TRUE(map->Dots().empty());
  EXPECT_TRUE(Drawn().empty());
  map->root->SetActive(false);
  EXPECT_TRUE(map->Dots().empty());
}

}  // namespace
}  // namespace torvu
