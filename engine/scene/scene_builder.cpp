/*
 * Builds objects and components in the world from a scene or template document, and writes a live
 * tree back into a document of that shape. BuildObjects first counts what the document would make,
 * then runs a Builder in three passes: BuildFile creates objects and components and notes their
 * ids, ReadFields fills the fields, CheckNeeds reports what is still unset. The order matters,
 * since a field may refer to an id that stands later in the file. Each file or template in use has
 * its own Scope of ids. Problems are collected as messages while building goes on with the rest.
 */
#include "engine/scene/scene_builder.h"

#include <algorithm>
#include <deque>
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

// The most objects one load may build. The game's largest scenes hold a few
// thousand objects; at a few hundred bytes an object with its components this
// is some tens of megabytes: far beyond any level, yet small enough that
// templates holding copies of templates cannot take the machine's memory.
constexpr std::size_t kMostObjectsPerLoad = 100000;

// The value of `key` in a JSON object; null when it has none. One look-up, where
// contains() and operator[] take two.
const json* Member(const json& object, std::string_view key) {
  // The result points into the document. Some callers keep it until ReadFields, so the document
  // must live at least that long.
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// A root has depth 0. The walk follows live parents, so objects of a template also count the
// levels of the file that uses it.
int DepthOf(const Transform& transform) {
  int depth = 0;
  for (const Transform* t = transform.parent(); t; t = t->parent()) ++depth;
  return depth;
}

// " (did you mean Button?)" for a type name a typing slip away from a registered one.
std::string Suggestion(const std::string& typed) {
  std::vector<std::string_view> names;
  for (const auto& type : Registry::Get().types()) names.push_back(type->name);
  return DidYouMean(typed, names);
}

// Lists the required reference fields left unset, by their paths ("settings.anchor").
class UnsetRequiredFields final : public FieldVisitor {
 public:
  std::vector<std::string> paths;
  // Whether another component of the type could have one: it has a required field, or a list.
  bool typeMayNeed = false;

  // The type is marked even when this reference is set, because the next component of the type may
  // leave it unset.
  void Field(std::string_view name, RefSlot& slot) override {
    if (slot.need() != FieldNeed::Required) return;
    typeMayNeed = true;
    if (!slot.get()) paths.push_back(PathOf(name));
  }
  void Field(std::string_view name, StructSlot& group) override {
    prefix_.push_back(PathOf(name));
    group.Visit(*this);
    prefix_.pop_back();
  }
  // Even an empty list marks the type: another component may hold elements with required
  // references in the same list.
  void Field(std::string_view name, ListSlot& list) override {
    typeMayNeed = true;
    const std::string path = PathOf(name);
    for (std::size_t i = 0; i < list.size(); ++i) {
      prefix_.push_back(path + "[" + std::to_string(i) + "]");
      list.VisitElement(i, *this);
      prefix_.pop_back();
    }
  }
  // Only references can be required, so the other kinds of field are passed over.
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, int&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, Vector2&) override {}
  void Field(std::string_view, Vector3&) override {}
  void Field(std::string_view, Color&) override {}
  void Field(std::string_view, AssetSlot&) override {}
  void Field(std::string_view, Bindings&) override {}
  void Field(std::string_view, EnumSlot&) override {}
  using FieldVisitor::Field;

 private:
  std::string PathOf(std::string_view name) const {
    if (prefix_.empty()) return std::string(name);
    // List elements are visited with an empty name, so the third element of "targets" stays
    // "targets[2]", and a field "anchor" inside it becomes "targets[2].anchor".
    return name.empty() ? prefix_.back() : prefix_.back() + "." + std::string(name);
  }
  // A stack of whole paths rather than single names, so the last one is all that PathOf needs.
  std::vector<std::string> prefix_;
};

// The ids of one file, and the objects of the world beyond it for a copy.
class Scope final : public ReferenceTable {
 public:
  Scope(const SceneDocument& document, const ExternalIds* externals) : document(document), externals(externals) {}

