#pragma once
// Owns every game object and drives the components' life cycle.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace torvu {

class Scheduler;
struct TimeState;

class World {
 public:
  // Objects kept across scene loads belong to this scene.
  static constexpr SceneId kPersistentScene = -1;

  World(Scheduler& scheduler, const TimeState& time) : scheduler_(scheduler), time_(time) {}
  ~World();

  // A new top-level object in the active scene. With `underConstruction` it
  // stays asleep until FinishConstruction, so a scene or template can be
  // built whole before any of it wakes.
  GameObject* CreateObject(std::string name, bool underConstruction = false);
  void FinishConstruction(GameObject* root);
  // The same for the roots of a whole scene: every object is in place, and can
  // be found, before the first of them wakes.
  void FinishConstruction(const std::vector<GameObject*>& roots);
  Component* AttachComponent(GameObject* object, std::unique_ptr<Component> component);

  void SetActive(GameObject* object, bool active);
  void SetEnabled(Component* component, bool enabled);
  void OnHierarchyChanged(GameObject* object, bool wasActiveInHierarchy);

  // Destruction happens at the end of the frame, or once `delay` seconds of game time have passed.
  void Destroy(GameObject* object, double delay = 0);
  void Destroy(Component* component, double delay = 0);
  // Runs the destructions that are due; called by the frame loop.
  void FlushDestroyed();
  void DestroyImmediate(GameObject* object);
  void DestroyScene(SceneId scene);
  void DestroyAll();

  void DontDestroyOnLoad(GameObject* object);
  SceneId activeScene() const { return activeScene_; }
  void SetActiveScene(SceneId scene) { activeScene_ = scene; }
  SceneId NewSceneId() { return ++lastSceneId_; }
  void MoveToScene(GameObject* root, SceneId scene);

  void RunPendingStarts();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void OnGUI();

  // Calls one of `component`'s hooks from outside the frame loop (a pointer
  // event, a contact): a throw is logged, and objects the hook destroys at
  // once stay in memory until the caller is done with them.
  void RunHook(const Component* component, const char* hook, const std::function<void()>& run);

  const std::vector<GameObject*>& objects() const { return objects_; }
  // An object by slash-separated names from a top-level object ("Canvas/Menu/Play"),
  // or by a bare name unique among active objects. Null with the reason when
  // nothing or more than one object matches.
  GameObject* FindByPath(std::string_view path, std::string* error = nullptr) const;
  static std::string PathOf(const GameObject* object);
  std::vector<GameObject*> RootObjects(SceneId scene) const;
  std::vector<GameObject*> RootObjects() const;  // of every scene
  std::size_t ObjectCount() const { return objects_.size(); }

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (GameObject* object : objects_) {
      if (object->IsDestroyPending() || object->underConstruction_) continue;
      if (!includeInactive && !object->activeInHierarchy()) continue;
      object->AppendComponents(found);
    }
    return found;
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }

 private:
  void ActivateTree(GameObject* object);
  void DeactivateTree(GameObject* object);
  void WakeAndEnable(Component* component);
  void Disable(Component* component);
  bool HasDueDestruction() const;
  void RunDueDestructions();
  void DestroyTree(GameObject* object, std::vector<GameObject*>& doomed);
  void CallOnDestroy(Component* component);
  void DestroyComponentNow(Component* component);
  void Release(const std::vector<GameObject*>& doomed);
  void Unlist(GameObject* object);
  void FreeReleased();
  template <class Hook>
  void Guarded(const Component* component, const char* hook, Hook&& run);
  template <class Call>
  void RunWalk(int walk, const char* hook, Call call);

  struct PendingDestroy {
    Ref<Object> target;
    bool isObject;
    double due;
  };

  Scheduler& scheduler_;
  const TimeState& time_;
  std::vector<GameObject*> objects_;  // owned; freed in Release
  // For each per-frame hook, the enabled components that may have it, in the
  // order they were enabled.
  struct Walked {
    Component* component;  // null once it leaves the walk, until the walk is compacted
    bool started;
  };
  Walked* EntryOf(const Component* component, int walk);
  void Schedule(Component* component);
  void Unschedule(const Component* component);
  void CompactWalks();  // only between walks
  std::array<std::vector<Walked>, Component::kWalkCount> walks_;
  bool walksHaveHoles_ = false;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<PendingDestroy> pendingDestroy_;
  SceneId activeScene_ = 0;
  SceneId lastSceneId_ = 0;
  int hooksRunning_ = 0;
  std::uint64_t cascadeFrame_ = UINT64_MAX;  // the frame whose flushes share the passes left
  int cascadePassesLeft_ = 0;
  bool hooksSilenced_ = false;  // a runaway cascade at shutdown: the rest goes without hooks
  std::vector<GameObject*> released_;  // destroyed while a hook ran; freed once none runs
};

// Shorthands for the world of the running engine, as components use them.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject* object);

}  // namespace torvu
