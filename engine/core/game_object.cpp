/*
 * Answers whether an object is active, searches objects by name or tag, and hands changes of state
 * to the world, which holds the object list. The searches go through that list in its order,
 * compare text exactly, and pass over inactive objects and those waiting to be destroyed.
 */
#include "engine/core/game_object.h"

#include <utility>

#include "engine/core/engine.h"

namespace torvu {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name) { return Engine::Get().world().CreateObject(std::move(name)); }

// Worked out on each call by climbing to the top, so the cost grows with depth. With A above B
// above C and only A switched off, C gives false although its own activeSelf_ is true.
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
  // The scene is settled before the world hears of the change. An object moved to the top level
  // has no parent and keeps its scene.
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
  // The first match in the world's order, or null when there is none.
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  for (GameObject* object : Engine::Get().world().objects())
    if (object->tag == tag && object->activeInHierarchy() && !object->IsDestroyPending()) found.push_back(object);
  return found;
}

}  // namespace torvu
