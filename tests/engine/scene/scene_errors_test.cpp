/*
 * Feeds faulty scene files to SceneManager and checks which errors come out and what the world
 * holds afterwards. A table of BrokenScene rows drives the parameterised test: a row's text is
 * written as scenes/Broken.json, loaded and stepped through one frame, and the captured log is
 * searched for the row's message parts. The SceneFileProblems tests look past the wording, at
 * whether the load is refused or goes ahead, which scene stays active and what a partly readable
 * scene keeps. A loaded scene takes over at the end of a frame, so the engine is stepped before
 * the world or the scene's errors are examined.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_test_support.h"

namespace torvu {
namespace {

// One step of this length is enough for a pending scene to take over, because that happens at the
// end of the frame and does not depend on elapsed time.
constexpr double kFrame = 1.0 / 60;

// A small scene around one faulty entry: a canvas with a play button whose
// probe component gets `fields`, a menu object with a target component, and a
// plain object.
std::string SceneAround(const std::string& fields, const std::string& extraComponent = "") {
  // `extraComponent` is pasted in front of the probe inside the same JSON list, so a non-empty
  // value has to end with its own comma; the default empty text leaves the probe alone in the
  // list. `fields` must be a complete JSON value, braces included, since it is placed straight
  // after the "fields" key. The ids menu, menuTarget, plain and play are what the rows refer to,
  // so renaming one here changes which references resolve.
  return R"({ "objects": [
    { "id": "menu", "name": "Menu", "components": [ { "type": "SceneTestTarget", "id": "menuTarget" } ] },
    { "id": "plain", "name": "Plain" },
    { "name": "Canvas", "children": [
      { "id": "play", "name": "Play", "components": [ )" +
         extraComponent + R"({ "type": "SceneTestProbe", "fields": )" + fields + R"( } ] } ] } ] })";
}

// One row of the table. The text is a whole scene file, either built by SceneAround or written out
// where the fault lies outside the probe's fields.
struct BrokenScene {
  // Doubles as the test's name once the generator at the end of the table has replaced its spaces
  // and punctuation, so two rows must still differ after that replacement.
  const char* what;
  std::string text;
  std::vector<std::string> message;  // every part must appear in one error
};

// Each row gets a fresh fixture, so every case can write the same Broken.json. Members are
// destroyed in reverse order: the engine goes first, while the temporary assets still exist.
class SceneErrors : public ::testing::TestWithParam<BrokenScene> {
 protected:
  testing::TempAssets assets;
  Engine engine;
};

// Runs one row from file to log. What LoadScene returns is left unchecked here, because the table
// is about the wording of errors; the SceneFileProblems tests cover whether a load is refused.
TEST_P(SceneErrors, NameTheFileTheObjectAndTheField) {
  const BrokenScene& scene = GetParam();
  assets.Write("scenes/Broken.json", scene.text);
  // Has to exist before LoadScene, as problems may be logged during that call as well as during
  // the step that follows.
  testing::LoggedErrors logged;
  SceneManager::LoadScene("Broken");
  engine.Step(kFrame);
  // The parts are looked for within a single logged line. Parts spread over two different errors
  // do not satisfy a row, which ties a suggestion such as "did you mean" to the field it is about.
  EXPECT_TRUE(testing::AnyContainsAll(logged.lines(), scene.message))
      << scene.what << ": no logged error has all of the expected parts; logged:\n"
      << testing::JoinLines(logged.lines());
  // Applies to all lines, including further errors that a row does not list. One fault may lead to
  // several reports, but each of them has to name the file.
  for (const auto& line : logged.lines()) EXPECT_NE(line.find("assets/scenes/Broken.json"), std::string::npos) << line;
}

// Ends in a comma and a space because the component's name follows, as in "object 'Canvas/Play',
// SceneTestProbe.count: ...". A problem of the object itself has a colon straight after the quoted
// path, so the row for an unknown component type spells out its prefix instead of using this one.
const std::string kWhere = "assets/scenes/Broken.json: object 'Canvas/Play', ";

// "[[[ ... ]]]", `levels` deep.
std::string NestedLists(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A scene of one object with children `levels` deep, each named "n".
std::string NestedObjects(int levels) {
  // The opening and closing halves are written by two separate loops, so the text is built without
  // recursion even for 20000 levels. With levels = 2 it holds an object n, inside it a second n,
  // and there an empty "children" list.
  std::string text = R"({ "objects": [ )";
  for (int i = 0; i < levels; ++i) text += R"({ "name": "n", "children": [ )";
  // Closes one "children" list and its object per level, matching the first loop; with unequal
  // counts the file would be malformed JSON and would no longer test the depth limit.
  for (int i = 0; i < levels; ++i) text += "] }";
  return text + "] }";
}

// Message parts are substrings, so a row pins only the wording it lists. List indices count from
// zero: in `[ {}, { "nmes": [] } ]` the bad group is levels[1]. Faults of other components go in
// through extraComponent and leave the probe's fields as "{}". Where one required reference is
// left out, the row sets the other, so that the missing one stands alone. The two deep rows
// differ: a deep value is an ordinary type error whose content is shortened to [...], while deep
// children run into the limit of 100 objects.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneErrors,
    ::testing::Values(
        BrokenScene{"unknown component type", SceneAround("{}", R"({ "type": "SceneTestProb" }, )"),
                    {"assets/scenes/Broken.json: object 'Canvas/Play': unknown component type 'SceneTestProb'",
                     "did you mean SceneTestProbe?"}},
        BrokenScene{"a value nested thousands deep", SceneAround(R"({ "label": )" + NestedLists(100000) + "}"),
                    {kWhere + "SceneTestProbe.label: expects a text, got [...]"}},
        BrokenScene{"children nested thousands deep", NestedObjects(20000),
                    {"assets/scenes/Broken.json: object 'n/n/n/", "children: nested deeper than 100 objects"}},
        BrokenScene{"unknown field", SceneAround(R"({ "coutn": 3 })"),
                    {kWhere + "SceneTestProbe.coutn: unknown field", "count"}},
        BrokenScene{"unknown field in a nested group", SceneAround(R"({ "settings": { "volum": 1 } })"),
                    {kWhere + "SceneTestProbe.settings.volum: unknown field", "volume"}},
        BrokenScene{"unknown field in a list of groups", SceneAround(R"({ "levels": [ {}, { "nmes": [] } ] })"),
                    {kWhere + "SceneTestProbe.levels[1].nmes: unknown field"}},
        BrokenScene{"dangling reference", SceneAround(R"({ "peer": {"ref": "nobody"} })"),
                    {kWhere + "SceneTestProbe.peer: dangling reference", "'nobody'"}},
        BrokenScene{"dangling binding target", SceneAround(R"({ "onClick": [ {"target": "nobody", "call": "Ping"} ] })"),
                    {kWhere + "SceneTestProbe.onClick[0]: dangling reference", "'nobody'"}},
        BrokenScene{"unknown operation", SceneAround(R"({ "onClick": [ {"target": "menu", "call": "Pnig"} ] })"),
                    {kWhere + "SceneTestProbe.onClick[0]: no operation 'Pnig' on SceneTestTarget"}},
        BrokenScene{"unknown operation on a component id",
                    SceneAround(R"({ "onClick": [ {}, {"target": "menuTarget", "call": "Hit"} ] })"),
                    {kWhere + "SceneTestProbe.onClick[1]: no operation 'Hit' on SceneTestTarget"}},
        BrokenScene{"operation on an object without components",
                    SceneAround(R"({ "onClick": [ {"target": "plain", "call": "Hit"} ] })"),
                    {kWhere + "SceneTestProbe.onClick[0]: no operation 'Hit' on the object 'Plain'"}},
        BrokenScene{"wrong argument kind",
                    SceneAround(R"({ "onClick": [ {"target": "play", "call": "SetCount", "arg": "three"} ] })"),
                    {kWhere + "SceneTestProbe.onClick[0].arg: wrong argument",
                     "'SetCount' of SceneTestProbe takes a whole number, got \"three\""}},
        BrokenScene{"missing argument", SceneAround(R"({ "onClick": [ {"target": "play", "call": "SetFlag"} ] })"),
                    {kWhere + "SceneTestProbe.onClick[0].arg: wrong argument", "takes true or false, got none"}},
        BrokenScene{"misspelt name of an enumeration", SceneAround(R"({ "mood": "Angyr" })"),
                    {kWhere + "SceneTestProbe.mood: expects one of Calm, Angry, got \"Angyr\"",
                     "(did you mean Angry?)"}},
        BrokenScene{"number that names no value of an enumeration", SceneAround(R"({ "mood": 1 })"),
                    {kWhere + "SceneTestProbe.mood: expects one of Calm, Angry, got 1"}},
        BrokenScene{"required reference left out",
                    SceneAround("{}", R"({ "type": "SceneTestNeedy", "fields": { "settings": { "anchor": {"ref": "plain"} } } }, )"),
                    {kWhere + "SceneTestNeedy.target: a required reference is not set"}},
        BrokenScene{"required reference given as null",
                    SceneAround("{}", R"({ "type": "SceneTestNeedy", "fields": { "target": null } }, )"),
                    {kWhere + "SceneTestNeedy.target: a required reference is not set"}},
        BrokenScene{"required reference inside a group",
                    SceneAround("{}", R"({ "type": "SceneTestNeedy", "fields": { "target": {"ref": "menuTarget"} } }, )"),
                    {kWhere + "SceneTestNeedy.settings.anchor: a required reference is not set"}},
        BrokenScene{"component that needs another on its object",
                    R"({ "objects": [ { "id": "t", "name": "Lone", "components": [ { "type": "SceneTestTarget" },
                         { "type": "SceneTestNeedy", "fields": { "target": {"ref": "t"}, "settings": { "anchor": {"ref": "t"} },
                           "wantsProbe": true } } ] } ] })",
                    {"assets/scenes/Broken.json: object 'Lone', SceneTestNeedy: needs a SceneTestProbe on its object"}},
        BrokenScene{"a number where a whole number is wanted", SceneAround(R"({ "count": 2.5 })"),
                    {kWhere + "SceneTestProbe.count: expects a whole number, got 2.5"}},
        BrokenScene{"text where a number is wanted", SceneAround(R"({ "speed": "fast" })"),
                    {kWhere + "SceneTestProbe.speed: expects a number, got \"fast\""}},
        BrokenScene{"short vector", SceneAround(R"({ "offset": [1, 2] })"),
                    {kWhere + "SceneTestProbe.offset: expects [x, y, z], got [1,2]"}},
        BrokenScene{"colour of five", SceneAround(R"({ "colour": [1, 1, 1, 1, 1] })"),
                    {kWhere + "SceneTestProbe.colour: expects [r, g, b] or [r, g, b, a]"}},
        BrokenScene{"wrong element in a list", SceneAround(R"({ "items": [1, "two"] })"),
                    {kWhere + "SceneTestProbe.items[1]: expects a whole number, got \"two\""}},
        BrokenScene{"reference written as a bare id", SceneAround(R"({ "peer": "play" })"),
                    {kWhere + "SceneTestProbe.peer: expects a reference {\"ref\": id} or null"}},
        BrokenScene{"reference to a component of another type", SceneAround(R"({ "peer": {"ref": "menuTarget"} })"),
                    {kWhere + "SceneTestProbe.peer: wrong type of reference",
                     "'menuTarget' is a SceneTestTarget, not a SceneTestProbe"}},
        BrokenScene{"reference to an object without that component", SceneAround(R"({ "target": {"ref": "plain"} })"),
                    {kWhere + "SceneTestProbe.target: wrong type of reference", "which has no SceneTestTarget"}},
        BrokenScene{"missing asset", SceneAround(R"({ "table": "data/missing.json" })"),
                    {kWhere + "SceneTestProbe.table: missing asset 'data/missing.json'"}},
        BrokenScene{"asset path leaving the folder", SceneAround(R"({ "spawn": "../secret.json" })"),
                    {kWhere + "SceneTestProbe.spawn: ", "leaves the assets folder"}},
        BrokenScene{"absolute asset path", SceneAround(R"({ "spawn": "/etc/passwd" })"),
                    {kWhere + "SceneTestProbe.spawn: ", "is absolute"}},
        BrokenScene{"duplicate id",
                    R"({ "objects": [ { "id": "a", "name": "One" }, { "name": "Two", "components": [ { "type": "SceneTestTarget", "id": "a" } ] } ] })",
                    {"assets/scenes/Broken.json: object 'Two': duplicate id 'a' (also the id of object 'One')"}},
        BrokenScene{"unknown key of an object", R"({ "objects": [ { "name": "Box", "positon": [0, 0, 0] } ] })",
                    {"assets/scenes/Broken.json: object 'Box': unknown key 'positon'"}},
        BrokenScene{"unknown key of a component", SceneAround("{}", R"({ "type": "SceneTestTarget", "feilds": {} }, )"),
                    {"assets/scenes/Broken.json: object 'Canvas/Play', SceneTestTarget: unknown key 'feilds'"}},
        BrokenScene{"malformed transform", R"({ "objects": [ { "name": "Box", "rotation": [0, 90] } ] })",
                    {"assets/scenes/Broken.json: object 'Box', rotation: expects Euler degrees [x, y, z] or a quaternion"}},
        BrokenScene{"a child that is not an object", R"({ "objects": [ { "name": "Box", "children": [ 3 ] } ] })",
                    {"assets/scenes/Broken.json: object 'Box', children[0]: expects an object, got 3"}},
        BrokenScene{"missing template", R"({ "objects": [ { "name": "Box", "template": "prefabs/None.json" } ] })",
                    {"assets/scenes/Broken.json: object 'Box', template: missing asset 'prefabs/None.json'"}}),
    [](const ::testing::TestParamInfo<BrokenScene>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter's name and needs
      // the names to be unique within the suite. "short vector" becomes "short_vector".
      std::string name;
      // The cast matters because std::isalnum is undefined for negative values, which a plain char
      // can hold for bytes outside ASCII.
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Holds the same two members as SceneErrors but takes no parameter, for cases that need more than
// one file or look at the world after the load.
class SceneFileProblems : public ::testing::Test {
 protected:
  testing::TempAssets assets;
  Engine engine;
};

// A file that cannot be parsed is refused as a whole, unlike one with faulty entries, which still
// loads. Good is loaded and stepped first so that there is an active scene to lose.
TEST_F(SceneFileProblems, MalformedJsonGivesLineAndColumnAndKeepsTheCurrentScene) {
  assets.Write("scenes/Good.json", R"({ "objects": [ { "name": "Stays" } ] })");
  // The newlines and spaces are counted by the check below: the third line is `  { "name": }`,
  // whose closing brace, found where a value should be, is its 13th character.
  assets.Write("scenes/Bad.json", "{ \"objects\": [\n  { \"name\": \"A\" },\n  { \"name\": }\n] }");
  ASSERT_TRUE(SceneManager::LoadScene("Good"));
  engine.Step(kFrame);
  testing::LoggedErrors logged;
  EXPECT_FALSE(SceneManager::LoadScene("Bad"));
  // Gives a wrongly queued scene the chance to take over; without this frame the checks below
  // would pass even if Bad had been accepted.
  engine.Step(kFrame);
  EXPECT_TRUE(testing::AnyContainsAll(logged.lines(), {"assets/scenes/Bad.json: malformed JSON", "line 3, column 13"}))
      << testing::JoinLines(logged.lines());
  EXPECT_EQ(SceneManager::GetActiveScene(), "Good");
  // The name alone could stay while the objects were lost, so the old scene's object is looked up
  // as well.
  EXPECT_NE(engine.world().FindByPath("Stays"), nullptr);
}

// Covers both ways of loading with one file. The synchronous call reports failure by returning
// false, the asynchronous one through failed() and error() on its operation.
TEST_F(SceneFileProblems, ANumberBeyondAnyFloatFailsTheLoadLikeMalformedJson) {
  assets.Write("scenes/Good.json", R"({ "objects": [ { "name": "Stays" } ] })");
  // 1e400 is valid JSON grammar but lies beyond the range of a double, which ends near 1.8e308, so
  // the text fails while numbers are being converted.
  assets.Write("scenes/Huge.json", R"({ "objects": [ { "name": "Far", "position": [1e400, 0, 0] } ] })");
  ASSERT_TRUE(SceneManager::LoadScene("Good"));
  engine.Step(kFrame);
  testing::LoggedErrors logged;
  EXPECT_FALSE(SceneManager::LoadScene("Huge"));
  auto load = SceneManager::LoadSceneAsync("Huge");
  // The asynchronous failure is collected during this step. An exception that escaped here would
  // end the frame loop instead of marking one load as failed.
  EXPECT_NO_THROW(engine.Step(kFrame)) << "the worker's failure comes back as the operation's error";
  EXPECT_TRUE(load->failed());
  EXPECT_EQ(load->error(), "assets/scenes/Huge.json: malformed JSON: number overflow parsing '1e400'");
  // One line from LoadScene and one from LoadSceneAsync: the second attempt reads and reports the
  // file anew.
  EXPECT_EQ(logged.Matching({"assets/scenes/Huge.json: malformed JSON: number overflow"}).size(), 2u)
      << testing::JoinLines(logged.lines());
  EXPECT_EQ(SceneManager::GetActiveScene(), "Good");
}

// The file holds four faults, namely the component type SceneTestProb, the field coutn, the peer
// 'nobody' and the operation Pnig, mixed with entries that are in order. Those must come through
// unharmed.
TEST_F(SceneFileProblems, AFileWithErrorsStillLoadsWhatItCan) {
  assets.Write("scenes/Partly.json", SceneAround(R"({ "label": "kept", "coutn": 3, "peer": {"ref": "nobody"},
      "onClick": [ {"target": "menu", "call": "Pnig"}, {"target": "menu", "call": "Ping"} ] })",
                                                 R"({ "type": "SceneTestProb" }, )"));
  testing::LoggedErrors logged;
  // True although the file has faults: the result tells whether the scene could be read at all,
  // while faults in single entries are collected in lastSceneErrors().
  ASSERT_TRUE(SceneManager::LoadScene("Partly"));
  engine.Step(kFrame);
  const auto& errors = SceneManager::Get().lastSceneErrors();
  EXPECT_EQ(errors.size(), 4u) << testing::JoinLines(errors);
  // Compares whole lists, so the log must hold the same texts in the same order and nothing
  // besides.
  EXPECT_EQ(logged.lines(), errors) << "each problem is logged";
  auto* probe = engine.world().FindByPath("Canvas/Play")->GetComponent<SceneTestProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "kept");
  // The unresolved call is dropped, not kept as an empty slot, so Ping moves from index 1 in the
  // file to index 0 here.
  ASSERT_EQ(probe->onClick.calls.size(), 1u) << "the call that resolves is kept";
  EXPECT_EQ(probe->onClick.calls[0].operation, "Ping");
  EXPECT_EQ(SceneManager::GetActiveScene(), "Partly");
}

// The component with the id ghost is not created, so the reference to it cannot be resolved
// either. That second problem only follows from the first, and reporting it as dangling would send
// the reader after the wrong fault.
TEST_F(SceneFileProblems, AReferenceToAComponentOfUnknownTypeIsNotReportedTwice) {
  assets.Write("scenes/Once.json", SceneAround(R"({ "anything": {"ref": "ghost"} })",
                                              R"({ "type": "SceneTestGhost", "id": "ghost" }, )"));
  ASSERT_TRUE(SceneManager::LoadScene("Once"));
  engine.Step(kFrame);
  const auto& errors = SceneManager::Get().lastSceneErrors();
  // Has to be an ASSERT, because errors[0] is read next and an empty list would make that access
  // invalid.
  ASSERT_EQ(errors.size(), 1u) << testing::JoinLines(errors);
  EXPECT_NE(errors[0].find("unknown component type 'SceneTestGhost'"), std::string::npos);
}

}  // namespace
}  // namespace torvu
