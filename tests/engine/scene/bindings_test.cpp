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
  EXPECT_FALSE(Registry::Call(*faulty, "Open", 9, &error));
  EXPECT_EQ(error, "operation 'Open' of SceneTestFaultyOperation failed: no level 9");
}

}  // namespace
}  // namespace torvu
