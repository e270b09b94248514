#include "engine/core/world.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/log.h"

namespace torvu {

// A fault in one component's hook is logged and the frame goes on. While a hook
// runs, objects it destroys at once are kept in memory: the callers up the
// stack still hold them.
template <class Hook>
void World::Guarded(const Component* c, const char* hook, Hook&& run) {
  ++hooksRunning_;
  try {
    run();
  } catch (const std::exception& e) {
    Log::Error(std::string(hook) + " of a component on '" + c->gameObject()->name + "' failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(hook) + " of a component on '" + c->gameObject()->name + "' failed");
  }
  --hooksRunning_;
}

void World::RunHook(const Component* component, const char* hook, const std::function<void()>& run) {
  Guarded(component, hook, run);
}

World::~World() { DestroyAll(); }

void World::DestroyAll() {
  while (!objects_.empty()) {
    GameObject* root = objects_.back()->transform_.root()->gameObject();
    DestroyImmediate(root);
  }
  pendingDestroy_.clear();
  pendingStart_.clear();
  updateList_.clear();
  FreeReleased();
}

GameObject* World::CreateObject(std::string name, bool underConstruction) {
  auto* object = new GameObject(std::move(name));
  object->scene_ = activeScene_;
  object->underConstruction_ = underConstruction;
  object->worldIndex_ = objects_.size();
  objects_.push_back(object);
  return object;
}

void World::FinishConstruction(GameObject* root) { FinishConstruction(std::vector<GameObject*>{root}); }

void World::FinishConstruction(const std::vector<GameObject*>& roots) {
  std::vector<Ref<GameObject>> woken;
  for (GameObject* root : roots) {
    woken.emplace_back(root);
    std::vector<GameObject*> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
      tree[i]->underConstruction_ = false;
      for (Transform* child : tree[i]->transform_.children()) tree.push_back(child->gameObject());
    }
  }
  // An earlier root waking may destroy a later one.
  for (const Ref<GameObject>& root : woken)
    if (root && root->activeInHierarchy()) ActivateTree(root.get());
}

Component* World::AttachComponent(GameObject* object, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = object;
  object->components_.push_back(std::move(component));
  // One added by an OnDestroy of its object goes with it without waking.
  if (object->activeInHierarchy() && !object->destroying_) WakeAndEnable(c);
  return c;
}

void World::WakeAndEnable(Component* c) {
  if (c->IsDestroyPending() || !c->IsAlive()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    Guarded(c, "Awake", [c] { c->Awake(); });
  }
  if (c->enabled_ && !c->enableCalled_ && c->IsAlive() && c->gameObject_->activeInHierarchy()) {
    c->enableCalled_ = true;
    c->updateSlot_ = updateList_.size();
    updateList_.push_back(c);
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    if (!c->started_ && !c->startPending_) {
      c->startPending_ = true;
      pendingStart_.push_back(c);
    }
  }
}

void World::Disable(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  if (c->updateSlot_ < updateList_.size() && updateList_[c->updateSlot_] == c) {
    updateList_[c->updateSlot_] = nullptr;
    updateListHasHoles_ = true;
  }
  Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::ActivateTree(GameObject* object) {
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    // A component switched its own object off, or destroyed it.
    if (!object->IsAlive() || !object->activeInHierarchy()) return;
    WakeAndEnable(object->components_[i].get());
  }
  if (!object->IsAlive()) return;
  std::vector<Transform*> children = object->transform_.children();
  for (Transform* child : children) {
    GameObject* go = child->gameObject();
    if (go->IsAlive() && go->activeInHierarchy() && child->parent() == &object->transform_) ActivateTree(go);
  }
}

void World::DeactivateTree(GameObject* object) {
  for (std::size_t i = 0; i < object->components_.size() && object->IsAlive(); ++i) {
    Component* c = object->components_[i].get();
    Disable(c);
    scheduler_.StopAll(c);
  }
  if (!object->IsAlive()) return;
  std::vector<Transform*> children = object->transform_.children();
  for (Transform* child : children)
    if (child->gameObject()->IsAlive() && child->gameObject()->activeSelf()) DeactivateTree(child->gameObject());
}

void World::SetActive(GameObject* object, bool active) {
  if (object->activeSelf_ == active) return;
  bool was = object->activeInHierarchy();
  object->activeSelf_ = active;
  OnHierarchyChanged(object, was);
}

void World::OnHierarchyChanged(GameObject* object, bool wasActiveInHierarchy) {
  bool now = object->activeInHierarchy();
  if (!wasActiveInHierarchy && now) ActivateTree(object);
  else if (wasActiveInHierarchy && !now) DeactivateTree(object);
}

void World::SetEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  if (!c->gameObject_->activeInHierarchy()) return;
  if (enabled) WakeAndEnable(c);
  else Disable(c);
}

void World::Destroy(GameObject* object, double delay) {
  if (!object || !object->IsAlive()) return;
  if (delay <= 0) object->destroyPending_ = true;
  pendingDestroy_.push_back({Ref<Object>(object), true, time_.time + std::max(0.0, delay)});
}

