/*
 * Tests how the object pool fills itself from prefab templates, hands copies out, takes them back
 * at once or after a delay, and turns down what it can't serve. A test sets the amounts, usually
 * steps one frame to start the pool, and then moves copies between the two states the fixture
 * checks: InPool, inactive under the container, and HandedOut, active without a parent. The lists
 * in pooledObjects follow the order of objectTemplates, so index 0 is Arrow, 1 is Bolt and 2 is
 * Stone.
 */
#include "game/pool/object_pool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene/asset.h"
#include "tests/game/core/log_capture.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

// Three small templates in a scratch assets folder, and a pool of them that
// has not started yet.
class PoolTest : public ::testing::Test {
 protected:
  PoolTest() {
    root_ = std::filesystem::temp_directory_path() /
            ("torvu-pool-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "prefabs");
    // Each template has a Tip child, but a copy still adds just one to the container's childCount,
    // which counts direct children.
    for (const char* name : {"Arrow", "Bolt", "Stone"}) {
      std::ofstream(root_ / "prefabs" / (std::string(name) + ".json"))
          << R"({ "objects": [ { "name": ")" << name << R"(", "children": [ { "name": "Tip" } ] } ] })";
    }
    // The root has to be set before the loads below, because they use paths relative to it.
    Assets::SetRoot(root_);
    poolObject = GameObject::Create("Pools");
    // No frame is stepped here, so that each test can still choose amountToBuffer before the pool
    // starts.
    pool = poolObject->AddComponent<ObjectPool>();
    for (const char* name : {"Arrow", "Bolt", "Stone"})
      pool->objectTemplates.push_back(Assets::Load<Prefab>(std::string("prefabs/") + name + ".json"));
  }
  ~PoolTest() override {
    Assets::ClearCache();
    Assets::SetRoot({});
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }
  // Adding a half before the cast rounds to the nearest frame: 0.15 s gives 9 frames even if the
  // division comes out slightly under 9.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
  // The index is not checked, so the pool must already have a list for this type.
  std::size_t Pooled(int type) const { return pool->pooledObjects[static_cast<std::size_t>(type)].size(); }
  Transform* Container() const { return &pool->containerObject->transform(); }
  bool InPool(GameObject* obj) const { return !obj->activeSelf() && obj->transform().parent() == Container(); }
  bool HandedOut(GameObject* obj) const { return obj->activeSelf() && obj->transform().parent() == nullptr; }

  Engine engine;
  GameObject* poolObject = nullptr;
  ObjectPool* pool = nullptr;

 private:
  std::filesystem::path root_;
};

TEST_F(PoolTest, StartMakesTheBufferedCopiesInactiveUnderItsContainerNamedAsTheirTemplates) {
  // One entry for three templates: Arrow gets 0, while Bolt and Stone get the default of 3 each,
  // which makes the 6 children counted below.
  pool->amountToBuffer = {0};
  Frames(1);
  EXPECT_EQ(ObjectPool::Instance(), pool);
  ASSERT_TRUE(pool->containerObject);
  EXPECT_EQ(pool->containerObject->name, "ObjectPool");
  EXPECT_EQ(pool->pooledObjects.size(), 3u);
  EXPECT_EQ(Pooled(0), 0u) << "an entry of 0 makes none";
  EXPECT_EQ(Pooled(1), 3u) << "templates past the end of amountToBuffer get the default";
  EXPECT_EQ(Pooled(2), 3u);
  EXPECT_EQ(Container()->childCount(), 6);
  for (const Ref<GameObject>& bolt : pool->pooledObjects[1]) {
    EXPECT_EQ(bolt->name, "Bolt");
    EXPECT_TRUE(InPool(bolt.get()));
  }
}

TEST_F(PoolTest, CopiesComeOutOldestFirstActiveAndPlacedAndGoBackToTheEnd) {
  pool->amountToBuffer = {2, 0, 0};
  Frames(1);
  GameObject* a = pool->GetObjectForType("Arrow", true);
  GameObject* b = pool->GetObjectForType("Arrow", true, Vector3{1, 2, 3});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_TRUE(HandedOut(a));
  EXPECT_EQ(b->transform().position(), (Vector3{1, 2, 3}));
  EXPECT_EQ(Pooled(0), 0u);
  // b goes back before a, the reverse of the order they came out in, so getting b next shows that
  // the list is a queue and not a stack.
  pool->PoolObject(b);
  pool->PoolObject(a);
  EXPECT_TRUE(InPool(a) && InPool(b));
  const Quaternion turned = Quaternion::Euler({0, 90, 0});
  EXPECT_EQ(pool->GetObjectForType("Arrow", true, Vector3{4, 0, 4}, turned), b) << "given back first, out first";
  EXPECT_EQ(b->transform().rotation(), turned);
  // The marker has no parent, so its local position and rotation are also its world ones, which
  // the copy must take over.
  GameObject* marker = GameObject::Create("Marker");
  marker->transform().localPosition = {7, 0, -2};
  marker->transform().localRotation = turned;
  EXPECT_EQ(pool->GetObjectForType("Arrow", true, marker), a);
  EXPECT_EQ(a->transform().position(), (Vector3{7, 0, -2}));
  EXPECT_EQ(a->transform().rotation(), turned);
}

TEST_F(PoolTest, AnExhaustedTypeMakesANewCopyUnlessOnlyPooledOnesWillDo) {
  pool->amountToBuffer = {0};
  Frames(1);
  testing::LogCapture log;
  // With true as the second argument an empty list gives null and a debug line; with false, below,
  // a copy is made from the template.
  EXPECT_EQ(pool->GetObjectForType("Arrow", true), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Debug, "no 'Arrow' left"));
  GameObject* made = pool->GetObjectForType("Arrow", false, Vector3{0, 5, 0});
  ASSERT_TRUE(made);
  EXPECT_EQ(made->name, "Arrow");
  EXPECT_TRUE(HandedOut(made));
  EXPECT_EQ(made->transform().position(), (Vector3{0, 5, 0}));
  pool->PoolObject(made);
  EXPECT_EQ(Pooled(0), 1u) << "a copy made on demand joins the pool when given back";
  // Getting the same pointer back shows that the copy was reused and not made anew.
  EXPECT_EQ(pool->GetObjectForType("Arrow", true), made);
}

