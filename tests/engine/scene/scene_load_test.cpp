/*
 * Loads well-formed scenes and checks what they turn into: field values, references, shared
 * assets, enumerations, and the order in which components wake and start. Load writes the text as
 * a file, asks SceneManager for it and steps one frame; after that the tests look objects up by
 * path and read their components directly. Call order is observed through the shared Journal, to
 * which the test components append a line per call, so a test clears it before the part it wants
 * to watch.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/field_printer.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

using testing::Journal;

constexpr double kFrame = 1.0 / 60;

class SceneLoad : public ::testing::Test {
 protected:
  // The journal is not a member of the fixture and outlives it, so lines written by an earlier
  // test would otherwise turn up in this one's comparison.
  void SetUp() override { Journal().clear(); }

  // Writes the scene, loads it and runs the frame at whose end it takes over.
  void Load(const std::string& name, const std::string& text) {
    assets.Write("scenes/" + name + ".json", text);
    // A failed ASSERT leaves only this helper, and the calling test carries on. That is one reason
    // the tests check the pointers they look up before using them.
    ASSERT_TRUE(SceneManager::LoadScene(name));
    engine.Step(kFrame);
  }
  GameObject* Find(const std::string& path) { return engine.world().FindByPath(path); }
  template <class T>
  T* Get(const std::string& path) {
    // Null stands for a missing object as well as for an object without a T, so callers need a
    // single check.
    GameObject* object = Find(path);
    return object ? object->GetComponent<T>() : nullptr;
  }

  testing::TempAssets assets;
  Engine engine;
};

// One scene uses each kind of field the probe has, and the checks follow the order of the file.
// Several references in Root point at Child, which comes later in the text, so they can only be
// resolved once the whole scene is known.
TEST_F(SceneLoad, ReadsEveryKindOfField) {
  // The scene refers to these two files by path, so they are written before it is loaded.
  assets.Write("data/table.json", R"({ "rows": 4, "titles": ["a", "b"] })");
  assets.Write("prefabs/Coin.json", R"({ "objects": [ { "name": "Coin" } ] })");
  Load("Fields", R"({
    // comments are allowed
    "objects": [
      { "id": "root", "name": "Root", "tag": "Player", "layer": 5,
        "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
        "components": [
          { "type": "SceneTestProbe", "id": "rootProbe", "fields": {
              "label": "root", "flag": true, "count": -7, "speed": 2.5, "size": [3, 4], "offset": [0, 1, 0],
              "colour": [1, 0, 0], "mood": "Angry",
              "other": {"ref": "child"}, "peer": {"ref": "child"}, "target": {"ref": "ping"},
              "anything": {"ref": "child"},
              "items": [1, 2, 3], "switches": [true, false, true], "group": [{"ref": "root"}, null, {"ref": "child"}],
              "settings": { "volume": 0.25, "names": ["x"], "anchor": {"ref": "child"} },
              "levels": [ { "volume": 0.5 }, { "names": ["p", "q"] } ],
              "table": "data/table.json", "spawn": "prefabs/Coin.json", "spawns": ["prefabs/Coin.json", null],
              "onClick": [ {"target": "child", "call": "SetCount", "arg": 3},
                           {"target": "childProbe", "call": "SetSpeed", "arg": 1},
                           {"target": "child", "call": "SetLabel", "arg": "go"},
                           {"target": "child", "call": "Pick", "arg": {"ref": "root"}},
                           {"target": "ping", "call": "Ping"} ] } },
          { "type": "SceneTestTarget", "id": "ping", "enabled": false, "fields": { "value": 9 } } ],
        "children": [
          { "id": "child", "name": "Child", "active": false,
            "components": [ { "type": "SceneTestProbe", "id": "childProbe", "fields": { "label": "child" } } ] } ] } ] })");
  // Checked first, since a field that could not be read is reported here with its name, which
  // tells more than a wrong value further down.
  EXPECT_TRUE(SceneManager::Get().lastSceneErrors().empty()) << testing::JoinLines(SceneManager::Get().lastSceneErrors());

  GameObject* root = Find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->tag, "Player");
  EXPECT_EQ(root->layer, 5);
  EXPECT_EQ(root->transform().localPosition, (Vector3{1, 2, 3}));
  EXPECT_EQ(root->transform().localRotation, Quaternion::Euler({0, 90, 0}));
  EXPECT_EQ(root->transform().localScale, (Vector3{2, 2, 2}));
  // Child is inactive, yet the lookup by path finds it.
  GameObject* child = Find("Root/Child");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->transform().parent(), &root->transform());
  EXPECT_FALSE(child->activeSelf());

  auto* probe = root->GetComponent<SceneTestProbe>();
  auto* childProbe = child->GetComponent<SceneTestProbe>();
  auto* ping = root->GetComponent<SceneTestTarget>();
  ASSERT_TRUE(probe && childProbe && ping);
  EXPECT_EQ(probe->label, "root");
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->count, -7);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_EQ(probe->size, (Vector2{3, 4}));
  EXPECT_EQ(probe->offset, (Vector3{0, 1, 0}));
  EXPECT_EQ(probe->colour, (Color{1, 0, 0, 1})) << "a colour of three numbers is opaque";
  EXPECT_EQ(probe->mood, SceneTestMood::Angry);
  EXPECT_EQ(probe->other.get(), child);
  EXPECT_EQ(probe->peer.get(), childProbe) << "an object id in a component field takes its component of that type";
  EXPECT_EQ(probe->target.get(), ping);
  EXPECT_EQ(probe->anything.get(), childProbe) << "a field of any component takes the object's first";
  EXPECT_EQ(probe->items, (std::vector<int>{1, 2, 3}));
  // std::vector<bool> packs its elements and hands out proxies instead of bool references, so a
  // list of flags cannot be filled the way a list of ints can.
  EXPECT_EQ(probe->switches, (std::vector<bool>{true, false, true}));
  ASSERT_EQ(probe->group.size(), 3u);
  EXPECT_EQ(probe->group[0].get(), root);
  // A null inside a list keeps its place as an empty reference, so the later entries do not shift.
  EXPECT_EQ(probe->group[1].get(), nullptr);
  EXPECT_EQ(probe->group[2].get(), child);
  EXPECT_FLOAT_EQ(probe->settings.volume, 0.25f);
  EXPECT_EQ(probe->settings.names, (std::vector<std::string>{"x"}));
  EXPECT_EQ(probe->settings.anchor.get(), child);
  ASSERT_EQ(probe->levels.size(), 2u);
  EXPECT_FLOAT_EQ(probe->levels[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(probe->levels[1].volume, 1.0f) << "a field the file leaves out keeps its default";
  EXPECT_EQ(probe->levels[1].names, (std::vector<std::string>{"p", "q"}));
  ASSERT_TRUE(probe->table);
  EXPECT_EQ(probe->table->rows, 4);
  EXPECT_EQ(probe->table->titles, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(probe->spawn);
  EXPECT_EQ(probe->spawn->name, "Coin");
  ASSERT_EQ(probe->spawns.size(), 2u);
  EXPECT_EQ(probe->spawns[0].get(), probe->spawn.get()) << "one asset, loaded once, shared";
  EXPECT_FALSE(probe->spawns[1]);
  EXPECT_FALSE(ping->enabled());
  EXPECT_EQ(ping->value, 9);

  // Drops what the components wrote while the scene came up, leaving just the calls made by
  // Invoke.
  Journal().clear();
  probe->onClick.Invoke();
  // Calls run in the order of the file. "child" names the object and "childProbe" its component,
  // and both reach the same probe. The calls also go through to an inactive object and to a
  // disabled component, whose value 9 appears in "target9".
  EXPECT_EQ(Journal(), (std::vector<std::string>{"child.SetCount(3)", "child.SetSpeed(1.00)", "child.SetLabel(go)",
                                                 "child.Pick(Root)", "target9.Ping()"}));
}

// The number 2 stands for Angry, so both spellings must give the same value, and writing the
// component out gives the name in either case.
TEST_F(SceneLoad, EnumerationsTravelByNameAndOldFilesNumbersStillLoad) {
  Load("Moods", R"({ "objects": [
      { "name": "Named", "components": [ { "type": "SceneTestProbe", "fields": { "mood": "Angry" } } ] },
      { "name": "Numbered", "components": [ { "type": "SceneTestProbe", "fields": { "mood": 2 } } ] } ] })");
  EXPECT_TRUE(SceneManager::Get().lastSceneErrors().empty()) << testing::JoinLines(SceneManager::Get().lastSceneErrors());
  for (const char* path : {"Named", "Numbered"}) {
    auto* probe = Get<SceneTestProbe>(path);
    ASSERT_NE(probe, nullptr) << path;
    EXPECT_EQ(probe->mood, SceneTestMood::Angry) << path;
    EXPECT_NE(DescribeComponent(*probe).find(R"("mood":"Angry")"), std::string::npos) << DescribeComponent(*probe);
  }
  // A copy goes through the writer and back through the reader.
  GameObject* copy = Instantiate(*Find("Numbered"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<SceneTestProbe>()->mood, SceneTestMood::Angry);
}

// Null is a legal value for these fields and not an error, hence the empty error list as well as
// the emptied values.
TEST_F(SceneLoad, NullClearsAFieldThatHasADefault) {
  // A list, a text and a reference given as null end up empty.
  Load("Nulls", R"({ "objects": [ { "name": "A", "components": [ { "type": "SceneTestProbe", "fields": {
      "label": null, "items": null, "peer": null, "onClick": null, "spawn": null } } ] } ] })");
  EXPECT_TRUE(SceneManager::Get().lastSceneErrors().empty()) << testing::JoinLines(SceneManager::Get().lastSceneErrors());
  auto* probe = Get<SceneTestProbe>("A");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "");
  EXPECT_TRUE(probe->items.empty());
  EXPECT_EQ(probe->peer.get(), nullptr);
  EXPECT_FALSE(probe->spawn);
}

// First points to Second and Second to its own child Third, each later in the file. Objects wake
// in file order, so a peer's label can be seen in Awake only if all fields were read beforehand.
TEST_F(SceneLoad, AwakeSeesReferencesAndFieldsOfObjectsLaterInTheFile) {
  Load("Order", R"({ "objects": [
      { "name": "First", "components": [ { "type": "SceneTestProbe", "fields": { "label": "first", "peer": {"ref": "second"} } } ] },
      { "id": "second", "name": "Second", "components": [ { "type": "SceneTestProbe", "fields": { "label": "second", "peer": {"ref": "third"} } } ],
        "children": [ { "id": "third", "name": "Third", "components": [ { "type": "SceneTestProbe", "fields": { "label": "third" } } ] } ] } ] })");
  auto* first = Get<SceneTestProbe>("First");
  auto* second = Get<SceneTestProbe>("Second");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->peerLabelAtAwake, "second") << "the peer's fields are read before anything wakes";
  EXPECT_EQ(second->peerLabelAtAwake, "third");
}

// The frame stepped inside Load yields only Awake and OnEnable, since the scene takes over at the
// end of that frame. Start and Update belong to the next one.
TEST_F(SceneLoad, EverythingAwakesAndEnablesParentsFirstThenStartsBeforeTheFirstUpdate) {
  Load("LifeCycle", R"({ "objects": [
      { "name": "A", "components": [ { "type": "SceneTestProbe", "fields": { "label": "a" } } ],
        "children": [ { "name": "A1", "components": [ { "type": "SceneTestProbe", "fields": { "label": "a1" } } ] } ] },
      { "name": "B", "components": [ { "type": "SceneTestProbe", "fields": { "label": "b" } },
                                      { "type": "SceneTestProbe", "enabled": false, "fields": { "label": "b-off" } } ] },
      { "name": "C", "active": false, "components": [ { "type": "SceneTestProbe", "fields": { "label": "c" } } ] } ] })");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake",
                                                 "b.OnEnable", "b-off.Awake"}))
      << "a disabled component wakes but is not enabled; an inactive object sleeps";
  Journal().clear();
  engine.Step(kFrame);
  // All the Starts come before the first Update, not paired per object. The disabled b-off and the
  // inactive c write nothing.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Start", "a1.Start", "b.Start", "a.Update", "a1.Update", "b.Update"}));
}

TEST_F(SceneLoad, AwakeCanFindObjectsOfTheWholeScene) {
  // The scene is in place before its first object wakes, as a component that looks others up expects.
  Load("Find", R"({ "objects": [
      { "name": "Early", "components": [ { "type": "SceneTestProbe", "fields": { "lookFor": "Late" } } ] },
      { "name": "Late" } ] })");
  auto* early = Get<SceneTestProbe>("Early");
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->foundAtAwake, Find("Late"));
  // Needed beside the comparison above: if both lookups failed, two null pointers would compare
  // equal and the test would pass.
  EXPECT_NE(early->foundAtAwake, nullptr);
}

}  // namespace
}  // namespace torvu