void World::Destroy(Component* component, double delay) {
  if (!component || !component->IsAlive()) return;
  if (delay <= 0) component->destroyPending_ = true;
  pendingDestroy_.push_back({Ref<Object>(component), false, time_.time + std::max(0.0, delay)});
}

void World::FlushDestroyed() {
  const double now = time_.time;
  // Destroying may queue more destructions (OnDestroy of one object destroying another).
  for (int pass = 0; pass < 8; ++pass) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& pending : pendingDestroy_) (pending.due <= now + 1e-6 ? due : later).push_back(pending);
    pendingDestroy_ = std::move(later);
    if (due.empty()) break;
    for (auto& pending : due) {
      Object* target = pending.target.get();
      if (!target) continue;
      if (pending.isObject) DestroyImmediate(static_cast<GameObject*>(target));
      else DestroyComponentNow(static_cast<Component*>(target));
    }
  }
  CompactUpdateList();
  FreeReleased();
}

void World::DestroyImmediate(GameObject* object) {
  // Once its OnDestroy hooks run, an object cannot be destroyed a second time from one of them.
  if (!object || !object->IsAlive() || object->destroying_) return;
  if (object->activeInHierarchy()) DeactivateTree(object);
  if (!object->IsAlive()) return;  // an OnDisable destroyed it
  std::vector<GameObject*> doomed;
  DestroyTree(object, doomed);
  Release(doomed);
}

// OnDestroy may add components, or move objects of the tree elsewhere: whatever
// this walk reaches goes, wherever it stands by the time it is freed.
void World::DestroyTree(GameObject* object, std::vector<GameObject*>& doomed) {
  object->destroyPending_ = true;
  object->destroying_ = true;
  doomed.push_back(object);
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    scheduler_.StopAll(c);
    scheduler_.CancelInvoke(c, nullptr);
    CallOnDestroy(c);
    c->MarkDead();
  }
  object->MarkDead();
  const std::vector<Transform*> children = object->transform_.children();
  for (Transform* child : children)
    if (!child->gameObject()->destroying_) DestroyTree(child->gameObject(), doomed);
}

void World::CallOnDestroy(Component* c) {
  if (!c->awoken_ || c->destroyCalled_) return;
  c->destroyCalled_ = true;
  Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
}

void World::DestroyComponentNow(Component* c) {
  GameObject* object = c->gameObject_;
  if (!object->IsAlive()) return;
  Disable(c);
  if (!c->IsAlive()) return;  // its OnDisable destroyed the object, and the component with it
  scheduler_.StopAll(c);
  scheduler_.CancelInvoke(c, nullptr);
  CallOnDestroy(c);
  if (!c->IsAlive()) return;
  c->MarkDead();
  auto& list = object->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void World::Release(const std::vector<GameObject*>& doomed) {
  // Every link first, while all of them still exist.
  for (GameObject* object : doomed) object->transform_.DetachFromParent();
  for (GameObject* object : doomed) {
    // Left now are objects an OnDestroy put under a doomed one: they stay, at the top.
    for (Transform* survivor : object->transform_.children_) survivor->parent_ = nullptr;
    object->transform_.children_.clear();
    Unlist(object);
    if (hooksRunning_ > 0) released_.push_back(object);
    else delete object;
  }
}

void World::FreeReleased() {
  if (hooksRunning_ > 0) return;
  for (GameObject* object : std::exchange(released_, {})) delete object;
}

void World::Unlist(GameObject* object) {
  // Swap-remove from the object list.
  std::size_t index = object->worldIndex_;
  if (index < objects_.size() && objects_[index] == object) {
    objects_[index] = objects_.back();
    objects_[index]->worldIndex_ = index;
    objects_.pop_back();
  }
  for (auto& c : object->components_)
    if (c->updateSlot_ < updateList_.size() && updateList_[c->updateSlot_] == c.get()) {
      updateList_[c->updateSlot_] = nullptr;
      updateListHasHoles_ = true;
    }
}

void World::DestroyScene(SceneId scene) {
  // An OnDestroy may make new objects in the scene that is going: they go with it.
  for (int pass = 0; pass < 8; ++pass) {
    const std::vector<GameObject*> found = RootObjects(scene);
    if (found.empty()) break;
    const std::vector<Ref<GameObject>> roots(found.begin(), found.end());
    for (const Ref<GameObject>& root : roots) DestroyImmediate(root.get());
  }
  CompactUpdateList();
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform_.root();
  MoveToScene(root->gameObject(), kPersistentScene);
}

void World::MoveToScene(GameObject* root, SceneId scene) {
  std::vector<GameObject*> tree{root};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    tree[i]->scene_ = scene;
    for (Transform* child : tree[i]->transform_.children()) tree.push_back(child->gameObject());
  }
}

std::vector<GameObject*> World::RootObjects(SceneId scene) const {
  std::vector<GameObject*> roots;
  for (GameObject* object : objects_)
    if (!object->transform_.parent() && object->scene_ == scene) roots.push_back(object);
  return roots;
}

