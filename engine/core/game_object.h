#pragma once
// A named thing in a scene: a transform and the components that give it behaviour.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace torvu {

using SceneId = int;

class GameObject final : public Object {
 public:
  // Creates an active object at the top level of the active scene.
  static GameObject* Create(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  SceneId scene() const;

  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(std::make_unique<T>()));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // `component` as a T, or null. A final type is matched by its exact type,
  // much cheaper than a cast through the hierarchy; the searches of every frame
  // (the main camera, the map's items, the canvases) go through here.
  template <class T>
  static T* As(Component* component) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
      return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
      return dynamic_cast<T*>(component);
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = As<T>(c.get()); typed && !c->IsDestroyPending()) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    AppendComponents(found);
    return found;
  }
  // Adds this object's components of type T to `found`.
  template <class T>
  void AppendComponents(std::vector<T*>& found) const {
    for (const auto& c : components_)
      if (auto* typed = As<T>(c.get()); typed && !c->IsDestroyPending()) found.push_back(typed);
  }
  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children())
      if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then its parents up to the top.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }

  // Queries over every object of the loaded scenes (and those kept across loads).
  static GameObject* Find(std::string_view name);  // active objects only
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(std::string objectName);
  void OnHierarchyChanged(bool wasActiveInHierarchy);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    AppendComponents(found);
    for (Transform* child : transform_.children()) child->gameObject()->CollectInChildren(found, includeInactive);
  }

  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  // True while a scene or template is being built: nothing wakes until it is whole.
  bool underConstruction_ = false;
  // True from the first OnDestroy of the object until it is freed.
  bool destroying_ = false;
  SceneId scene_ = 0;
  std::size_t worldIndex_ = 0;
};

}  // namespace torvu
