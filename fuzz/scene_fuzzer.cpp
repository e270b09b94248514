// The scene and template loader on arbitrary files. Each input is read as a
// scene and built; every root it built is written back and built again, as
// copying a live object does, and the copy may find no problem the original
// did not have; then the input is loaded and built as a template. The game's
// own components are linked in, so the real scenes' fields are read.
//
// The assets folder is a mirror of the game's in the scratch folder: links to
// its files, and the input as prefabs/fuzz_input.json, so that the input can
// use the game's templates and itself as one.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_files.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/asset.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene_builder.h"
#include "fuzz/fuzz_support.h"

namespace fs = std::filesystem;
using namespace torvu;

namespace {

constexpr const char* kInputAsset = "prefabs/fuzz_input.json";

// Links every entry of `from` into `to`, except the folder named `except`,
// which is mirrored the same way one level down.
void Mirror(const fs::path& from, const fs::path& to, const fs::path& except) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    const fs::path target = to / entry.path().filename();
    if (entry.path().filename() == except) Mirror(entry.path(), target, {});
    else fs::create_symlink(fs::absolute(entry.path()), target);
  }
}

// A message without the file it names: "object 'A', Text.text: ...".
std::string Unplaced(const std::string& message) {
  const auto colon = message.find(": ");
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

// Building a copy finds no problem the original did not have: what the writer
// writes, the builder reads.
void BuildAgainFromWrittenForm(World& world, const BuildResult& original) {
  std::set<std::string> known;
  for (const auto& error : original.errors) known.insert(Unplaced(error));
  for (const GameObject* root : original.roots) {
    ExternalIds externals;
    SceneDocument copy{"copy of " + root->name, nlohmann::json::object()};
    copy.root["objects"] = nlohmann::json::array({WriteObjectTree(*root, &externals)});
    for (const auto& error : BuildObjects(world, copy, &externals).errors)
      if (!known.count(Unplaced(error))) {
        std::fprintf(stderr, "a written tree does not build again: %s\n%s\n", error.c_str(), copy.root.dump().c_str());
        std::abort();
      }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  const fs::path assets = fuzz::ScratchFolder() / "assets";
  Mirror(Assets::Root(), assets, "prefabs");
  Assets::SetRoot(assets);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path input = Assets::Root() / kInputAsset;
  fuzz::WriteBytes(input, fuzz::AsText(data, size));
  Assets::ClearCache();  // the input file is new each time; so is every template read through it
  Engine engine;
  World& world = engine.world();

  std::string error;
  if (auto scene = ReadSceneDocument(kInputAsset, AssetFiles::Shown(kInputAsset), &error))
    BuildAgainFromWrittenForm(world, BuildObjects(world, *scene));
  if (Asset<Prefab> prefab = Assets::Load<Prefab>(kInputAsset, &error)) BuildObjects(world, *prefab->document);

  world.DestroyScene(world.activeScene());  // nothing woke, so none of it runs
  Assets::ClearCache();
  return 0;
}