  // Ids of the file itself win over outside ones. The target is written only when the answer is
  // Found, and an outside id with a null target counts as Missing.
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
  };
  // Held by reference: the document has to outlive the scope's use in ReadFields.
  const SceneDocument& document;
  const ExternalIds* externals;
  std::unordered_map<std::string, Named> ids;
  std::unordered_set<std::string> broken;  // ids of components whose type is unknown
};

// Counts the objects a file would build, templates and all, without building
// any. Each template file is counted once however often it is used, so a
// chain of files that double each other is counted in a step per file.
class ObjectCounter {
 public:
  struct Count {
    std::size_t objects = 0;  // at most kMostObjectsPerLoad + 1: enough to tell
    std::vector<std::string> chain;  // the file, then the template chain that builds the most
  };

  Count Of(const SceneDocument& document) {
    if (auto known = counted_.find(&document); known != counted_.end()) return known->second;
    Count count;
    count.chain = {document.file};
    if (!inProgress_.insert(&document).second) return count;  // a template inside itself: the builder says so
    const json& root = document.root;
    if (root.is_object() && root.contains("objects") && root["objects"].is_array()) {
      Count heaviest;  // of the templates it uses
      for (const json& entry : root["objects"]) Add(count.objects, OfEntry(entry, 0, heaviest));
      count.chain.insert(count.chain.end(), heaviest.chain.begin(), heaviest.chain.end());
    }
    inProgress_.erase(&document);
    return counted_[&document] = std::move(count);
  }

 private:
  // Stops one above the limit, so 60000 and 60000 give 100001. Without the cap, templates that
  // double each other over many files could overflow the sum and look small.
  static void Add(std::size_t& total, std::size_t more) { total = std::min(total + more, kMostObjectsPerLoad + 1); }

  std::size_t OfEntry(const json& entry, int depth, Count& heaviest) {
    if (!entry.is_object()) return 0;
    // An entry stands for one object. A template's root is that same object, so the template's
    // count replaces the 1 instead of adding to it: a template of 5 objects with 2 children added
    // by the entry gives 7.
    std::size_t objects = 1;
    if (auto found = entry.find("template"); found != entry.end() && found->is_string())
      if (Asset<Prefab> prefab = Assets::Load<Prefab>(found->get<std::string>(), &ignored_)) {
        Count inside = Of(*prefab->document);
        // At least 1, because a template found inside itself counts as 0 here while the builder
        // still makes a plain object in its place.
        objects = std::max<std::size_t>(inside.objects, 1);
        // The first template is taken whatever its size, a later one only if it builds more. This
        // comes last because it moves from inside.
        if (heaviest.chain.empty() || inside.objects > heaviest.objects) heaviest = std::move(inside);
      }
    AddChildren(entry, depth, heaviest, objects);
    return objects;
  }

  // The children an entry adds, also those its overrides add below its template's objects.
  void AddChildren(const json& entry, int depth, Count& heaviest, std::size_t& objects) {
    // Overrides can nest in overrides without any children between them, so the recursion needs a
    // bound here too.
    if (depth >= kDeepestTree) return;
    // The same edge as in Fill: an entry at depth 99 is on the hundredth level and gets no
    // children.
    if (auto children = entry.find("children"); children != entry.end() && children->is_array() && depth + 1 < kDeepestTree)
      for (const json& child : *children) Add(objects, OfEntry(child, depth + 1, heaviest));
    if (auto overrides = entry.find("overrides"); overrides != entry.end() && overrides->is_object())
      for (const json& changed : *overrides)
        if (changed.is_object()) AddChildren(changed, depth + 1, heaviest, objects);
  }

  std::unordered_map<const SceneDocument*, Count> counted_;
  std::unordered_set<const SceneDocument*> inProgress_;
  std::string ignored_;  // a template that does not load is the builder's to report
};

// Joins the files in the order of use, as in "level.json -> wave.json -> enemy.json".
std::string Chain(const std::vector<std::string>& files) {
  std::string text;
  for (const auto& file : files) text += (text.empty() ? "" : " -> ") + file;
  return text;
}

