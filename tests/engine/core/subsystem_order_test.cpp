/*
 * Checks when subsystems get their frame hooks, by letting recorders write to one shared journal.
 * Within a step the frame-start hooks run through the phases first, then game code updates, then
 * the late hooks run through the phases again. A subsystem may come into use in the middle of
 * this, and it then gets only the hooks whose turn is still to come. The fixture empties the
 * journal before a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<std::string> journal;

// Notes each frame start and late frame as "<hook>.<name>", name being the phase and a number.
template <FramePhase P, int N = 0>
struct Recorder : Subsystem {
  // Each pair of template arguments is a type of its own, which lets a test use two recorders of
  // the same phase side by side.
  static constexpr FramePhase kPhase = P;
  explicit Recorder(Engine&) {}
  static std::string Name() {
    const char* phases[] = {"input", "game", "physics", "animation", "audio", "late", "render"};
    // The phase's value is the index here, so the names must stay in the order of the enumerators,
    // starting from zero.
    return std::string(phases[static_cast<int>(P)]) + std::to_string(N);
  }
  void OnFrameStart() override { journal.push_back("start." + Name()); }
  void OnLateFrame() override { journal.push_back("late." + Name()); }
};

// A game-phase subsystem that brings one behind it and one ahead of it into use on its first frame start.
struct Spawner : Subsystem {
  static constexpr FramePhase kPhase = FramePhase::Game;
  explicit Spawner(Engine& engine) : engine_(engine) {}
  // Runs in every frame, so Use is called again for types already in use. That must not add a
  // second one: the second step below lists each recorder once per hook.
  void OnFrameStart() override {
    journal.push_back("start.spawner");
    engine_.Use<Recorder<FramePhase::Input>>();
    engine_.Use<Recorder<FramePhase::Audio>>();
  }
  Engine& engine_;
};

// Game code bringing a subsystem into use from Update.
struct UsesRecorderInUpdate : Component {
  void Update() override { Engine::Get().Use<Recorder<FramePhase::Late>>(); }
};

class SubsystemOrder : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  Engine engine;
};

// The recorders come into use nearly in reverse, so the order seen can only come from their
// phases. Game 1 is used before Game 0 and must stay ahead of it, which rules out sorting by
// number.
TEST_F(SubsystemOrder, HooksRunByPhaseAndWithinAPhaseByFirstUse) {
  engine.Use<Recorder<FramePhase::Render>>();
  engine.Use<Recorder<FramePhase::Late>>();
  engine.Use<Recorder<FramePhase::Audio>>();
  engine.Use<Recorder<FramePhase::Animation>>();
  engine.Use<Recorder<FramePhase::Physics>>();
  engine.Use<Recorder<FramePhase::Game, 1>>();
  engine.Use<Recorder<FramePhase::Game, 0>>();
  engine.Use<Recorder<FramePhase::Input>>();
  engine.Step(kFrame);
  const std::vector<std::string> order{"input0", "game1", "game0", "physics0", "animation0", "audio0", "late0", "render0"};
  std::vector<std::string> expected;
  // Builds all eight start entries first, then all eight late ones.
  for (const char* hook : {"start.", "late."})
    for (const std::string& name : order) expected.push_back(hook + name);
  EXPECT_EQ(journal, expected);
}

TEST_F(SubsystemOrder, OneBroughtIntoUseMidFrameJoinsAtItsPhase) {
  engine.Use<Recorder<FramePhase::Render>>();
  engine.Use<Spawner>();
  GameObject::Create("game")->AddComponent<UsesRecorderInUpdate>();
  engine.Step(kFrame);
  // The recorder from Update came too late for the frame start but has its late hook in the same
  // frame. The spawner has no late hook, so it appears only once.
  EXPECT_EQ(journal, (std::vector<std::string>{"start.spawner", "start.audio0", "start.render0", "late.input0",
                                               "late.audio0", "late.late0", "late.render0"}))
      << "the input phase of the frame start was over when it came into use, the audio phase still ahead";
  journal.clear();
  engine.Step(kFrame);
  // From the second frame on, the late arrivals stand in phase order, input even ahead of the
  // spawner that brought it in.
  EXPECT_EQ(journal, (std::vector<std::string>{"start.input0", "start.spawner", "start.audio0", "start.late0",
                                               "start.render0", "late.input0", "late.audio0", "late.late0",
                                               "late.render0"}));
}

}  // namespace
}  // namespace torvu
