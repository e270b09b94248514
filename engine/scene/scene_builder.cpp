#include "engine/scene/scene_builder.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/log.h"
#include "engine/scene/field_json.h"
#include "engine/scene/prefab.h"
#include "engine/scene/registry.h"

namespace torvu {

using nlohmann::json;

namespace {

constexpr auto Shown = ShownJson;

// Far deeper than any scene needs; building, waking and destroying a tree recurse once a level.
constexpr int kDeepestTree = 100;

int DepthOf(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
  return depth;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// " (did you mean Button?)" for a type name a typing slip away from a registered one.
std::string Suggestion(const std::string& typed) {
  const ComponentType* best = nullptr;
  std::size_t bestDistance = 3;
  for (const auto& type : Registry::Get().types()) {
    std::size_t distance = EditDistance(typed, type->name);
    if (distance < bestDistance) {
      best = type.get();
      bestDistance = distance;
    }
  }
  return best ? " (did you mean " + best->name + "?)" : "";
}

// The ids of one file, and the objects of the world beyond it for a copy.
class Scope final : public ReferenceTable {
 public:
  Scope(const SceneDocument& document, const ExternalIds* externals) : document(document), externals(externals) {}

  Lookup Find(const std::string& id, Object** target) const override {
    if (auto named = ids.find(id); named != ids.end()) {
      *target = named->second.target;
      return Lookup::Found;
    }
    if (broken.count(id)) return Lookup::Broken;
    if (externals)
      if (auto outside = externals->find(id); outside != externals->end() && outside->second) {
        *target = outside->second;
        return Lookup::Found;
      }
    return Lookup::Missing;
  }

  struct Named {
    Object* target;
    std::string what;  // "object 'Canvas/Play'", for a duplicate's message
  };
  const SceneDocument& document;
  const ExternalIds* externals;
  std::unordered_map<std::string, Named> ids;
  std::unordered_set<std::string> broken;  // ids of components whose type is unknown
};

class Builder {
 public:
  Builder(World& world, std::vector<std::string>& errors) : world_(world), errors_(errors) {}

  std::vector<GameObject*> BuildFile(const SceneDocument& document, const ExternalIds* externals);
  void ReadFields();

 private:
  struct PendingFields {
    Component* component;
    const json* fields;
    const Scope* scope;
    std::string where;
    std::string owner;
  };

  GameObject* BuildObject(const json& entry, Transform* parent, Scope& scope, const std::string& parentPath,
                          const std::string& slot);
  GameObject* BuildTemplate(const std::string& path, const std::string& where, Transform* parent);
  void ApplyProperties(const json& entry, GameObject* object, const std::string& where);
  void AddComponents(const json& list, GameObject* object, Scope& scope, const std::string& path,
                     std::vector<Component*> inherited);
  void Name(Scope& scope, const json& id, Object* target, const std::string& where, const std::string& what);
  Scope& NewScope(const SceneDocument& document, const ExternalIds* externals) {
    scopes_.push_back(std::make_unique<Scope>(document, externals));
    return *scopes_.back();
  }
  bool Vector(const json& value, const std::string& where, std::size_t least, std::size_t most,
              std::string_view expected, float* out) {
    if (ReadNumbers(value, least, most, out)) return true;
    errors_.push_back(where + ": expects " + std::string(expected) + ", got " + Shown(value));
    return false;
  }

  World& world_;
  std::vector<std::string>& errors_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<std::shared_ptr<const SceneDocument>> templates_;  // kept while their fields are read
  std::vector<std::string> filesBeingBuilt_;  // the file and the templates it is inside of
  std::vector<PendingFields> pending_;
};

std::vector<GameObject*> Builder::BuildFile(const SceneDocument& document, const ExternalIds* externals) {
  std::vector<GameObject*> roots;
  const std::string& file = document.file;
  const json& root = document.root;
  if (!root.is_object() || !root.contains("objects")) {
    errors_.push_back(file + ": expects {\"objects\": [...]}, got " + Shown(root));
    return roots;
  }
  for (const auto& [key, value] : root.items())
    if (key != "objects") errors_.push_back(file + ": unknown key '" + key + "' (a file holds \"objects\")");
  const json& objects = root["objects"];
  if (!objects.is_array()) {
    errors_.push_back(file + ", objects: expects a list of objects, got " + Shown(objects));
    return roots;
  }
  Scope& scope = NewScope(document, externals);
  filesBeingBuilt_.push_back(file);
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (GameObject* object = BuildObject(objects[i], nullptr, scope, "", "objects[" + std::to_string(i) + "]"))
      roots.push_back(object);
  filesBeingBuilt_.pop_back();
  return roots;
}

GameObject* Builder::BuildObject(const json& entry, Transform* parent, Scope& scope, const std::string& parentPath,
                                 const std::string& slot) {
  const std::string& file = scope.document.file;
  if (!entry.is_object()) {
    errors_.push_back(file + ": " + (parentPath.empty() ? "" : "object '" + parentPath + "', ") + slot +
                      ": expects an object, got " + Shown(entry));
    return nullptr;
  }
  std::string name = "GameObject";
  if (entry.contains("name") && entry["name"].is_string()) name = entry["name"].get<std::string>();

  GameObject* object = nullptr;
  std::vector<Component*> inherited;
  if (entry.contains("template")) {
    const std::string where = file + ": object '" + (parentPath.empty() ? name : parentPath + "/" + name) + "'";
    if (!entry["template"].is_string())
      errors_.push_back(where + ", template: expects the path of a template, got " + Shown(entry["template"]));
    else
      object = BuildTemplate(entry["template"].get<std::string>(), where, parent);
    if (object) {
      if (!entry.contains("name")) name = object->name;
      for (const auto& component : object->components()) inherited.push_back(component.get());
    }
  }
  if (!object) {
    object = world_.CreateObject(name, /*underConstruction=*/true);
    if (parent) object->transform().SetParent(parent, false);
  }
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  const std::string where = file + ": object '" + path + "'";

  static const std::vector<std::string> keys = {"id",       "name",  "tag",        "layer",    "active",  "position",
                                                "rotation", "scale", "components", "children", "template"};
  for (const auto& [key, value] : entry.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      errors_.push_back(where + ": unknown key '" + key + "'");

  ApplyProperties(entry, object, where);
  if (entry.contains("id")) Name(scope, entry["id"], object, where, "object '" + path + "'");
  if (entry.contains("components")) AddComponents(entry["components"], object, scope, path, std::move(inherited));
  if (entry.contains("children")) {
    const json& children = entry["children"];
    if (!children.is_array()) {
      errors_.push_back(where + ", children: expects a list of objects, got " + Shown(children));
    } else if (!children.empty() && DepthOf(object->transform()) + 1 >= kDeepestTree) {
      errors_.push_back(where + ", children: nested deeper than " + std::to_string(kDeepestTree) +
                        " objects; the deeper ones are left out");
    } else {
      for (std::size_t i = 0; i < children.size(); ++i)
        BuildObject(children[i], &object->transform(), scope, path, "children[" + std::to_string(i) + "]");
    }
  }
  return object;
}

GameObject* Builder::BuildTemplate(const std::string& path, const std::string& where, Transform* parent) {
  std::string problem;
  Asset<Prefab> prefab = Assets::Load<Prefab>(path, &problem);
  if (!prefab) {
    errors_.push_back(where + ", template: " + problem);
    return nullptr;
  }
  const SceneDocument& document = *prefab->document;
  if (std::find(filesBeingBuilt_.begin(), filesBeingBuilt_.end(), document.file) != filesBeingBuilt_.end()) {
    errors_.push_back(where + ", template: '" + path + "' contains itself");
    return nullptr;
  }
  templates_.push_back(prefab->document);
  Scope& scope = NewScope(document, nullptr);
  filesBeingBuilt_.push_back(document.file);
  GameObject* root = BuildObject(document.root["objects"][0], parent, scope, "", "objects[0]");
  filesBeingBuilt_.pop_back();
  return root;
}

void Builder::ApplyProperties(const json& entry, GameObject* object, const std::string& where) {
  auto expect = [&](const char* key, std::string_view expected) {
    errors_.push_back(where + ", " + key + ": expects " + std::string(expected) + ", got " + Shown(entry[key]));
  };
  if (entry.contains("name")) {
    if (entry["name"].is_string()) object->name = entry["name"].get<std::string>();
    else expect("name", "a text");
  }
  if (entry.contains("tag")) {
    if (entry["tag"].is_string()) object->tag = entry["tag"].get<std::string>();
    else expect("tag", "a text");
  }
  if (entry.contains("layer")) {
    const json& layer = entry["layer"];
    if (layer.is_number_integer() && layer.get<double>() >= 0 && layer.get<double>() < 32) object->layer = layer.get<int>();
    else expect("layer", "a layer number from 0 to 31");
  }
  if (entry.contains("active")) {
    if (entry["active"].is_boolean()) world_.SetActive(object, entry["active"].get<bool>());
    else expect("active", "true or false");
  }
  Transform& transform = object->transform();
  float v[4];
  if (entry.contains("position") && Vector(entry["position"], where + ", position", 3, 3, "[x, y, z]", v))
    transform.localPosition = {v[0], v[1], v[2]};
  if (entry.contains("rotation") &&
      Vector(entry["rotation"], where + ", rotation", 3, 4,
             "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", v))
    transform.localRotation =
        entry["rotation"].size() == 3 ? Quaternion::Euler({v[0], v[1], v[2]}) : Quaternion{v[0], v[1], v[2], v[3]};
  if (entry.contains("scale") && Vector(entry["scale"], where + ", scale", 3, 3, "[x, y, z]", v))
    transform.localScale = {v[0], v[1], v[2]};
}

void Builder::Name(Scope& scope, const json& id, Object* target, const std::string& where, const std::string& what) {
  if (!id.is_string() || id.get<std::string>().empty()) {
    errors_.push_back(where + ", id: expects a text, got " + Shown(id));
    return;
  }
  auto [named, added] = scope.ids.emplace(id.get<std::string>(), Scope::Named{target, what});
  if (!added) errors_.push_back(where + ": duplicate id '" + id.get<std::string>() + "' (also the id of " + named->second.what + ")");
}

void Builder::AddComponents(const json& list, GameObject* object, Scope& scope, const std::string& path,
                            std::vector<Component*> inherited) {
  const std::string where = scope.document.file + ": object '" + path + "'";
  if (!list.is_array()) {
    errors_.push_back(where + ", components: expects a list of components, got " + Shown(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const std::string slot = where + ", components[" + std::to_string(i) + "]";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      errors_.push_back(slot + ": expects {\"type\": component type, \"fields\": {...}}, got " + Shown(entry));
      continue;
    }
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = Registry::Get().Find(typeName);
    if (!type) {
      errors_.push_back(where + ": unknown component type '" + typeName + "'" + Suggestion(typeName));
      if (entry.contains("id") && entry["id"].is_string()) scope.broken.insert(entry["id"].get<std::string>());
      continue;
    }
    for (const auto& [key, value] : entry.items())
      if (key != "type" && key != "id" && key != "enabled" && key != "fields")
        errors_.push_back(where + ", " + typeName + ": unknown key '" + key + "' (a component has type, id, enabled and fields)");

    // A template's own component of the same type takes the entry's values; any other is added.
    Component* component = nullptr;
    for (Component*& candidate : inherited)
      if (candidate && Registry::Get().Of(*candidate) == type) {
        component = std::exchange(candidate, nullptr);
        break;
      }
    if (!component) component = world_.AttachComponent(object, type->create());

    if (entry.contains("enabled")) {
      if (entry["enabled"].is_boolean()) world_.SetEnabled(component, entry["enabled"].get<bool>());
      else errors_.push_back(where + ", " + typeName + ".enabled: expects true or false, got " + Shown(entry["enabled"]));
    }
    if (entry.contains("id")) Name(scope, entry["id"], component, where, typeName + " on object '" + path + "'");
    if (entry.contains("fields")) pending_.push_back({component, &entry["fields"], &scope, where + ", ", typeName});
  }
}

void Builder::ReadFields() {
  for (const PendingFields& pending : pending_) {
    JsonFieldReader reader(*pending.fields, pending.where, pending.owner, pending.scope, errors_);
    pending.component->VisitFields(reader);
    reader.Finish();
  }
  pending_.clear();
}

// --- writing ---------------------------------------------------------------------

class TreeWriter {
 public:
  explicit TreeWriter(ExternalIds* externals) : externals_(externals) {}

  void Number(const GameObject& object) {
    ids_[&object] = Id('o');
    for (const auto& component : object.components()) ids_[component.get()] = Id('c');
    for (const Transform* child : object.transform().children()) Number(*child->gameObject());
  }

  json Write(const GameObject& object) {
    const Transform& t = object.transform();
    json entry = json::object();
    entry["id"] = ids_.at(&object);
    entry["name"] = object.name;
    entry["tag"] = object.tag;
    entry["layer"] = object.layer;
    entry["active"] = object.activeSelf();
    entry["position"] = json::array({t.localPosition.x, t.localPosition.y, t.localPosition.z});
    entry["rotation"] = json::array({t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localRotation.w});
    entry["scale"] = json::array({t.localScale.x, t.localScale.y, t.localScale.z});
    json components = json::array();
    for (const auto& component : object.components()) {
      if (component->IsDestroyPending()) continue;
      const ComponentType* type = Registry::Get().Of(*component);
      if (!type) {
        Log::Error("copy of '" + World::PathOf(&object) + "' leaves out a component of an unregistered type");
        continue;
      }
      JsonFieldWriter writer([this](const Object* target) { return Identify(target); });
      component->VisitFields(writer);
      json written = json::object();
      written["type"] = type->name;
      written["id"] = ids_.at(component.get());
      written["enabled"] = component->enabled();
      written["fields"] = writer.Take();
      components.push_back(std::move(written));
    }
    entry["components"] = std::move(components);
    json children = json::array();
    for (const Transform* child : t.children())
      if (!child->gameObject()->IsDestroyPending()) children.push_back(Write(*child->gameObject()));
    entry["children"] = std::move(children);
    return entry;
  }

 private:
  json Identify(const Object* target) {
    if (auto inside = ids_.find(target); inside != ids_.end()) return inside->second;
    if (!externals_) return nullptr;
    for (const auto& [id, outside] : *externals_)
      if (outside == target) return id;
    std::string id = "outside" + std::to_string(externals_->size());
    (*externals_)[id] = const_cast<Object*>(target);
    return id;
  }

  // The next free id, such as "o3". Appended, not "o" + temporary: GCC 12 at
  // -O3 warns falsely (-Wrestrict) on that.
  std::string Id(char kind) const { return std::string(1, kind).append(std::to_string(ids_.size())); }

  std::unordered_map<const Object*, std::string> ids_;
  ExternalIds* externals_;
};

}  // namespace

std::shared_ptr<const SceneDocument> ReadSceneDocument(const std::filesystem::path& file, const std::string& shown,
                                                       std::string* error) {
  auto document = std::make_shared<SceneDocument>();
  document->file = shown;
  if (!ReadJsonFile(file, shown, &document->root, error)) return nullptr;
  return document;
}

BuildResult BuildObjects(World& world, const SceneDocument& document, const ExternalIds* externals) {
  BuildResult result;
  Builder builder(world, result.errors);
  result.roots = builder.BuildFile(document, externals);
  builder.ReadFields();
  return result;
}

json WriteObjectTree(const GameObject& root, ExternalIds* externals) {
  TreeWriter writer(externals);
  writer.Number(root);  // every id first: a reference may point at an object written later
  return writer.Write(root);
}

}  // namespace torvu
