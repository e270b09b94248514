/*
 * Checks what happens when a Bindings list is invoked: each call names an operation on a target
 * component, and plain listeners run as well. The first test puts a throwing operation ahead of
 * the others to see that the failure is contained and logged. The second loads a call from a file,
 * then changes its name and its target to show when the operation settled at load is used and when
 * the name is looked up.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/registry.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {

// An operation of the game that fails on some input.
class SceneTestFaultyOperation : public Component {
 public:
  void Open(int level) {
    if (level > 3) throw std::out_of_range("no level " + std::to_string(level));
  }
};

// Registers Open under the name that the calls below use to find it.
TORVU_COMPONENT(SceneTestFaultyOperation) { type.Op("Open", &SceneTestFaultyOperation::Open); }

namespace {

TEST(Bindings, AnOperationThatThrowsIsLoggedAndTheOtherCallsAndListenersStillRun) {
  Engine engine;
  GameObject* menu = GameObject::Create("Menu");
  auto* faulty = menu->AddComponent<SceneTestFaultyOperation>();
  auto* target = menu->AddComponent<SceneTestTarget>();
  testing::Journal().clear();
  int heard = 0;
  Bindings onClick;
  // The failing call stands first, so the journal entry from Ping proves that the list went on
  // after it.
  onClick.calls = {{faulty, "Open", 7, false}, {target, "Ping", {}, false}};
  onClick.AddListener([&heard] { ++heard; });

  testing::LoggedErrors logged;
  EXPECT_NO_THROW(onClick.Invoke());
  EXPECT_EQ(testing::Journal(), std::vector<std::string>{"target0.Ping()"});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(logged.lines(), std::vector<std::string>{
                                "button call failed on 'Menu': operation 'Open' of SceneTestFaultyOperation failed: "
                                "no level 7"});
  std::string error;
  // Called directly, the registry turns the exception into a false result and an error text; the
  // 'button call failed' prefix comes from Bindings.
  EXPECT_FALSE(Registry::Call(*faulty, "Open", 9, &error));
  EXPECT_EQ(error, "operation 'Open' of SceneTestFaultyOperation failed: no level 9");
}

TEST(Bindings, AFilesCallIsResolvedWhenItLoadsAndFollowsARetargetByName) {
  testing::TempAssets assets;
  assets.Write("prefabs/Panel.json", R"({ "objects": [ { "id": "panel", "name": "Panel", "components": [
      { "type": "SceneTestTarget" },
      { "type": "SceneTestProbe", "fields": { "label": "probe", "onClick": [ {"target": "panel", "call": "Ping"} ] } } ] } ] })");
  Engine engine;
  GameObject* panel = Instantiate(Assets::Load<Prefab>("prefabs/Panel.json"));
  ASSERT_NE(panel, nullptr);
  // A reference to the component's own list, so the edits below change what Invoke runs.
  Bindings& onClick = panel->GetComponent<SceneTestProbe>()->onClick;
  ASSERT_EQ(onClick.calls.size(), 1u);
  ASSERT_NE(onClick.calls[0].resolved, nullptr);
  // What a click runs was settled at load: the name is kept for scripts and messages only.
  onClick.calls[0].operation = "Pnig";
  testing::Journal().clear();
  testing::LoggedErrors logged;
  onClick.Invoke();
  EXPECT_EQ(testing::Journal(), std::vector<std::string>{"target0.Ping()"});

  // Pointed by code at a component of another type, the call goes by its name again.
  GameObject* other = GameObject::Create("Other");
  onClick.calls[0].target = other->AddComponent<SceneTestProbe>();
  onClick.calls[0].operation = "Hit";
  // Emptied after the component is added, so that the journal holds just what the click does.
  testing::Journal().clear();
  onClick.Invoke();
  // The text before the dot is the probe's label, which was not set on this one.
  EXPECT_EQ(testing::Journal(), std::vector<std::string>{".Hit()"});
  EXPECT_TRUE(logged.lines().empty()) << testing::JoinLines(logged.lines());
}

}  // namespace
}  // namespace torvu
