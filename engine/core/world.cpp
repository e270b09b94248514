// The world runs the components' hooks, and the hooks change the world under
// it. What a hook may do, and what it sees:
//
// - Anything, at any time: create objects, add, enable or disable components,
//   switch objects on or off, reparent, destroy. Every walk of the engine goes
//   by index and steps over what went away while it ran; the per-frame walks'
//   lists are compacted only between walks.
// - A component that wakes during a walk gets its Awake and OnEnable at once,
//   inside the hook that woke it; its Start comes before its first FixedUpdate
//   or Update, and it is not updated by the walk that was under way.
// - Destroy marks the target pending: queries no longer find it, but it keeps
//   its hooks until the end of the frame, when the flush takes it. What its
//   OnDestroy destroys in turn goes in the same flush, pass after pass; a
//   cascade still going after kMaxDestroyPasses passes in one frame is logged
//   and left for the next.
// - DestroyImmediate runs the tree's OnDisable and OnDestroy hooks at once and
//   its references read null from then on. While any hook is running the
//   object is only released: out of the world, but kept in memory until no
//   hook runs, because the hooks up the stack may still hold it.
// - An object being destroyed (from its first OnDestroy until it is freed)
//   cannot be destroyed again; components added to it then never wake and go
//   with it. Whatever of its tree the walk reaches goes, even if a hook moved
//   it; an object a hook put under a doomed one stays, at the top.
// - Only components that woke get OnDestroy.
// - A hook that throws is logged and the walk goes on with the next component.
#include "engine/core/world.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "engine/core/component_log.h"
#include "engine/core/engine.h"
#include "engine/core/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/log.h"

namespace torvu {

namespace {

// Called from a catch block: names the component, the hook and what was thrown.
[[gnu::noinline, gnu::cold]] void LogHookFailure(const Component* c, const char* hook) {
  std::string message = std::string(hook) + " failed";
  try {
    throw;
  } catch (const std::exception& e) {
    message += std::string(": ") + e.what();
  } catch (...) {
  }
  LogError(c, message);
}

}  // namespace

template <class Hook>
void World::Guarded(const Component* c, const char* hook, Hook&& run) {
  if (hooksSilenced_) return;
  ++hooksRunning_;
  try {
    run();
  } catch (...) {
    LogHookFailure(c, hook);
  }
  --hooksRunning_;
}

void World::RunHook(const Component* component, const char* hook, const std::function<void()>& run) {
  Guarded(component, hook, run);
}

namespace {

// Destroying may lead to more destroying: an OnDestroy that destroys another
// object, or makes a new one in the scene that is going. Each pass takes what
// the one before left; a cascade still going after this many never ends by itself.
constexpr int kMaxDestroyPasses = 10000;

void LogRunawayCascade(const char* where) {
  Log::Error(std::string("destroying stopped ") + where + " after " + std::to_string(kMaxDestroyPasses) +
             " passes: an OnDestroy keeps making more to destroy");
}

}  // namespace

World::~World() { DestroyAll(); }

void World::DestroyAll() {
  for (int pass = 0; !objects_.empty(); ++pass) {
    if (pass == kMaxDestroyPasses) {
      LogRunawayCascade("at shutdown");
      hooksSilenced_ = true;  // the rest goes without its hooks, so nothing new is made
    }
    const std::vector<GameObject*> found = RootObjects();
    const std::vector<Ref<GameObject>> roots(found.begin(), found.end());
    for (const Ref<GameObject>& root : roots) DestroyImmediate(root.get());
  }
  hooksSilenced_ = false;
  pendingDestroy_.clear();
  pendingStart_.clear();
  for (auto& walk : walks_) walk.clear();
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
    Schedule(c);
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
  Unschedule(c);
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
  // The passes are shared by the flushes of one frame; what a runaway cascade leaves waits for the next.
  if (cascadeFrame_ != time_.frameCount) {
    cascadeFrame_ = time_.frameCount;
    cascadePassesLeft_ = kMaxDestroyPasses;
  }
  while (HasDueDestruction()) {
    if (cascadePassesLeft_ <= 0) {
      if (cascadePassesLeft_-- == 0) LogRunawayCascade("at the end of the frame");
      break;
    }
    --cascadePassesLeft_;
    RunDueDestructions();
  }
  CompactWalks();
  FreeReleased();
}

bool World::HasDueDestruction() const {
  const double now = time_.time + 1e-6;
  return std::any_of(pendingDestroy_.begin(), pendingDestroy_.end(),
                     [now](const PendingDestroy& pending) { return pending.due <= now; });
}

void World::RunDueDestructions() {
  const double now = time_.time + 1e-6;
  auto notDue = [now](const PendingDestroy& pending) { return pending.due > now; };
  auto firstDue = std::stable_partition(pendingDestroy_.begin(), pendingDestroy_.end(), notDue);
  std::vector<PendingDestroy> due(std::make_move_iterator(firstDue), std::make_move_iterator(pendingDestroy_.end()));
  pendingDestroy_.erase(firstDue, pendingDestroy_.end());
  for (const PendingDestroy& pending : due) {
    Object* target = pending.target.get();
    if (!target) continue;
    if (pending.isObject) DestroyImmediate(static_cast<GameObject*>(target));
    else DestroyComponentNow(static_cast<Component*>(target));
  }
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
  for (auto& c : object->components_) Unschedule(c.get());
}

void World::DestroyScene(SceneId scene) {
  // An OnDestroy may make new objects in the scene that is going: they go with it.
  for (int pass = 0;; ++pass) {
    const std::vector<GameObject*> found = RootObjects(scene);
    if (found.empty()) break;
    if (pass == kMaxDestroyPasses) {
      LogRunawayCascade("unloading a scene");
      break;
    }
    const std::vector<Ref<GameObject>> roots(found.begin(), found.end());
    for (const Ref<GameObject>& root : roots) DestroyImmediate(root.get());
  }
  CompactWalks();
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

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  for (GameObject* object : objects_)
    if (!object->transform_.parent()) roots.push_back(object);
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
    for (int walk = 0; walk < Component::kWalkCount; ++walk)
      if (Walked* entry = EntryOf(c, walk)) entry->started = true;
    Guarded(c, "Start", [c] { c->Start(); });
  }
  pendingStart_.clear();
}