GameObject* World::FindByPath(std::string_view path, std::string* error) const {
  auto fail = [error](std::string why) -> GameObject* {
    if (error) *error = std::move(why);
    return nullptr;
  };
  std::size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::vector<GameObject*> matches;
  for (GameObject* object : objects_) {
    if (object->IsDestroyPending() || object->underConstruction_) continue;
    if (slash == std::string_view::npos) {
      if (object->name == first && object->activeInHierarchy()) matches.push_back(object);
    } else if (!object->transform_.parent() && object->name == first) {
      Transform* found = object->transform_.Find(path.substr(slash + 1));
      if (found && !found->gameObject()->IsDestroyPending()) matches.push_back(found->gameObject());
    }
  }
  if (matches.empty()) return fail("no object at '" + std::string(path) + "'");
  if (matches.size() > 1) {
    // Prefer the one active object when a path names several.
    std::vector<GameObject*> active;
    for (GameObject* m : matches)
      if (m->activeInHierarchy()) active.push_back(m);
    if (active.size() == 1) return active.front();
    std::string names;
    for (GameObject* m : matches) names.append(names.empty() ? "" : ", ").append(PathOf(m));
    // Appended, not "literal" + temporary: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
    return fail(std::string("'").append(path).append("' names more than one object: ").append(names));
  }
  return matches.front();
}

std::string World::PathOf(const GameObject* object) {
  std::string path = object->name;
  for (const Transform* t = object->transform().parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
  return path;
}

void World::RunPendingStarts() {
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].get();
    if (!c) continue;
    c->startPending_ = false;
    if (c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    Guarded(c, "Start", [c] { c->Start(); });
  }
  pendingStart_.clear();
}

template <class Call>
void World::ForEachStarted(Call call) {
  const std::size_t count = updateList_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_) call(c);
  }
}

void World::FixedUpdate() {
  ForEachStarted([this](Component* c) { Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
}
void World::Update() {
  ForEachStarted([this](Component* c) { Guarded(c, "Update", [c] { c->Update(); }); });
}
void World::LateUpdate() {
  ForEachStarted([this](Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); });
}
void World::OnGUI() {
  ForEachStarted([this](Component* c) { Guarded(c, "OnGUI", [c] { c->OnGUI(); }); });
}

void World::CompactUpdateList() {
  if (!updateListHasHoles_) return;
  std::erase(updateList_, nullptr);
  for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = i;
  updateListHasHoles_ = false;
}

// --- object and component operations that need the world ---------------------

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return Engine::Get().world().CreateObject(std::move(name)); }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (!go->activeSelf_ || go->underConstruction_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) { Engine::Get().world().SetActive(this, active); }
SceneId GameObject::scene() const { return scene_; }
void GameObject::OnHierarchyChanged(bool wasActive) {
  World& world = Engine::Get().world();
  // An object moved under another joins its scene: it is kept, or unloaded, with it from then on.
  if (const Transform* parent = transform_.parent()) world.MoveToScene(this, parent->gameObject()->scene_);
  world.OnHierarchyChanged(this, wasActive);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  return Engine::Get().world().AttachComponent(this, std::move(component));
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* object : Engine::Get().world().objects())
    if (object->name == name && object->activeInHierarchy() && !object->IsDestroyPending()) return object;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (GameObject* object : Engine::Get().world().objects())
    if (object->tag == tag && object->activeInHierarchy() && !object->IsDestroyPending()) found.push_back(object);
  return found;
}

Component::~Component() = default;
Transform& Component::transform() const { return gameObject_->transform(); }
void Component::SetEnabled(bool enabled) { Engine::Get().world().SetEnabled(this, enabled); }
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) {
  if (!gameObject_) {
    Log::Error("routine not started: its component is on no object");
    return 0;
  }
  if (!gameObject_->activeInHierarchy()) {
    Log::Error("routine not started: its object '" + gameObject_->name + "' is inactive");
    return 0;
  }
  return Engine::Get().scheduler().Start(this, std::move(routine));
}
void Component::StopCoroutine(RoutineId id) { Engine::Get().scheduler().Stop(id); }
void Component::StopAllCoroutines() { Engine::Get().scheduler().StopAll(this); }

void Component::Invoke(std::string key, std::function<void()> call, float delay) {
  Engine::Get().scheduler().AddInvoke(this, std::move(key), std::move(call), delay, 0);
}
void Component::InvokeRepeating(std::string key, std::function<void()> call, float delay, float repeatRate) {
  if (repeatRate <= 0) Log::Error("InvokeRepeating needs a repeat rate above 0; calling once");
  Engine::Get().scheduler().AddInvoke(this, std::move(key), std::move(call), delay, repeatRate);
}
void Component::CancelInvoke(const std::string& key) { Engine::Get().scheduler().CancelInvoke(this, &key); }
void Component::CancelInvoke() { Engine::Get().scheduler().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& key) const { return Engine::Get().scheduler().IsInvoking(this, key); }

void Destroy(GameObject* object, float delay) { Engine::Get().world().Destroy(object, delay); }
void Destroy(Component* component, float delay) { Engine::Get().world().Destroy(component, delay); }
void DontDestroyOnLoad(GameObject* object) { Engine::Get().world().DontDestroyOnLoad(object); }

Object::~Object() = default;

}  // namespace torvu