class Builder {
 public:
  // A builder serves one load. It keeps plain pointers to components and JSON between its passes,
  // so until CheckNeeds is done nothing it built may be destroyed and no document it reads may go
  // away.
  Builder(World& world, std::vector<std::string>& errors) : world_(world), errors_(errors) {}

  std::vector<GameObject*> BuildFile(const SceneDocument& document, const ExternalIds* externals);
  void ReadFields();
  // Reports what the components built need and were not given, once all fields are read.
  void CheckNeeds();

 private:
  // Fields waiting for ReadFields. Every member points at something held elsewhere: the world, the
  // document, scopes_, places_ and the registry. Those must neither move nor end before the fields
  // are read.
  struct PendingFields {
    Component* component;
    const json* fields;
    const Scope* scope;
    const std::string* where;  // "file: object 'path'", kept in places_
    const std::string* owner;  // the type's name
  };

  // `list` and `index` place the entry in its file ("children", 2), for messages.
  GameObject* BuildObject(const json& entry, Transform* parent, Scope& scope, const std::string& parentPath,
                          std::string_view list, std::size_t index);
  GameObject* BuildTemplate(const std::string& path, const std::string& where, Transform* parent);
  // What an entry gives an object it has: properties, id, components, overrides and children.
  // `fromTemplate`: the object was built by a template, so the entry may override what is below it.
  void Fill(const json& entry, GameObject* object, Scope& scope, const std::string& path, const std::string& where,
            std::vector<Component*> inherited, bool fromTemplate);
  // Changes objects that the entry's template built below `root`, each named by its path.
  void Override(const json& overrides, GameObject* root, Scope& scope, const std::string& rootPath,
                const std::string& rootWhere);
  void ApplyProperties(const json& entry, GameObject* object, const std::string& where);
  void AddComponents(const json& list, GameObject* object, Scope& scope, const std::string& where,
                     std::vector<Component*> inherited);
  void Name(Scope& scope, const json& id, Object* target, const std::string& where);
  Scope& NewScope(const SceneDocument& document, const ExternalIds* externals) {
    // Each scope is allocated on its own, so the reference returned here and the pointers in
    // pending_ stay good when the vector grows during nested templates.
    scopes_.push_back(std::make_unique<Scope>(document, externals));
    return *scopes_.back();
  }
  // When this is false the problem has been reported, and the caller leaves the property as it
  // was, be it the default or a template's value. The array needs room for `most` numbers.
  bool Vector(const json& value, const std::string& where, const char* key, std::size_t least, std::size_t most,
              std::string_view expected, float* out) {
    if (ReadNumbers(value, least, most, out)) return true;
    errors_.push_back(where + ", " + key + ": expects " + std::string(expected) + ", got " + Shown(value));
    return false;
  }

  World& world_;
  std::vector<std::string>& errors_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<std::shared_ptr<const SceneDocument>> templates_;  // kept while their fields are read
  // Used as a stack: a file is pushed before its entries are built and popped after them.
  std::vector<std::string> filesBeingBuilt_;  // the file and the templates it is inside of
  std::string outermostFile_;                  // the file asked for, which the rules see
  std::vector<PendingFields> pending_;
  // A deque, because adding at its end leaves earlier elements where they are. With a vector, the
  // `where` pointers in pending_ and built_ would dangle once it grew.
  std::deque<std::string> places_;  // "file: object 'path'" of each object built, for messages
  // Every component built, with where its entry is: the outermost that names it,
  // as an entry of a file that uses a template may give what the template leaves out.
  struct Built {
    Component* component;
    const ComponentType* type;
    const std::string* where;
  };
  std::vector<Built> built_;
  // Positions in built_ rather than pointers, which would not survive the growth of that vector.
  std::unordered_map<const Component*, std::size_t> builtIndex_;
};

