/*
 * Turns a template file or a live object into a new object tree in the world. Both kinds of copy
 * go through the same builder: a template hands over its parsed document, while a live object is
 * first written out as a document of the same shape. BuildCopy makes the tree while it is still
 * under construction; Place then parents it, positions it and calls FinishConstruction, so those
 * steps must stay in that order. The loader registered at start-up supplies the templates.
 */
#include "engine/scene/prefab.h"

#include "engine/assets/asset_files.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/field_json.h"
#include "engine/scene/scene_builder.h"

namespace torvu {

using nlohmann::json;

namespace {

std::shared_ptr<Prefab> LoadPrefab(const std::string& path, std::string* error) {
  auto document = ReadSceneDocument(path, AssetFiles::Shown(path), error);
  if (!document) return nullptr;
  const json& root = document->root;
  const json* objects = root.is_object() && root.contains("objects") ? &root["objects"] : nullptr;
  // The builder takes the first entry of a template's "objects" without looking, so a file with no
  // root or with several has to be refused here.
  if (!objects || !objects->is_array() || objects->size() != 1) {
    if (error)
      *error = document->file + ": a template holds exactly one root object in \"objects\", this one has " +
               (objects && objects->is_array() ? std::to_string(objects->size()) : "none");
    return nullptr;
  }
  auto prefab = std::make_shared<Prefab>();
  const json& first = (*objects)[0];
  prefab->name = first.is_object() && first.contains("name") && first["name"].is_string()
                     ? first["name"].get<std::string>()
                     : "GameObject";
  prefab->document = std::move(document);
  return prefab;
}

[[maybe_unused]] const bool prefabLoader = [] {
  Assets::RegisterLoader<Prefab>(LoadPrefab);
  return true;
}();

// Parents, places and wakes a copy once the whole of it is built.
GameObject* Place(GameObject* root, Transform* parent, const Vector3* position, const Quaternion* rotation) {
  World& world = Engine::Get().world();
  // The parent comes first: SetParent keeps the local values here, so a position set before it
  // would end up relative to the parent.
  if (parent) {
    root->transform().SetParent(parent, /*worldPositionStays=*/false);
    world.MoveToScene(root, parent->gameObject()->scene());
  }
  if (position) root->transform().SetPosition(*position);
  if (rotation) root->transform().SetRotation(*rotation);
  world.FinishConstruction(root);
  return root;
}

GameObject* BuildCopy(const Asset<Prefab>& prefab) {
  if (!prefab) {
    Log::Error(prefab.path().empty() ? "Instantiate: no template given"
                                     : "Instantiate: template '" + prefab.path() + "' is not loaded");
    return nullptr;
  }
  BuildResult built = BuildObjects(Engine::Get().world(), *prefab->document);
  if (!prefab->problemsTold) {
    for (const auto& error : built.errors) Log::Error(error);
    prefab->problemsTold = true;
  }
  // Errors alone do not fail the copy: whatever could be built is returned, and only a build
  // without a root gives null.
  if (built.roots.empty()) return nullptr;
  GameObject* root = built.roots.front();
  root->name += "(Clone)";
  return root;
}

GameObject* BuildCopy(const GameObject& original) {
  ExternalIds externals;
  SceneDocument document;
  document.file = "copy of '" + World::PathOf(&original) + "'";
  // Built by moves: a braced list would copy the whole tree.
  json objects = json::array();
  // The writer fills externals with the targets outside the tree and the builder looks them up
  // again, so both calls need the same map.
  objects.push_back(WriteObjectTree(original, &externals));
  document.root = json::object();
  document.root["objects"] = std::move(objects);
  BuildResult built = BuildObjects(Engine::Get().world(), document, &externals);
  for (const auto& error : built.errors) Log::Error(error);
  if (built.roots.empty()) return nullptr;
  GameObject* root = built.roots.front();
  root->name = original.name + "(Clone)";
  return root;
}

}  // namespace

GameObject* Instantiate(const Asset<Prefab>& prefab, Transform* parent) {
  GameObject* root = BuildCopy(prefab);
  return root ? Place(root, parent, nullptr, nullptr) : nullptr;
}

GameObject* Instantiate(const Asset<Prefab>& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* root = BuildCopy(prefab);
  return root ? Place(root, parent, &position, &rotation) : nullptr;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  // Under a parent the copy keeps the original's local place; without one it takes the world
  // place. An original at local (1, 0, 0) below an unrotated, unscaled parent at (10, 0, 0) is
  // copied to (11, 0, 0).
  if (parent) {
    GameObject* root = BuildCopy(original);
    return root ? Place(root, parent, nullptr, nullptr) : nullptr;
  }
  return Instantiate(original, original.transform().position(), original.transform().rotation(), nullptr);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
  GameObject* root = BuildCopy(original);
  return root ? Place(root, parent, &position, &rotation) : nullptr;
}

}  // namespace torvu
