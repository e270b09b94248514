/*
 * Moves a ball through boxes and compares the exact list of contact messages that each recorder
 * receives. ContactWorld sets up the ball with a Rigidbody at x = -5, clear of the boxes the tests
 * add. A test writes a new position and runs a fixed step, and the hooks called by that step fill
 * the recorders. Messages are kept in order, so a repeated, missing or misplaced one fails the
 * comparison. Two derived fixtures take a parameter: the stride of the walk, or a setup that must
 * stay silent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "tests/engine/physics/physics_fixture.h"

namespace torvu {
namespace {

using testing::ContactRecorder;
using testing::PhysicsWorld;
using Seen = std::vector<std::string>;

// A kinematic ball, tagged Player, that a test walks along x one step at a time.
class ContactWorld : public PhysicsWorld, public ::testing::Test {
 protected:
  ContactWorld() {
    GameObject* object = Object("Player", {-5, 0, 0});
    object->AddComponent<Rigidbody>();
    player = object->AddComponent<ContactRecorder>();
    ball = object->AddComponent<SphereCollider>();
  }
  // Moves the ball to `x` and runs one fixed step there.
  void StepAt(float x) {
    // The ball can be destroyed in the middle of a walk, as the spikes do. The Ref then tests
    // false, and the remaining steps run without touching its transform.
    if (ball) ball->transform().localPosition.x = x;
    Steps(1);
  }
  void Walk(float from, float to, float stride) {
    // Strides of 0.01 and 0.1 gather rounding in the float, so a walk may end just short of `to`.
    // Where an exit is expected, `to` must lie well clear of the collider.
    for (float x = from; x <= to; x += stride) StepAt(x);
  }
  ContactRecorder* Watch(Collider* collider) { return collider->gameObject()->AddComponent<ContactRecorder>(); }

  // A plain pointer, unlike `ball`: a test that destroys Player must not read it afterwards.
  ContactRecorder* player;
  Ref<SphereCollider> ball;
};

class TriggerCrossing : public ContactWorld, public ::testing::WithParamInterface<float> {};

// Slow or fast, as long as one step lands inside, a crossing is one enter and one exit, each way.
TEST_P(TriggerCrossing, ReportsOneEnterAndOneExitToBothSidesWithTheOtherTag) {
  ContactRecorder* water = Watch(Box("Water", {0, 0, 0}, {2, 2, 2}, 0, true));
  Walk(-5, 5, GetParam());
  EXPECT_EQ(player->seen, (Seen{"TriggerEnter Water", "TriggerExit Water"}));
  EXPECT_EQ(water->seen, (Seen{"TriggerEnter Player", "TriggerExit Player"}));
}

// At 2.5 the ball stops at -5, -2.5, 0, 2.5 and 5, so only the stop at 0 lies in the water. At
// 0.01 it spends about 300 steps inside, and still one enter is due.
INSTANTIATE_TEST_SUITE_P(Strides, TriggerCrossing, ::testing::Values(0.01f, 0.1f, 0.5f, 2.5f));

TEST_F(ContactWorld, StayingInsideATriggerReportsNothingMore) {
  ContactRecorder* water = Watch(Box("Water", {0, 0, 0}, {4, 4, 4}, 0, true));
  StepAt(0);
  Steps(20);
  StepAt(0.3f);
  EXPECT_EQ(water->seen, (Seen{"TriggerEnter Player"}));
}

TEST_F(ContactWorld, SolidsReportCollisionEnterAndExitWithANormalTowardsTheReceiver) {
  Box("Wall", {0, 0, 0}, {1, 4, 4});
  // The ball's radius is 0.5 and the wall's face is at -0.5, so at -1.2 a gap of 0.2 remains.
  StepAt(-1.2f);
  EXPECT_TRUE(player->seen.empty());
  StepAt(-0.9f);  // the ball's side is 0.1 into the wall
  StepAt(-0.95f);
  ASSERT_EQ(player->seen, (Seen{"CollisionEnter Wall"}));
  EXPECT_NEAR(player->lastNormal.x, -1, 1e-3);
  StepAt(-2);
  EXPECT_EQ(player->seen, (Seen{"CollisionEnter Wall", "CollisionExit Wall"}));
}

struct QuietCase {
  const char* what;
  bool withRigidbody;
  int otherLayer;
  bool ignoreLayers;
};

class NoContact : public ContactWorld, public ::testing::WithParamInterface<QuietCase> {};

// Two static colliders never meet, nor do layers told to ignore each other.
TEST_P(NoContact, IsReportedFor) {
  const QuietCase& c = GetParam();
  if (!c.withRigidbody) engine.world().Destroy(ball->gameObject()->GetComponent<Rigidbody>());
  Steps(1);
  Physics::IgnoreLayerCollision(0, 6, c.ignoreLayers);
  ContactRecorder* wall = Watch(Box("Wall", {0, 0, 0}, {1, 4, 4}, c.otherLayer));
  Walk(-3, 3, 0.25f);
  EXPECT_TRUE(player->seen.empty()) << c.what;
  EXPECT_TRUE(wall->seen.empty()) << c.what;
  // The ignored pair is set through a static call and would outlast this test. The checks above
  // are EXPECT, not ASSERT, so this line is reached even when they fail.
  Physics::IgnoreLayerCollision(0, 6, false);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoContact,
                         ::testing::Values(QuietCase{"static against static", false, 0, false},
                                           QuietCase{"ignored layers", true, 6, true}));

TEST_F(ContactWorld, ARigidbodyAddedLaterMakesItsCollidersKinematic) {
  GameObject* door = Object("Door", {0, 0, 0});
  door->AddComponent<BoxCollider>();
  ContactRecorder* doorSeen = door->AddComponent<ContactRecorder>();
  // The frame starts at 0.8 - 0.5 = 0.3, inside the door, so the two overlap from the first step
  // and only the missing Rigidbody keeps them silent.
  Box("Frame", {0.8f, 0, 0}, {1, 1, 1});
  Steps(2);
  EXPECT_TRUE(doorSeen->seen.empty());
  door->AddComponent<Rigidbody>();
  Steps(1);
  EXPECT_EQ(doorSeen->seen, (Seen{"CollisionEnter Frame"}));
}

TEST_F(ContactWorld, AColliderDisabledInsideLeavesWithoutAnExitAndEntersAgainWhenEnabled) {
  ContactRecorder* water = Watch(Box("Water", {0, 0, 0}, {4, 4, 4}, 0, true));
  StepAt(0);
  ball->SetEnabled(false);
  Steps(3);
  ball->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(water->seen, (Seen{"TriggerEnter Player", "TriggerEnter Player"}));
}

// Picks up whatever touches it, as a coin does.
class DestroyOnTouch final : public Component {
 public:
  // The object goes while its own hook is running, so nothing may use this component after the
  // call.
  void OnTriggerEnter(Collider*) override { engine().world().DestroyImmediate(gameObject()); }
  static Engine& engine() { return Engine::Get(); }
};

TEST_F(ContactWorld, AnObjectDestroyedByItsOwnContactEndsItCleanly) {
  BoxCollider* coin = Box("Coin", {0, 0, 0}, {1, 1, 1}, 0, true);
  coin->gameObject()->AddComponent<DestroyOnTouch>();
  // Both coins lie in the same place and are met in the same step, so destroying one must not lose
  // the contact with the other.
  Box("Coin2", {0, 0, 0}, {1, 1, 1}, 0, true)->gameObject()->AddComponent<DestroyOnTouch>();
  Walk(-2, 2, 0.5f);
  EXPECT_EQ(player->seen, (Seen{"TriggerEnter Coin", "TriggerEnter Coin2"}));
  EXPECT_EQ(engine.world().FindByPath("Coin"), nullptr);
  EXPECT_EQ(engine.world().FindByPath("Coin2"), nullptr);
}

// Kills whatever walks in, at once.
class DestroyOther final : public Component {
 public:
  void OnTriggerEnter(Collider* other) override { Engine::Get().world().DestroyImmediate(other->gameObject()); }
};

TEST_F(ContactWorld, AContactWhoseOtherSideAHookDestroyedIsToldToNoOneElse) {
  GameObject* spikes = Box("Spikes", {0, 0, 0}, {1, 1, 1}, 0, true)->gameObject();
  spikes->AddComponent<DestroyOther>();
  // Added after DestroyOther on the same object, so its hook would come second, when the player is
  // already gone.
  ContactRecorder* after = spikes->AddComponent<ContactRecorder>();
  Walk(-2, 2, 0.5f);
  EXPECT_EQ(engine.world().FindByPath("Player"), nullptr);
  EXPECT_TRUE(after->seen.empty());
}

// A kinematic body that stands still sleeps through contact detection with
// its contacts kept: it still meets a static body moved onto it and a
// kinematic one walking into it, and still hears them leave.
TEST_F(ContactWorld, AStandingBodyKeepsItsContactsAndMeetsWhatComesToIt) {
  Box("Wall", {0, 0, 0}, {1, 4, 4});
  StepAt(0);
  Steps(20);
  EXPECT_EQ(player->seen, (Seen{"CollisionEnter Wall"}));
  BoxCollider* door = Box("Door", {0, 10, 0}, {4, 1, 1});
  Steps(2);
  door->transform().localPosition.y = 0;
  Steps(2);
  EXPECT_EQ(player->seen, (Seen{"CollisionEnter Wall", "CollisionEnter Door"}));
  GameObject* guard = Object("Guard", {5, 0, 0});
  guard->AddComponent<Rigidbody>();
  guard->AddComponent<SphereCollider>();
  Steps(2);
  // The last stop is x = 1, as 0.5 fails the condition. Two balls of radius 0.5 just touch there,
  // and that counts as an enter.
  for (float x = 5; x > 0.5f; x -= 0.5f) {
    guard->transform().localPosition.x = x;
    Steps(1);
  }
  Steps(10);
  EXPECT_EQ(player->seen, (Seen{"CollisionEnter Wall", "CollisionEnter Door", "CollisionEnter Guard"}));
  door->transform().localPosition.y = 10;
  guard->transform().localPosition.x = 5;
  Steps(2);
  EXPECT_EQ(player->seen, (Seen{"CollisionEnter Wall", "CollisionEnter Door", "CollisionEnter Guard",
                                "CollisionExit Door", "CollisionExit Guard"}));
}

}  // namespace
}  // namespace torvu
