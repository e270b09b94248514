// The real menu scene laid out screen by screen: nothing a selection screen
// or a store draws lies under the top bar, which is drawn over it.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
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
#include "game/menus/gear_spec_manager.h"
#include "game/menus/top_bar_script.h"

namespace torvu {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// A popup's window: the ground its pieces are drawn on.
bool IsWindow(const GameObject* object) { return object->name == "Window" && object->GetComponent<Image>(); }

// The objects under `panel` that draw a picture or a label, without the
// screen-sized grounds that the top bar is meant to cover and the windows.
std::vector<GameObject*> DrawnPieces(GameObject* panel, const Rect& canvas) {
  std::vector<GameObject*> pieces;
  std::vector<GameObject*> open = {panel};
  while (!open.empty()) {
    GameObject* object = open.back();
    open.pop_back();
    if (!object->activeInHierarchy()) continue;
    for (Transform* child : object->transform().children()) open.push_back(child->gameObject());
    const Image* image = object->GetComponent<Image>();
    if (!object->GetComponent<Text>() && (!image || image->color.a == 0)) continue;  // draws nothing
    if (UiLayout::RectOf(object).height >= canvas.height || IsWindow(object)) continue;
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
  // Shows each of `menus`, then each store popup, and checks it with `check`.
  void ForEachPanel(std::initializer_list<MenuNames> menus, const std::function<void(GameObject*)>& check) {
    CanvasHandler* canvas = CanvasHandler::Instance();
    for (MenuNames menu : menus) {
      SCOPED_TRACE(static_cast<int>(menu));
      canvas->ShowMenu(menu);
      Frames(1);
      GameObject* panel = canvas->menusList.at(static_cast<std::size_t>(menu)).get();
      ASSERT_NE(panel, nullptr);
      check(panel);
    }
    for (SubMenuNames popup : {SubMenuNames::STORE, SubMenuNames::GRENADE_STORE, SubMenuNames::HEALTH_KIT_STORE}) {
      SCOPED_TRACE(static_cast<int>(popup));
      canvas->ShowSubMenu(popup);
      Frames(1);
      GameObject* panel = canvas->subMenusList.at(static_cast<std::size_t>(popup)).get();
      ASSERT_NE(panel, nullptr);
      check(panel);
      canvas->OnClick_CloseSubMenu();
    }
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

  // The rect of the object at `path` under `panel`, which must be there.
  Rect At(GameObject* panel, const std::string& path) {
    Transform* found = panel->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? UiLayout::RectOf(found->gameObject()) : Rect{};
  }
  // The objects at `paths` under `panel` lie one under another, in that order.
  void ExpectTopToBottom(GameObject* panel, const std::vector<std::string>& paths) {
    for (std::size_t i = 1; i < paths.size(); ++i)
      EXPECT_LE(At(panel, paths[i - 1]).yMax(), At(panel, paths[i]).yMin()) << paths[i - 1] << " above " << paths[i];
  }
  GameObject* Screen(MenuNames menu) {
    CanvasHandler::Instance()->ShowMenu(menu);
    Frames(1);
    return CanvasHandler::Instance()->menusList.at(static_cast<std::size_t>(menu)).get();
  }

  testing::TempFolder folder;
  Engine engine;
};

// Each screen reads from the top down: its title first, then its tabs, then
// its list in order, and its bars in the order the stats are named.
TEST_F(MenuLayout, TheSelectionScreensReadFromTheTopDown) {
  const std::vector<std::string> bars = {"Specs/DamageBar", "Specs/AccuracyBar", "Specs/FirerateBar",
                                         "Specs/StabilityBar"};
  for (MenuNames menu : {MenuNames::CHARACTER_SELECTION, MenuNames::HORSE_SELECTION}) {
    SCOPED_TRACE(static_cast<int>(menu));
    GameObject* panel = Screen(menu);
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> order = {"Tabs/Tab1", "Specs/Name"};
    order.insert(order.end(), bars.begin(), bars.end());
    order.push_back("Equipped");
    ExpectTopToBottom(panel, order);
    for (int tab = 2; tab <= 4; ++tab) {
      const std::string before = "Tabs/Tab" + std::to_string(tab - 1), after = "Tabs/Tab" + std::to_string(tab);
      EXPECT_EQ(At(panel, before).y, At(panel, after).y) << after;
      EXPECT_LE(At(panel, before).xMax(), At(panel, after).xMin()) << after;
    }
  }

  GameObject* gear = Screen(MenuNames::GEAR_SELECTION);
  ASSERT_NE(gear, nullptr);
  for (const char* kind : {"Axe", "Club", "Mace", "Sword", "Hammer", "Bow"}) {
    SCOPED_TRACE(kind);
    std::vector<std::string> order = {"Specs/Name", std::string("Tabs/") + kind + "Tab"};
    for (int weapon = 1; weapon <= 5; ++weapon)
      order.push_back(std::string("Lists/") + kind + "List/" + kind + "Weapon" + std::to_string(weapon));
    ExpectTopToBottom(gear, order);
  }
  std::vector<std::string> gearSpecs = bars;
  gearSpecs.insert(gearSpecs.end(), {"Grenades", "HealthKits"});
  ExpectTopToBottom(gear, gearSpecs);
  // The walk-through's pointers sit just above what they point at, over it.
  for (auto [pointer, target] : {std::pair{"ClubPointer", "Tabs/ClubTab"}, std::pair{"EquipPointer", "Equip"}}) {
    ExpectTopToBottom(gear, {pointer, target});
    EXPECT_LT(At(gear, target).yMin() - At(gear, pointer).yMax(), At(gear, target).height) << pointer;
    EXPECT_NEAR(At(gear, pointer).center().x, At(gear, target).center().x, 1) << pointer;
  }
  // Next, the way on to mode selection, under Equip; its pointer just before it on its line.
  ExpectTopToBottom(gear, {"Equip", "Next"});
  const Rect next = At(gear, "Next"), nextPointer = At(gear, "NextPointer");
  EXPECT_NEAR(nextPointer.center().y, next.center().y, 1);
  EXPECT_LE(nextPointer.xMax(), next.xMin());
  EXPECT_LT(next.xMin() - nextPointer.xMax(), nextPointer.width);
  const Rect clubWeapon = At(gear, "Lists/ClubList/ClubWeapon2");
  EXPECT_NEAR(At(gear, "ClubWeaponPointer").center().y, clubWeapon.center().y, clubWeapon.height / 2);

  GameObject* levels = Screen(MenuNames::LEVEL_SELECTION);
  ASSERT_NE(levels, nullptr);
  ExpectTopToBottom(levels, {"Title", "Page1/Level1", "Page1/Level6"});
  ExpectTopToBottom(levels, {"Page1/Level5", "Page1/Level10"});
  const Rect level1 = At(levels, "Page1/Level1"), strip = At(levels, "Page1/Level1/Selected");
  EXPECT_EQ(strip.yMax(), level1.yMax()) << "the selected strip runs along the button's foot";
  for (int level = 2; level <= 5; ++level)
    EXPECT_EQ(At(levels, "Page1/Level" + std::to_string(level)).y, level1.y) << level;

  GameObject* modes = Screen(MenuNames::MODE_SELECTION);
  ASSERT_NE(modes, nullptr);
  ExpectTopToBottom(modes, {"Title", "Campaign", "SecondStory", "Gear"});
  EXPECT_EQ(At(modes, "Gear").y, At(modes, "Next").y) << "the way back to the gear screen beside the way on";
}

// Each store: its title, the player's cash, the offers, and the way back.
TEST_F(MenuLayout, TheStoresReadFromTheTopDown) {
  CanvasHandler* canvas = CanvasHandler::Instance();
  const std::vector<std::pair<SubMenuNames, std::vector<std::string>>> stores = {
      {SubMenuNames::STORE, {"FreeCash", "FreeGrenade", "FreeHealthKit"}},
      {SubMenuNames::GRENADE_STORE, {"Buy1", "Buy2", "Buy3"}},
      {SubMenuNames::HEALTH_KIT_STORE, {"Buy1", "Buy2", "Buy3"}}};
  for (const auto& [popup, offers] : stores) {
    SCOPED_TRACE(static_cast<int>(popup));
    canvas->ShowSubMenu(popup);
    Frames(1);
    GameObject* panel = canvas->subMenusList.at(static_cast<std::size_t>(popup)).get();
    ASSERT_NE(panel, nullptr);
    const Rect whole = UiLayout::RectOf(panel);
    for (const std::string& offer : offers) {
      ExpectTopToBottom(panel, {"Title", "Cash", offer});
      const Rect button = At(panel, offer);
      EXPECT_TRUE(whole.xMin() <= button.xMin() && button.xMax() <= whole.xMax() && whole.yMin() <= button.yMin() &&
                  button.yMax() <= whole.yMax())
          << offer << " lies on the panel";
      if (panel->transform().Find("Back")) ExpectTopToBottom(panel, {offer, "Back"});
    }
    canvas->OnClick_CloseSubMenu();
  }
}

// The selection screens whose pieces sit side by side: none covers another.
// (The gear screen lays its tutorial pointers and equipped marks over what
// they point at, and the main menu its title behind its buttons.)
TEST_F(MenuLayout, TheSelectionScreensPiecesDoNotCoverOneAnother) {
  ForEachPanel({MenuNames::MODE_SELECTION, MenuNames::LEVEL_SELECTION, MenuNames::CHARACTER_SELECTION,
                MenuNames::HORSE_SELECTION},
               [this](GameObject* panel) { EXPECT_EQ(Overlapping(panel), std::vector<std::string>()); });
}

// The main menu's other popups lay their pieces side by side on their
// windows, the name popup once its input has come up. Only the glow that
// frames the claim button, the name input's placeholder, which its own text
// replaces, and a slider's handle on its fill lie over another piece.
TEST_F(MenuLayout, ThePopupsPiecesDoNotCoverOneAnother) {
  auto meant = [](const std::string& pair) {
    for (const char* part : {"/ClaimGlow", "/NameInput/", "Slider/Handle"})
      if (pair.find(part) != std::string::npos) return true;
    return false;
  };
  Transform& canvas = *CanvasHandler::Instance()->topBar->gameObject()->transform().root();
  for (const char* name : {"NamePopup", "PrivacyPolicyPopup", "LanguagePopup", "SettingsPopup", "InfoPopup",
                           "DailyRewardPopup", "LevelUpPopup", "RateUsPopup", "ExitPopup", "NoInternetPopup"}) {
    SCOPED_TRACE(name);
    Transform* popup = canvas.Find(name);
    ASSERT_NE(popup, nullptr);
    popup->gameObject()->SetActive(true);
    Frames(150);
    std::vector<std::string> covering = Overlapping(popup->gameObject());
    std::erase_if(covering, meant);
    EXPECT_EQ(covering, std::vector<std::string>());
    popup->gameObject()->SetActive(false);
  }
}

TEST_F(MenuLayout, NoScreenDrawsUnderTheTopBar) {
  ForEachPanel({MenuNames::MAIN_MENU, MenuNames::GEAR_SELECTION, MenuNames::MODE_SELECTION, MenuNames::LEVEL_SELECTION,
                MenuNames::CHARACTER_SELECTION, MenuNames::HORSE_SELECTION},
               [this](GameObject* panel) { EXPECT_EQ(UnderTheTopBar(panel), std::vector<std::string>()); });
}

// Each store popup draws its pieces on an opaque window that holds them
// all, so nothing of the screen behind shows through them.
TEST_F(MenuLayout, TheStoresLieOnOpaqueWindows) {
  CanvasHandler* canvas = CanvasHandler::Instance();
  const Rect whole = UiLayout::RectOf(canvas->gameObject()->transform().root()->gameObject());
  for (SubMenuNames popup : {SubMenuNames::STORE, SubMenuNames::GRENADE_STORE, SubMenuNames::HEALTH_KIT_STORE}) {
    SCOPED_TRACE(static_cast<int>(popup));
    canvas->ShowSubMenu(popup);
    Frames(1);
    GameObject* panel = canvas->subMenusList.at(static_cast<std::size_t>(popup)).get();
    ASSERT_NE(panel, nullptr);
    Transform* window = panel->transform().Find("Window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetSiblingIndex(), 0) << "drawn first, under everything else";
    const Image* ground = window->gameObject()->GetComponent<Image>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->color.a, 1) << "opaque";
    const Rect frame = UiLayout::RectOf(window->gameObject());
    for (GameObject* piece : DrawnPieces(panel, whole)) {
      const Rect r = UiLayout::RectOf(piece);
      EXPECT_TRUE(frame.xMin() <= r.xMin() && r.xMax() <= frame.xMax() && frame.yMin() <= r.yMin() &&
                  r.yMax() <= frame.yMax())
          << World::PathOf(piece) << " lies on the window";
    }
    canvas->OnClick_CloseSubMenu();
  }
}

// Every weapon has bars of its own: the first of each type differs from the
// other types' first and from the next weapon of its type.
TEST_F(MenuLayout, EveryWeaponOfTheGearScreenHasItsOwnBars) {
  GameObject* gear = Screen(MenuNames::GEAR_SELECTION);
  ASSERT_NE(gear, nullptr);
  Transform* specsObject = gear->transform().Find("Specs");
  ASSERT_NE(specsObject, nullptr);
  const GearSpecManager* specs = specsObject->gameObject()->GetComponent<GearSpecManager>();
  ASSERT_NE(specs, nullptr);
  auto same = [](const BarFills& a, const BarFills& b) {
    return a.damage == b.damage && a.accuracy == b.accuracy && a.fireRate == b.fireRate && a.stability == b.stability;
  };
  const std::vector<const std::vector<BarFills>*> types = {&specs->axeBars,   &specs->clubBars,   &specs->maceBars,
                                                           &specs->swordBars, &specs->hammerBars, &specs->bowBars};
  const std::vector<const std::vector<std::string>*> names = {&specs->AxeName,   &specs->clubName,
                                                              &specs->maceName,  &specs->swordName,
                                                              &specs->hammerName, &specs->bowName};
  for (std::size_t t = 0; t < types.size(); ++t) {
    SCOPED_TRACE(t);
    ASSERT_GE(types[t]->size(), names[t]->size()) << "a row for every weapon";
    ASSERT_GE(types[t]->size(), 2u);
    EXPECT_FALSE(same((*types[t])[0], (*types[t])[1]));
    for (std::size_t other = 0; other < t; ++other) EXPECT_FALSE(same((*types[t])[0], (*types[other])[0])) << other;
  }
  // Sword 3's row, as the table of weapon bars gives it.
  EXPECT_TRUE(same(specs->swordBars.at(3), BarFills{0.8f, 0.65f, 1.0f, 0.4f}));
}

}  // namespace
}  // namespace torvu
