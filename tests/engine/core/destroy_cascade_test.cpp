/*
 * Checks that objects which create another object from their OnDestroy are all torn down, and that
 * an endless chain of them is cut off with a single logged error. StartChainAndTearDown makes the
 * first Link and removes it by one of three routes. From there each Link makes its successor with
 * one fewer left to go, while a global counter records how many were destroyed. The fixture's log
 * sink gathers the errors that the test then judges.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace torvu {
namespace {

constexpr double kFrame = 1.0 / 60;
// Never counts down to 0, because each link hands it on unchanged.
constexpr int kForever = -1;

// Where the first link of a chain goes, and so where the rest must go too.
enum class Teardown { EndOfFrame, SceneUnload, Shutdown };

int linksDestroyed = 0;

// Makes the next link of the chain from its OnDestroy: one fewer, or forever.
struct Link : Component {
  int linksAfter = 0;
  bool destroyNext = false;  // the next link is destroyed in its turn, not taken with a scene
  void OnDestroy() override {
    // Counted before the early return, so the last link is included: a chain of 50 starts with
    // linksAfter 49, ends at 0 and counts 50.
    ++linksDestroyed;
    if (linksAfter == 0) return;
    GameObject* next = GameObject::Create("link");
    auto* link = next->AddComponent<Link>();
    link->linksAfter = linksAfter == kForever ? kForever : linksAfter - 1;
    link->destroyNext = destroyNext;
    // Without this call the next link is left for the scene unload or the shutdown in progress to
    // pick up.
    if (destroyNext) Destroy(next);
  }
};

struct CascadeCase {
  Teardown teardown;
  int links;  // or kForever
};

class DestroyCascade : public ::testing::TestWithParam<CascadeCase> {
 protected:
  DestroyCascade() {
    linksDestroyed = 0;
    // Installed before the engine is built, so errors are collected from its very start.
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
    engine.emplace();
  }
  // Runs before the members are destroyed, so the sink is gone before the errors vector it writes
  // to.
  ~DestroyCascade() override { Log::SetSink({}); }

  void StartChainAndTearDown() {
    const CascadeCase c = GetParam();
    World& world = engine->world();
    const SceneId scene = world.NewSceneId();
    // Made active before the first link is created, so that DestroyScene below takes that link.
    world.SetActiveScene(scene);
    GameObject* first = GameObject::Create("link");
    auto* link = first->AddComponent<Link>();
    link->linksAfter = c.links == kForever ? kForever : c.links - 1;
    link->destroyNext = c.teardown == Teardown::EndOfFrame;
    switch (c.teardown) {
      case Teardown::EndOfFrame:
        Destroy(first);
        engine->Step(kFrame);
        break;
      case Teardown::SceneUnload:
        world.DestroyScene(scene);
        break;
      case Teardown::Shutdown:
        // Leaves the optional empty, which is why the test checks engine before asking for the
        // object count.
        engine.reset();
        break;
    }
  }

  std::vector<std::string> errors;
  std::optional<Engine> engine;
};

TEST_P(DestroyCascade, AChainEndsWithItsTeardownAndARunawayOneIsStoppedAndLoggedOnce) {
  StartChainAndTearDown();
  if (GetParam().links == kForever) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("an OnDestroy keeps making more to destroy"), std::string::npos) << errors[0];
    return;
  }
  EXPECT_EQ(linksDestroyed, GetParam().links);
  if (engine) {
    EXPECT_EQ(engine->world().ObjectCount(), 0u);
  }
  // errors.front() is evaluated only when the check fails, so it is never called on an empty
  // vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

std::string CaseName(const ::testing::TestParamInfo<CascadeCase>& info) {
  // Indexed by the enum's value, so the order must match Teardown. Test names may not contain a
  // minus sign, hence "Forever" in place of -1.
  const char* names[] = {"EndOfFrame", "SceneUnload", "Shutdown"};
  return std::string(names[static_cast<int>(info.param.teardown)]) +
         (info.param.links == kForever ? "Forever" : std::to_string(info.param.links));
}

INSTANTIATE_TEST_SUITE_P(Chains, DestroyCascade,
                         ::testing::Values(CascadeCase{Teardown::EndOfFrame, 50}, CascadeCase{Teardown::SceneUnload, 50},
                                           CascadeCase{Teardown::Shutdown, 50},
                                           CascadeCase{Teardown::EndOfFrame, kForever},
                                           CascadeCase{Teardown::SceneUnload, kForever},
                                           CascadeCase{Teardown::Shutdown, kForever}),
                         CaseName);

}  // namespace
}  // namespace torvu
