/*
 * Checks that destruction holds up when component hooks interfere with it. In the first group a
 * child's OnDestroy adds components or reparents objects while its tree is being destroyed. In the
 * second a component calls DestroyImmediate on its own object or its parent from a chosen hook.
 * Components write each hook they reach to a shared journal, and the tests compare that journal,
 * the Ref handles and the world's object count with what should remain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

// Shared by all components here and not tied to an engine, so each fixture clears it in SetUp.
std::vector<std::string> journal;

struct Witness : Component {
  void Awake() override { journal.push_back(gameObject()->name + ".Awake"); }
  void OnDestroy() override { journal.push_back(gameObject()->name + ".OnDestroy"); }
};

// What an OnDestroy does to the tree that is being destroyed around it.
enum class TreeChange { AddComponents, LeaveParent, MoveSiblingToTop };

struct TreeChanger : Component {
  TreeChange change = TreeChange::AddComponents;
  // Used only by MoveSiblingToTop, and must be set before the object is destroyed.
  GameObject* sibling = nullptr;
  void OnDestroy() override {
    switch (change) {
      case TreeChange::AddComponents:
        // Grows the object's component list while that object is being destroyed. Each Witness
        // would show up in the journal if it woke.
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
  // A Ref turns false once its object is destroyed, which the raw pointers cannot show.
  Ref<GameObject> firstRef = first;
  Ref<GameObject> secondRef = second;
  // Lets the tree start up; the clear after it drops second.Awake, so the journal holds only what
  // the destruction causes.
  engine.Step(kFrame);
  journal.clear();

  Destroy(parent);
  engine.Step(kFrame);
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(engine.world().ObjectCount(), 0u) << "nothing of the tree is left behind";
  // One entry for every kind of change: the second child is destroyed once even when moved to the
  // top, and the witnesses added to the first leave neither Awake nor OnDestroy.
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
  // Reached only for a value outside the enum.
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Changes, DestroyingATreeItsHooksChange,
                         ::testing::Values(TreeChange::AddComponents, TreeChange::LeaveParent,
                                           TreeChange::MoveSiblingToTop),
                         NameOf);

// A hook that destroys its own object at once, in the middle of the engine's
// walk over the objects and components around it.
enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, OnDisable, OnDestroy };
// Indexed by the value of Hook, so both lists must keep the same order.
constexpr const char* kHookNames[] = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"};

struct DestroyCase {
  Hook when;
  bool parent;  // destroys its parent (and so itself), not just its own object
};

struct DestroysItsObject : Component {
  DestroyCase destroy{};
  void Awake() override { Reached(Hook::Awake); }
  void OnEnable() override { Reached(Hook::OnEnable); }
  void Start() override { Reached(Hook::Start); }
  void Update() override { Reached(Hook::Update); }
  void LateUpdate() override { Reached(Hook::LateUpdate); }
  void OnDisable() override { Reached(Hook::OnDisable); }
  void OnDestroy() override { Reached(Hook::OnDestroy); }
  // Writes the entry first, because the component may be gone after DestroyImmediate. That call
  // can also re-enter this method: destroying from Update leads to OnDestroy, which is logged but
  // no longer matches the chosen hook.
  void Reached(Hook hook) {
    journal.push_back(std::string("killer.") + kHookNames[static_cast<int>(hook)]);
    if (hook != destroy.when) return;
    Transform* parent = transform().parent();
    // Falls back to its own object when there is no parent.
    Engine::Get().world().DestroyImmediate(destroy.parent && parent ? parent->gameObject() : gameObject());
  }
};

class DestroyImmediateFromAHook : public ::testing::TestWithParam<DestroyCase> {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

// parent (witness) / doomed (killer, witness) / child (witness), and a bystander;
// the doomed object goes in the hook, at the latest when it is destroyed at the end.
TEST_P(DestroyImmediateFromAHook, TakesTheTreeOnceAndTheRestGoesOn) {
  World& world = engine.world();
  // These three are completed together by FinishConstruction below, so the tree is linked and
  // destroy is set before the killer's Awake can act on it.
  GameObject* parent = world.CreateObject("parent", true);
  GameObject* doomed = world.CreateObject("doomed", true);
  GameObject* child = world.CreateObject("child", true);
  doomed->transform().SetParent(&parent->transform());
  child->transform().SetParent(&doomed->transform());
  parent->AddComponent<Witness>();
  doomed->AddComponent<DestroysItsObject>()->destroy = GetParam();
  doomed->AddComponent<Witness>();
  child->AddComponent<Witness>();
  GameObject::Create("bystander")->AddComponent<Witness>();
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> doomedRef = doomed;
  Ref<GameObject> childRef = child;

  world.FinishConstruction(parent);
  engine.Step(kFrame);
  // Switching off and on reaches OnDisable and OnEnable again. The Ref is checked anew each time
  // because the first call may itself destroy the parent, as in the OnDisable case.
  if (parentRef) parent->SetActive(false);
  if (parentRef) parent->SetActive(true);
  // Brings on the OnDestroy cases, where the hook asks to destroy an object that is already going.
  if (doomedRef) Destroy(doomedRef.get());
  engine.Step(kFrame);

  EXPECT_FALSE(doomedRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(static_cast<bool>(parentRef), !GetParam().parent);
  // The bystander remains in every case, and the parent too unless the hook destroyed it: 1 or 2.
  EXPECT_EQ(world.ObjectCount(), GetParam().parent ? 1u : 2u);
  if (parentRef) {
    EXPECT_EQ(parent->transform().childCount(), 0);
  }
  auto count = [](const std::string& entry) { return std::count(journal.begin(), journal.end(), entry); };
  EXPECT_EQ(count("killer.Awake"), 1);
  EXPECT_EQ(count("killer.OnDestroy"), 1);
  // A kill in an early hook can come before these witnesses wake, so the counts are compared with
  // each other and not with 1.
  for (std::string witness : {"doomed", "child"})
    EXPECT_EQ(count(witness + ".OnDestroy"), count(witness + ".Awake")) << witness << ": once if it woke, else never";
  EXPECT_EQ(count("parent.OnDestroy"), GetParam().parent ? 1 : 0);
  EXPECT_EQ(count("bystander.OnDestroy"), 0);
}

std::string CaseName(const ::testing::TestParamInfo<DestroyCase>& info) {
  return std::string(kHookNames[static_cast<int>(info.param.when)]) + (info.param.parent ? "Parent" : "Self");
}

INSTANTIATE_TEST_SUITE_P(
    Hooks, DestroyImmediateFromAHook,
    ::testing::Values(DestroyCase{Hook::Awake, false}, DestroyCase{Hook::OnEnable, false},
                      DestroyCase{Hook::Start, false}, DestroyCase{Hook::Update, false},
                      DestroyCase{Hook::LateUpdate, false}, DestroyCase{Hook::OnDisable, false},
                      DestroyCase{Hook::OnDestroy, false}, DestroyCase{Hook::Awake, true},
                      DestroyCase{Hook::OnEnable, true}, DestroyCase{Hook::Update, true},
                      DestroyCase{Hook::OnDisable, true}, DestroyCase{Hook::OnDestroy, true}),
    CaseName);

}  // namespace
}  // namespace torvu