World::Walked* World::EntryOf(const Component* c, int walk) {
  std::vector<Walked>& list = walks_[walk];
  const std::uint32_t slot = c->walkSlots_[walk];
  return slot < list.size() && list[slot].component == c ? &list[slot] : nullptr;
}

// An enabled component joins the end of every walk of a hook it may have.
void World::Schedule(Component* c) {
  for (int walk = 0; walk < Component::kWalkCount; ++walk) {
    if (c->missingHooks_ & (1u << walk)) continue;
    c->walkSlots_[walk] = static_cast<std::uint32_t>(walks_[walk].size());
    walks_[walk].push_back({c, c->started_});
  }
}

void World::Unschedule(const Component* c) {
  for (int walk = 0; walk < Component::kWalkCount; ++walk)
    if (Walked* entry = EntryOf(c, walk)) {
      entry->component = nullptr;
      walksHaveHoles_ = true;
    }
}

// One try for the whole walk: after a throw, the walk goes on from the next
// component. The first call to a hook that a component does not override
// takes it out of that walk for good.
template <class Call>
void World::RunWalk(int walk, const char* hook, Call call) {
  std::vector<Walked>& list = walks_[walk];
  const std::size_t count = list.size();
  ++hooksRunning_;
  for (std::size_t i = 0; i < count;) {
    Component* c = nullptr;
    try {
      for (; i < count; ++i) {
        c = list[i].component;
        if (!c || !list[i].started) continue;
        call(c);
        if ((c->missingHooks_ & (1u << walk)) && list[i].component == c) {
          list[i].component = nullptr;
          walksHaveHoles_ = true;
        }
      }
    } catch (...) {
      LogHookFailure(c, hook);
      ++i;
    }
  }
  --hooksRunning_;
}

void World::FixedUpdate() {
  RunWalk(Component::kFixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}
void World::Update() {
  RunWalk(Component::kUpdate, "Update", [](Component* c) { c->Update(); });
}
void World::LateUpdate() {
  RunWalk(Component::kLateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}
void World::OnGUI() {
  RunWalk(Component::kOnGUI, "OnGUI", [](Component* c) { c->OnGUI(); });
}

void World::CompactWalks() {
  if (!walksHaveHoles_) return;
  for (int walk = 0; walk < Component::kWalkCount; ++walk) {
    std::vector<Walked>& list = walks_[walk];
    std::erase_if(list, [](const Walked& entry) { return !entry.component; });
    for (std::size_t i = 0; i < list.size(); ++i) list[i].component->walkSlots_[walk] = static_cast<std::uint32_t>(i);
  }
  walksHaveHoles_ = false;
}

void Destroy(GameObject* object, float delay) { Engine::Get().world().Destroy(object, delay); }
void Destroy(Component* component, float delay) { Engine::Get().world().Destroy(component, delay); }
void DontDestroyOnLoad(GameObject* object) { Engine::Get().world().DontDestroyOnLoad(object); }

}  // namespace torvu