TEST_F(PoolTest, UnknownTypesForeignObjectsAndSecondGiveBacksChangeNothingAndAreLogged) {
  Frames(1);
  testing::LogCapture log;
  // Even when new copies are allowed, an unknown name gives null, since there is no template to
  // copy.
  EXPECT_EQ(pool->GetObjectForType("Catapult", false), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "holds no 'Catapult'"));

  GameObject* stranger = GameObject::Create("Stranger");
  GameObject* holder = GameObject::Create("Holder");
  // The parent is there so that the checks below can tell an untouched object from one that was
  // moved.
  stranger->transform().SetParent(&holder->transform());
  pool->PoolObject(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_EQ(stranger->transform().parent(), &holder->transform()) << "an object of no pooled kind is left alone";
  EXPECT_TRUE(log.Has(LogLevel::Error, "no kind named 'Stranger'"));

  pool->PoolObject(nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "no object"));

  GameObject* arrow = pool->GetObjectForType("Arrow", true);
  // The first give-back is valid and brings the list back to the default of 3; the second must
  // leave it at 3 and log an error.
  pool->PoolObject(arrow);
  pool->PoolObject(arrow);
  EXPECT_EQ(Pooled(0), 3u) << "in the pool once, or two takers would share it";
  EXPECT_TRUE(log.Has(LogLevel::Error, "second time"));
  EXPECT_NE(pool->GetObjectForType("Arrow", true), pool->GetObjectForType("Arrow", true));
}

TEST_F(PoolTest, CopiesDestroyedInThePoolAreSkipped) {
  pool->amountToBuffer = {2};
  Frames(1);
  GameObject* first = pool->pooledObjects[0][0].get();
  GameObject* second = pool->pooledObjects[0][1].get();
  // first is at the front of the list, so the next request comes to the destroyed entry before it
  // reaches second.
  Destroy(first);
  Frames(1);
  EXPECT_EQ(pool->GetObjectForType("Arrow", true), second);
  // Null here means that the destroyed entry was not counted as a copy left to give.
  EXPECT_EQ(pool->GetObjectForType("Arrow", true), nullptr);
}

