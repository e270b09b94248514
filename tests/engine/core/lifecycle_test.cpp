/*
 * Runs small scenes through Engine::Step and compares the callbacks they record, or the objects
 * they leave behind, with what the test expects. Probes append to one shared list, which the
 * fixture empties before a test and which several tests empty again once the waking callbacks no
 * longer matter. Lifetime tests hold a Ref beside the raw pointer, because the Ref reads null once
 * its object is gone. The last tests need no frame at all: they query the hierarchy or move an
 * object under a parent and look at the result directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace torvu {
namespace {

// Shared by all probes and tests in this file, so without the clear in SetUp the entries of one
// test would turn up in the next.
std::vector<std::string> calls;

class Probe : public Component {
 public:
  std::string label;
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// The label is set only after AddComponent returns, so a callback run inside that call is recorded
// with an empty label. Tests that compare the whole list therefore attach to an inactive object or
// clear the list after the first step.
Probe* AddProbe(GameObject* object, std::string label) {
  auto* probe = static_cast<Probe*>(object->AddComponent(std::make_unique<Probe>()));
  probe->label = std::move(label);
  return probe;
}

class LifeCycle : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  Engine engine;
};

TEST_F(LifeCycle, BuiltTreeWakesParentFirstAndStartsBeforeFirstUpdate) {
  World& world = engine.world();
  GameObject* root = world.CreateObject("root", true);
  GameObject* child = world.CreateObject("child", true);
  child->transform().SetParent(&root->transform());
  // Labels must be set before the tree wakes, so attach and label while asleep.
  auto* a = std::make_unique<Probe>().release();
  // release() leaves a typed pointer through which the label can be set; the unique_ptr built for
  // AddComponent takes ownership back.
  a->label = "root";
  root->AddComponent(std::unique_ptr<Component>(a));
  auto* b = std::make_unique<Probe>().release();
  b->label = "child";
  child->AddComponent(std::unique_ptr<Component>(b));
  EXPECT_TRUE(calls.empty()) << "nothing wakes while the tree is being built";

  // Only the root is passed in, yet the child is expected to wake too, so finishing construction
  // covers the whole subtree.
  world.FinishConstruction(root);
  engine.Step(1.0 / 60);
  // Awake and OnEnable come as a pair for one component before the next one wakes, while Start has
  // run on both before either gets its first Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                                             "root.Start", "child.Start", "root.Update", "child.Update"}));
}

TEST_F(LifeCycle, InactiveObjectSleepsUntilActivated) {
  GameObject* object = GameObject::Create("popup");
  // Must come before the probe is attached, so that the component joins an object that is already
  // asleep.
  object->SetActive(false);
  AddProbe(object, "popup");
  engine.Step(1.0 / 60);
  EXPECT_TRUE(calls.empty());
  object->SetActive(true);
  engine.Step(1.0 / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"popup.Awake", "popup.OnEnable", "popup.Start", "popup.Update"}));
}

TEST_F(LifeCycle, DeactivatingParentDisablesChildrenAndReactivationDoesNotWakeAgain) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  AddProbe(child, "child");
  engine.Step(1.0 / 60);
  // Drops what the first step recorded, so the comparison below begins with the deactivation.
  calls.clear();

  parent->SetActive(false);
  // The parent's state changes only what the child derives from it. The child's own flag stays
  // true, which is why activating the parent is enough to bring it back.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  engine.Step(1.0 / 60);
  parent->SetActive(true);
  engine.Step(1.0 / 60);
  // The step taken while the parent was inactive adds no Update, and neither Awake nor Start
  // appears a second time.
  EXPECT_EQ(calls, (std::vector<std::string>{"child.OnDisable", "child.OnEnable", "child.Update"}));
}

TEST_F(LifeCycle, DestroyTakesEffectAtEndOfFrameAndReferencesReadNull) {
  GameObject* object = GameObject::Create("enemy");
  Probe* probe = AddProbe(object, "enemy");
  Ref<GameObject> objectRef = object;
  Ref<Probe> probeRef = probe;
  engine.Step(1.0 / 60);
  calls.clear();

  Destroy(object);
  EXPECT_NE(objectRef.get(), nullptr) << "still there until the frame ends";
  engine.Step(1.0 / 60);
  EXPECT_EQ(objectRef.get(), nullptr);
  EXPECT_EQ(probeRef.get(), nullptr);
  // The step after Destroy still gives the object one whole Update; OnDisable and then OnDestroy
  // follow within that same step.
  EXPECT_EQ(calls, (std::vector<std::string>{"enemy.Update", "enemy.OnDisable", "enemy.OnDestroy"}))
      << "it finishes its frame, then goes";
}

TEST_F(LifeCycle, DelayedDestroyWaitsForGameTime) {
  GameObject* object = GameObject::Create("effect");
  Ref<GameObject> ref = object;
  Destroy(object, 0.5f);
  // 29 steps make 29/60, about 0.483 s, which is short of the 0.5 s delay. The thirtieth brings
  // the time to 0.5 s, and the object must be gone when that step returns.
  for (int frame = 0; frame < 29; ++frame) engine.Step(1.0 / 60);
  EXPECT_NE(ref.get(), nullptr);
  engine.Step(1.0 / 60);
  EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifeCycle, DestroyingParentDestroysChildrenAndNeverWokenComponentsGetNoOnDestroy) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  // Put to sleep before the probe is attached, so the probe never wakes and has nothing to undo
  // when its object is destroyed.
  child->SetActive(false);
  AddProbe(child, "sleeper");
  Ref<GameObject> childRef = child;
  Destroy(parent);
  engine.Step(1.0 / 60);
  EXPECT_EQ(childRef.get(), nullptr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(LifeCycle, DisablingComponentStopsItsUpdatesOnly) {
  GameObject* object = GameObject::Create("o");
  Probe* first = AddProbe(object, "first");
  AddProbe(object, "second");
  engine.Step(1.0 / 60);
  calls.clear();
  // Switches off one component and leaves the object active, so the second probe on it keeps
  // updating.
  first->SetEnabled(false);
  engine.Step(1.0 / 60);
  EXPECT_EQ(calls, (std::vector<std::string>{"first.OnDisable", "second.Update"}));
}

TEST_F(LifeCycle, AFaultInOneComponentIsLoggedAndTheFrameGoesOn) {
  struct Faulty : Component {
    void Update() override { throw std::runtime_error("broken"); }
  };
  std::vector<std::string> errors;
  // The sink holds a reference to the local errors, so it has to be removed before this test
  // returns.
  Log::SetSink([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  GameObject::Create("faulty")->AddComponent<Faulty>();
  AddProbe(GameObject::Create("healthy"), "healthy");
  engine.Step(1.0 / 60);
  engine.Step(1.0 / 60);
  Log::SetSink(nullptr);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "healthy.Update"), 2);
  // Two steps give two errors: a component that throws stays enabled and is called again in the
  // next frame.
  ASSERT_EQ(errors.size(), 2u);
  // The line is built from the component's type, the object's name, the callback that failed and
  // the text of the exception.
  EXPECT_EQ(errors[0], "Faulty on 'faulty': Update failed: broken");
}

TEST_F(LifeCycle, QueriesFindComponentsInParentsChildrenAndInactiveObjects) {
  GameObject* root = GameObject::Create("root");
  GameObject* hidden = GameObject::Create("hidden");
  hidden->transform().SetParent(&root->transform());
  hidden->SetActive(false);
  Probe* probe = AddProbe(hidden, "p");
  // Without the argument true the search passes over inactive objects, and the only probe sits on
  // one.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), probe);
  // The upward search begins at the object itself and finds its probe although the object is
  // inactive.
  EXPECT_EQ(hidden->GetComponentInParent<Probe>(), probe);
  EXPECT_EQ(engine.world().FindObjectsOfType<Probe>().size(), 0u);
  EXPECT_EQ(engine.world().FindObjectsOfType<Probe>(true).size(), 1u);
  EXPECT_EQ(root->transform().Find("hidden"), &hidden->transform());
  // A path with a parent in it reaches an inactive child.
  EXPECT_EQ(engine.world().FindByPath("root/hidden"), hidden);
  EXPECT_EQ(engine.world().FindByPath("hidden"), nullptr) << "a bare name finds active objects only";
}

TEST_F(LifeCycle, ReparentingKeepsWorldPosition) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().localRotation = Quaternion::Euler({0, 90, 0});
  GameObject* child = GameObject::Create("child");
  child->transform().localPosition = {1, 2, 3};
  // Rewrites the child's local position so that its world position stays (1, 2, 3). The offset
  // from the parent is (1 - 10, 2, 3) = (-9, 2, 3).
  child->transform().SetParent(&parent->transform());
  Vector3 world = child->transform().position();
  EXPECT_NEAR(world.x, 1, 1e-4);
  EXPECT_NEAR(world.y, 2, 1e-4);
  EXPECT_NEAR(world.z, 3, 1e-4);
  // Seen from a parent turned a quarter to the right, world (-9, 2, 3) away lies at (-3, 2, -9).
  Vector3 local = child->transform().localPosition;
  // The turned parent's x axis points along world -z and its z axis along world +x. The offset's z
  // of 3 thus becomes x = -3, and its x of -9 becomes z = -9.
  EXPECT_NEAR(local.x, -3, 1e-4);
  EXPECT_NEAR(local.y, 2, 1e-4);
  EXPECT_NEAR(local.z, -9, 1e-4);
}

}  // namespace
}  // namespace torvu