// A document without a proper "objects" list gives no roots, while an unknown key beside it is
// only reported. Templates do not come through here but through BuildTemplate.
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
  if (outermostFile_.empty()) outermostFile_ = file;
  filesBeingBuilt_.push_back(file);
  // An entry that is not an object is reported and gives no root, so a root's position in the
  // result may differ from its position in the file.
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (GameObject* object = BuildObject(objects[i], nullptr, scope, "", "objects", i))
      roots.push_back(object);
  filesBeingBuilt_.pop_back();
  return roots;
}

GameObject* Builder::BuildObject(const json& entry, Transform* parent, Scope& scope, const std::string& parentPath,
                                 std::string_view list, std::size_t index) {
  const std::string& file = scope.document.file;
  if (!entry.is_object()) {
    errors_.push_back(file + ": " + (parentPath.empty() ? "" : "object '" + parentPath + "', ") + std::string(list) +
                      "[" + std::to_string(index) + "]: expects an object, got " + Shown(entry));
    return nullptr;
  }
  // A name of the wrong kind is not reported here: ApplyProperties does that. Here the default
  // only stands in for it.
  const json* givenName = Member(entry, "name");
  std::string name = givenName && givenName->is_string() ? givenName->get<std::string>() : "GameObject";

  GameObject* object = nullptr;
  bool fromTemplate = false;
  std::vector<Component*> inherited;
  if (const json* templatePath = Member(entry, "template")) {
    // Put together separately from the lasting `where` below, because an entry without a name gets
    // its final path only after the template is built.
    const std::string where = file + ": object '" + (parentPath.empty() ? name : parentPath + "/" + name) + "'";
    if (!templatePath->is_string())
      errors_.push_back(where + ", template: expects the path of a template, got " + Shown(*templatePath));
    else
      object = BuildTemplate(templatePath->get<std::string>(), where, parent);
    if (object) {
      fromTemplate = true;
      // An entry without a name goes by the template root's name in messages and child paths, so a
      // template "Enemy" under "Level" becomes "Level/Enemy".
      if (!givenName) name = object->name;
      // Noted before the entry adds components of its own, so that AddComponents can tell which
      // ones came with the template.
      for (const auto& component : object->components()) inherited.push_back(component.get());
    }
  }
  // Also reached when the template failed: a plain object takes its place, so the entry's children
  // still have a parent and references to its id still resolve.
  if (!object) {
    // Under construction, the object does not wake while its fields are still unread. Whoever
    // asked for the build has to call FinishConstruction afterwards, as Place does for copies.
    object = world_.CreateObject(name, /*underConstruction=*/true);
    if (parent) object->transform().SetParent(parent, false);
  }
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  const std::string& where = places_.emplace_back(file + ": object '" + path + "'");

  static constexpr std::string_view kKeys[] = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                               "rotation", "scale", "components", "children", "template", "overrides"};
  // An unknown key is reported but does not stop the entry; everything else in it is still
  // applied.
  for (const auto& [key, value] : entry.items())
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
      errors_.push_back(where + ": unknown key '" + key + "'");

  Fill(entry, object, scope, path, where, std::move(inherited), fromTemplate);
  return object;
}

void Builder::Fill(const json& entry, GameObject* object, Scope& scope, const std::string& path,
                   const std::string& where, std::vector<Component*> inherited, bool fromTemplate) {
  // Serves new entries and overrides alike: a key that is left out keeps what the object already
  // has, whether a default or a template's value.
  ApplyProperties(entry, object, where);
  // The id goes into the scope of the file that holds this entry. A template's root can therefore
  // be "body" inside the template and "boss" in the scene that uses it, and neither file sees the
  // other's id.
  if (const json* id = Member(entry, "id")) Name(scope, *id, object, where);
  if (const json* components = Member(entry, "components"))
    AddComponents(*components, object, scope, where, std::move(inherited));
  if (const json* overrides = Member(entry, "overrides")) {
    // Before the entry's own children come: a path names what the template built.
    if (fromTemplate)
      Override(*overrides, object, scope, path, where);
    else if (!Member(entry, "template"))  // a template that did not load has been reported
      errors_.push_back(where + ", overrides: only an entry with a template has objects of its own to change");
  }
  if (const json* children = Member(entry, "children")) {
    if (!children->is_array()) {
      errors_.push_back(where + ", children: expects a list of objects, got " + Shown(*children));
    } else if (!children->empty() && DepthOf(object->transform()) + 1 >= kDeepestTree) {
      // An object at depth 99 is the hundredth level, 99 + 1 reaches the limit, and its children
      // are reported and skipped. The object itself stays.
      errors_.push_back(where + ", children: nested deeper than " + std::to_string(kDeepestTree) +
                        " objects; the deeper ones are left out");
    } else {
      // The returned pointer is not needed, since each child is already attached to its parent
      // when BuildObject returns.
      for (std::size_t i = 0; i < children->size(); ++i)
        BuildObject((*children)[i], &object->transform(), scope, path, "children", i);
    }
  }
}

