/*
 * Reads the JSON files in the scenes, prefabs and data folders and turns what goes wrong into a
 * list of distinct problem lines. Scenes and templates are built one at a time in a scratch scene
 * that is emptied after each, while data tables are only loaded as the type their file is named
 * after. Problems gather in one ProblemList, whose size is both the printed total and the return
 * value. The world's active scene is switched for the building and put back before the tables are
 * checked.
 */
#include "engine/scene/check_assets.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/scene/asset.h"
#include "engine/scene/field_json.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_builder.h"

namespace torvu {

namespace {

// Sorted because directory iteration has no fixed order: without it the order of the report could
// differ between machines. A missing folder gives an empty list, since the error_code constructor
// yields an end iterator instead of throwing.
std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder, bool withSubfolders) {
  std::vector<std::filesystem::path> files;
  std::error_code failed;
  auto take = [&files, &failed](const std::filesystem::directory_entry& entry) {
    // The extension is compared exactly, so "a.JSON" is passed over, and a folder named "x.json"
    // is dropped by the regular file test.
    if (entry.path().extension() == ".json" && entry.is_regular_file(failed)) files.push_back(entry.path());
  };
  if (withSubfolders)
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, failed)) take(entry);
  else
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) take(entry);
  std::sort(files.begin(), files.end());
  return files;
}

// Problems in the order found; one seen through several files (a template used
// by many scenes) is listed once.
class ProblemList {
 public:
  void Add(const std::string& problem) {
    // The set answers whether a line is new; the vector keeps the order, which the set does not.
    if (seen_.insert(problem).second) problems_.push_back(problem);
  }
  const std::vector<std::string>& all() const { return problems_; }

 private:
  std::unordered_set<std::string> seen_;
  std::vector<std::string> problems_;
};

// Every line of `text` (an asset's problems, one a line) to the list.
void AddLines(ProblemList& problems, const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) problems.Add(line);
}

// A data table is named after its type: data/GameData.json is a GameData.
void CheckDataTable(const std::filesystem::path& root, const std::filesystem::path& file, ProblemList& problems) {
  // Only the stem counts: data/easy/GameData.json is looked up as GameData too.
  const std::string name = file.stem().string();
  const auto& tables = Assets::DataTables();
  auto table = tables.find(name);
  if (table == tables.end()) {
    std::vector<std::string_view> known;
    std::string list;
    for (const auto& [typeName, type] : tables) {
      known.push_back(typeName);
      list += (list.empty() ? "" : ", ") + typeName;
    }
    problems.Add(Assets::Shown(file) + ": no data table type is named '" + name + "'" + DidYouMean(name, known) +
                 " (the tables: " + (list.empty() ? "none" : list) + ")");
    return;
  }
  std::string error;
  // Just the problem text matters here, so the loaded table is dropped. The path is relative to
  // the root with forward slashes on every platform, as in data/GameData.json.
  Assets::Load(table->second, file.lexically_relative(root).generic_string(), &error);
  AddLines(problems, error);
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

int CheckAssets(std::ostream& out) {
  std::unique_ptr<Engine> ownEngine;
  if (!Engine::HasCurrent()) ownEngine = std::make_unique<Engine>();
  World& world = Engine::Get().world();
  const std::filesystem::path root = Assets::Root();
  ProblemList problems;
  std::error_code failed;
  // Checking goes on without the folder: the three lists come out empty, so the summary counts 0
  // files and 1 problem, and the result is 1.
  if (!std::filesystem::is_directory(root, failed)) problems.Add(root.string() + ": no assets folder there");

  const auto scenes = JsonFiles(root / "scenes", false);
  const auto templates = JsonFiles(root / "prefabs", true);
  const auto tables = JsonFiles(root / "data", true);
  const SceneId previous = world.activeScene();
  const SceneId scratch = world.NewSceneId();
  world.SetActiveScene(scratch);
  // The scratch scene is emptied after each document, so one id serves for all of them and objects
  // of one file do not mix with those of the next.
  auto buildAndDiscard = [&](const SceneDocument& document) {
    for (const auto& problem : BuildObjects(world, document).errors) problems.Add(problem);
    world.DestroyScene(scratch);  // nothing woke, so nothing of it ran
  };
  for (const auto& file : scenes) {
    std::string error;
    if (auto document = ReadSceneDocument(file, Assets::Shown(file), &error)) buildAndDiscard(*document);
    else problems.Add(error);
  }
  for (const auto& file : templates) {
    std::string error;
    Asset<Prefab> prefab = Assets::Load<Prefab>(file.lexically_relative(root).generic_string(), &error);
    if (prefab) buildAndDiscard(*prefab->document);
    else problems.Add(error);
  }
  world.SetActiveScene(previous);
  for (const auto& file : tables) CheckDataTable(root, file, problems);

  for (const auto& problem : problems.all()) out << problem << "\n";
  const std::size_t count = problems.all().size();
  out << "checked " << Counted(scenes.size(), "scene", "scenes") << ", " << Counted(templates.size(), "template", "templates")
      << " and " << Counted(tables.size(), "data table", "data tables") << ": " << Counted(count, "problem", "problems")
      << "\n";
  return static_cast<int>(count);
}

}  // namespace torvu