TEST_F(PoolTest, ADelayedGiveBackCountsGameTimeAndWaitsOutAPause) {
  pool->amountToBuffer = {1};
  Frames(1);
  GameObject* arrow = pool->GetObjectForType("Arrow", true);
  pool->PoolObject(arrow, 1.0f);
  // Of the 1 s wait, 0.5 s passes here, nothing during the pause, and 0.4 s after it, which makes
  // 0.9 s with the arrow still out. The last 0.15 s brings it to 1.05 s and the arrow is back.
  Seconds(0.5);
  Time::SetTimeScale(0);
  Seconds(5);
  EXPECT_TRUE(HandedOut(arrow)) << "paused, the wait stands still";
  Time::SetTimeScale(1);
  Seconds(0.4);
  EXPECT_TRUE(HandedOut(arrow));
  Seconds(0.15);
  EXPECT_TRUE(InPool(arrow));
}

TEST_F(PoolTest, ADelayedGiveBackLapsesWithThePoolOrTheObject) {
  pool->amountToBuffer = {2};
  Frames(1);
  GameObject* kept = pool->GetObjectForType("Arrow", true);
  GameObject* doomed = pool->GetObjectForType("Arrow", true);
  pool->PoolObject(doomed, 0.5f);
  // Both copies are out at this point, so the list stays at 0 unless the lapsed wait wrongly puts
  // something in.
  Destroy(doomed);
  Seconds(1);
  EXPECT_EQ(Pooled(0), 0u) << "a destroyed copy is not given back";
  pool->PoolObject(kept, 0.5f);
  // The pool is off for 1 s, longer than the 0.5 s wait, and on for another 1 s. The arrow is
  // still out after both, so the wait neither ran on nor resumed.
  poolObject->SetActive(false);
  Seconds(1);
  poolObject->SetActive(true);
  Seconds(1);
  EXPECT_TRUE(HandedOut(kept)) << "the wait stopped with the pool's object";
}

TEST_F(PoolTest, ObjectsTakenAndGivenBackBeforeTheSceneStartsAreKept) {
  pool->amountToBuffer = {1, 0, 0};
  // No frame has been stepped, so nothing is buffered yet and the request has to make a copy.
  GameObject* early = pool->GetObjectForType("Arrow", false);
  ASSERT_TRUE(early);
  pool->PoolObject(early);
  Frames(1);
  // The early copy and the one buffered at start make 2; starting adds to the list and does not
  // replace it.
  EXPECT_EQ(Pooled(0), 2u);
  EXPECT_EQ(pool->GetObjectForType("Arrow", true), early) << "the one given back first comes out first";
  // With early taken out again, only the buffered arrow is left, as Bolt and Stone have amounts of
  // 0.
  EXPECT_EQ(Container()->childCount(), 1);
}

TEST_F(PoolTest, StartUpCountsAreBounded) {
  // The negative amount counts as 0 and the large one is cut to kMostBuffered. Stone has no entry
  // and gets the default of 1, so two errors are expected, one for each amount out of range.
  pool->amountToBuffer = {-2, ObjectPool::kMostBuffered + 50};
  pool->defaultBufferAmount = 1;
  testing::LogCapture log;
  Frames(1);
  EXPECT_EQ(Pooled(0), 0u);
  EXPECT_EQ(Pooled(1), static_cast<std::size_t>(ObjectPool::kMostBuffered));
  EXPECT_EQ(Pooled(2), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error, "copies of"), 2);
}

TEST_F(PoolTest, TheNewestPoolIsTheInstanceUntilItGoes) {
  Frames(1);
  GameObject* other = GameObject::Create("OtherPools");
  auto* newer = other->AddComponent<ObjectPool>();
  // The newer pool takes over as soon as it is added, before any frame is stepped.
  EXPECT_EQ(ObjectPool::Instance(), newer);
  Destroy(other);
  Frames(1);
  // The first pool still exists, but the role does not fall back to it.
  EXPECT_EQ(ObjectPool::Instance(), nullptr);
}

}  // namespace
}  // namespace torvu