// The object at `path` (names joined by "/") below `root`, taking the first child of each name; null if there is none.
GameObject* Below(GameObject* root, std::string_view path) {
  GameObject* object = root;
  while (object) {
    // For "Body/Arm" the first round finds the child Body and cuts the path to "Arm"; the second
    // finds Arm below it, sees no slash and stops. A name that is not found makes the object null,
    // which ends the loop too.
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    GameObject* next = nullptr;
    for (Transform* child : object->transform().children())
      if (child->gameObject()->name == name) {
        next = child->gameObject();
        break;
      }
    object = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return object;
}

void Builder::Override(const json& overrides, GameObject* root, Scope& scope, const std::string& rootPath,
                       const std::string& rootWhere) {
  if (!overrides.is_object()) {
    errors_.push_back(rootWhere + ", overrides: expects {\"path below the template's root\": {...}}, got " +
                      Shown(overrides));
    return;
  }
  // The JSON library walks keys in sorted order, not file order, so "Body" is applied before
  // "Body/Arm". Each path is looked up among the names and children as the earlier overrides left
  // them.
  for (const auto& [below, entry] : overrides.items()) {
    const std::string path = rootPath + "/" + below;
    const std::string& where = places_.emplace_back(scope.document.file + ": object '" + path + "'");
    // An empty path would search for a child with an empty name, so it is treated as naming no
    // object. The root itself is changed by the entry's own keys.
    GameObject* object = below.empty() ? nullptr : Below(root, below);
    if (!object) {
      errors_.push_back(rootWhere + ", overrides: the template has no object '" + below + "' below its root");
      continue;
    }
    if (!entry.is_object()) {
      errors_.push_back(where + ": expects an object, got " + Shown(entry));
      continue;
    }
    // The keys of an ordinary entry except "template", as the object has already been built.
    static constexpr std::string_view kKeys[] = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                                 "rotation", "scale", "components", "children", "overrides"};
    for (const auto& [key, value] : entry.items())
      if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys))
        errors_.push_back(where + ": unknown key '" + key + "' (an override changes what the template built)");
    // All components the object has now are offered for matching, so an override naming one of
    // their types changes it instead of adding a second.
    std::vector<Component*> own;
    for (const auto& component : object->components()) own.push_back(component.get());
    // Passing true lets an override hold overrides of its own, whose paths then start below this
    // object.
    Fill(entry, object, scope, path, where, std::move(own), /*fromTemplate=*/true);
  }
}

GameObject* Builder::BuildTemplate(const std::string& path, const std::string& where, Transform* parent) {
  std::string problem;
  Asset<Prefab> prefab = Assets::Load<Prefab>(path, &problem);
  if (!prefab) {
    errors_.push_back(where + ", template: " + problem);
    return nullptr;
  }
  const SceneDocument& document = *prefab->document;
  // Only the files open at this moment are searched. The same template may be used many times side
  // by side, but one inside itself would recurse without end.
  if (std::find(filesBeingBuilt_.begin(), filesBeingBuilt_.end(), document.file) != filesBeingBuilt_.end()) {
    errors_.push_back(where + ", template: '" + path + "' contains itself");
    return nullptr;
  }
  templates_.push_back(prefab->document);
  // Every use of a template gets a fresh scope, so two copies in one scene can both contain the id
  // "target" without a clash. Without externals, its references can only reach ids of its own
  // file.
  Scope& scope = NewScope(document, nullptr);
  filesBeingBuilt_.push_back(document.file);
  // LoadPrefab has made sure that there is exactly one entry. The empty parent path makes messages
  // about the template's content count from its own root, matching the file they name.
  GameObject* root = BuildObject(document.root["objects"][0], parent, scope, "", "objects", 0);
  filesBeingBuilt_.pop_back();
  return root;
}

