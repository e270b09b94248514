/*
 * Follows the switch from one scene to another: when it happens, what is destroyed, what survives
 * and what a failed load leaves alone. The fixture makes First the active scene, then each test
 * asks for another load and steps frames, because the switch is made at the end of a frame.
 * Asynchronous loads are watched through their operation, whose progress waits at 0.9 until
 * allowSceneActivation lets it pass. Components defined here play the part of a loading routine
 * and of an object that spawns another while it is destroyed, and the last test reads the active
 * scene through script commands.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/script/script_commands.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

using testing::Journal;

constexpr double kFrame = 1.0 / 60;

// Starts each test with First active and its objects Old and Keeper awake. Keeper is an ordinary
// object until a test passes it to DontDestroyOnLoad.
class SceneSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    assets.Write("scenes/First.json", R"({ "objects": [
        { "name": "Old", "components": [ { "type": "SceneTestProbe", "fields": { "label": "old" } } ] },
        { "name": "Keeper", "components": [ { "type": "SceneTestProbe", "fields": { "label": "keeper" } } ] } ] })");
    assets.Write("scenes/Second.json", R"({ "objects": [
        { "name": "New", "components": [ { "type": "SceneTestProbe", "fields": { "label": "new" } } ] } ] })");
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    engine.Step(kFrame);
    ASSERT_EQ(SceneManager::GetActiveScene(), "First");
  }
  GameObject* Find(const std::string& path) { return engine.world().FindByPath(path); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }

  testing::TempAssets assets;
  Engine engine;
};

TEST_F(SceneSwitch, AsyncLoadHoldsAtNineTenthsUntilAllowedThenReplacesTheScene) {
  // These are Refs and not plain pointers because they are read after the switch: a Ref to a
  // destroyed object reads as null, while a raw pointer would dangle.
  Ref<GameObject> old = Find("Old");
  Ref<GameObject> keeper = Find("Keeper");
  Ref<GameObject> madeByCode = GameObject::Create("MadeByCode");
  DontDestroyOnLoad(keeper.get());

  auto load = SceneManager::LoadSceneAsync("Second");
  // Must be set before the next frame. A load that is allowed from the start is already complete
  // after one step, as the following test shows.
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  EXPECT_FALSE(load->isDone());
  Frames(1);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f) << "read and parsed by the next frame";
  // Thirty more frames show that the hold has no time limit and that progress does not creep past
  // 0.9.
  Frames(30);
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene(), "First");
  EXPECT_TRUE(old) << "the current scene stays while activation is held back";
  EXPECT_EQ(Find("New"), nullptr);

  // Leaves only the frame of the switch in the journal. The old scene still gets its Update in
  // that frame before it is destroyed.
  Journal().clear();
  load->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene(), "Second");
  EXPECT_FALSE(old) << "references to the old scene's objects read as null";
  EXPECT_FALSE(madeByCode) << "objects made in the old scene go with it";
  ASSERT_TRUE(keeper) << "an object kept with DontDestroyOnLoad survives";
  EXPECT_EQ(keeper->scene(), World::kPersistentScene);
  ASSERT_NE(Find("New"), nullptr);
  EXPECT_EQ(Find("New")->scene(), engine.world().activeScene());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"old.Update", "keeper.Update", "old.OnDisable", "old.OnDestroy",
                                                 "new.Awake", "new.OnEnable"}))
      << "at the end of the frame the old scene is destroyed, then the new one wakes";
  Journal().clear();
  Frames(1);
  // The new scene's Start comes ahead of all Updates, even that of the kept object, which was
  // there first.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"new.Start", "keeper.Update", "new.Update"}));
}

TEST_F(SceneSwitch, AsyncLoadAllowedFromTheStartActivatesOnceRead) {
  auto load = SceneManager::LoadSceneAsync("Second");
  EXPECT_TRUE(load->allowSceneActivation);
  Frames(1);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene(), "Second");
}

// A true result means that the load was accepted, not that the scene has changed: until the frame
// ends, First is active and its objects can still be found.
TEST_F(SceneSwitch, LoadSceneTakesEffectAtTheEndOfTheFrame) {
  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  EXPECT_EQ(SceneManager::GetActiveScene(), "First");
  EXPECT_NE(Find("Old"), nullptr);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene(), "Second");
  EXPECT_EQ(Find("Old"), nullptr);
  EXPECT_NE(Find("New"), nullptr);
}

// The message is expected to give the name asked for, the path tried and the scenes that do exist,
// so that a typing error can be spotted at once.
TEST_F(SceneSwitch, AMissingSceneIsReportedAndNeverCompletes) {
  testing::LoggedErrors logged;
  auto load = SceneManager::LoadSceneAsync("Thrid");
  Frames(10);
  EXPECT_TRUE(load->failed());
  EXPECT_FALSE(load->isDone());
  // A failed load stays below 0.9, so progress alone does not tell it from a slow one; failed()
  // does.
  EXPECT_LT(load->progress(), 0.9f);
  EXPECT_EQ(SceneManager::GetActiveScene(), "First");
  EXPECT_NE(Find("Old"), nullptr);
  EXPECT_TRUE(testing::AnyContainsAll(logged.lines(), {"no scene 'Thrid'", "scenes/Thrid.json", "First, Second"}))
      << testing::JoinLines(logged.lines());
  EXPECT_FALSE(SceneManager::LoadScene("../First")) << "a scene is named by its file, never by a path";
  EXPECT_FALSE(SceneManager::LoadScene(""));
}

// Here the file exists but cannot be parsed, so the reason is found in the operation's error().
TEST_F(SceneSwitch, AMalformedSceneFailsTheOperationAndTheCurrentSceneStays) {
  assets.Write("scenes/Torn.json", R"({ "objects": [ )");
  testing::LoggedErrors logged;
  auto load = SceneManager::LoadSceneAsync("Torn");
  Frames(3);
  EXPECT_TRUE(load->failed());
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(load->error().find("malformed JSON"), std::string::npos) << load->error();
  EXPECT_EQ(SceneManager::GetActiveScene(), "First");
}

// The way the game's loading screens use it: a routine that starts the load
// held back, waits for 0.9, then lets it through; its own object goes with the scene.
class SceneTestLoader : public Component {
 public:
  // Shared ownership lets the test keep the operation after this component has been destroyed
  // along with its scene.
  std::shared_ptr<SceneLoadOperation> load;
  int framesWaited = 0;
  void Start() override { StartCoroutine(Run()); }
  Routine Run() {
    load = SceneManager::LoadSceneAsync("Second");
    load->allowSceneActivation = false;
    // The loop runs once per frame, since NextFrame hands control back to the engine; without that
    // wait it would never see the progress change.
    while (load->progress() < 0.9f) {
      ++framesWaited;
      co_await NextFrame();
    }
    co_await WaitForSeconds(0.5);
    load->allowSceneActivation = true;
  }
};

TEST_F(SceneSwitch, ARoutineHoldsTheLoadAndThenLetsItThrough) {
  GameObject* holder = GameObject::Create("Holder");
  auto* loader = static_cast<SceneTestLoader*>(holder->AddComponent(std::make_unique<SceneTestLoader>()));
  Frames(2);
  ASSERT_NE(loader->load, nullptr);
  // Copied out while the loader is alive, because the switch destroys Holder and `loader` must not
  // be used afterwards.
  std::shared_ptr<SceneLoadOperation> load = loader->load;
  // The half-second wait takes about 30 frames of 1/60 s, so 60 frames leave ample room for it and
  // for the switch.
  Frames(60);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene(), "Second");
  EXPECT_EQ(Find("Holder"), nullptr);
}

// Third is never held back itself, yet it may not overtake Second. Once Second is allowed, both go
// through in a single frame, and Third, asked for last, ends up active.
TEST_F(SceneSwitch, LoadsActivateInTheOrderAsked) {
  assets.Write("scenes/Third.json", R"({ "objects": [ { "name": "Third" } ] })");
  auto second = SceneManager::LoadSceneAsync("Second");
  auto third = SceneManager::LoadSceneAsync("Third");
  second->allowSceneActivation = false;
  Frames(2);
  EXPECT_FALSE(third->isDone()) << "a later load waits for the one asked for before it";
  second->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(second->isDone());
  EXPECT_TRUE(third->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene(), "Third");
}

// Moves Sword from under a kept object to under one of the active scene and then to the top level.
// The scene is read after the first move and after the last.
TEST_F(SceneSwitch, AnObjectBelongsToTheSceneOfWhatItWasLastPutUnder) {
  GameObject* keeper = Find("Keeper");
  DontDestroyOnLoad(keeper);
  GameObject* sword = GameObject::Create("Sword");
  sword->transform().SetParent(&keeper->transform());
  EXPECT_EQ(sword->scene(), World::kPersistentScene) << "taken up by a kept object: kept with it";
  GameObject* rack = GameObject::Create("Rack");
  sword->transform().SetParent(&rack->transform());
  sword->transform().SetParent(nullptr);
  EXPECT_EQ(sword->scene(), engine.world().activeScene()) << "put down in the scene: of the scene";
  Ref<GameObject> dropped = sword;

  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  Frames(1);
  EXPECT_FALSE(dropped) << "the sword left in the old scene goes with it";
  EXPECT_NE(Find("Keeper"), nullptr);
}

// Leaves something behind as it goes, as an effect or a sound spawned on death would.
class SceneTestLeavesAnObject : public Component {
 public:
  // Runs while the old scene is being taken down, so the new object appears in the middle of that
  // destruction.
  void OnDestroy() override { GameObject::Create("LeftBehind"); }
};

TEST_F(SceneSwitch, ObjectsMadeWhileTheOldSceneGoesGoWithIt) {
  GameObject::Create("Dying")->AddComponent<SceneTestLeavesAnObject>();
  ASSERT_TRUE(SceneManager::LoadScene("Second"));
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene(), "Second");
  // Nothing is kept with DontDestroyOnLoad in this test, so every object left must belong to the
  // new scene; LeftBehind would show up here by name.
  for (GameObject* object : engine.world().objects())
    EXPECT_EQ(object->scene(), engine.world().activeScene()) << "'" << object->name << "' outlived its scene";
  EXPECT_NE(Find("New"), nullptr);
}

// Runs one script line as a command and returns its printed output if it held, or its error text
// if not. The caller has to look at *held to know which of the two it got.
std::string RunCommand(Engine& engine, const std::string& line, bool* held) {
  std::ostringstream out;
  ScriptContext context{engine, out, kFrame, [&engine](int frames) {
                          for (int i = 0; i < frames; ++i) engine.Step(kFrame);
                        }};
  ScriptLine parsed = ScriptLine::Parse(line);
  const ScriptCommands::Entry* command = ScriptCommands::Find(parsed.words[0]);
  EXPECT_NE(command, nullptr) << parsed.words[0];
  // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned, so
  // this return keeps the null command from being called. *held is then left as it was.
  if (!command) return {};
  std::string error;
  *held = command->run(context, parsed, &error);
  return *held ? out.str() : error;
}

TEST_F(SceneSwitch, ScriptCommandsPrintAndExpectTheActiveScene) {
  bool held = false;
  EXPECT_EQ(RunCommand(engine, "scene", &held), "scene First\n");
  EXPECT_TRUE(held);
  RunCommand(engine, "expect-scene First", &held);
  EXPECT_TRUE(held);
  // The command does not hold here, so the text compared is its error and not its output.
  EXPECT_EQ(RunCommand(engine, "expect-scene Second", &held), "the active scene is 'First', not 'Second'");
  EXPECT_FALSE(held);
}

}  // namespace
}  // namespace torvu
