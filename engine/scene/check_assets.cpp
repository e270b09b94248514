/*
 * Loads the scenes, templates and data tables of the assets folder and gathers what goes wrong
 * into one list without duplicates, whose length is the result. A scene or template is read into a
 * document, built into a scratch scene of the world, searched for errors and destroyed before the
 * next one. A data table is just loaded, as the type its file name gives. The world's active scene
 * is swapped for the scratch one while documents are built, and put back before the tables are
 * loaded.
 */
#include "engine/scene/check_assets.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <unordered_set>

#include "engine/assets/asset_files.h"
#include "engine/core/engine.h"
#include "engine/scene/asset.h"
#include "engine/scene/field_json.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_builder.h"

namespace torvu {

namespace {

// The asset paths of the .json files in `folder`, and in its subfolders when asked.
std::vector<std::string> JsonFiles(const std::string& folder, bool withSubfolders) {
  std::vector<std::string> files;
  for (std::string& path : AssetFiles::Files(folder)) {
    // The search starts past the folder and its slash. With the folder "data", "data/ui/A.json" is
    // searched from 5 and has a slash at 7, so it is not direct; "data/A.json" has none.
    const bool direct = path.find('/', folder.size() + 1) == std::string::npos;
    if (path.ends_with(".json") && (withSubfolders || direct)) files.push_back(std::move(path));
  }
  return files;
}

// Problems in the order found; one seen through several files (a template used
// by many scenes) is listed once.
class ProblemList {
 public:
  void Add(const std::string& problem) {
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
void CheckDataTable(const std::string& path, ProblemList& problems) {
  // The stem drops folders and extension, so a table in a subfolder is matched by its file name
  // alone.
  const std::string name = std::filesystem::path(path).stem().string();
  const auto& tables = Assets::DataTables();
  auto table = tables.find(name);
  if (table == tables.end()) {
    std::vector<std::string_view> known;
    std::string list;
    for (const auto& [typeName, type] : tables) {
      known.push_back(typeName);
      list += (list.empty() ? "" : ", ") + typeName;
    }
    problems.Add(AssetFiles::Shown(path) + ": no data table type is named '" + name + "'" + DidYouMean(name, known) +
                 " (the tables: " + (list.empty() ? "none" : list) + ")");
    return;
  }
  // The loaded table is dropped at once; what counts is the text left in `error`, of which each
  // line becomes a problem of its own.
  std::string error;
  Assets::Load(table->second, path, &error);
  AddLines(problems, error);
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

int CheckAssets(std::ostream& out) {
  std::unique_ptr<Engine> ownEngine;
  // Must come before Engine::Get(): a running engine is used as it is, and one made here lives
  // until the function returns.
  if (!Engine::HasCurrent()) ownEngine = std::make_unique<Engine>();
  World& world = Engine::Get().world();
  ProblemList problems;
  // An empty folder counts as a problem, so checking nothing does not return 0.
  if (AssetFiles::Files("").empty()) problems.Add(AssetFiles::Shown("") + ": no asset files there");

  const auto scenes = JsonFiles("scenes", false);
  const auto templates = JsonFiles("prefabs", true);
  const auto tables = JsonFiles("data", true);
  const SceneId previous = world.activeScene();
  const SceneId scratch = world.NewSceneId();
  world.SetActiveScene(scratch);
  // The scratch id is shared by all files, so each build has to be destroyed before the next
  // document is built.
  auto buildAndDiscard = [&](const SceneDocument& document) {
    for (const auto& problem : BuildObjects(world, document).errors) problems.Add(problem);
    world.DestroyScene(scratch);  // nothing woke, so nothing of it ran
  };
  for (const auto& file : scenes) {
    std::string error;
    if (auto document = ReadSceneDocument(file, AssetFiles::Shown(file), &error)) buildAndDiscard(*document);
    else problems.Add(error);
  }
  for (const auto& file : templates) {
    std::string error;
    Asset<Prefab> prefab = Assets::Load<Prefab>(file, &error);
    if (prefab) buildAndDiscard(*prefab->document);
    else problems.Add(error);
  }
  world.SetActiveScene(previous);
  for (const auto& file : tables) CheckDataTable(file, problems);

  for (const auto& problem : problems.all()) out << problem << "\n";
  const std::size_t count = problems.all().size();
  out << "checked " << Counted(scenes.size(), "scene", "scenes") << ", " << Counted(templates.size(), "template", "templates")
      << " and " << Counted(tables.size(), "data table", "data tables") << ": " << Counted(count, "problem", "problems")
      << "\n";
  return static_cast<int>(count);
}

}  // namespace torvu