void Builder::ApplyProperties(const json& entry, GameObject* object, const std::string& where) {
  auto expect = [&](const char* key, const json& value, std::string_view expected) {
    errors_.push_back(where + ", " + key + ": expects " + std::string(expected) + ", got " + Shown(value));
  };
  if (const json* name = Member(entry, "name")) {
    if (name->is_string()) object->name = name->get<std::string>();
    else expect("name", *name, "a text");
  }
  if (const json* tag = Member(entry, "tag")) {
    if (tag->is_string()) object->tag = tag->get<std::string>();
    else expect("tag", *tag, "a text");
  }
  if (const json* layer = Member(entry, "layer")) {
    // The range is checked as a double, before the conversion to int: 4294967297 cut down to 32
    // bits would be 1 and pass for a valid layer.
    if (layer->is_number_integer() && layer->get<double>() >= 0 && layer->get<double>() < 32) object->layer = layer->get<int>();
    else expect("layer", *layer, "a layer number from 0 to 31");
  }
  if (const json* active = Member(entry, "active")) {
    if (active->is_boolean()) world_.SetActive(object, active->get<bool>());
    else expect("active", *active, "true or false");
  }
  // The values below are local ones, so for an object with a parent they are relative to that
  // parent.
  Transform& transform = object->transform();
  float v[4];
  if (const json* position = Member(entry, "position"); position && Vector(*position, where, "position", 3, 3, "[x, y, z]", v))
    transform.localPosition = {v[0], v[1], v[2]};
  // The count decides the meaning: [0, 90, 0] is read as Euler degrees, [0, 0, 0, 1] as a
  // quaternion taken as it stands. The fourth number is used only when four were given.
  if (const json* rotation = Member(entry, "rotation");
      rotation && Vector(*rotation, where, "rotation", 3, 4, "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", v))
    transform.localRotation =
        rotation->size() == 3 ? Quaternion::Euler({v[0], v[1], v[2]}) : Quaternion{v[0], v[1], v[2], v[3]};
  if (const json* scale = Member(entry, "scale"); scale && Vector(*scale, where, "scale", 3, 3, "[x, y, z]", v))
    transform.localScale = {v[0], v[1], v[2]};
}

// "object 'Canvas/Play'" or "Button on object 'Canvas/Play'", for a duplicate id's message.
std::string Described(const Object* target) {
  if (auto* object = dynamic_cast<const GameObject*>(target)) return "object '" + World::PathOf(object) + "'";
  // Name is called only with game objects and components, so whatever is not the first must be the
  // second and the static cast holds.
  auto* component = static_cast<const Component*>(target);
  const ComponentType* type = Registry::Get().Of(*component);
  return (type ? type->name : std::string("a component")) + " on object '" + World::PathOf(component->gameObject()) + "'";
}

void Builder::Name(Scope& scope, const json& id, Object* target, const std::string& where) {
  // The kind is tested first because get_ref throws on a value that is not a text.
  if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
    errors_.push_back(where + ", id: expects a text, got " + Shown(id));
    return;
  }
  const std::string& text = id.get_ref<const std::string&>();
  // An id already taken stays with its first holder. The later one is reported and keeps existing,
  // but references lead to the first.
  auto [named, added] = scope.ids.emplace(text, Scope::Named{target});
  if (!added)
    errors_.push_back(where + ": duplicate id '" + text + "' (also the id of " + Described(named->second.target) + ")");
}

