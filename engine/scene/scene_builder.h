#pragma once
// Builds game objects from a scene or template file, and writes a live object
// tree back in the same form. Included only by the scene sources: it brings in
// the JSON header.
//
// A file (comments allowed) lists objects; a template file lists exactly one:
//   { "objects": [ { "id": "play", "name": "Play", "tag": "Untagged", "layer": 5, "active": true,
//       "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//       "components": [ { "type": "Button", "id": "playButton", "enabled": true, "fields": { ... } } ],
//       "children": [ ... ],
//       "template": "prefabs/x.json",
//       "overrides": { "Label": { "components": [ { "type": "Text", "fields": { "text": "PLAY" } } ] } } } ] }
// Every key is optional. "rotation" is Euler degrees, or a quaternion [x, y, z, w]
// (copies of live objects use that, to keep rotations exact). With "template" the
// object is a copy of the template's root: the entry's keys replace the
// template's, a component entry changes the template's first component of its
// type (or adds one), and children are added. "overrides" changes the objects
// the template built below its root, each named by its path of names from the
// root ("Label", "Tabs/Axe/Label": the first child of each name) and given as
// an entry of the same keys but "template"; its ids name those objects and
// components in this file, so one row of a list is a template and a few
// values. Field values: JSON scalars,
// [x, y(, z)] vectors, [r, g, b(, a)] colours, {"ref": id} for an object or
// component of the same file, an asset path, lists, objects for nested groups,
// null to clear; calls are [{"target": id, "call": operation, "arg": value,
// "dynamic": false}].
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

// Reads and parses the asset at `path` (comments allowed); null with the
// reason, for malformed JSON with its line and column. Touches nothing else, so
// it may run on a worker thread.
std::shared_ptr<const SceneDocument> ReadSceneDocument(const std::string& path, const std::string& shown,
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
