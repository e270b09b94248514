/*
 * Templates are written as JSON into a scratch folder and copied into a live world, either by
 * Instantiate or through scene files that name them, and live objects are copied the same way. The
 * tests then check where references point, in which order the copies wake, and which errors come
 * out. Scene tests go in a set order: write the files, load the scene, step one frame, then read
 * the errors and the world. Life cycle calls and bound operations land in one shared journal, so
 * tests clear it before the part they want to observe.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_printer.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

using testing::Journal;

constexpr double kFrame = 1.0 / 60;

// A guard with a sword: the guard's probe refers to the sword inside the template.
constexpr const char* kGuard = R"({ "objects": [
  { "name": "Guard", "position": [1, 0, 0],
    "components": [ { "type": "SceneTestProbe", "fields": { "label": "guard", "peer": {"ref": "sword"}, "count": 2,
                      "onClick": [ {"target": "sword", "call": "Hit"} ] } } ],
    "children": [ { "id": "sword", "name": "Sword", "position": [0, 1, 0],
                    "components": [ { "type": "SceneTestProbe", "fields": { "label": "sword", "other": {"ref": "sword"} } } ] } ] } ] })";

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal outlives a test, so entries from an earlier one would spoil the exact
    // comparisons below.
    Journal().clear();
    assets.Write("prefabs/Guard.json", kGuard);
  }
  Asset<Prefab> Guard() {
    // A fatal ASSERT can't be used in a function that returns a value, so a failed load is
    // reported here and an empty asset goes back to the caller.
    std::string error;
    Asset<Prefab> prefab = Assets::Load<Prefab>("prefabs/Guard.json", &error);
    EXPECT_TRUE(prefab) << error;
    return prefab;
  }

  // Members are destroyed in reverse order, so the engine goes first, while its assets folder
  // still exists. Keep this order.
  testing::TempAssets assets;
  Engine engine;
};

TEST_F(InstantiateTest, TemplateCopiesReferToTheirOwnObjectsAndWakeWhole) {
  Asset<Prefab> guard = Guard();
  ASSERT_TRUE(guard);
  EXPECT_EQ(guard->name, "Guard");
  GameObject* first = Instantiate(guard);
  GameObject* second = Instantiate(guard);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->name, "Guard(Clone)");
  auto* firstGuard = first->GetComponent<SceneTestProbe>();
  auto* firstSword = first->transform().Find("Sword")->gameObject()->GetComponent<SceneTestProbe>();
  auto* secondSword = second->transform().Find("Sword")->gameObject()->GetComponent<SceneTestProbe>();
  // The template's "sword" id names an object, yet `peer` refers to a component, so the reference
  // settles on that object's probe. The sword's own `other` uses the same id and gets the object
  // itself, as checked below.
  EXPECT_EQ(firstGuard->peer.get(), firstSword);
  EXPECT_EQ(second->GetComponent<SceneTestProbe>()->peer.get(), secondSword);
  EXPECT_EQ(firstSword->other.get(), firstSword->gameObject());
  EXPECT_EQ(firstGuard->peerLabelAtAwake, "sword") << "the copy wakes once all of it is built and read";
  // The order is parent before child, with OnEnable straight after Awake for one component before
  // the next one wakes. The first copy is through with all four entries before the second begins.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"guard.Awake", "guard.OnEnable", "sword.Awake", "sword.OnEnable",
                                                 "guard.Awake", "guard.OnEnable", "sword.Awake", "sword.OnEnable"}));
  Journal().clear();
  firstGuard->onClick.Invoke();
  EXPECT_EQ(Journal(), std::vector<std::string>{"sword.Hit()"});
  // The binding belongs to the guard's probe in the template; the sword's probe must not pick it
  // up.
  EXPECT_EQ(firstSword->onClick.calls.size(), 0u);
  EXPECT_EQ(firstSword->gameObject()->GetComponent<SceneTestProbe>(), firstSword);
}

TEST_F(InstantiateTest, TemplateUnderAParentOrAtAPlace) {
  GameObject* barracks = GameObject::Create("Barracks");
  barracks->transform().localPosition = {10, 0, 0};
  GameObject* inside = Instantiate(Guard(), &barracks->transform());
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->transform().parent(), &barracks->transform());
  // With the barracks at x = 10 and the template at x = 1, the local position stays 1. A copy that
  // kept its world place instead would have a local x of -9.
  EXPECT_EQ(inside->transform().localPosition, (Vector3{1, 0, 0})) << "the template's position, relative to the parent";
  EXPECT_EQ(inside->scene(), barracks->scene());

  GameObject* placed = Instantiate(Guard(), Vector3{5, 5, 5}, Quaternion::identity());
  ASSERT_NE(placed, nullptr);
  // A given place replaces the template's own {1, 0, 0} and is not added to it, which would give x
  // = 6.
  EXPECT_EQ(placed->transform().position(), (Vector3{5, 5, 5}));
  EXPECT_EQ(placed->transform().parent(), nullptr);
}

TEST_F(InstantiateTest, AnInactiveTemplateCopiesInactiveAndSleeps) {
  assets.Write("prefabs/Hidden.json", R"({ "objects": [ { "name": "Hidden", "active": false,
      "components": [ { "type": "SceneTestProbe", "fields": { "label": "hidden" } } ] } ] })");
  GameObject* copy = Instantiate(Assets::Load<Prefab>("prefabs/Hidden.json"));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  // Building and reading an inactive copy must not wake it. Awake waits for the first activation
  // below and then comes together with OnEnable.
  EXPECT_TRUE(Journal().empty());
  copy->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(InstantiateTest, ATemplateThatIsNotOneObjectDoesNotLoad) {
  assets.Write("prefabs/Two.json", R"({ "objects": [ { "name": "A" }, { "name": "B" } ] })");
  std::string error;
  EXPECT_FALSE(Assets::Load<Prefab>("prefabs/Two.json", &error));
  // The count in the message is that of the root entries, so children don't matter here: two
  // roots, "A" and "B", are one too many.
  EXPECT_EQ(error, "assets/prefabs/Two.json: a template holds exactly one root object in \"objects\", this one has 2");
  testing::LoggedErrors logged;
  // An empty asset is a reported error and not a crash: the result is null and one line is logged.
  EXPECT_EQ(Instantiate(Asset<Prefab>()), nullptr);
  EXPECT_EQ(logged.lines().size(), 1u);
}

TEST_F(InstantiateTest, TheProblemsOfATemplateAreLoggedByTheFirstCopyOnly) {
  assets.Write("prefabs/Faulty.json", R"({ "objects": [ { "name": "Faulty",
      "components": [ { "type": "SceneTestProbe", "fields": { "lable": "x" } } ] } ] })");
  // Loading comes before the log is watched, so that the lines counted below stem from the two
  // copies alone.
  Asset<Prefab> faulty = Assets::Load<Prefab>("prefabs/Faulty.json");
  testing::LoggedErrors logged;
  ASSERT_NE(Instantiate(faulty), nullptr);
  ASSERT_NE(Instantiate(faulty), nullptr);
  // The misspelt "lable" is deliberate. The message lists the fields the probe visits, in order,
  // so a field added to SceneTestProbe has to be added to this text as well.
  EXPECT_EQ(logged.lines(), std::vector<std::string>{
                                "assets/prefabs/Faulty.json: object 'Faulty', SceneTestProbe.lable: unknown field "
                                "(fields here: label, flag, count, speed, size, offset, colour, mood, other, peer, "
                                "target, anything, items, switches, group, settings, levels, table, spawn, spawns, "
                                "onClick, lookFor)"});
}

// Entries under "components" are matched to the template by type. The guard already has a probe,
// so that entry changes it; it has no SceneTestTarget, so that one is added. The "children" entry
// adds Banner next to the template's Sword.
TEST_F(InstantiateTest, ATemplateInstanceInASceneTakesTheFilesOverrides) {
  assets.Write("scenes/Camp.json", R"({ "objects": [
    { "id": "tent", "name": "Tent" },
    { "id": "captain", "name": "Captain", "template": "prefabs/Guard.json", "position": [0, 0, 7],
      "components": [ { "type": "SceneTestProbe", "fields": { "label": "captain", "other": {"ref": "tent"} } },
                      { "type": "SceneTestTarget", "id": "drum", "fields": { "value": 4 } } ],
      "children": [ { "name": "Banner" } ] },
    { "name": "Herald", "components": [ { "type": "SceneTestProbe", "fields": { "label": "herald",
        "peer": {"ref": "captain"}, "target": {"ref": "drum"} } } ] } ] })");
  ASSERT_TRUE(SceneManager::LoadScene("Camp"));
  engine.Step(kFrame);
  EXPECT_TRUE(SceneManager::Get().lastSceneErrors().empty()) << testing::JoinLines(SceneManager::Get().lastSceneErrors());
  GameObject* captain = engine.world().FindByPath("Captain");
  ASSERT_NE(captain, nullptr) << "an instance in a file takes its name from the file, without (Clone)";
  // The file's position replaces the template's {1, 0, 0} as a whole.
  EXPECT_EQ(captain->transform().localPosition, (Vector3{0, 0, 7}));
  auto* probe = captain->GetComponent<SceneTestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(captain->GetComponents<SceneTestProbe>().size(), 1u) << "the entry changes the template's own probe";
  EXPECT_EQ(probe->label, "captain");
  EXPECT_EQ(probe->count, 2) << "what the instance does not change comes from the template";
  EXPECT_EQ(probe->other.get(), engine.world().FindByPath("Tent"));
  // The entry gives no `peer`, so the template's link to its own sword has to survive the
  // override.
  EXPECT_EQ(probe->peer.get(), engine.world().FindByPath("Captain/Sword")->GetComponent<SceneTestProbe>());
  ASSERT_NE(captain->GetComponent<SceneTestTarget>(), nullptr);
  EXPECT_EQ(captain->GetComponent<SceneTestTarget>()->value, 4);
  EXPECT_NE(engine.world().FindByPath("Captain/Banner"), nullptr);
  auto* herald = engine.world().FindByPath("Herald")->GetComponent<SceneTestProbe>();
  EXPECT_EQ(herald->peer.get(), probe) << "the instance's id names its root";
  // The id "drum" sits on a component that the instance entry adds, and it can be referred to from
  // another object of the scene.
  EXPECT_EQ(herald->target.get(), captain->GetComponent<SceneTestTarget>());
}

// Two rows of one template, each changing the sword inside it its own way.
TEST_F(InstantiateTest, OverridesChangeTheTemplatesOwnObjectsRowByRow) {
  // Left gives its sword ids, a new state and an extra child, while Right changes one label.
  // Herald then refers to the ids that Left's override handed out. The keys under "overrides" are
  // paths below the template's root, so "Sword" does not repeat the root's name.
  assets.Write("scenes/Rows.json", R"({ "objects": [
    { "name": "Left", "template": "prefabs/Guard.json",
      "overrides": { "Sword": { "id": "leftSword", "active": false, "position": [0, 2, 0],
                                "components": [ { "type": "SceneTestProbe", "id": "leftBlade", "fields": { "count": 5 } },
                                                { "type": "SceneTestTarget", "fields": { "value": 3 } } ],
                                "children": [ { "name": "Tassel" } ] } } },
    { "name": "Right", "template": "prefabs/Guard.json",
      "overrides": { "Sword": { "components": [ { "type": "SceneTestProbe", "fields": { "label": "right sword" } } ] } } },
    { "name": "Herald", "components": [ { "type": "SceneTestProbe", "fields": { "label": "herald",
        "other": {"ref": "leftSword"}, "peer": {"ref": "leftBlade"} } } ] } ] })");
  ASSERT_TRUE(SceneManager::LoadScene("Rows"));
  engine.Step(kFrame);
  EXPECT_TRUE(SceneManager::Get().lastSceneErrors().empty()) << testing::JoinLines(SceneManager::Get().lastSceneErrors());
  GameObject* left = engine.world().FindByPath("Left/Sword");
  GameObject* right = engine.world().FindByPath("Right/Sword");
  ASSERT_TRUE(left && right);
  EXPECT_FALSE(left->activeSelf());
  EXPECT_EQ(left->transform().localPosition, (Vector3{0, 2, 0}));
  ASSERT_EQ(left->GetComponents<SceneTestProbe>().size(), 1u) << "the override changes the sword's own probe";
  auto* leftBlade = left->GetComponent<SceneTestProbe>();
  EXPECT_EQ(leftBlade->count, 5);
  EXPECT_EQ(leftBlade->label, "sword") << "what the override does not give comes from the template";
  EXPECT_EQ(leftBlade->other.get(), left) << "the template's references inside it still find its objects";
  ASSERT_NE(left->GetComponent<SceneTestTarget>(), nullptr) << "a type the object lacks is added";
  EXPECT_EQ(left->GetComponent<SceneTestTarget>()->value, 3);
  EXPECT_NE(engine.world().FindByPath("Left/Sword/Tassel"), nullptr);

  auto* rightBlade = right->GetComponent<SceneTestProbe>();
  EXPECT_TRUE(right->activeSelf()) << "one row's override leaves the other rows as the template has them";
  EXPECT_EQ(rightBlade->label, "right sword");
  // The template gives the sword no count, so it keeps the field's default of 0. A 5 here would
  // mean that Left's override had leaked into the shared template.
  EXPECT_EQ(rightBlade->count, 0);
  EXPECT_EQ(right->GetComponent<SceneTestTarget>(), nullptr);
  EXPECT_EQ(engine.world().FindByPath("Right")->GetComponent<SceneTestProbe>()->peer.get(), rightBlade);

  auto* herald = engine.world().FindByPath("Herald")->GetComponent<SceneTestProbe>();
  EXPECT_EQ(herald->other.get(), left) << "an override's ids name the template's objects in the file";
  // "leftBlade" was given to a probe that the template had built, so an id in an override can name
  // an existing component, not just an added one.
  EXPECT_EQ(herald->peer.get(), leftBlade);
}

TEST_F(InstantiateTest, OverridesThatFindNothingToChangeAreNamedErrors) {
  struct Case {
    const char* entry;
    const char* error;
  };
  // The first three rows name a path that isn't there, the empty one included, since the root
  // itself can't be overridden this way. The next two have a value of the wrong shape, then comes
  // a key that an override doesn't take, and last an entry without a template.
  const Case cases[] = {
      {R"({ "name": "Left", "template": "prefabs/Guard.json", "overrides": { "Shield": { "active": false } } })",
       "assets/scenes/Wrong.json: object 'Left', overrides: the template has no object 'Shield' below its root"},
      {R"({ "name": "Left", "template": "prefabs/Guard.json", "overrides": { "Sword/Hilt": { "active": false } } })",
       "assets/scenes/Wrong.json: object 'Left', overrides: the template has no object 'Sword/Hilt' below its root"},
      {R"({ "name": "Left", "template": "prefabs/Guard.json", "overrides": { "": { "active": false } } })",
       "assets/scenes/Wrong.json: object 'Left', overrides: the template has no object '' below its root"},
      {R"({ "name": "Left", "template": "prefabs/Guard.json", "overrides": [ "Sword" ] })",
       "assets/scenes/Wrong.json: object 'Left', overrides: expects {\"path below the template's root\": {...}}, got "
       "[\"Sword\"]"},
      {R"({ "name": "Left", "template": "prefabs/Guard.json", "overrides": { "Sword": 3 } })",
       "assets/scenes/Wrong.json: object 'Left/Sword': expects an object, got 3"},
      {R"({ "name": "Left", "template": "prefabs/Guard.json", "overrides": { "Sword": { "template": "prefabs/Guard.json" } } })",
       "assets/scenes/Wrong.json: object 'Left/Sword': unknown key 'template' (an override changes what the template "
       "built)"},
      {R"({ "name": "Plain", "overrides": { "Sword": { "active": false } } })",
       "assets/scenes/Wrong.json: object 'Plain', overrides: only an entry with a template has objects of its own to "
       "change"},
  };
  for (const Case& c : cases) {
    // The same file is written anew for each row and loaded under the same name, so the check
    // depends on the scene being read from disk again every time.
    assets.Write("scenes/Wrong.json", std::string(R"({ "objects": [ )") + c.entry + " ] }");
    // The load is accepted although the entry is wrong. The problem shows up in the scene's error
    // list, read after the step.
    ASSERT_TRUE(SceneManager::LoadScene("Wrong"));
    engine.Step(kFrame);
    // The whole list is compared, so a row must give its one error and no follow-up errors.
    EXPECT_EQ(SceneManager::Get().lastSceneErrors(), (std::vector<std::string>{c.error})) << c.entry;
  }
}

TEST_F(InstantiateTest, ARequiredReferenceATemplateLeavesOutIsTheUsingEntrysToGive) {
  // SceneTestNeedy requires both `target` and the anchor in its settings. The template fills the
  // anchor with its own root and leaves `target` open, so the one error expected below also shows
  // that the anchor was accepted.
  assets.Write("prefabs/Post.json", R"({ "objects": [ { "id": "post", "name": "Post", "components": [
      { "type": "SceneTestNeedy", "fields": { "settings": { "anchor": {"ref": "post"} } } } ] } ] })");
  // Given supplies the open target from the scene and passes. Forgotten supplies nothing, and its
  // error carries the path of the template file.
  assets.Write("scenes/Posts.json", R"({ "objects": [
    { "id": "drum", "name": "Drum", "components": [ { "type": "SceneTestTarget" } ] },
    { "name": "Given", "template": "prefabs/Post.json",
      "components": [ { "type": "SceneTestNeedy", "fields": { "target": {"ref": "drum"} } } ] },
    { "name": "Forgotten", "template": "prefabs/Post.json" } ] })");
  ASSERT_TRUE(SceneManager::LoadScene("Posts"));
  engine.Step(kFrame);
  EXPECT_EQ(SceneManager::Get().lastSceneErrors(),
            (std::vector<std::string>{"assets/prefabs/Post.json: object 'Post', SceneTestNeedy.target: a required "
                                      "reference is not set"}))
      << "the entry that gives it is fine; the one that does not is told where the template leaves it out";
}

// Seventeen small files, each holding two copies of the next: 131,071 objects,
// more than one load may build, found by counting before anything is built.
TEST_F(InstantiateTest, TemplatesThatMultiplyBeyondTheCapBuildNothingAndNameTheChain) {
  // File 16 holds 1 object, and every file before it holds one root plus two copies of the next:
  // 3, 7, 15 and so on, or 2^(17 - i) - 1 for file i. File 0 comes to 131,071, above the cap of
  // 100,000; with 16 files it would be 65,535 and would fit.
  constexpr int kFiles = 17;
  auto file = [](int i) { return "prefabs/Twice" + std::to_string(i) + ".json"; };
  for (int i = 0; i < kFiles; ++i) {
    const std::string copy = R"({ "name": "Copy", "template": ")" + file(i + 1) + R"(" })";
    // The last file gets an empty list of children, so the chain ends there and doesn't name a
    // file that was not written.
    assets.Write(file(i), R"({ "objects": [ { "name": "Twice", "children": [ )" +
                              (i + 1 < kFiles ? copy + ", " + copy : "") + " ] } ] }");
  }
  // Small is listed first on purpose. If entries were counted and built one after another, its 3
  // objects would already stand in the world when Swarm is refused.
  assets.Write("scenes/Swarm.json", R"({ "objects": [ { "name": "Small", "template": "prefabs/Twice15.json" },
      { "name": "Swarm", "template": "prefabs/Twice0.json" } ] })");
  assets.Write("scenes/Few.json", R"({ "objects": [ { "name": "Small", "template": "prefabs/Twice15.json" } ] })");

  ASSERT_TRUE(SceneManager::LoadScene("Swarm"));
  engine.Step(kFrame);
  ASSERT_EQ(SceneManager::Get().lastSceneErrors().size(), 1u) << testing::JoinLines(SceneManager::Get().lastSceneErrors());
  const std::string& error = SceneManager::Get().lastSceneErrors()[0];
  EXPECT_NE(error.find("assets/scenes/Swarm.json: would build more than 100000 objects"), std::string::npos) << error;
  EXPECT_NE(error.find("assets/scenes/Swarm.json -> assets/prefabs/Twice0.json -> assets/prefabs/Twice1.json -> "),
            std::string::npos) << error;
  // The chain is followed down to the deepest file, since the message closes with Twice16.
  EXPECT_NE(error.find("-> assets/prefabs/Twice16.json)"), std::string::npos) << error;
  EXPECT_EQ(engine.world().ObjectCount(), 0u) << "nothing of the file is built, not even its small part";

  testing::LoggedErrors logged;
  // Copying from code meets the same cap as loading a scene, and gives null.
  EXPECT_EQ(Instantiate(Assets::Load<Prefab>(file(0))), nullptr);
  EXPECT_TRUE(testing::AnyContainsAll(logged.lines(), {"assets/prefabs/Twice0.json: would build more than"}))
      << testing::JoinLines(logged.lines());

  ASSERT_TRUE(SceneManager::LoadScene("Few"));
  engine.Step(kFrame);
  EXPECT_TRUE(SceneManager::Get().lastSceneErrors().empty()) << testing::JoinLines(SceneManager::Get().lastSceneErrors());
  // Twice15 is a root with two copies of Twice16, so 3 objects. The refused scene before it must
  // not keep this one from building.
  EXPECT_EQ(engine.world().ObjectCount(), 3u) << "a file within the cap builds as before";
}

TEST_F(InstantiateTest, ATemplateThatContainsItselfIsAnErrorNotALoop) {
  assets.Write("prefabs/Mirror.json", R"({ "objects": [ { "name": "Mirror",
      "children": [ { "name": "Inner", "template": "prefabs/Mirror.json" } ] } ] })");
  testing::LoggedErrors logged;
  // The copy is still made. Mirror gets its child Inner, and the template is not opened a second
  // time inside itself, so the tree ends there.
  GameObject* copy = Instantiate(Assets::Load<Prefab>("prefabs/Mirror.json"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().Find("Inner/Inner"), nullptr) << "the inner instance stays a plain object";
  EXPECT_TRUE(testing::AnyContainsAll(logged.lines(), {"assets/prefabs/Mirror.json: object 'Mirror/Inner', template: 'prefabs/Mirror.json' contains itself"}))
      << testing::JoinLines(logged.lines());
}

// The copied original is a live tree instead of a template file. Its references point both into
// the tree and out of it, so a test can tell those that must follow the copy from those that must
// stay.
class CopyOfLiveObjects : public InstantiateTest {
 protected:
  // Knight (probe) with a child Shield (probe, inactive) and an outside Castle.
  void SetUp() override {
    // The base setup comes first, because it clears the journal and writes the guard's file.
    InstantiateTest::SetUp();
    castle = GameObject::Create("Castle");
    castleTarget = castle->AddComponent<SceneTestTarget>();
    knight = engine.world().CreateObject("Knight", true);
    shield = engine.world().CreateObject("Shield", true);
    shield->transform().SetParent(&knight->transform(), false);
    knightProbe = knight->AddComponent<SceneTestProbe>();
    shieldProbe = shield->AddComponent<SceneTestProbe>();
    knightProbe->label = "knight";
    knightProbe->count = 5;
    knightProbe->speed = 0.1f;
    knightProbe->items = {4, 5};
    knightProbe->settings.names = {"a"};
    knightProbe->peer = shieldProbe;           // inside the tree
    knightProbe->other = castle;               // outside it
    knightProbe->target = castleTarget;        // outside, a component
    // One list mixes both kinds, so the choice between following and staying has to be made for
    // every element.
    knightProbe->group = {knight, castle};
    // The two calls differ in the same way: the first targets the shield inside the tree, the
    // second the castle's component outside it.
    knightProbe->onClick.calls = {{shieldProbe, "SetCount", 8, false}, {castleTarget, "Ping", {}, false}};
    shieldProbe->label = "shield";
    shieldProbe->other = knight;
    shield->SetActive(false);
    // Construction is finished once, on the root, after the fields, the links and the shield's
    // inactive state are in place.
    engine.world().FinishConstruction(knight);
    knight->transform().localPosition = {3, 0, 0};
    engine.Step(kFrame);
    // What the originals did while waking and during the step is dropped, so the tests see the
    // entries of their copies alone.
    Journal().clear();
  }

  // These are plain pointers to objects made in SetUp; the fixture doesn't delete them.
  GameObject* castle = nullptr;
  SceneTestTarget* castleTarget = nullptr;
  GameObject* knight = nullptr;
  GameObject* shield = nullptr;
  SceneTestProbe* knightProbe = nullptr;
  SceneTestProbe* shieldProbe = nullptr;
};

TEST_F(CopyOfLiveObjects, ReferencesInsideTheTreeFollowTheCopyAndOthersStay) {
  GameObject* copy = Instantiate(*knight);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Knight(Clone)");
  GameObject* copyShield = copy->transform().Find("Shield")->gameObject();
  auto* probe = copy->GetComponent<SceneTestProbe>();
  auto* shieldCopy = copyShield->GetComponent<SceneTestProbe>();
  ASSERT_TRUE(probe && shieldCopy);
  EXPECT_NE(probe, knightProbe);
  EXPECT_EQ(probe->peer.get(), shieldCopy);
  EXPECT_EQ(shieldCopy->other.get(), copy);
  EXPECT_EQ(probe->other.get(), castle);
  EXPECT_EQ(probe->target.get(), castleTarget);
  // The knight in the list becomes its copy while the castle stays, and the order is kept.
  EXPECT_EQ(probe->group, (std::vector<Ref<GameObject>>{copy, castle}));
  EXPECT_EQ(probe->label, "knight");
  EXPECT_EQ(probe->count, 5);
  // 0.1 has no exact binary form, so this exact comparison would catch a copy that lost digits on
  // its way through text.
  EXPECT_EQ(probe->speed, 0.1f);
  EXPECT_EQ(probe->items, (std::vector<int>{4, 5}));
  EXPECT_EQ(probe->settings.names, std::vector<std::string>{"a"});
  EXPECT_FALSE(copyShield->activeSelf());
  EXPECT_EQ(copy->transform().position(), knight->transform().position());

  EXPECT_EQ(probe->peerLabelAtAwake, "shield") << "the copy wakes once all of it is built and read";
  EXPECT_EQ(Journal(), (std::vector<std::string>{"knight.Awake", "knight.OnEnable"})) << "the inactive shield sleeps";
  Journal().clear();
  // The first call reaches the shield's copy although that object is inactive and has not woken.
  // Calls run in the order of the list.
  probe->onClick.Invoke();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"shield.SetCount(8)", "target0.Ping()"}));
  EXPECT_EQ(probe->onClick.calls[0].target.get(), shieldCopy);
  EXPECT_EQ(probe->onClick.calls[1].target.get(), castleTarget);
}

TEST_F(CopyOfLiveObjects, ACopyOfAChildStandsWhereTheOriginalStands) {
  GameObject* copy = Instantiate(*shield);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), nullptr);
  // The shield's place comes from its parent at {3, 0, 0}. The copy has no parent, so taking over
  // the local position alone would lose that offset.
  EXPECT_EQ(copy->transform().position(), shield->transform().position());
  // With the shield as the root of the copy, the knight lies outside the copied tree, so the
  // reference stays on the original.
  EXPECT_EQ(copy->GetComponent<SceneTestProbe>()->other.get(), knight) << "its parent is outside the copied tree";
}

TEST_F(CopyOfLiveObjects, DescribeComponentPrintsEveryField) {
  const std::string text = DescribeComponent(*knightProbe);
  EXPECT_EQ(text.rfind("SceneTestProbe {", 0), 0u) << text;
  // The parts are searched one by one, so their order in the text is free. The comma after 0.1
  // rules out a longer form such as 0.10000000149. Parts containing )" need the x delimiter, since
  // a plain raw string would end there. An empty asset prints as null.
  for (const char* part : {R"("label":"knight")", R"("count":5)", R"("speed":0.1,)", R"("items":[4,5])",
                           R"x("peer":{"ref":"Knight/Shield (SceneTestProbe)"})x", R"("other":{"ref":"Castle"})",
                           R"x("onClick":[{"arg":8,"call":"SetCount","target":"Knight/Shield (SceneTestProbe)"})x",
                           R"("spawn":null)"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " not in " << text;
  knightProbe->label = "bad \xff byte";
  // The byte 0xFF can't occur in UTF-8. It is replaced by U+FFFD, whose UTF-8 form is EF BF BD,
  // and the text around it is kept.
  EXPECT_NE(DescribeComponent(*knightProbe).find("\"label\":\"bad \xEF\xBF\xBD" " byte\""), std::string::npos)
      << "a text that is not UTF-8 still prints";
}

}  // namespace
}  // namespace torvu
