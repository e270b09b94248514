#pragma once
// Builds game objects from a scene or template file, and writes a live object
// tree back in the same form. Included only by the scene sources: it brings in
// the JSON header.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace torvu {

class GameObject;
class Object;
class World;

// A parsed scene or template file: {"objects": [ ... ]}.
struct SceneDocument {
  std::string file;  // as messages name it
  nlohmann::json root;
};

// Reads and parses a file (comments allowed); null with the reason, for
// malformed JSON with its line and column. Touches nothing else, so it may run
// on a worker thread.
std::shared_ptr<const SceneDocument> ReadSceneDocument(const std::filesystem::path& file, const std::string& shown,
                                                       std::string* error);

// Ids that name objects outside the file (a copy's references to the world around it).
using ExternalIds = std::unordered_map<std::string, Object*>;

struct BuildResult {
  std::vector<GameObject*> roots;  // still under construction: nothing has woken
  std::vector<std::string> errors;
};

// Builds every object of `document` into the world's active scene: the whole
// tree with its components first, then every field, so that references find
// their targets. Loads what it can; each problem is one message in `errors`.
BuildResult BuildObjects(World& world, const SceneDocument& document, const ExternalIds* externals = nullptr);

// The file form of a live object tree (one entry of "objects"). Every object and
// component of the tree gets an id; references that leave the tree get ids
// listed in `externals` with their targets.
nlohmann::json WriteObjectTree(const GameObject& root, ExternalIds* externals);

}  // namespace torvu
