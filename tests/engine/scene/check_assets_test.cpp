/*
 * Runs the asset checker over a small project with planted faults and compares its printed report
 * with a fixed list. WriteProject creates the files, kExpected holds the start of each problem
 * line, and ExpectReport matches the two, so these three must be changed together. The tests run
 * the check inside a live engine, without any engine, and on a folder with nothing wrong.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/engine.h"
#include "engine/scene/check_assets.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

using testing::Journal;

// Writes three scenes, three templates and two data tables. The planted faults are four in Menu,
// three in Broken and one each in Torn, Pair and the two tables, which makes the 11 that the tests
// expect.
void WriteProject(const testing::TempAssets& assets) {
  assets.Write("scenes/Good.json", R"({ "objects": [ { "name": "Fine", "template": "prefabs/units/Archer.json",
      "components": [ { "type": "SceneTestProbe", "fields": { "label": "good" } } ] } ] })");
  // Spawner uses Broken.json, which is also checked as a template in its own right; its three
  // problems must still be listed once, under the template's path.
  assets.Write("scenes/Menu.json", R"({ "objects": [
      { "id": "menu", "name": "Menu", "components": [ { "type": "SceneTestTarget" } ] },
      { "name": "Canvas", "children": [ { "name": "Play", "components": [
          { "type": "Buton" },
          { "type": "SceneTestProbe", "fields": { "label": "play", "lable": 1, "peer": {"ref": "nobody"},
              "onClick": [ {"target": "menu", "call": "OnClick_Ply"} ] } } ] } ] },
      { "name": "Spawner", "template": "prefabs/units/Broken.json" } ] })");
  assets.Write("scenes/Torn.json", "{ \"objects\": [ \n ");
  assets.Write("prefabs/units/Archer.json", R"({ "objects": [ { "name": "Archer",
      "components": [ { "type": "SceneTestProbe", "fields": { "label": "archer" } } ] } ] })");
  assets.Write("prefabs/units/Broken.json", R"({ "objects": [ { "name": "Broken",
      "components": [ { "type": "SceneTestProbe", "fields": { "count": "many" } }, { "type": "SceneTestNeedy" } ] } ] })");
  // Archer exists and Knight is never written, so boss and later[0] are fine and only later[1] is
  // reported.
  assets.Write("data/SceneTestTable.json", R"({ "rows": 1, "boss": "prefabs/units/Archer.json",
      "later": ["prefabs/units/Archer.json", "prefabs/units/Knight.json"] })");
  // A data file's name selects its table type; this one matches none and draws a suggestion
  // instead.
  assets.Write("data/SceneTestTabel.json", "{}");
  assets.Write("prefabs/Pair.json", R"({ "objects": [ { "name": "A" }, { "name": "B" } ] })");
}

// These are beginnings of lines: the unknown field entry, for one, leaves out whatever follows it.
const std::vector<std::string> kExpected = {
    "assets/scenes/Menu.json: object 'Canvas/Play': unknown component type 'Buton'",
    "assets/prefabs/units/Broken.json: object 'Broken', SceneTestProbe.count: expects a whole number, got \"many\"",
    "assets/prefabs/units/Broken.json: object 'Broken', SceneTestNeedy.target: a required reference is not set",
    "assets/prefabs/units/Broken.json: object 'Broken', SceneTestNeedy.settings.anchor: a required reference is not set",
    "assets/scenes/Menu.json: object 'Canvas/Play', SceneTestProbe.lable: unknown field",
    "assets/scenes/Menu.json: object 'Canvas/Play', SceneTestProbe.peer: dangling reference",
    "assets/scenes/Menu.json: object 'Canvas/Play', SceneTestProbe.onClick[0]: no operation 'OnClick_Ply' on "
    "SceneTestTarget",
    "assets/scenes/Torn.json: malformed JSON: parse error at line 2",
    "assets/prefabs/Pair.json: a template holds exactly one root object",
    "assets/data/SceneTestTable.json: later[1]: missing asset 'prefabs/units/Knight.json'",
    "assets/data/SceneTestTabel.json: no data table type is named 'SceneTestTabel' (did you mean SceneTestTable?)",
};

// Each expected problem starts exactly one line of the report, and nothing else is reported.
void ExpectReport(const std::string& report) {
  std::vector<std::string> lines;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // Protects the back() call below. A failed ASSERT leaves this helper only, not the test that
  // called it.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "checked 3 scenes, 3 templates and 2 data tables: 11 problems");
  // The summary is taken off so that the remaining lines are problems and can be counted against
  // kExpected.
  lines.pop_back();
  EXPECT_EQ(lines.size(), kExpected.size()) << report;
  for (const auto& expected : kExpected) {
    int starts = 0;
    // The comparison adds 1 for a line that begins with the expected text and 0 otherwise.
    for (const auto& line : lines) starts += line.rfind(expected, 0) == 0;
    EXPECT_EQ(starts, 1) << expected << "\nin:\n" << report;
  }
}

TEST(CheckAssets, ListsEveryProblemOnceAndWakesNothing) {
  testing::TempAssets assets;
  WriteProject(assets);
  Engine engine;
  // The object and the active scene are noted beforehand to show that the check leaves a running
  // world as it was.
  GameObject* bystander = GameObject::Create("Bystander");
  const SceneId scene = engine.world().activeScene();
  Journal().clear();
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(out), 11);
  ExpectReport(out.str());
  EXPECT_TRUE(Journal().empty()) << "nothing checked wakes, and nothing that never woke is destroyed";
  EXPECT_EQ(engine.world().ObjectCount(), 1u) << "what was built for the check is gone";
  EXPECT_EQ(engine.world().FindByPath("Bystander"), bystander);
  EXPECT_EQ(engine.world().activeScene(), scene);
}

TEST(CheckAssets, RunsWithoutAnEngineAsTheCommandLineDoes) {
  testing::TempAssets assets;
  WriteProject(assets);
  // Another engine still alive here would make this the same case as the test above.
  ASSERT_FALSE(Engine::HasCurrent());
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(out), 11);
  ExpectReport(out.str());
  EXPECT_FALSE(Engine::HasCurrent());
}

TEST(CheckAssets, ACleanFolderHasNoProblems) {
  testing::TempAssets assets;
  assets.Write("scenes/Empty.json", R"({ "objects": [] })");
  std::ostringstream out;
  EXPECT_EQ(CheckAssets(out), 0);
  // The summary uses the singular for one scene and the plural for zero, and an empty object list
  // counts as a valid scene.
  EXPECT_EQ(out.str(), "checked 1 scene, 0 templates and 0 data tables: 0 problems\n");
}

}  // namespace
}  // namespace torvu