void Builder::AddComponents(const json& list, GameObject* object, Scope& scope, const std::string& where,
                            std::vector<Component*> inherited) {
  if (!list.is_array()) {
    errors_.push_back(where + ", components: expects a list of components, got " + Shown(list));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const json* typeName = entry.is_object() ? Member(entry, "type") : nullptr;
    if (!typeName || !typeName->is_string()) {
      errors_.push_back(where + ", components[" + std::to_string(i) +
                        "]: expects {\"type\": component type, \"fields\": {...}}, got " + Shown(entry));
      continue;
    }
    const std::string& named = typeName->get_ref<const std::string&>();
    const ComponentType* type = Registry::Get().Find(named);
    const json* id = Member(entry, "id");
    if (!type) {
      errors_.push_back(where + ": unknown component type '" + named + "'" + Suggestion(named));
      // A reference to this id is then answered with Broken instead of Missing, as the id does
      // stand in the file and its component is what failed.
      if (id && id->is_string()) scope.broken.insert(id->get<std::string>());
      continue;
    }
    for (const auto& [key, value] : entry.items())
      if (key != "type" && key != "id" && key != "enabled" && key != "fields")
        errors_.push_back(where + ", " + named + ": unknown key '" + key + "' (a component has type, id, enabled and fields)");

    // A template's own component of the same type takes the entry's values; any other is added.
    Component* component = nullptr;
    // Each inherited component is matched once, by its exact type and in order, and then struck
    // from the list. If the template has two of a type and the entry lists three, the first two
    // are changed and the third is added.
    for (Component*& candidate : inherited)
      if (candidate && Registry::Get().Of(*candidate) == type) {
        component = std::exchange(candidate, nullptr);
        break;
      }
    if (component) {
      if (auto earlier = builtIndex_.find(component); earlier != builtIndex_.end()) built_[earlier->second].where = &where;
    } else {
      component = world_.AttachComponent(object, type->create());
      // Taken before the push below, so the size is the position the new element will get.
      builtIndex_[component] = built_.size();
      built_.push_back({component, type, &where});
    }

    if (const json* enabled = Member(entry, "enabled")) {
      if (enabled->is_boolean()) world_.SetEnabled(component, enabled->get<bool>());
      else errors_.push_back(where + ", " + named + ".enabled: expects true or false, got " + Shown(*enabled));
    }
    if (id) Name(scope, *id, component, where);
    // A template's own fields were queued while it was being built, so for the same component the
    // entry's fields are read after them and win.
    if (const json* fields = Member(entry, "fields")) pending_.push_back({component, fields, &scope, &where, &type->name});
  }
}

void Builder::ReadFields() {
  // The order of the queue has to be kept, because later entries for a component override earlier
  // ones.
  for (const PendingFields& pending : pending_) {
    JsonFieldReader reader(*pending.fields, *pending.where + ", ", *pending.owner, pending.scope, errors_);
    pending.component->VisitFields(reader);
    reader.Finish();
  }
  pending_.clear();
}

void Builder::CheckNeeds() {
  // The types whose components never need a field set: their first component showed it.
  static std::unordered_set<const ComponentType*> needless;
  for (const Built& built : built_) {
    if (needless.count(built.type)) continue;
    UnsetRequiredFields unset;
    built.component->VisitFields(unset);
    // From here on the type is skipped in later loads as well. That relies on VisitFields showing
    // the same fields for every component of a type: a required reference shown only under some
    // condition could go unchecked.
    if (!unset.typeMayNeed && built.type->needs.empty() && built.type->rules.empty()) needless.insert(built.type);
    for (const auto& path : unset.paths)
      errors_.push_back(*built.where + ", " + built.type->name + "." + path + ": a required reference is not set");
    // Needs are tested after all fields of the load are read and all components attached, so they
    // may look at sibling components and at what references point to.
    for (const auto& need : built.type->needs)
      if (!need.met(*built.component)) errors_.push_back(*built.where + ", " + built.type->name + ": needs " + need.what);
    if (built.type->rules.empty()) continue;
    // The check is given the file that was asked for, even for a component from a template, while
    // the text beside it names the file in which the entry stands.
    TableCheck check(outermostFile_, *built.where + ", " + built.type->name);
    for (const auto& rule : built.type->rules) rule(*built.component, check);
    errors_.insert(errors_.end(), check.breaches().begin(), check.breaches().end());
  }
  // What these point to need not outlive the load, so nothing is kept for a later pass.
  built_.clear();
  builtIndex_.clear();
}

