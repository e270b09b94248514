// The real menu scene laid out screen by screen: nothing a selection screen
// or a store draws lies under the top bar, which is drawn over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/network.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/core/player_prefs_manager.h"
#include "game/menus/canvas_handler.h"
#include "game/menus/top_bar_script.h"

namespace torvu {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The objects under `panel` that draw a picture or a label, without the
// screen-sized grounds that the top bar is meant to cover.
std::vector<GameObject*> DrawnPieces(GameObject* panel, const Rect& canvas) {
  std::vector<GameObject*> pieces;
  std::vector<GameObject*> open = {panel};
  while (!open.empty()) {
    GameObject* object = open.back();
    open.pop_back();
    if (!object->activeInHierarchy()) continue;
    for (Transform* child : object->transform().children()) open.push_back(child->gameObject());
    if (!object->GetComponent<Text>() && !object->GetComponent<Image>()) continue;
    if (UiLayout::RectOf(object).height >= canvas.height) continue;
    pieces.push_back(object);
  }
  return pieces;
}

class MenuLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DataFolder::SetPath(folder.path()));
    ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    Network::SetOverride(true);
    PlayerPrefs::SetInt(PlayerPrefsManager::IsPlayerNameSet, PlayerPrefsManager::Yes);
    ASSERT_TRUE(SceneManager::LoadScene("Menu"));
    Frames(2);
    ASSERT_NE(CanvasHandler::Instance(), nullptr);
  }
  void TearDown() override {
    Network::SetOverride(std::nullopt);
    DataFolder::ResetForTests();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0 / 60);
  }
  // Every piece of `panel` that lies under the top bar, by path.
  std::vector<std::string> UnderTheTopBar(GameObject* panel) {
    GameObject* bar = CanvasHandler::Instance()->topBar->gameObject();
    EXPECT_TRUE(bar->activeInHierarchy());
    const Rect barRect = UiLayout::RectOf(bar);
    const Rect canvas = UiLayout::RectOf(panel->transform().root()->gameObject());
    std::vector<std::string> under;
    for (GameObject* piece : DrawnPieces(panel, canvas))
      if (Overlap(UiLayout::RectOf(piece), barRect)) under.push_back(World::PathOf(piece));
    return under;
  }
  // Every two pieces of `panel` that overlap, neither inside the other.
  std::vector<std::string> Overlapping(GameObject* panel) {
    const Rect canvas = UiLayout::RectOf(panel->transform().root()->gameObject());
    const std::vector<GameObject*> pieces = DrawnPieces(panel, canvas);
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i < pieces.size(); ++i)
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        Transform& a = pieces[i]->transform();
        Transform& b = pieces[j]->transform();
        if (a.IsChildOf(&b) || b.IsChildOf(&a)) continue;
        if (Overlap(UiLayout::RectOf(pieces[i]), UiLayout::RectOf(pieces[j])))
          pairs.push_back(World::PathOf(pieces[i]) + " & " + World::PathOf(pieces[j]));
      }
    return pairs;
  }

  testing::TempFolder folder;
  Engine engine;
};

// The selection screens whose pieces sit side by side: none covers another.
// (The gear screen lays its tutorial pointers and equipped marks over what
// they point at, and the main menu its title behind its buttons.)
TEST_F(MenuLayout, TheSelectionScreensPiecesDoNotCoverOneAnother) {
  CanvasHandler* canvas = CanvasHandler::Instance();
  for (MenuNames menu : {MenuNames::MODE_SELECTION, MenuNames::LEVEL_SELECTION, MenuNames::CHARACTER_SELECTION,
                         MenuNames::HORSE_SELECTION}) {
    SCOPED_TRACE(static_cast<int>(menu));
    canvas->ShowMenu(menu);
    Frames(1);
    GameObject* panel = canvas->menusList.at(static_cast<std::size_t>(menu)).get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Overlapping(panel), std::vector<std::string>());
  }
}

TEST_F(MenuLayout, NoScreenDrawsUnderTheTopBar) {
  CanvasHandler* canvas = CanvasHandler::Instance();
  for (MenuNames menu : {MenuNames::MAIN_MENU, MenuNames::GEAR_SELECTION, MenuNames::MODE_SELECTION,
                         MenuNames::LEVEL_SELECTION, MenuNames::CHARACTER_SELECTION, MenuNames::HORSE_SELECTION}) {
    SCOPED_TRACE(static_cast<int>(menu));
    canvas->ShowMenu(menu);
    Frames(1);
    GameObject* panel = canvas->menusList.at(static_cast<std::size_t>(menu)).get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UnderTheTopBar(panel), std::vector<std::string>());
  }
  for (SubMenuNames popup : {SubMenuNames::STORE, SubMenuNames::GRENADE_STORE, SubMenuNames::HEALTH_KIT_STORE}) {
    SCOPED_TRACE(static_cast<int>(popup));
    canvas->ShowSubMenu(popup);
    Frames(1);
    GameObject* panel = canvas->subMenusList.at(static_cast<std::size_t>(popup)).get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UnderTheTopBar(panel), std::vector<std::string>());
    canvas->OnClick_CloseSubMenu();
  }
}

}  // namespace
}  // namespace torvu
