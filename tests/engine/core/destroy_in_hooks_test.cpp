#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<std::string> journal;

struct Witness : Component {
  void Awake() override { journal.push_back(gameObject()->name + ".Awake"); }
  void OnDestroy() override { journal.push_back(gameObject()->name + ".OnDestroy"); }
};

// What an OnDestroy does to the tree that is being destroyed around it.
enum class TreeChange { AddComponents, LeaveParent, MoveSiblingToTop };

struct TreeChanger : Component {
  TreeChange change = TreeChange::AddComponents;
  GameObject* sibling = nullptr;
  void OnDestroy() override {
    switch (change) {
      case TreeChange::AddComponents:
        for (int i = 0; i < 8; ++i) gameObject()->AddComponent<Witness>();
        break;
      case TreeChange::LeaveParent:
        transform().SetParent(nullptr);
        break;
      case TreeChange::MoveSiblingToTop:
        sibling->transform().SetParent(nullptr);
        break;
    }
  }
};

class DestroyingATreeItsHooksChange : public ::testing::TestWithParam<TreeChange> {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

// A parent with two children; the first child's OnDestroy changes the tree.
TEST_P(DestroyingATreeItsHooksChange, TakesTheWholeTreeAndWakesNothingNew) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* first = GameObject::Create("first");
  GameObject* second = GameObject::Create("second");
  first->transform().SetParent(&parent->transform());
  second->transform().SetParent(&parent->transform());
  auto* changer = first->AddComponent<TreeChanger>();
  changer->change = GetParam();
  changer->sibling = second;
  second->AddComponent<Witness>();
  Ref<GameObject> firstRef = first;
  Ref<GameObject> secondRef = second;
  engine.Step(kFrame);
  journal.clear();

  Destroy(parent);
  engine.Step(kFrame);
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(engine.world().ObjectCount(), 0u) << "nothing of the tree is left behind";
  EXPECT_EQ(journal, std::vector<std::string>{"second.OnDestroy"}) << "a component added while it goes never wakes";
}

std::string NameOf(const ::testing::TestParamInfo<TreeChange>& info) {
  switch (info.param) {
    case TreeChange::AddComponents:
      return "AddComponents";
    case TreeChange::LeaveParent:
      return "LeaveParent";
    case TreeChange::MoveSiblingToTop:
      return "MoveSiblingToTop";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Changes, DestroyingATreeItsHooksChange,
                         ::testing::Values(TreeChange::AddComponents, TreeChange::LeaveParent,
                                           TreeChange::MoveSiblingToTop),
                         NameOf);

}  // namespace
}  // namespace torvu