// --- writing ---------------------------------------------------------------------

class TreeWriter {
 public:
  explicit TreeWriter(ExternalIds* externals) : externals_(externals) {}

  // Has to cover the whole tree before Write starts, since Write looks ids up with at(), which
  // throws for anything not numbered.
  void Number(const GameObject& object) {
    // The right side is evaluated before the new element is inserted, so the number is the size so
    // far. Objects and components share one count: a root with one component and one child gives
    // o0, c1 and o2.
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
    // The object's own switch, not the state it gets from its parents: a copy of an active object
    // below an inactive parent is still written as active.
    entry["active"] = object.activeSelf();
    entry["position"] = json::array({t.localPosition.x, t.localPosition.y, t.localPosition.z});
    // Written as four numbers, which ApplyProperties reads back as a quaternion, so the rotation
    // does not pass through Euler angles.
    entry["rotation"] = json::array({t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localRotation.w});
    entry["scale"] = json::array({t.localScale.x, t.localScale.y, t.localScale.z});
    json components = json::array();
    for (const auto& component : object.components()) {
      if (component->IsDestroyPending()) continue;
      const ComponentType* type = Registry::Get().Of(*component);
      // The reader finds components by registered name, so one without a type could not be built
      // again. It is logged and the rest of the object is still copied.
      if (!type) {
        Log::Error("copy of '" + World::PathOf(&object) + "' leaves out a component of an unregistered type");
        continue;
      }
      // References become ids here. Inside the tree they lead to the copied object when read back;
      // outside it, ExternalIds leads them to the original target.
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
    // Without a map to record it in, a reference out of the tree is written as null.
    if (!externals_) return nullptr;
    // A target met before keeps its id, so many references to one outside object share a single
    // entry.
    for (const auto& [id, outside] : *externals_)
      if (outside == target) return id;
    // Nothing is removed from the map here, so its size gives the next number: outside0, then
    // outside1. These cannot clash with ids inside the tree, where a digit follows the first
    // letter.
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

// Opens `path` but puts `shown` in messages. Only the JSON is read here; whether it has the right
// shape is checked by LoadPrefab or BuildFile.
std::shared_ptr<const SceneDocument> ReadSceneDocument(const std::string& path, const std::string& shown,
                                                       std::string* error) {
  auto document = std::make_shared<SceneDocument>();
  document->file = shown;
  if (!ReadJsonFile(path, shown, &document->root, error)) return nullptr;
  return document;
}

BuildResult BuildObjects(World& world, const SceneDocument& document, const ExternalIds* externals) {
  BuildResult result;
  const ObjectCounter::Count count = ObjectCounter().Of(document);
  // Checked before the first object is made, so a refused load leaves no objects behind and
  // nothing has to be taken down again.
  if (count.objects > kMostObjectsPerLoad) {
    result.errors.push_back(document.file + ": would build more than " + std::to_string(kMostObjectsPerLoad) +
                            " objects, the most one load may build, so nothing of it is built (templates: " +
                            Chain(count.chain) + ")");
    return result;
  }
  Builder builder(world, result.errors);
  result.roots = builder.BuildFile(document, externals);
  builder.ReadFields();
  builder.CheckNeeds();
  // Roots and errors can come back together: problems in single entries do not undo the rest. The
  // caller decides what to do with them and still has to finish the construction of the roots.
  return result;
}

// Returns a single entry, not a whole document; the caller puts it into an "objects" list before
// building from it.
json WriteObjectTree(const GameObject& root, ExternalIds* externals) {
  TreeWriter writer(externals);
  writer.Number(root);  // every id first: a reference may point at an object written later
  return writer.Write(root);
}

}  // namespace torvu
