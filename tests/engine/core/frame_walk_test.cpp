/*
 * Checks which components the engine calls in a frame, in what order, and that one throwing hook
 * does not stop the others. Small components each override a few frame hooks and note every call
 * in a shared journal, which the tests compare with the expected sequence. Each phase runs over
 * all objects before the next phase begins, so the entries are grouped by hook and not by object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace torvu {
namespace {

constexpr double kFrame = 0.02;  // one fixed step a frame

std::vector<std::string> journal;

void Note(const Component* c, const char* hook) { journal.push_back(c->gameObject()->name + "." + hook); }

struct FixedOnly : Component {
  void FixedUpdate() override { Note(this, "FixedUpdate"); }
};
struct UpdateOnly : Component {
  void Update() override { Note(this, "Update"); }
};
struct LateOnly : Component {
  void LateUpdate() override { Note(this, "LateUpdate"); }
};
struct GuiOnly : Component {
  void OnGUI() override { Note(this, "OnGUI"); }
};
// Update from a game base class, LateUpdate of its own.
struct MoverBase : Component {
  void Update() override { Note(this, "Update"); }
};
// Has one inherited and one own hook, so it must be found in both the Update and the LateUpdate
// walk.
struct Mover : MoverBase {
  void LateUpdate() override { Note(this, "LateUpdate"); }
};
struct NoFrameHooks : Component {};

class FrameWalk : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  // OnGUI is called on the world separately, after the step.
  void Frame() {
    engine.Step(kFrame);
    engine.world().OnGUI();
  }
  Engine engine;
};

TEST_F(FrameWalk, EachComponentGetsTheFrameHooksItHasInTheOrderItWasEnabled) {
  GameObject::Create("late")->AddComponent<LateOnly>();
  GameObject::Create("plain")->AddComponent<NoFrameHooks>();
  GameObject::Create("mover")->AddComponent<Mover>();
  GameObject::Create("fixed")->AddComponent<FixedOnly>();
  GameObject* update = GameObject::Create("update");
  update->AddComponent<UpdateOnly>();
  GameObject::Create("gui")->AddComponent<GuiOnly>();
  // Within a phase the order of creation counts: "late" was made before "mover", so its LateUpdate
  // comes first, although mover has already run its Update.
  const std::vector<std::string> frame{"fixed.FixedUpdate", "mover.Update", "update.Update",
                                       "late.LateUpdate",   "mover.LateUpdate", "gui.OnGUI"};
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(journal, frame) << "frame " << i;
    journal.clear();
  }
  // Switched off and on again, it goes to the end of the walks it is in.
  update->SetActive(false);
  update->SetActive(true);
  // Enabled after update came back, so its Update runs behind update's.
  GameObject::Create("newcomer")->AddComponent<Mover>();
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"fixed.FixedUpdate", "mover.Update", "update.Update",
                                               "newcomer.Update", "late.LateUpdate", "mover.LateUpdate",
                                               "newcomer.LateUpdate", "gui.OnGUI"}));
}

// Throws from Update; before that it may destroy its own object at once.
struct Faulty : Component {
  bool destroyFirst = false;
  void Update() override {
    // Noted first, since the object's name is out of reach once it has been destroyed.
    Note(this, "Update");
    if (destroyFirst) Engine::Get().world().DestroyImmediate(gameObject());
    throw std::runtime_error("broken");
  }
};

class AThrowingHook : public FrameWalk, public ::testing::WithParamInterface<bool> {};

TEST_P(AThrowingHook, IsLoggedAndTheWalkGoesOnWithTheNextComponent) {
  std::vector<std::string> errors;
  Log::SetSink([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  GameObject::Create("before")->AddComponent<UpdateOnly>();
  // Placed between two plain components, so the journal shows whether the walk carries on past the
  // throw.
  GameObject::Create("faulty")->AddComponent<Faulty>()->destroyFirst = GetParam();
  GameObject::Create("after")->AddComponent<UpdateOnly>();
  GameObject::Create("late")->AddComponent<LateOnly>();
  engine.Step(kFrame);
  engine.Step(kFrame);
  // The sink refers to the local errors, while the engine is a fixture member that outlives it, so
  // the sink has to go before the test ends.
  Log::SetSink({});
  const bool destroyed = GetParam();
  std::vector<std::string> expected{"before.Update", "faulty.Update", "after.Update", "late.LateUpdate",
                                    "before.Update"};
  // The first frame is the same in both cases, as the hook had already begun. Only a faulty
  // component that survived runs again in the second.
  if (!destroyed) expected.push_back("faulty.Update");
  expected.insert(expected.end(), {"after.Update", "late.LateUpdate"});
  EXPECT_EQ(journal, expected);
  // One error for each frame in which it threw: two if it survived, one if it destroyed its
  // object.
  ASSERT_EQ(errors.size(), destroyed ? 1u : 2u);
  // The line must name the object even when it was destroyed before the throw.
  EXPECT_NE(errors[0].find("'faulty'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("broken"), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(DestroyingItsObjectFirstOrNot, AThrowingHook, ::testing::Bool());

}  // namespace
}  // namespace torvu
